// SPDX-License-Identifier: MIT
// Numbers and lines as the readers of text take them: a digit's value, one number in the
// notations a reader allows, and the lines of a text. Every reader of numbers (the source,
// ROM and memory file readers, the glyph clipboard, the command lines, the settings) uses
// these, so "$3C" or "0x3c" means the same everywhere it is taken.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The value of a digit in a radix of 2 to 16 (letters in either case), or -1.
int DigitValue(char c, int radix = 16);

// The ways a number may be written beside plain decimal digits: bits of `notations`.
enum : unsigned {
    NumberDollarHex = 1,   // $3C
    NumberZeroXHex = 2,    // 0x3C, 0X3C
    NumberHashHex = 4,     // #3C and &3C
    NumberPercentBin = 8,  // %00111100
    NumberZeroBBin = 16,   // 0b00111100, 0B00111100
    NumberSuffixHex = 32,  // 3Ch, 3CH
    NumberSuffixBin = 64,  // 00111100b, 00111100B
    NumberAnyNotation = 127,
};

// The value a larger number reads as: a caller tells a number too large for it from no
// number at all, and no count of digits overflows.
constexpr uint64_t NumberCeiling = uint64_t(1) << 40;

// The whole `text` as one number, in decimal or one of the `notations` (a prefix before a
// suffix, as 0bh is hex 0B); false when it is none. At most NumberCeiling.
bool ReadNumber(std::string_view text, unsigned notations, uint64_t& value);

// The lines of a text without their line feeds, nor a carriage return at a line's end; a
// line feed at the end begins no further line, and an empty text has none.
std::vector<std::string_view> TextLines(std::string_view text);
