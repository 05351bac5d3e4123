// SPDX-License-Identifier: MIT
// The overview's per-move frames and the chain after an edit of the current glyph, each
// against the floor of writing the same pixel bytes once.
#include <cstdint>

#include "app/app.h"
#include "builtin/builtin.h"
#include "charmap/charmap.h"
#include "charset/charset.h"
#include "files/files.h"
#include "budget.h"
#include "noise.h"
#include "platform/headless/headless.h"

namespace {

// An editor with about half the charset's bits set and the largest map with its grid.
// With `tall`, a set of 8 x 16 glyphs and 512 of them, showing its second page.
EditorState& BusyEditor(int mode = ModeHiRes, bool tall = false) {
    static EditorState s;
    HeadlessReset();
    Startup(s, 0, nullptr, "", mode);
    if (tall) {
        SetGlyphHeight(s, 16);
        SetGlyphCount(s, 512);
        ShowOverviewPage(s, 1);
    }
    FillCharsetWithNoise(s, 4242);
    SetMapSize(s, 80, 50);
    MoveCursor(s, 5, 4);
    return s;
}

constexpr size_t CanvasBytes = 256 * 256 * 4;
constexpr size_t HoverBytes = CanvasBytes;                              // the canvas repainted
constexpr size_t DragBytes = CanvasBytes + 2 * 16 * 16 * 4;             // + the floating glyph copied and drawn
constexpr size_t ChainBytes = (256 * 256 + 256 * 256 + 128 * 128) * 4   // overview picture, canvas, editor
                              + size_t(80 * 16) * size_t(50 * 16) * 4;  // the visible map
// The same at 8 x 16: every view twice as tall.
constexpr size_t TallHoverBytes = 2 * HoverBytes, TallChainBytes = 2 * ChainBytes;

// A pointer path over the whole canvas, a little past its edges too.
ControlEventInfo MoveAt(int i, int buttons) {
    return {ControlEventType::Move, (i * 37) % 270 - 7, (i * 23) % 270 - 7, buttons, 0};
}

void OverviewHover(benchmark::State& state, bool tall) {
    EditorState& s = BusyEditor(ModeHiRes, tall);
    int i = 0;
    for (auto _ : state) HandleOverviewEvent(s, MoveAt(++i, 0));
}
void BM_OverviewHover(benchmark::State& state) { OverviewHover(state, false); }
BENCHMARK(BM_OverviewHover);
void BM_OverviewHoverTall(benchmark::State& state) { OverviewHover(state, true); }
BENCHMARK(BM_OverviewHoverTall);

void OverviewDrag(benchmark::State& state, int mode) {
    EditorState& s = BusyEditor(mode);
    HandleOverviewEvent(s, {ControlEventType::LeftDown, 16 * 9 + 4, 16 * 7 + 4, ButtonLeft, 0});
    int i = 0;
    for (auto _ : state) HandleOverviewEvent(s, MoveAt(++i, ButtonLeft));
    s.DragActive = 0;
}
void BM_OverviewDrag(benchmark::State& state) { OverviewDrag(state, ModeHiRes); }
BENCHMARK(BM_OverviewDrag);
// The Atari's 4 colours, whose codes 0-127 and 128-255 show in two looks.
void BM_OverviewDragMulticolour(benchmark::State& state) { OverviewDrag(state, ModeAtari4Colour); }
BENCHMARK(BM_OverviewDragMulticolour);

void EditChain(benchmark::State& state, int mode, bool tall = false) {
    EditorState& s = BusyEditor(mode, tall);
    for (auto _ : state) TransformGlyphs(s, GlyphOpInvert);
}
void BM_EditChain(benchmark::State& state) { EditChain(state, ModeHiRes); }
BENCHMARK(BM_EditChain);
void BM_EditChainMulticolour(benchmark::State& state) { EditChain(state, ModeAtari4Colour); }
BENCHMARK(BM_EditChainMulticolour);
void BM_EditChainTall(benchmark::State& state) { EditChain(state, ModeHiRes, true); }
BENCHMARK(BM_EditChainTall);

void BM_HoverFloor(benchmark::State& state) { MemsetFloor(state, HoverBytes); }
BENCHMARK(BM_HoverFloor);

void BM_DragFloor(benchmark::State& state) { MemsetFloor(state, DragBytes); }
BENCHMARK(BM_DragFloor);

void BM_EditChainFloor(benchmark::State& state) { MemsetFloor(state, ChainBytes); }
BENCHMARK(BM_EditChainFloor);

void BM_TallHoverFloor(benchmark::State& state) { MemsetFloor(state, TallHoverBytes); }
BENCHMARK(BM_TallHoverFloor);

void BM_TallEditChainFloor(benchmark::State& state) { MemsetFloor(state, TallChainBytes); }
BENCHMARK(BM_TallEditChainFloor);

}  // namespace

int main(int argc, char** argv) {
    return RunWithBudgets(argc, argv,
                          {{"overview-hover", "BM_OverviewHover", "BM_HoverFloor", 2.0},
                           {"overview-drag", "BM_OverviewDrag", "BM_DragFloor", 2.0},
                           {"overview-drag-multicolour", "BM_OverviewDragMulticolour", "BM_DragFloor", 2.0},
                           {"edit-chain", "BM_EditChain", "BM_EditChainFloor", 2.0},
                           {"edit-chain-multicolour", "BM_EditChainMulticolour", "BM_EditChainFloor", 2.0},
                           {"overview-hover-8x16-512", "BM_OverviewHoverTall", "BM_TallHoverFloor", 2.0},
                           {"edit-chain-8x16-512", "BM_EditChainTall", "BM_TallEditChainFloor", 2.0}});
}
