// SPDX-License-Identifier: MIT
// The display modes: how a row byte of the charset shows. A mode is a row of data (its
// names, its pixel width, its registers and the machine's palette); the views ask it for
// the look of a code's rows and never which mode it is. The bytes never change with it.
#pragma once

#include <array>
#include <string>

#include "platform/platform.h"

enum DisplayMode : int { ModeHiRes, ModeC64Multicolour, ModeAtari4Colour, ModeCount };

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
};

const ModeInfo& Mode(int mode);
// Every mode's registers at their defaults, as a new editor starts.
std::array<ModeRegisters, ModeCount> DefaultRegisters();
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
// The ZX Spectrum's palette, entry bright * 8 + colour (0-7); entries 0 and 8 are both black.
constexpr int SpectrumPaletteSize = 16;
const Colour* SpectrumPalette();
