// SPDX-License-Identifier: MIT
// Screens: a text screen of up to 80 x 50 cells, each a code and a colour attribute, with the
// set it is drawn in and the mode that gives the attributes their meaning. Pure functions
// over byte buffers: the screen's picture, the machines' files, source data, pictures read
// back into a set plus a screen, and the screen project file (docs/screen-project.md).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/formats/formats.h"

// What a cell's attribute means. Hi-res and Atari 4 colours have none (every attribute 0).
enum ScreenMode : int {
    ScreenHiRes,           // set pixels in ink, clear ones in paper: the editor's two colours
    ScreenC64HiRes,        // set pixels in the colour RAM nibble 0-15, clear ones in $D021
    ScreenC64Multicolour,  // nibble bit 3 set: bit pairs $D021, $D022, $D023, nibble & 7;
                           // clear: hi-res in the nibble's colour over $D021
    ScreenSpectrum,        // the attribute byte: flash bit 7, bright bit 6, paper 5-3, ink 2-0
    ScreenAtari4Colour,    // bit pairs COLBK, COLPF0, COLPF1, COLPF2 (COLPF3 from code 128)
    ScreenModeCount
};

struct ScreenModeInfo {
    const char* optionName;  // on the converter's command line: "zx-spectrum"
    const char* title;       // "ZX Spectrum attributes"
    int displayMode;         // the DisplayMode whose registers the screen keeps
    int attributeLimit;      // attributes 0..limit-1; 0: the mode has none
    int registerCount;       // registers kept in Screen::registers (0: none)
    int registerLimit;       // each register 0..limit-1: palette entries
};

const ScreenModeInfo& ScreenModeOf(int mode);
int ScreenModeNamed(const std::string& optionName);  // -1 when none has that name
std::string ScreenModeNames();                       // "hi-res, c64-hi-res, ..."

constexpr int ScreenMostColumns = 80;
constexpr int ScreenMostRows = 50;
constexpr int ScreenGlyphHeight = 8;  // the only height read and written so far
constexpr int ScreenGlyphCount = 256;

struct Screen {
    int width = 40;          // cells a row, 1..80
    int height = 25;         // rows, 1..50
    int mode = ScreenHiRes;  // a ScreenMode
    // Palette entries: C64 $D021, $D022, $D023 (the fourth, the editor's character colour, is
    // kept but every cell has its own); Atari COLBK, COLPF0..COLPF3; none in the other modes.
    ModeRegisters registers{};
    Colour ink = Rgb(255, 255, 255), paper = Rgb(0, 0, 0);              // hi-res only
    std::vector<uint8_t> glyphs = std::vector<uint8_t>(StoreBytes, 0);  // 256 glyphs, 8 rows each
    std::vector<uint8_t> codes;                                         // width * height, row by row from the top left
    std::vector<uint8_t> attributes;                                    // width * height, 0 in modes without attributes

    size_t Cell(int x, int y) const { return size_t(y) * size_t(width) + size_t(x); }
    bool operator==(const Screen&) const = default;
};

// A screen of that size and mode, a blank set, code 32 everywhere, the mode's default registers
// and the machine's look at power-on: C64 light blue (14) over blue, Spectrum black on white.
Screen BlankScreen(int width, int height, int mode);
// Empty when the screen's sizes, mode, registers and attributes hold together, else why not.
std::string ScreenProblem(const Screen& screen);

// The colours a cell's rows show in (flash is shown still: ink as ink).
RowLook CellLook(const Screen& screen, int x, int y);
// The screen drawn: each cell 8 x 8 pixels in its colours; 0xRRGGBB, rows top first.
std::vector<uint32_t> ScreenPixels(const Screen& screen);
Encoded EncodeScreenPng(const Screen& screen);

// Screens out.
Encoded EncodeColourRam(const Screen& screen);  // the attributes, one byte a cell, row by row
constexpr size_t SpectrumScrSize = 6912;
constexpr size_t SpectrumBitmapSize = 6144;
// The byte of pixel row y (0-191), byte column x (0-31) in the Spectrum's bitmap: the thirds
// of the screen one after another, in each the first rows of its 8 character rows, then the
// second rows, and so on.
constexpr size_t SpectrumBitmapOffset(size_t y, size_t x) {
    return (y & 0xC0) << 5 | (y & 7) << 8 | (y & 0x38) << 2 | x;
}
// A 32 x 24 screen in Spectrum attributes: the cells' glyphs in the Spectrum's interleaved
// bitmap, then the 768 attributes.
Encoded EncodeSpectrumScr(const Screen& screen);
// The load address, the codes, then (where the mode has them) the attributes.
Encoded EncodeScreenPrg(const Screen& screen, uint32_t loadAddress);
// The codes and attributes as source in a source format's dialect ("c", "ca65", "acme",
// "z80", "nasm", "dasm"): NAME_codes and NAME_colours, a screen row a line.
Encoded EncodeScreenSource(const Screen& screen, const std::string& dialect, const std::string& name,
                           NumberBase base = BaseDefault);

// Screens in. An empty reason means success.
struct ScreenDecoded {
    Screen screen;
    std::string reason;
    int distinctCells = 0;        // distinct cell patterns found (before any sharing or merging)
    bool inversesShared = false;  // some cells show a glyph's inverse with ink and paper swapped
    int merged = 0;               // patterns merged into their nearest to fit 256 glyphs
};
struct ScreenReading {
    int mode = ScreenSpectrum;    // for pictures: the mode the picture is read into
    bool merge = false;           // past 256 distinct cells: merge the nearest (else refuse)
    bool registersGiven = false;  // use `registers` instead of finding them in the picture
    ModeRegisters registers{};
    bool coloursGiven = false;  // hi-res: use `ink` and `paper`
    Colour ink = Rgb(255, 255, 255), paper = Rgb(0, 0, 0);
};
// 6912 bytes: the cells' bitmaps exactly as read, one glyph per distinct bitmap, and the
// attribute bytes as read (also those of cells all ink or all paper).
ScreenDecoded DecodeSpectrumScr(Bytes file, const ScreenReading& how);
// A PNG or BMP picture whose sides are multiples of 8, at most 640 x 400 pixels.
ScreenDecoded DecodeScreenPicture(Bytes file, const ScreenReading& how);
// The same from pixels 0xRRGGBB, rows top first.
ScreenDecoded ScreenOfPixels(size_t width, size_t height, const std::vector<uint32_t>& pixels,
                             const ScreenReading& how);

// The screen project file: everything of a screen in one file.
std::vector<uint8_t> ScreenProjectBytes(const Screen& screen);
ScreenDecoded ReadScreenProject(Bytes file);
constexpr size_t ScreenProjectHeaderSize = 36;
