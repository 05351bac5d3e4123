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
EditorState& BusyEditor(int mode = ModeHiRes) {
    static EditorState s;
    HeadlessReset();
    Startup(s, 0, nullptr, "", mode);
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

// A pointer path over the whole canvas, a little past its edges too.
ControlEventInfo MoveAt(int i, int buttons) {
    return {ControlEventType::Move, (i * 37) % 270 - 7, (i * 23) % 270 - 7, buttons, 0};
}

void BM_OverviewHover(benchmark::State& state) {
    EditorState& s = BusyEditor();
    int i = 0;
    for (auto _ : state) HandleOverviewEvent(s, MoveAt(++i, 0));
}
BENCHMARK(BM_OverviewHover);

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

void EditChain(benchmark::State& state, int mode) {
    EditorState& s = BusyEditor(mode);
    for (auto _ : state) TransformGlyphs(s, GlyphOpInvert);
}
void BM_EditChain(benchmark::State& state) { EditChain(state, ModeHiRes); }
BENCHMARK(BM_EditChain);
void BM_EditChainMulticolour(benchmark::State& state) { EditChain(state, ModeAtari4Colour); }
BENCHMARK(BM_EditChainMulticolour);

void BM_HoverFloor(benchmark::State& state) { MemsetFloor(state, HoverBytes); }
BENCHMARK(BM_HoverFloor);

void BM_DragFloor(benchmark::State& state) { MemsetFloor(state, DragBytes); }
BENCHMARK(BM_DragFloor);

void BM_EditChainFloor(benchmark::State& state) { MemsetFloor(state, ChainBytes); }
BENCHMARK(BM_EditChainFloor);

}  // namespace

int main(int argc, char** argv) {
    return RunWithBudgets(argc, argv,
                          {{"overview-hover", "BM_OverviewHover", "BM_HoverFloor", 2.0},
                           {"overview-drag", "BM_OverviewDrag", "BM_DragFloor", 2.0},
                           {"overview-drag-multicolour", "BM_OverviewDragMulticolour", "BM_DragFloor", 2.0},
                           {"edit-chain", "BM_EditChain", "BM_EditChainFloor", 2.0},
                           {"edit-chain-multicolour", "BM_EditChainMulticolour", "BM_EditChainFloor", 2.0}});
}
