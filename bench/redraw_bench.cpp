// SPDX-License-Identifier: MIT
// What one accepted pointer event costs: the redraw chain it sets off, against the floor
// of writing the same pixel bytes once.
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
    FillCharsetWithNoise(s, 12345);
    SetMapSize(s, 80, 50);
    RedrawCharset(s);
    return s;
}

size_t ChainBytes(const EditorState& s) {
    size_t pixels = 256 * 256                                              // the overview picture
                    + 256 * 256                                            // the overview canvas
                    + 128 * 128                                            // the glyph editor
                    + size_t(16 * s.MapWidth) * size_t(16 * s.MapHeight);  // the visible map
    return pixels * 4;
}

void GlyphEditChain(benchmark::State& state, int mode) {
    EditorState& s = BusyEditor(mode);
    int i = 0;
    for (auto _ : state) {
        ++i;
        // Sets and clears a pixel in turn, so that every event changes the glyph.
        ControlEventInfo e{(i & 1) ? ControlEventType::LeftDown : ControlEventType::RightDown, 16 * ((i >> 1) & 7) + 5,
                           40, 0, 0};
        HandleGlyphCanvasEvent(s, e);
    }
}
void BM_GlyphEditChain(benchmark::State& state) { GlyphEditChain(state, ModeHiRes); }
BENCHMARK(BM_GlyphEditChain);
// In the Atari's 4 colours: the left button paints pen 1's pair, the right one clears it.
void BM_GlyphEditChainMulticolour(benchmark::State& state) { GlyphEditChain(state, ModeAtari4Colour); }
BENCHMARK(BM_GlyphEditChainMulticolour);

void BM_GlyphEditChainFloor(benchmark::State& state) {
    EditorState& s = BusyEditor();
    MemsetFloor(state, ChainBytes(s));
}
BENCHMARK(BM_GlyphEditChainFloor);

}  // namespace

int main(int argc, char** argv) {
    return RunWithBudgets(
        argc, argv,
        {{"glyph-edit-chain", "BM_GlyphEditChain", "BM_GlyphEditChainFloor", 2.0},
         {"glyph-edit-chain-multicolour", "BM_GlyphEditChainMulticolour", "BM_GlyphEditChainFloor", 2.0}});
}
