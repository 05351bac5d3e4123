// SPDX-License-Identifier: MIT
// Screens: the modes' table, the screen's picture, and the screens written for the machines
// (colour RAM, the Spectrum's .scr, a C64 .prg) and as source data.
#include "files/screen.h"

namespace {

// Rows sit in ScreenMode order, because ScreenModeOf indexes this table by mode and
// ScreenModeNamed returns a row's index as the mode. The columns are option name, title, display
// mode, attribute limit, register count and register limit; for example, Spectrum attributes take
// values 0..255 with no registers, and Atari keeps 5 registers, each below 128.
constexpr ScreenModeInfo ScreenModes[ScreenModeCount] = {
    {"hi-res", "Hi-res", ModeHiRes, 0, 0, 0},
    {"c64-hi-res", "C64 hi-res", ModeC64Multicolour, 16, 3, 16},
    {"c64-multicolour", "C64 multicolour", ModeC64Multicolour, 16, 3, 16},
    {"zx-spectrum", "ZX Spectrum attributes", ModeHiRes, 256, 0, 0},
    {"atari-4-colour", "Atari 4 colours", ModeAtari4Colour, 0, 5, 128},
};

// Colour is r + 256 g + 65536 b; pictures hold 0xRRGGBB.
uint32_t PixelOf(Colour c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

}  // namespace

const ScreenModeInfo& ScreenModeOf(int mode) {
    // A mode outside the table reads as the hi-res row, so no caller indexes past the end;
    // ScreenProblem still refuses such a screen.
    return ScreenModes[mode >= 0 && mode < ScreenModeCount ? mode : ScreenHiRes];
}

int ScreenModeNamed(const std::string& optionName) {
    // The match is exact and case-sensitive; the first row whose option name equals the text gives
    // the mode.
    for (int m = 0; m < ScreenModeCount; ++m)
        if (optionName == ScreenModes[m].optionName) return m;
    return -1;
}

std::string ScreenModeNames() {
    std::string names;
    // The separator goes only between names, giving "hi-res, c64-hi-res, ..." with no leading
    // comma.
    for (const ScreenModeInfo& m : ScreenModes) names += std::string(names.empty() ? "" : ", ") + m.optionName;
    return names;
}

Screen BlankScreen(int width, int height, int mode) {
    Screen s;
    s.width = width;
    s.height = height;
    s.mode = mode;
    const ScreenModeInfo& m = ScreenModeOf(mode);
    // Only modes that keep registers take the display mode's defaults; the others keep the zeroed
    // registers.
    if (m.registerCount > 0) s.registers = Mode(m.displayMode).defaults;
    const size_t cells = size_t(width) * size_t(height);
    s.codes.assign(cells, 32);
    // Spectrum cells get black ink on white paper; other modes with attributes get 14 (light blue
    // in the C64 colour RAM nibble); modes without attributes get 0.
    const uint8_t attribute = mode == ScreenSpectrum ? SpectrumAttribute(0, 7, false) : m.attributeLimit ? 14 : 0;
    s.attributes.assign(cells, attribute);
    return s;
}

std::string ScreenProblem(const Screen& s) {
    // The checks run in order and the first failure is the reason given, so a bad mode is reported
    // before a bad size.
    if (s.mode < 0 || s.mode >= ScreenModeCount) return "an unknown mode " + std::to_string(s.mode);
    if (s.width < 1 || s.width > ScreenMostColumns || s.height < 1 || s.height > ScreenMostRows)
        return "a screen of " + std::to_string(s.width) + " x " + std::to_string(s.height) +
               " cells; screens are 1 x 1 to 80 x 50";
    const size_t cells = size_t(s.width) * size_t(s.height);
    if (s.codes.size() != cells || s.attributes.size() != cells) return "codes or attributes missing for some cells";
    // The set must be exactly 256 glyphs of 8 rows, that is 2048 bytes, whatever the mode.
    if (s.glyphs.size() != size_t(ScreenGlyphCount) * ScreenGlyphHeight) return "not a set of 256 glyphs of 8 rows";
    const ScreenModeInfo& m = ScreenModeOf(s.mode);
    // Only the registers the mode keeps are checked, each against 0..registerLimit-1.
    for (int r = 0; r < m.registerCount; ++r)
        if (s.registers[size_t(r)] < 0 || s.registers[size_t(r)] >= m.registerLimit)
            return "register " + std::to_string(r) + " is " + std::to_string(s.registers[size_t(r)]) +
                   ", outside the palette 0.." + std::to_string(m.registerLimit - 1);
    // In a mode without attributes the limit becomes 1, so every attribute must be 0.
    const int limit = m.attributeLimit ? m.attributeLimit : 1;
    for (size_t i = 0; i < cells; ++i)
        if (s.attributes[i] >= limit)
            return "cell " + std::to_string(i % size_t(s.width)) + "," + std::to_string(i / size_t(s.width)) +
                   " has the attribute " + std::to_string(s.attributes[i]) + ", outside 0.." +
                   std::to_string(limit - 1) + " of " + m.title;
    return {};
}

RowLook CellLook(const Screen& s, int x, int y) {
    const size_t i = s.Cell(x, y);
    const uint8_t a = s.attributes[i];
    switch (s.mode) {  // the cell looks of the editor's display modes
    case ScreenC64HiRes: return AttributeLook(ModeC64HiRes, s.registers, a);
    case ScreenC64Multicolour: return AttributeLook(ModeC64Multicolour, s.registers, a);
    case ScreenSpectrum: return AttributeLook(ModeSpectrum, s.registers, a);
    // The Atari look depends on the cell's code, not on an attribute, which is how codes from 128
    // get COLPF3.
    case ScreenAtari4Colour: return ModeLook(ModeAtari4Colour, s.registers, 0, 0, s.codes[i]);
    // Hi-res, and any mode not listed, draws every cell in the screen's own ink and paper.
    default: return InkAndPaper(s.ink, s.paper);
    }
}

// This expects a screen that ScreenProblem accepts, since it reads 8 glyph rows per code and one
// attribute per cell.
std::vector<uint32_t> ScreenPixels(const Screen& s) {
    const size_t w = size_t(s.width) * 8;
    std::vector<uint32_t> pixels(w * size_t(s.height) * 8);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const RowLook look = CellLook(s, x, y);
            const uint8_t* rows = &s.glyphs[size_t(s.codes[s.Cell(x, y)]) * 8];
            for (size_t r = 0; r < 8; ++r)
                for (int p = 0; p < 8; ++p)
                    pixels[(size_t(y) * 8 + r) * w + size_t(x) * 8 + size_t(p)] = PixelOf(RowPixel(look, rows[r], p));
        }
    return pixels;
}

Encoded EncodeScreenPng(const Screen& s) {
    const std::string problem = ScreenProblem(s);
    // An inconsistent screen is refused before any pixel is drawn.
    if (!problem.empty()) return {{}, problem};
    return EncodePngPixels(size_t(s.width) * 8, size_t(s.height) * 8, ScreenPixels(s).data(), false);
}

Encoded EncodeColourRam(const Screen& s) {
    const std::string problem = ScreenProblem(s);
    if (!problem.empty()) return {{}, problem};
    if (!ScreenModeOf(s.mode).attributeLimit)
        return {{}, std::string(ScreenModeOf(s.mode).title) + " has no colour per cell"};
    // Colour RAM is the attributes as they stand, one byte a cell, row by row.
    return {s.attributes, {}};
}

Encoded EncodeSpectrumScr(const Screen& s) {
    const std::string problem = ScreenProblem(s);
    if (!problem.empty()) return {{}, problem};
    if (s.mode != ScreenSpectrum)
        return {{},
                std::string("a .scr holds a screen in ZX Spectrum attributes, not in ") + ScreenModeOf(s.mode).title};
    if (s.width != 32 || s.height != 24)
        return {{},
                "a .scr holds a screen of 32 x 24 cells, not " + std::to_string(s.width) + " x " +
                    std::to_string(s.height)};
    // The file starts as 6912 zero bytes; every bitmap byte and every attribute byte is then
    // overwritten.
    std::vector<uint8_t> file(SpectrumScrSize, 0);
    for (size_t y = 0; y < 24; ++y)
        for (size_t x = 0; x < 32; ++x) {
            const size_t cell = y * 32 + x;
            for (size_t r = 0; r < 8; ++r)
                file[SpectrumBitmapOffset(8 * y + r, x)] = s.glyphs[size_t(s.codes[cell]) * 8 + r];
            // The 768 attributes follow the 6144 bitmap bytes in cell order.
            file[SpectrumBitmapSize + cell] = s.attributes[cell];
        }
    return {file, {}};
}

Encoded EncodeScreenPrg(const Screen& s, uint32_t loadAddress) {
    const std::string problem = ScreenProblem(s);
    if (!problem.empty()) return {{}, problem};
    const bool colours = ScreenModeOf(s.mode).attributeLimit != 0;
    // The codes are doubled by the attributes where the mode has them: 40 x 25 in C64 multicolour
    // is 2000 bytes.
    const size_t size = s.codes.size() * (colours ? 2 : 1);
    // The data must end by 65536. At $0400, 2000 bytes end at 3024; at $FC00 they would run past.
    if (loadAddress > 0xFFFF || loadAddress + size > 0x10000)
        return {{}, "the screen's " + std::to_string(size) + " bytes from the load address run past 65535"};
    // The first two bytes hold the load address, low byte first.
    std::vector<uint8_t> file{uint8_t(loadAddress), uint8_t(loadAddress >> 8)};
    file.insert(file.end(), s.codes.begin(), s.codes.end());
    if (colours) file.insert(file.end(), s.attributes.begin(), s.attributes.end());
    return {file, {}};
}

Encoded EncodeScreenSource(const Screen& s, const std::string& dialect, const std::string& name, NumberBase base) {
    const std::string problem = ScreenProblem(s);
    if (!problem.empty()) return {{}, problem};
    const std::string size = std::to_string(s.width) + " x " + std::to_string(s.height);
    std::vector<SourceBlock> blocks = {
        {name + "_codes", name + ": the screen's codes, " + size + " cells, a row a line", s.codes, size_t(s.width)}};
    const ScreenModeInfo& m = ScreenModeOf(s.mode);
    if (m.attributeLimit)
        blocks.push_back({name + "_colours",
                          name + ": the screen's colours (" + m.title + "), " + size + " cells, a row a line",
                          s.attributes, size_t(s.width)});
    return EncodeSourceBlocks(dialect, blocks, base);
}
