// SPDX-License-Identifier: MIT
// Data lines of assembler source back into glyph rows: the dialects the source writers
// write (".byte", "!byte", "DEFB", "db", "dc.b"), each byte in decimal, hex ($3C, 0x3C,
// 3Ch) or binary (%00111100, 0b00111100, 00111100b). Comments, labels and the directives
// that only place data are passed over; anything else is refused with its line number.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "files/formats/formats.h"
#include "state/numbers.h"

namespace {

const char* const DataDirectives[] = {".byte", "!byte", "!by", "!08",  "!8",  ".byt",
                                      "defb",  "db",    ".db", "dc.b", "byte"};
const char* const PlacingDirectives[] = {"org",     ".org",     "*",        "processor", ".segment", "segment",
                                         "section", ".section", "seg",      ".export",   ".global",  "global",
                                         ".align",  "align",    ".setcpu",  "cpu",       "bits",     "!cpu",
                                         "!to",     "rorg",     ".exportzp"};

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsOneOf(const std::string& word, auto& list) {
    for (const char* w : list)
        if (word == w) return true;
    return false;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '@'; }

// The value of one number in any of the notations, or -1.
long Number(std::string_view text) {
    uint64_t value = 0;
    return ReadNumber(text, NumberAnyNotation, value) ? long(value) : -1;
}

std::string_view Trim(std::string_view text) {
    size_t a = 0, b = text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
    return text.substr(a, b - a);
}

// A part of a line for a message: short, and printable.
std::string Shown(std::string_view text) {
    std::string shown;
    for (char c : text.substr(0, 40)) shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    return shown + (text.size() > 40 ? "..." : "");
}

// At most `most` bytes: 2048 for a set of 256 glyphs of 8 rows, MostSetBytes for any set.
Decoded Assembly(Bytes file, size_t most) {
    std::vector<uint8_t> rows;
    size_t lineNumber = 0;
    for (const std::string_view text : TextLines({reinterpret_cast<const char*>(file.data()), file.size()})) {
        std::string line(text);
        ++lineNumber;
        auto where = [lineNumber] { return "line " + std::to_string(lineNumber) + ": "; };
        const size_t semicolon = line.find(';');
        if (semicolon != std::string::npos) line.resize(semicolon);
        if (!line.empty() && line[0] == '*') continue;  // a comment line of the 6502 assemblers
        // A label: a name at the line's start, or any name followed by ':'.
        size_t at = 0;
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
        size_t wordEnd = at;
        while (wordEnd < line.size() && (IsNameChar(line[wordEnd]) || line[wordEnd] == '!')) ++wordEnd;
        std::string word = Lower(line.substr(at, wordEnd - at));
        const bool known = IsOneOf(word, DataDirectives) || IsOneOf(word, PlacingDirectives);
        if (!word.empty() && ((at == 0 && !known) || (wordEnd < line.size() && line[wordEnd] == ':'))) {
            at = wordEnd + (wordEnd < line.size() && line[wordEnd] == ':' ? 1 : 0);
            while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
            wordEnd = at;
            while (wordEnd < line.size() && (IsNameChar(line[wordEnd]) || line[wordEnd] == '!')) ++wordEnd;
            word = Lower(line.substr(at, wordEnd - at));
        }
        const std::string_view rest = Trim(std::string_view(line).substr(at));
        if (rest.empty()) continue;
        if (word.empty() && rest[0] == '*') continue;  // "* = $3000"
        if (IsOneOf(word, PlacingDirectives)) continue;
        if (!IsOneOf(word, DataDirectives) ||
            (wordEnd < line.size() && !std::isspace(static_cast<unsigned char>(line[wordEnd]))))
            return Refused(where() +
                           "expected a data line (.byte, !byte, DEFB, db or dc.b), a label or a comment, not \"" +
                           Shown(rest) + "\"");
        const std::string values = line.substr(wordEnd) + ",";
        for (size_t from = 0, comma; (comma = values.find(',', from)) != std::string::npos; from = comma + 1) {
            const std::string_view item = Trim(std::string_view(values).substr(from, comma - from));
            const long value = Number(item);
            if (item.empty() || value < 0)
                return Refused(where() + "expected a byte in decimal, hex or binary, not \"" + Shown(item) + "\"");
            if (value > 255) return Refused(where() + std::string(item) + " is more than a byte (0 to 255)");
            if (rows.size() == most)
                return Refused(where() + "more than " + std::to_string(most) + " bytes: at most " +
                               (most == StoreBytes ? std::string("256 glyphs") : "512 glyphs of 8 x 32") + " fit");
            rows.push_back(uint8_t(value));
        }
    }
    if (rows.empty()) return Refused("no data lines (.byte, !byte, DEFB, db or dc.b)");
    return GlyphRows(std::move(rows));
}

}  // namespace

Decoded DecodeAssembly(Bytes file) { return Assembly(file, StoreBytes); }
Decoded DecodeAssemblyBytes(Bytes file) { return Assembly(file, MostSetBytes); }
