// SPDX-License-Identifier: MIT
// The glyph clipboard's text form: writing glyphs as lines of numbers and reading them back.
#include "charset/charset.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int DigitValue(char c, int base) {
    int v = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : 99;
    return v < base ? v : -1;
}

// The value of one number token, or -1 when it is no number, -2 when it is above 255.
int NumberValue(const std::string& token) {
    size_t i = 0;
    int base = 10;
    if (token.size() > 1 && token[0] == '$') {
        i = 1;
        base = 16;
    } else if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        i = 2;
        base = 16;
    }
    if (i == token.size()) return -1;
    int value = 0;
    bool tooLarge = false;
    for (; i < token.size(); ++i) {
        const int d = DigitValue(token[i], base);
        if (d < 0) return -1;
        value = value * base + d;
        if (value > 255) {
            tooLarge = true;
            value = 256;  // stays above 255 without overflowing
        }
    }
    return tooLarge ? -2 : value;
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
    size_t start = 0, number = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++number;
        start = end + 1;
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
