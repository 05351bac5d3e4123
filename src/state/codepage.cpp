// SPDX-License-Identifier: MIT
#include "state/codepage.h"

namespace {

// Codes 0x80..0x9F; 0xFFFD where the page assigns nothing.
const char16_t HighControls[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

}  // namespace

std::string CharacterOfCode(uint8_t code) {
    char32_t u = (code >= 0x80 && code < 0xA0) ? HighControls[code - 0x80] : char32_t(code);
    std::string out;
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
    return out;
}

std::string CommentCharacter(uint8_t code) {
    if (code < 32 || code == 127 || code == 0xA0 || code == 0xAD) return {};  // controls and the invisible ones
    const std::string c = CharacterOfCode(code);
    return c == "\xEF\xBF\xBD" ? std::string() : c;
}
