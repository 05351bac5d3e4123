// SPDX-License-Identifier: MIT
#include "state/codepage.h"

#include <iterator>

namespace {

// Codes 0x80..0x9F; 0xFFFD where the page assigns nothing.
const char16_t HighControls[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

}  // namespace

std::string CharacterOfCode(uint8_t code) {
    // Outside 0x80..0x9F a byte is the Latin-1 code point of the same number; inside, the table
    // gives it, so 0x80 gives U+20AC.
    char32_t u = (code >= 0x80 && code < 0xA0) ? HighControls[code - 0x80] : char32_t(code);
    std::string out;
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else {
        // Three bytes always suffice because the table's values are 16-bit: U+20AC becomes E2 82
        // AC.
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
    return out;
}

std::string CommentCharacter(uint8_t code) {
    if (code < 32 || code == 127 || code == 0xA0 || code == 0xAD) return {};  // controls and the invisible ones
    const std::string c = CharacterOfCode(code);
    // These are the UTF-8 bytes of U+FFFD, which CharacterOfCode gives for the unassigned codes.
    return c == "\xEF\xBF\xBD" ? std::string() : c;
}

namespace {

// Characters first..last show as codes code, code + 1, ...
struct CharacterRun {
    char32_t first, last;
    // The code of `first`; each later character of the run adds one.
    int code;
};

constexpr CharacterRun AsciiRuns[] = {{0x20, 0x7E, 0x20}};
constexpr CharacterRun Ibm866Runs[] = {
    {0x20, 0x7E, 0x20},     {0x0410, 0x042F, 0x80}, {0x0430, 0x043F, 0xA0},
    {0x0440, 0x044F, 0xE0}, {0x0401, 0x0401, 0xF0}, {0x0451, 0x0451, 0xF1},
};
constexpr CharacterRun ZxSpectrumRuns[] = {
    {0x20, 0x5D, 0x20}, {U'^', U'^', 94}, {0x2191, 0x2191, 94}, {U'_', U'_', 95},
    {0xA3, 0xA3, 96},   {U'a', 0x7E, 97}, {0xA9, 0xA9, 127},
};
// Small letters share the capitals' codes: 'a' and 'A' both give 38.
constexpr CharacterRun Zx80Runs[] = {
    {U' ', U' ', 0},  {U'"', U'"', 1},  {0xA3, 0xA3, 12}, {U'$', U'$', 13}, {U':', U':', 14}, {U'?', U'?', 15},
    {U'(', U'(', 16}, {U')', U')', 17}, {U'-', U'-', 18}, {U'+', U'+', 19}, {U'*', U'*', 20}, {U'/', U'/', 21},
    {U'=', U'=', 22}, {U'>', U'>', 23}, {U'<', U'<', 24}, {U';', U';', 25}, {U',', U',', 26}, {U'.', U'.', 27},
    {U'0', U'9', 28}, {U'A', U'Z', 38}, {U'a', U'z', 38},
};
constexpr CharacterRun C64ScreenRuns[] = {
    {U'@', U'Z', 0},      {U'a', U'z', 1},  {U'[', U'[', 27},     {0xA3, 0xA3, 28},
    {U']', U']', 29},     {U'^', U'^', 30}, {0x2191, 0x2191, 30}, {U'_', U'_', 31},
    {0x2190, 0x2190, 31}, {0x20, 0x3F, 32}, {0x03C0, 0x03C0, 94},
};
constexpr CharacterRun AtasciiInternalRuns[] = {{0x20, 0x5F, 0}, {U'a', U'z', 97}, {U'|', U'|', 124}};
// KOI-7's Cyrillic capitals from 96 on, in its order: Ю А Б Ц Д Е Ф Г Х И Й К Л М Н О П Я Р С Т
// У Ж В Ь Ы З Ш Э Щ Ч.
constexpr char16_t Koi7Capitals[] = u"ЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧ";
constexpr CharacterRun MicroshaRuns[] = {{0x20, 0x5F, 0x20}, {U'a', U'z', 65}};

struct Order {
    const CharacterRun* runs;
    size_t count;
};
template <size_t N>
constexpr Order Of(const CharacterRun (&runs)[N]) {
    return {runs, N};
}
// Indexed by TextOrder, so the entries follow the enum's order. The Windows-1252 entry is empty
// because CodeOfCharacter handles that order itself.
constexpr Order Orders[TextOrderCount] = {
    {nullptr, 0},  // Windows-1252: from the page itself
    Of(AsciiRuns),     Of(Ibm866Runs),          Of(ZxSpectrumRuns), Of(Zx80Runs),
    Of(C64ScreenRuns), Of(AtasciiInternalRuns), Of(MicroshaRuns),
};

// Scans the runs in order and returns the first hit's offset. In IBM 866, U+0412 lies in the run
// from U+0410 and gives 0x80 + 2 = 0x82.
int FromRuns(const Order& o, char32_t c) {
    for (size_t i = 0; i < o.count; ++i)
        if (c >= o.runs[i].first && c <= o.runs[i].last) return o.runs[i].code + int(c - o.runs[i].first);
    return -1;
}

}  // namespace

int CodeOfCharacter(int order, char32_t c) {
    if (order < 0 || order >= TextOrderCount) return -1;
    if (order == OrderWindows1252) {
        // Printable ASCII and 0xA0..0xFF stand for themselves; controls, 127 and the 0x80..0x9F
        // block do not.
        if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) return int(c);
        // Looks the character up in the table. Skipping 0xFFFD keeps U+FFFD from matching an
        // unassigned code.
        for (size_t i = 0; i < std::size(HighControls); ++i)
            if (HighControls[i] != 0xFFFD && HighControls[i] == c) return int(0x80 + i);
        return -1;
    }
    if (order == OrderMicrosha) {
        // Small Cyrillic letters lie 0x20 above their capitals, so U+0430 is looked up as U+0410.
        char32_t capital = c >= 0x0430 && c <= 0x044F ? c - 0x20 : c;
        // The bound skips the literal's terminating zero. U+0410 sits at index 1 and gives 97. A
        // character not found falls through to the runs, where 'a' gives 65 like 'A'.
        for (size_t i = 0; i + 1 < std::size(Koi7Capitals); ++i)
            if (Koi7Capitals[i] == capital) return int(96 + i);
    }
    return FromRuns(Orders[order], c);
}
