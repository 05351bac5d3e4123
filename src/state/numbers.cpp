// SPDX-License-Identifier: MIT
#include "state/numbers.h"

#include <algorithm>

// Letters run on from 9 in either case, so 'z' is 35; any other character gets 99, above every
// radix, so the one comparison rejects it: in radix 16, 'g' gives 16 and so -1.
int DigitValue(char c, int radix) {
    const int d = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'z' ? c - 'a' + 10
                  : c >= 'A' && c <= 'Z' ? c - 'A' + 10
                                         : 99;
    return d < radix ? d : -1;
}

bool ReadNumber(std::string_view text, unsigned notations, uint64_t& value) {
    struct Notation {
        unsigned bit;
        std::string_view prefix, suffix;
        int radix;
    };
    // In the order they are tried: prefixes first, so "0bh" is hex and "0b1" binary.
    static constexpr Notation Notations[] = {
        {NumberDollarHex, "$", "", 16}, {NumberHashHex, "#", "", 16},   {NumberHashHex, "&", "", 16},
        {NumberPercentBin, "%", "", 2}, {NumberZeroXHex, "0x", "", 16}, {NumberZeroXHex, "0X", "", 16},
        {NumberSuffixHex, "", "h", 16}, {NumberSuffixHex, "", "H", 16}, {NumberZeroBBin, "0b", "", 2},
        {NumberZeroBBin, "0B", "", 2},  {NumberSuffixBin, "", "b", 2},  {NumberSuffixBin, "", "B", 2},
    };
    std::string_view digits = text;
    int radix = 10;
    // The first allowed notation whose marks fit with at least one character between them fixes
    // the digits and the radix; with none, the whole text is read as decimal, so "0x3C" without
    // NumberZeroXHex fails at its 'x'.
    for (const Notation& n : Notations) {
        const size_t marks = n.prefix.size() + n.suffix.size();
        if ((notations & n.bit) && text.size() > marks && text.starts_with(n.prefix) && text.ends_with(n.suffix)) {
            digits = text.substr(n.prefix.size(), text.size() - marks);
            radix = n.radix;
            break;
        }
    }
    // The marks check always leaves a digit, so only an empty text is empty here.
    if (digits.empty()) return false;
    uint64_t v = 0;
    for (char c : digits) {
        const int d = DigitValue(c, radix);
        if (d < 0) return false;
        // Clamping at every digit keeps v at most 2^40, so v * 16 + 15 cannot overflow 64 bits;
        // once at the ceiling, v stays there.
        v = std::min(v * uint64_t(radix) + uint64_t(d), NumberCeiling);
    }
    value = v;
    return true;
}

std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // "a\r\n\nb" gives "a", "", "b"; a final line feed leaves start at the size, so no empty
        // line follows it.
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}
