// SPDX-License-Identifier: MIT
// The display modes: how a row byte of the charset shows. A mode is a row of data (its
// names, its pixel width, its registers and the machine's palette); the views ask it for
// the look of a code's rows and never which mode it is. The bytes never change with it.
#pragma once

#include <array>
#include <string>

#include "platform/platform.h"

enum DisplayMode : int {
    ModeHiRes,
    ModeC64Multicolour,
    ModeAtari4Colour,
    ModeC64HiRes,  // shows the C64 multicolour's registers, one bit a pixel
    ModeSpectrum,  // the editor's ink and paper, or each map cell's Spectrum attribute
    ModeCount
};

constexpr int MostRegisters = 5;
using ModeRegisters = std::array<int, MostRegisters>;  // palette indices, one per register

struct ModeInfo {
    const char* optionName;  // on the command lines and in the settings: "c64-multicolour"
    const char* title;       // as the Mode menu names it: "C64 multicolour"; its command is ModeCommand(mode)
    const char* help;        // what the editor's --help says of it: "one bit a pixel"
    const char* manual;      // what its man page says of it (roff): "One bit a pixel."
    int pixelBits;           // 1: eight pixels a row byte; 2: four pixels, each two wide
    int registerCount;       // 0 for hi-res: ink and paper are the editor's own colours
    const char* registerNames[MostRegisters];
    int registerLimits[MostRegisters];  // palette entries a register can take: 0..limit-1
    ModeRegisters defaults;
    // The register each bit pair 00, 01, 10, 11 shows, for codes 0-127 and for 128-255.
    int registerOf[2][4];
    const Colour* palette;
    int paletteSize;
    int valueStep;     // machine value of palette entry i: i * valueStep
    bool hexValues;    // the machine writes its values as $XX (else decimal)
    int paletteWidth;  // entries a row in the colours dialog
    // Why the machine takes no other values: those between the steps, and beyond a
    // register's limit where that is below the palette's size (nullptr: no such values).
    const char* stepReason;
    const char* limitReason;
    // Added modes fill in what follows; the first three keep the defaults.
    int registersOf = -1;  // the mode whose registers this one shows (-1: its own, if any)
    // The colour attribute of a map cell: its look (nullptr: the mode has none, the map shows
    // the codes' looks), and the attribute that shows as the mode's look without one, which
    // seeds every cell when a map is first coloured.
    RowLook (*cellLook)(const ModeRegisters& registers, uint8_t attribute) = nullptr;
    uint8_t (*plainAttribute)(const ModeRegisters& registers, Colour ink, Colour paper) = nullptr;
    int lookMask = 0;            // attributes that differ only outside it look the same
    uint8_t paintAttribute = 0;  // the map colour a session starts with
    // The map colour's chooser: one register (the colour RAM: entry = attribute) or two (ink
    // and paper entries of the palette, bright when both lie in its upper half).
    int cellColourCount = 0;
    const char* cellColourNames[2] = {};
    int swatchMask = 15;  // the palette entry shown for a chooser entry e is e & swatchMask
};

const ModeInfo& Mode(int mode);
// Every mode's registers at their defaults, as a new editor starts.
std::array<ModeRegisters, ModeCount> DefaultRegisters();
// Every mode's map colour as a session starts (ModeInfo::paintAttribute).
std::array<uint8_t, ModeCount> PaintAttributes();
int ModeNamed(const std::string& optionName);  // -1 when no mode has that name
// The names of the modes for a help or error text: "hi-res, c64-multicolour, atari-4-colour".
std::string ModeNames();
// A register value as the machine writes it: "6", "$94".
std::string MachineValue(int mode, int entry);
// Palette entries from machine values ("6", "$94", "0x94", "148"), one per register of the
// mode, each within its limit; false on anything else, with `why` (where given) saying what
// the machine cannot take of a value that is a number: "the Atari ignores bit 0 of a colour:
// $95 shows as $94".
bool ParseMachineValues(int mode, const std::string& text, ModeRegisters& registers, std::string* why = nullptr);
// The look of the rows of code `code` (0..255) in a mode: hi-res is the ink and the paper.
RowLook ModeLook(int mode, const ModeRegisters& registers, Colour ink, Colour paper, int code);
// The registers mode `mode` shows, of every mode's.
inline const ModeRegisters& RegistersShown(int mode, const std::array<ModeRegisters, ModeCount>& all);
// The look of a map cell with attribute `attribute` in a mode that has them.
RowLook AttributeLook(int mode, const ModeRegisters& registers, uint8_t attribute);
// The map colour chooser's entries for an attribute, and back: false (and `why`) when the
// entries make no attribute ("the Spectrum's ink and paper are both bright or both not").
std::array<int, 2> CellColourEntries(int mode, uint8_t attribute);
bool AttributeOfEntries(int mode, const std::array<int, 2>& entries, uint8_t flash, uint8_t& attribute,
                        std::string* why = nullptr);
// The ZX Spectrum's palette, entry bright * 8 + colour (0-7); entries 0 and 8 are both black.
constexpr int SpectrumPaletteSize = 16;
const Colour* SpectrumPalette();
// The Spectrum's attribute byte.
constexpr uint8_t SpectrumAttribute(int ink, int paper, bool bright, bool flash = false) {
    return uint8_t((flash ? 0x80 : 0) | (bright ? 0x40 : 0) | (paper & 7) << 3 | (ink & 7));
}
// Entries of SpectrumPalette().
constexpr int SpectrumInkEntry(uint8_t attribute) { return (attribute & 7) | (attribute & 0x40 ? 8 : 0); }
constexpr int SpectrumPaperEntry(uint8_t attribute) { return (attribute >> 3 & 7) | (attribute & 0x40 ? 8 : 0); }

inline const ModeRegisters& RegistersShown(int mode, const std::array<ModeRegisters, ModeCount>& all) {
    const int owner = Mode(mode).registersOf >= 0 ? Mode(mode).registersOf : mode;
    return all[size_t(owner >= 0 && owner < ModeCount ? owner : 0)];
}
