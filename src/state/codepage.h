// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// The character of a single-byte code in Windows-1252, as UTF-8. The five codes that
// page leaves unassigned give U+FFFD.
std::string CharacterOfCode(uint8_t code);
// The character a source comment names a code by: as above, and empty for the control
// codes below 32, for 127, for the no-break space and soft hyphen (which show nothing)
// and where the page assigns nothing.
std::string CommentCharacter(uint8_t code);

// The character orders of sets: which code shows which character. A built-in set names its
// own; a set read from a file is taken as Windows-1252 (ASCII in its lower half).
enum TextOrder : int {
    OrderWindows1252,      // sets from files
    OrderAscii,            // printable ASCII only: the IBM PC CGA set and the hex numbers
    OrderIbm866,           // ASCII and the Cyrillic letters of code page 866
    OrderZxSpectrum,       // ASCII with the up arrow at 94, the pound at 96, the copyright at 127; the Jupiter Ace too
    OrderZx80,             // the ZX80's own: space, quote, pound, signs, digits from 28, capitals from 38
    OrderC64Screen,        // the C64's screen codes of its upper-case set: '@' 0, 'A' 1, ' ' 32
    OrderAtasciiInternal,  // the Atari's internal codes: ' ' 0, 'A' 33, 'a' 97
    OrderMicrosha,         // ASCII capitals 32..95 and the Cyrillic capitals of KOI-7 from 96
    TextOrderCount
};
// The code that shows Unicode character `c` in the order, or -1 where the order has none.
// Orders without small letters give a small letter's capital.
int CodeOfCharacter(int order, char32_t c);
