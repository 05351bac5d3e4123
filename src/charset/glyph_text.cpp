// SPDX-License-Identifier: MIT
// The glyph clipboard's text form: writing glyphs as lines of numbers and reading them back.
#include "charset/charset.h"
#include "state/numbers.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The value of one number token, or -1 when it is no number, -2 when it is above 255.
int NumberValue(const std::string& token) {
    uint64_t value = 0;
    if (!ReadNumber(token, NumberDollarHex | NumberZeroXHex, value)) return -1;
    return value > 255 ? -2 : int(value);
}

// A token as a message shows it: on one line, and short.
std::string Shown(const std::string& token) {
    std::string shown;
    for (char c : token.substr(0, 16)) shown += static_cast<unsigned char>(c) < 32 ? '?' : c;
    return token.size() > 16 ? shown + "..." : shown;
}

// The numbers of one line; false with `error` set when it is not a line of eight numbers.
bool ParseLine(const std::string& line, const std::string& where, std::vector<uint8_t>& row, std::string& error) {
    row.clear();
    size_t i = 0;
    for (;;) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) break;
        if (line[i] == ',') {
            error = where + ": a number is missing before a comma";
            return false;
        }
        size_t end = i;
        while (end < line.size() && !IsBlank(line[end]) && line[end] != ',') ++end;
        const std::string token = line.substr(i, end - i);
        const int value = NumberValue(token);
        if (value == -1) {
            error = where + ": \"" + Shown(token) + "\" is not a number";
            return false;
        }
        if (value == -2) {
            error = where + ": " + Shown(token) + " is more than 255";
            return false;
        }
        if (row.size() == 8) {
            error = where + " has more than 8 numbers";
            return false;
        }
        row.push_back(uint8_t(value));
        i = end;
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i < line.size() && line[i] == ',') {
            ++i;
            size_t after = i;
            while (after < line.size() && IsBlank(line[after])) ++after;
            if (after == line.size()) break;  // a comma after the last number
        }
    }
    if (row.size() != 8) {
        error = where + " has " + std::to_string(row.size()) + (row.size() == 1 ? " number" : " numbers") + ", not 8";
        return false;
    }
    return true;
}

}  // namespace

std::string GlyphLines(const uint8_t* glyphs, size_t count) {
    std::string text;
    for (size_t g = 0; g < count; ++g) {
        for (size_t r = 0; r < 8; ++r) {
            if (r) text += ',';
            text += std::to_string(glyphs[8 * g + r]);
        }
        text += '\n';
    }
    return text;
}

bool ParseGlyphLines(const std::string& text, std::vector<uint8_t>& glyphs, std::string& error) {
    glyphs.clear();
    error.clear();
    std::vector<uint8_t> row;
    size_t number = 0;
    for (const std::string_view shown : TextLines(text)) {
        const std::string line(shown);
        ++number;
        bool blank = true;
        for (char c : line) blank = blank && IsBlank(c);
        if (blank) continue;
        if (!ParseLine(line, "Line " + std::to_string(number), row, error)) {
            glyphs.clear();
            return false;
        }
        glyphs.insert(glyphs.end(), row.begin(), row.end());
    }
    if (glyphs.empty()) {
        error = "The clipboard holds no lines of eight numbers";
        return false;
    }
    return true;
}
