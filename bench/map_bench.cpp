// SPDX-License-Identifier: MIT
// The character map at its largest: a full redraw, a hover over it, and the whole chain after
// a glyph edit, each against the floor of writing the pixel bytes of a full redraw once.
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

// An editor with about half the charset's bits set, every code on the 80 x 50 map, the grid on.
// With `tall`, a set of 8 x 16 glyphs and 512 of them, every code on the map.
EditorState& BusyMap(bool tall = false) {
    static EditorState s;
    HeadlessReset();
    Startup(s, 0, nullptr);
    if (tall) {
        SetGlyphHeight(s, 16);
        SetGlyphCount(s, 512);
    }
    FillCharsetWithNoise(s, 777);
    for (int r = 0; r < MapRows; ++r)
        for (int c = 0; c < MapColumns; ++c) s.MapCell(c, r) = (c + 80 * r) & (s.GlyphCount() - 1);
    SetMapSize(s, 80, 50);
    RedrawCharset(s);
    return s;
}

constexpr size_t MapBytes = size_t(80 * 16) * size_t(50 * 16) * 4;
constexpr size_t ChainBytes = MapBytes + (256 * 256 + 256 * 256 + 128 * 128) * 4;  // + overview picture, canvas, editor
// The same at 8 x 16: cells twice as tall.
constexpr size_t TallMapBytes = 2 * MapBytes;
constexpr size_t TallChainBytes = TallMapBytes + (256 * 512 + 256 * 512 + 128 * 256) * 4;

// The whole map, as a colour change redraws it: the paper alternates between two colours.
void MapRedraw(benchmark::State& state, bool tall) {
    EditorState& s = BusyMap(tall);
    int i = 0;
    for (auto _ : state) {
        s.PaperColour = ++i & 1 ? Rgb(0, 0, 1) : Rgb(0, 0, 0);
        RedrawMap(s);
    }
}
void BM_MapRedraw(benchmark::State& state) { MapRedraw(state, false); }
BENCHMARK(BM_MapRedraw);
void BM_MapRedrawTall(benchmark::State& state) { MapRedraw(state, true); }
BENCHMARK(BM_MapRedrawTall);

// The same in a multicolour mode: the first register alternates between two values. In the
// Atari's 4 colours codes 0-127 and 128-255 show in two looks, the costlier case; the C64's
// one look is the hi-res case with other colours.
void MapRedrawInMode(benchmark::State& state, int mode) {
    EditorState& s = BusyMap();
    s.CurrentMode = mode;
    int i = 0;
    for (auto _ : state) {
        s.Registers[size_t(mode)][0] = ++i & 1;
        RedrawMap(s);
    }
}
void BM_MapRedrawMulticolour(benchmark::State& state) { MapRedrawInMode(state, ModeAtari4Colour); }
BENCHMARK(BM_MapRedrawMulticolour);
void BM_MapRedrawC64(benchmark::State& state) { MapRedrawInMode(state, ModeC64Multicolour); }
BENCHMARK(BM_MapRedrawC64);

// Colour in every cell: each cell its own attribute, so the C64's 16 looks and the Spectrum's
// 128 (flash shown still) are all on the map at once.
EditorState& ColouredMap(int mode) {
    EditorState& s = BusyMap();
    s.CurrentMode = mode;
    s.MapColoured = 1;
    uint32_t x = 99;
    for (auto& a : s.MapAttributes) a = uint8_t((x = x * 1103515245u + 12345u) >> 16);
    RedrawCharset(s);
    return s;
}

// A whole redraw, as a change of colours makes it: the Spectrum's by the editor's paper, the
// C64's by $D021, which changes all 16 looks.
void ColouredRedraw(benchmark::State& state, int mode) {
    EditorState& s = ColouredMap(mode);
    int i = 0;
    for (auto _ : state) {
        ++i;
        if (mode == ModeSpectrum) s.PaperColour = i & 1 ? Rgb(0, 0, 1) : Rgb(0, 0, 0);
        else s.Registers[size_t(mode)][0] = i & 1;
        RedrawMap(s);
    }
}
void BM_MapRedrawSpectrumColoured(benchmark::State& state) { ColouredRedraw(state, ModeSpectrum); }
BENCHMARK(BM_MapRedrawSpectrumColoured);
void BM_MapRedrawC64Coloured(benchmark::State& state) { ColouredRedraw(state, ModeC64Multicolour); }
BENCHMARK(BM_MapRedrawC64Coloured);

// Painting code and colour with the left button held across the coloured map.
void BM_MapStrokeColoured(benchmark::State& state) {
    EditorState& s = ColouredMap(ModeSpectrum);
    s.MapPaint = MapPaintBoth;
    int i = 0;
    for (auto _ : state) {
        ++i;
        s.MapPaintAttributes[ModeSpectrum] = uint8_t(i * 13);
        HandleMapCanvasEvent(s, {ControlEventType::Move, (i * 37) % 1280, (i * 23) % 800, ButtonLeft, 0});
    }
}
BENCHMARK(BM_MapStrokeColoured);

void BM_MapHover(benchmark::State& state) {
    EditorState& s = BusyMap();
    int i = 0;
    for (auto _ : state) {
        ++i;
        HandleMapCanvasEvent(s, {ControlEventType::Move, (i * 37) % 1280, (i * 23) % 800, 0, 0});
    }
}
BENCHMARK(BM_MapHover);

void EditChain(benchmark::State& state, int mode, bool tall = false, bool coloured = false) {
    EditorState& s = coloured ? ColouredMap(mode) : BusyMap(tall);
    s.CurrentMode = mode;
    RedrawCharset(s);
    int i = 0;
    for (auto _ : state) {
        ++i;
        // Sets and clears a pixel in turn, so that every event changes the glyph.
        ControlEventInfo e{(i & 1) ? ControlEventType::LeftDown : ControlEventType::RightDown, 16 * ((i >> 1) & 7) + 5,
                           40, 0, 0};
        HandleGlyphCanvasEvent(s, e);
    }
}
void BM_EditChain(benchmark::State& state) { EditChain(state, ModeHiRes); }
BENCHMARK(BM_EditChain);
void BM_EditChainMulticolour(benchmark::State& state) { EditChain(state, ModeAtari4Colour); }
BENCHMARK(BM_EditChainMulticolour);
void BM_EditChainTall(benchmark::State& state) { EditChain(state, ModeHiRes, true); }
BENCHMARK(BM_EditChainTall);
void BM_EditChainColoured(benchmark::State& state) { EditChain(state, ModeSpectrum, false, true); }
BENCHMARK(BM_EditChainColoured);

void BM_MapFloor(benchmark::State& state) { MemsetFloor(state, MapBytes); }
BENCHMARK(BM_MapFloor);

void BM_EditChainFloor(benchmark::State& state) { MemsetFloor(state, ChainBytes); }
BENCHMARK(BM_EditChainFloor);

void BM_TallMapFloor(benchmark::State& state) { MemsetFloor(state, TallMapBytes); }
BENCHMARK(BM_TallMapFloor);

void BM_TallEditChainFloor(benchmark::State& state) { MemsetFloor(state, TallChainBytes); }
BENCHMARK(BM_TallEditChainFloor);

}  // namespace

int main(int argc, char** argv) {
    return RunWithBudgets(argc, argv,
                          {{"map-redraw-80x50", "BM_MapRedraw", "BM_MapFloor", 2.0},
                           {"map-redraw-80x50-multicolour", "BM_MapRedrawMulticolour", "BM_MapFloor", 2.0},
                           {"map-redraw-80x50-c64", "BM_MapRedrawC64", "BM_MapFloor", 2.0},
                           {"map-hover-80x50", "BM_MapHover", "BM_MapFloor", 0.5},
                           {"map-redraw-80x50-spectrum-coloured", "BM_MapRedrawSpectrumColoured", "BM_MapFloor", 2.0},
                           {"map-redraw-80x50-c64-coloured", "BM_MapRedrawC64Coloured", "BM_MapFloor", 2.0},
                           {"map-stroke-80x50-coloured", "BM_MapStrokeColoured", "BM_MapFloor", 0.5},
                           {"edit-chain-80x50-coloured", "BM_EditChainColoured", "BM_EditChainFloor", 2.0},
                           {"edit-chain-80x50", "BM_EditChain", "BM_EditChainFloor", 2.0},
                           {"edit-chain-80x50-multicolour", "BM_EditChainMulticolour", "BM_EditChainFloor", 2.0},
                           {"map-redraw-80x50-8x16-512", "BM_MapRedrawTall", "BM_TallMapFloor", 2.0},
                           {"edit-chain-80x50-8x16-512", "BM_EditChainTall", "BM_TallEditChainFloor", 2.0}});
}
