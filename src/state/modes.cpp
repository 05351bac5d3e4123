// SPDX-License-Identifier: MIT
// The table of display modes and the machines' palettes.
#include "state/modes.h"

#include "state/numbers.h"

#include <vector>

namespace {

// The C64's 16 colours, 0 black .. 15 light grey: Pepto's measured palette (2001), taken
// from the VIC-II's luminance and hue measurements of a PAL machine.
constexpr Colour C64Palette[16] = {
    Rgb(0x00, 0x00, 0x00), Rgb(0xFF, 0xFF, 0xFF), Rgb(0x68, 0x37, 0x2B), Rgb(0x70, 0xA4, 0xB2),
    Rgb(0x6F, 0x3D, 0x86), Rgb(0x58, 0x8D, 0x43), Rgb(0x35, 0x28, 0x79), Rgb(0xB8, 0xC7, 0x6F),
    Rgb(0x6F, 0x4F, 0x25), Rgb(0x43, 0x39, 0x00), Rgb(0x9A, 0x67, 0x59), Rgb(0x44, 0x44, 0x44),
    Rgb(0x6C, 0x6C, 0x6C), Rgb(0x9A, 0xD2, 0x84), Rgb(0x6C, 0x5E, 0xB5), Rgb(0x95, 0x95, 0x95),
};

// The ZX Spectrum's colours, index bright * 8 + GRB bits (0 black, 1 blue, 2 red, 3 magenta,
// 4 green, 5 cyan, 6 yellow, 7 white): the ULA drives each gun fully for a bright colour and
// at about 84 % without bright; black is the same in both halves, so 15 colours in all.
constexpr Colour SpectrumColours[SpectrumPaletteSize] = {
    Rgb(0x00, 0x00, 0x00), Rgb(0x00, 0x00, 0xD7), Rgb(0xD7, 0x00, 0x00), Rgb(0xD7, 0x00, 0xD7),
    Rgb(0x00, 0xD7, 0x00), Rgb(0x00, 0xD7, 0xD7), Rgb(0xD7, 0xD7, 0x00), Rgb(0xD7, 0xD7, 0xD7),
    Rgb(0x00, 0x00, 0x00), Rgb(0x00, 0x00, 0xFF), Rgb(0xFF, 0x00, 0x00), Rgb(0xFF, 0x00, 0xFF),
    Rgb(0x00, 0xFF, 0x00), Rgb(0x00, 0xFF, 0xFF), Rgb(0xFF, 0xFF, 0x00), Rgb(0xFF, 0xFF, 0xFF),
};

// The Atari's 128 colours, entry hue * 8 + luminance for the register value $HL (L even):
// the NTSC signal of the GTIA worked out as YUV, luminance in eight even steps from black
// to white, hue 0 without colour, hues 1-15 colour-burst phases 25.7 degrees apart from hue
// 1 next to the burst (163.7 degrees), chroma 0.19, with the broadcast YUV to RGB matrix.
// A line a hue, luminance 0-7 along it.
// clang-format off
constexpr Colour AtariPalette[128] = {
    Rgb(0, 0, 0), Rgb(36, 36, 36), Rgb(73, 73, 73), Rgb(109, 109, 109), Rgb(146, 146, 146), Rgb(182, 182, 182), Rgb(219, 219, 219), Rgb(255, 255, 255),
    Rgb(16, 10, 0), Rgb(52, 47, 0), Rgb(88, 83, 0), Rgb(125, 120, 15), Rgb(161, 156, 51), Rgb(198, 193, 88), Rgb(234, 229, 124), Rgb(255, 255, 161),
    Rgb(37, 0, 0), Rgb(73, 32, 0), Rgb(110, 68, 0), Rgb(146, 105, 36), Rgb(183, 141, 73), Rgb(219, 178, 109), Rgb(255, 214, 145), Rgb(255, 250, 182),
    Rgb(51, 0, 0), Rgb(88, 18, 0), Rgb(124, 54, 35), Rgb(160, 91, 72), Rgb(197, 127, 108), Rgb(233, 163, 145), Rgb(255, 200, 181), Rgb(255, 236, 218),
    Rgb(55, 0, 6), Rgb(92, 7, 42), Rgb(128, 44, 79), Rgb(164, 80, 115), Rgb(201, 116, 152), Rgb(237, 153, 188), Rgb(255, 189, 224), Rgb(255, 226, 255),
    Rgb(48, 0, 48), Rgb(85, 3, 84), Rgb(121, 39, 121), Rgb(158, 75, 157), Rgb(194, 112, 194), Rgb(230, 148, 230), Rgb(255, 185, 255), Rgb(255, 221, 255),
    Rgb(32, 0, 80), Rgb(68, 5, 117), Rgb(105, 41, 153), Rgb(141, 77, 190), Rgb(178, 114, 226), Rgb(214, 150, 255), Rgb(250, 187, 255), Rgb(255, 223, 255),
    Rgb(9, 0, 97), Rgb(46, 13, 134), Rgb(82, 49, 170), Rgb(118, 86, 206), Rgb(155, 122, 243), Rgb(191, 159, 255), Rgb(228, 195, 255), Rgb(255, 231, 255),
    Rgb(0, 0, 95), Rgb(21, 26, 131), Rgb(57, 62, 167), Rgb(94, 99, 204), Rgb(130, 135, 240), Rgb(167, 172, 255), Rgb(203, 208, 255), Rgb(240, 244, 255),
    Rgb(0, 5, 73), Rgb(0, 41, 110), Rgb(36, 77, 146), Rgb(72, 114, 183), Rgb(109, 150, 219), Rgb(145, 187, 255), Rgb(182, 223, 255), Rgb(218, 255, 255),
    Rgb(0, 19, 38), Rgb(0, 55, 74), Rgb(22, 92, 110), Rgb(58, 128, 147), Rgb(95, 164, 183), Rgb(131, 201, 220), Rgb(168, 237, 255), Rgb(204, 255, 255),
    Rgb(0, 29, 0), Rgb(0, 66, 31), Rgb(18, 102, 67), Rgb(54, 138, 104), Rgb(91, 175, 140), Rgb(127, 211, 176), Rgb(163, 248, 213), Rgb(200, 255, 249),
    Rgb(0, 34, 0), Rgb(0, 70, 0), Rgb(25, 107, 25), Rgb(61, 143, 62), Rgb(97, 180, 98), Rgb(134, 216, 134), Rgb(170, 252, 171), Rgb(207, 255, 207),
    Rgb(0, 32, 0), Rgb(5, 68, 0), Rgb(41, 105, 0), Rgb(77, 141, 29), Rgb(114, 178, 65), Rgb(150, 214, 102), Rgb(187, 250, 138), Rgb(223, 255, 175),
    Rgb(0, 24, 0), Rgb(27, 60, 0), Rgb(64, 96, 0), Rgb(100, 133, 12), Rgb(137, 169, 49), Rgb(173, 206, 85), Rgb(209, 242, 121), Rgb(246, 255, 158),
    Rgb(15, 11, 0), Rgb(52, 47, 0), Rgb(88, 83, 0), Rgb(125, 120, 15), Rgb(161, 156, 51), Rgb(197, 193, 88), Rgb(234, 229, 124), Rgb(255, 255, 160),
};
// clang-format on

// The C64's colour RAM: the nibble's colour over $D021 (register 0), or in multicolour, where
// the nibble's bit 3 asks for it, bit pairs $D021, $D022, $D023 and the colour nibble & 7.
RowLook C64HiResCell(const ModeRegisters& r, uint8_t a) {
    return InkAndPaper(C64Palette[a & 15], C64Palette[r[0] & 15]);
}
RowLook C64MulticolourCell(const ModeRegisters& r, uint8_t a) {
    if (a & 8) return {2, {C64Palette[r[0] & 15], C64Palette[r[1] & 15], C64Palette[r[2] & 15], C64Palette[a & 7]}};
    return InkAndPaper(C64Palette[a & 7], C64Palette[r[0] & 15]);
}
// The Spectrum's attribute byte, flash bit 7 (shown still), bright 6, paper 5-3, ink 2-0.
RowLook SpectrumCell(const ModeRegisters&, uint8_t a) {
    return InkAndPaper(SpectrumColours[SpectrumInkEntry(a)], SpectrumColours[SpectrumPaperEntry(a)]);
}
// The attributes that show as the modes do without them: the character colour register for
// every C64 cell (multicolour in that mode, as it shows every code), and for the Spectrum the
// nearest of its colours to the editor's ink and paper, bright when the ink is.
uint8_t C64HiResPlain(const ModeRegisters& r, Colour, Colour) { return uint8_t(r[3] & 7); }
uint8_t C64MulticolourPlain(const ModeRegisters& r, Colour, Colour) { return uint8_t(8 | (r[3] & 7)); }
int Distance(Colour a, Colour b) {
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int x = int(a >> shift & 255) - int(b >> shift & 255);
        d += x * x;
    }
    return d;
}
int NearestSpectrum(Colour c, int bright) {
    int best = bright;
    for (int e = bright; e < bright + 8; ++e)
        if (Distance(SpectrumColours[e], c) < Distance(SpectrumColours[best], c)) best = e;
    return best & 7;
}
uint8_t SpectrumPlain(const ModeRegisters&, Colour ink, Colour paper) {
    const int plain = Distance(SpectrumColours[NearestSpectrum(ink, 0)], ink) +
                      Distance(SpectrumColours[NearestSpectrum(paper, 0)], paper);
    const int bright = Distance(SpectrumColours[8 + NearestSpectrum(ink, 8)], ink) +
                       Distance(SpectrumColours[8 + NearestSpectrum(paper, 8)], paper);
    const int half = bright < plain ? 8 : 0;
    return uint8_t((half ? 0x40 : 0) | NearestSpectrum(paper, half) << 3 | NearestSpectrum(ink, half));
}

constexpr ModeInfo Modes[ModeCount] = {
    {"hi-res",
     "Hi-res",
     "one bit a pixel",
     "One bit a pixel.",
     1,
     0,
     {},
     {},
     {},
     {{0, 1, 0, 0}, {0, 1, 0, 0}},
     nullptr,
     0,
     1,
     false,
     16,
     nullptr,
     nullptr},
    // $D021, $D022, $D023 and the colour RAM, whose bit 3 turns a cell multicolour, so a
    // multicolour cell's own colour is 0-7. Defaults: blue 6, the KERNAL's power-on
    // background; white 1, red 2 and yellow 7 beside it, distinct and readable.
    {"c64-multicolour",
     "C64 multicolour",
     "pairs: $D021, $D022, $D023, char colour",
     "Bit pairs 00 $D021, 01 $D022, 10 $D023, 11 the character colour.",
     2,
     4,
     {"Background ($D021)", "Multicolour 1 ($D022)", "Multicolour 2 ($D023)", "Character colour"},
     {16, 16, 16, 8},
     {6, 1, 2, 7, 0},
     {{0, 1, 2, 3}, {0, 1, 2, 3}},
     C64Palette,
     16,
     1,
     false,
     16,
     nullptr,
     "bit 3 of a cell's colour RAM makes it multicolour, which leaves the cell its own colour 0-7",
     -1,
     C64MulticolourCell,
     C64MulticolourPlain,
     15,
     15,
     1,
     {"Colour RAM (8-15: multicolour)"},
     7},
    // ANTIC modes 4 and 5: 11 shows COLPF2, or COLPF3 in a code with bit 7 set. Defaults:
    // the operating system's power-on values COLBK $00, COLPF0 $28, COLPF1 $CA, COLPF2 $94,
    // COLPF3 $46 (as palette entries: value / 2).
    {"atari-4-colour",
     "Atari 4 colours",
     "pairs: COLBK, COLPF0-1, COLPF2 or 3",
     "Bit pairs 00 COLBK, 01 COLPF0, 10 COLPF1, 11 COLPF2 (COLPF3 in codes 128\\-255).",
     2,
     5,
     {"COLBK", "COLPF0", "COLPF1", "COLPF2", "COLPF3"},
     {128, 128, 128, 128, 128},
     {0x00 / 2, 0x28 / 2, 0xCA / 2, 0x94 / 2, 0x46 / 2},
     {{0, 1, 2, 3}, {0, 1, 2, 4}},
     AtariPalette,
     128,
     2,
     true,
     8,
     "the Atari ignores bit 0 of a colour",
     nullptr},
    // The multicolour mode's registers, one bit a pixel: $D021 under the character colour, or
    // under each map cell's colour RAM nibble 0-15 once the map is coloured.
    {"c64-hi-res",
     "C64 hi-res",
     "one bit a pixel: $D021, char colour",
     "One bit a pixel: 0 $D021, 1 the character colour (in the map, the cell's colour RAM).",
     1,
     4,
     {"Background ($D021)", "Multicolour 1 ($D022)", "Multicolour 2 ($D023)", "Character colour"},
     {16, 16, 16, 8},
     {6, 1, 2, 7, 0},
     {{0, 3, 0, 0}, {0, 3, 0, 0}},
     C64Palette,
     16,
     1,
     false,
     16,
     nullptr,
     "bit 3 of a cell's colour RAM makes it multicolour, which leaves the cell its own colour 0-7",
     ModeC64Multicolour,
     C64HiResCell,
     C64HiResPlain,
     15,
     14,
     1,
     {"Colour RAM"},
     15},
    // The editor's ink and paper; in a coloured map each cell's attribute byte.
    {"zx-spectrum",
     "ZX Spectrum attributes",
     "ink and paper of each map cell",
     "One bit a pixel in the ink and paper of Char; in a coloured map, each cell's ink, paper and bright.",
     1,
     0,
     {},
     {},
     {},
     {{0, 1, 0, 0}, {0, 1, 0, 0}},
     SpectrumColours,
     SpectrumPaletteSize,
     1,
     false,
     8,
     nullptr,
     nullptr,
     -1,
     SpectrumCell,
     SpectrumPlain,
     0x7F,
     0x38,
     2,
     {"Ink", "Paper"},
     15},
};

const char HexDigits[] = "0123456789ABCDEF";

}  // namespace

const ModeInfo& Mode(int mode) { return Modes[mode >= 0 && mode < ModeCount ? mode : ModeHiRes]; }

std::array<ModeRegisters, ModeCount> DefaultRegisters() {
    std::array<ModeRegisters, ModeCount> registers;
    for (int m = 0; m < ModeCount; ++m) registers[size_t(m)] = Modes[m].defaults;
    return registers;
}

std::array<uint8_t, ModeCount> PaintAttributes() {
    std::array<uint8_t, ModeCount> attributes;
    for (int m = 0; m < ModeCount; ++m) attributes[size_t(m)] = Modes[m].paintAttribute;
    return attributes;
}

int ModeNamed(const std::string& optionName) {
    for (int m = 0; m < ModeCount; ++m)
        if (optionName == Modes[m].optionName) return m;
    return -1;
}

std::string ModeNames() {
    std::string names;
    for (const ModeInfo& m : Modes) names += std::string(names.empty() ? "" : ", ") + m.optionName;
    return names;
}

std::string MachineValue(int mode, int entry) {
    const ModeInfo& m = Mode(mode);
    const int value = entry * m.valueStep;
    if (!m.hexValues) return std::to_string(value);
    return std::string("$") + HexDigits[value >> 4 & 15] + HexDigits[value & 15];
}

bool ParseMachineValues(int mode, const std::string& text, ModeRegisters& registers, std::string* why) {
    const ModeInfo& m = Mode(mode);
    ModeRegisters parsed = m.defaults;
    std::vector<std::string> items{""};
    for (char c : text) {
        if (c == ',') items.emplace_back();
        else items.back() += c;
    }
    // Four registers at least: the Atari's COLPF3 may be left at its default.
    if (m.registerCount == 0 || items.size() < 4 || items.size() > size_t(m.registerCount)) return false;
    for (size_t r = 0; r < items.size(); ++r) {
        uint64_t value = 0;
        const std::string& given = items[r];
        if (!ReadNumber(given, NumberDollarHex | NumberZeroXHex, value)) return false;
        const uint64_t step = uint64_t(m.valueStep);
        if (value / step >= uint64_t(m.registerLimits[r])) {
            if (why) {
                *why = given + " is beyond " + m.registerNames[r] + "'s " + MachineValue(mode, 0) + ".." +
                       MachineValue(mode, m.registerLimits[r] - 1);
                if (m.limitReason && m.registerLimits[r] < m.paletteSize) *why = *why + ": " + m.limitReason;
            }
            return false;
        }
        if (value % step != 0) {
            // The Atari's colour registers have no bit 0.
            if (why && m.stepReason)
                *why = std::string(m.stepReason) + ": " + given + " shows as " + MachineValue(mode, int(value / step));
            return false;
        }
        parsed[r] = int(value / step);
    }
    registers = parsed;
    return true;
}

RowLook ModeLook(int mode, const ModeRegisters& registers, Colour ink, Colour paper, int code) {
    const ModeInfo& m = Mode(mode);
    if (m.registerCount == 0) return InkAndPaper(ink, paper);
    RowLook look;
    look.bits = m.pixelBits;
    for (int v = 0; v < 4; ++v) {
        const int entry = registers[size_t(m.registerOf[code >= 128][v])];
        look.colours[v] = m.palette[entry >= 0 && entry < m.paletteSize ? entry : 0];
    }
    return look;
}

const Colour* SpectrumPalette() { return SpectrumColours; }

RowLook AttributeLook(int mode, const ModeRegisters& registers, uint8_t attribute) {
    const ModeInfo& m = Mode(mode);
    return m.cellLook ? m.cellLook(registers, attribute) : RowLook{};
}

std::array<int, 2> CellColourEntries(int mode, uint8_t a) {
    if (Mode(mode).cellColourCount == 2) return {SpectrumInkEntry(a), SpectrumPaperEntry(a)};
    return {a & 15, 0};
}

bool AttributeOfEntries(int mode, const std::array<int, 2>& e, uint8_t flash, uint8_t& attribute, std::string* why) {
    const ModeInfo& m = Mode(mode);
    if (m.cellColourCount == 1) {
        if (e[0] < 0 || e[0] > 15) return false;
        attribute = uint8_t(e[0]);
        return true;
    }
    if (m.cellColourCount != 2 || e[0] < 0 || e[0] > 15 || e[1] < 0 || e[1] > 15) return false;
    // Black is the same in both halves, so it goes with either.
    const bool inkBright = e[0] > 8, paperBright = e[1] > 8;
    const bool inkPlain = e[0] < 8 && e[0] > 0, paperPlain = e[1] < 8 && e[1] > 0;
    if ((inkBright && paperPlain) || (paperBright && inkPlain)) {
        if (why) *why = "A Spectrum cell's ink and paper are both bright (8-15) or both not (0-7).";
        return false;
    }
    attribute = uint8_t((flash ? 0x80 : 0) | (inkBright || paperBright ? 0x40 : 0) | (e[1] & 7) << 3 | (e[0] & 7));
    return true;
}
