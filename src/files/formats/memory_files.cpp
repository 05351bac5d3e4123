// SPDX-License-Identifier: MIT
// Memory files for FPGA character ROMs: Verilog $readmemh text (.mem, one hex byte a line)
// and the Xilinx memory initialisation file (.coe). The reader takes what $readmemh takes:
// hex words between blanks, // and /* */ comments, and @address lines.
#include <algorithm>
#include <cctype>

#include "files/formats/formats.h"
#include "state/numbers.h"

namespace {

// Two uppercase hex digits, high nibble first, so 0x3C gives "3C"; always two characters, one
// fixed-width byte a line in both encodings.
std::string HexByte(uint8_t v) {
    const char* digits = "0123456789ABCDEF";
    return {digits[v >> 4], digits[v & 15]};
}

// The glyph count is rows divided by height, with the height floored at 1 so a zero height cannot
// divide by zero; 2048 rows at height 8 read "256 glyphs of 8 x 8", and rows short of a whole
// glyph are not counted.
std::string Described(const GlyphRun& run) {
    const size_t height = size_t(std::max(run.height, 1));
    return run.name + ": " + std::to_string(run.rows.size() / height) + " glyphs of 8 x " + std::to_string(height) +
           " pixels from code " + std::to_string(run.firstCode) + ", " + std::to_string(height) +
           " row bytes each, row 0 on top, bit 7 leftmost";
}

// Prepends the low nibble and shifts right by four until nothing is left, with no leading zeros;
// the do-while makes 0 give "0", and 2047 gives "7FF".
std::string HexNumber(size_t v) {
    const char* digits = "0123456789ABCDEF";
    std::string text;
    do text.insert(text.begin(), digits[v & 15]);
    while (v >>= 4);
    return text;
}

// The wording is chosen by comparing the limit with StoreBytes; any other limit is described as
// the tall set of 512 glyphs.
std::string TooMany(size_t most) {
    return "more than " + std::to_string(most) + " bytes: at most " +
           (most == StoreBytes ? std::string("256 glyphs") : "512 glyphs of 8 x 32") + " fit";
}

// Quotes at most 20 characters of a refused word, each unprintable one as '?', and adds "..." when
// the word was longer.
std::string Shown(const std::string& word) {
    std::string shown;
    for (char c : word.substr(0, 20)) shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    return shown + (word.size() > 20 ? "..." : "");
}

}  // namespace

// A // header line, then one byte a line; Mem skips // comments, so the file reads back to the
// same rows.
Encoded EncodeMem(const GlyphRun& run) {
    std::string t = "// " + Described(run) + "\n";
    for (uint8_t v : run.rows) {
        t += HexByte(v);
        t += '\n';
    }
    return {std::vector<uint8_t>(t.begin(), t.end()), {}};
}

Encoded EncodeCoe(const GlyphRun& run) {
    std::string t = "; " + Described(run) + "\nmemory_initialization_radix=16;\nmemory_initialization_vector=\n";
    // Every byte but the last ends with ",\n" and the last with ";\n", which closes the vector.
    for (size_t i = 0; i < run.rows.size(); ++i) t += HexByte(run.rows[i]) + (i + 1 < run.rows.size() ? ",\n" : ";\n");
    // With no rows the loop writes nothing, so a lone ";" still closes the vector.
    if (run.rows.empty()) t += ";\n";
    return {std::vector<uint8_t>(t.begin(), t.end()), {}};
}

namespace {

// At most `most` bytes: 2048 for a set of 256 glyphs of 8 rows, MostSetBytes for any set.
Decoded Mem(Bytes file, size_t most) {
    // Grows to the highest address written; gaps left by @address jumps stay zero.
    std::vector<uint8_t> rows;
    // `address` is where the next byte goes; `line` counts newlines for the messages only.
    size_t address = 0, line = 1;
    // Set only by a data byte; a file of @address lines and comments alone is refused.
    bool any = false;
    for (size_t i = 0; i < file.size();) {
        const char c = char(file[i]);
        if (c == '\n') ++line;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        auto where = [line] { return "line " + std::to_string(line) + ": "; };
        // Stops on the newline without taking it, so the next pass counts it.
        if (c == '/' && i + 1 < file.size() && file[i + 1] == '/') {
            while (i < file.size() && file[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < file.size() && file[i + 1] == '*') {
            for (i += 2; i < file.size() && !(file[i] == '*' && i + 1 < file.size() && file[i + 1] == '/'); ++i)
                if (file[i] == '\n') ++line;
            if (i >= file.size()) return Refused(where() + "a /* comment without its end");
            i += 2;
            continue;
        }
        // A word ends at a blank or a '/', so "3C//x" is the word "3C" and then a comment; a lone
        // '/' gives an empty word, which the digit check refuses.
        size_t end = i;
        while (end < file.size() && !std::isspace(file[end]) && file[end] != '/') ++end;
        const std::string word(file.begin() + long(i), file.begin() + long(end));
        i = end;
        const bool isAddress = word[0] == '@';
        size_t value = 0, digits = 0;
        for (size_t k = isAddress ? 1 : 0; k < word.size(); ++k) {
            // Underscores separate digits and count as none, so "@_" has no digits and is refused.
            if (word[k] == '_') continue;
            const int d = DigitValue(word[k]);
            if (d < 0) return Refused(where() + "expected a hex byte or an @address, not \"" + Shown(word) + "\"");
            // Once past `most`, later digits no longer enter `value`, so a long word cannot
            // overflow; `most` is above 0xFF, so the byte check or the address check still refuses
            // it.
            if (value > most) continue;  // too large already; the check below says so
            value = 16 * value + size_t(d);
            ++digits;
        }
        if (digits == 0) return Refused(where() + "expected a hex byte or an @address, not \"" + Shown(word) + "\"");
        if (isAddress) {
            // Addresses run from 0 to most - 1; with most 2048, "@800" is 2048 and is refused as
            // past 7FF.
            if (value >= most)
                return Refused(where() + "the address " + word + " is past " + HexNumber(most - 1) + ", the last of " +
                               std::to_string(most) + " bytes");
            // An address may also go back; bytes written there replace earlier ones.
            address = value;
            continue;
        }
        if (value > 0xFF) return Refused(where() + word + " is more than a byte (00 to FF)");
        // A byte whose place is at or past `most`, such as the 2049th in a row of 2048, is
        // refused.
        if (address >= most) return Refused(where() + TooMany(most));
        // "@10 AA" in an empty file pads 16 zero bytes, then AA lands at index 16.
        if (rows.size() <= address) rows.resize(address + 1, 0);
        rows[address++] = uint8_t(value);
        any = true;
    }
    if (!any) return Refused("no hex bytes");
    return GlyphRows(std::move(rows));
}

}  // namespace

// Limited to StoreBytes, one store of 8-row glyphs.
Decoded DecodeMem(Bytes file) { return Mem(file, StoreBytes); }
// Limited to MostSetBytes, for sets of any shape.
Decoded DecodeMemBytes(Bytes file) { return Mem(file, MostSetBytes); }
