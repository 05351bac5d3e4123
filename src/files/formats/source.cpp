// SPDX-License-Identifier: MIT
// Glyph rows as program source: a C array, and data lines for the assemblers (ca65's
// ".byte", ACME's "!byte", Z80 "DEFB", NASM "db", dasm "dc.b"). A glyph's row bytes (eight,
// or the run's height) a line, in decimal, hex or binary; a comment names the glyph's code.
#include <algorithm>
#include <cstdio>

#include "files/formats/formats.h"

namespace {

enum HexStyle { HexDollar, HexZeroX, HexSuffixH };
enum BinStyle { BinPercent, BinZeroB };

struct SourceStyle {
    const char* header;     // first line(s), before the name is known: %s is the name
    const char* lineStart;  // before a glyph's bytes
    const char* separator;  // between bytes
    const char* commentStart;
    const char* commentEnd;  // before the line's end
    const char* footer;
    HexStyle hex;
    BinStyle bin;
    NumberBase defaultBase;
    bool firstOutput;  // BaseDefault writes the first output of this writer: hex, the code alone
};

#define GLYPH_TEXT "%s: %d glyphs of 8 x %d pixels from code %d, %d row bytes each, row 0 on top, bit 7 leftmost"

const SourceStyle CStyle = {"/* " GLYPH_TEXT " */\nconst unsigned char %s[%d] = {\n",
                            "    ",
                            ", ",
                            ", /* ",
                            " */",
                            "};\n",
                            HexZeroX,
                            BinZeroB,
                            BaseHex,
                            true};
const SourceStyle Ca65Style = {
    "; " GLYPH_TEXT "\n%s:\n", "    .byte ", ",", " ; ", "", "", HexDollar, BinPercent, BaseHex, true};
const SourceStyle AcmeStyle = {
    "; " GLYPH_TEXT "\n%s\n", "    !byte ", ",", " ; ", "", "", HexDollar, BinPercent, BaseHex, true};
const SourceStyle Z80Style = {
    "; " GLYPH_TEXT "\n%s:\n", "    DEFB ", ",", " ; ", "", "", HexSuffixH, BinPercent, BaseDec, false};
const SourceStyle NasmStyle = {
    "; " GLYPH_TEXT "\n%s:\n", "    db ", ",", " ; ", "", "", HexZeroX, BinZeroB, BaseDec, false};
// dasm writes a plain binary (-f3) only from an origin.
const SourceStyle DasmStyle = {
    "; " GLYPH_TEXT "\n    org 0\n%s\n", "    dc.b ", ",", " ; ", "", "", HexDollar, BinPercent, BaseDec, false};

// Whatever the length: a name may be long enough to fill a line many times over.
void Append(std::string& out, const char* format, auto... values) {
    const int n = std::snprintf(nullptr, 0, format, values...);
    if (n <= 0) return;
    const size_t at = out.size();
    out.resize(at + size_t(n) + 1);
    std::snprintf(out.data() + at, size_t(n) + 1, format, values...);
    out.resize(at + size_t(n));
}

void AppendByte(std::string& out, unsigned v, NumberBase base, const SourceStyle& style) {
    const char* digits = "0123456789ABCDEF";
    if (base == BaseDec) {
        if (v >= 100) out += char('0' + v / 100);
        if (v >= 10) out += char('0' + v / 10 % 10);
        out += char('0' + v % 10);
    } else if (base == BaseHex) {
        if (style.hex == HexDollar) out += '$';
        if (style.hex == HexZeroX) out += "0x";
        if (style.hex == HexSuffixH && v >= 0xA0) out += '0';  // a number starts with a digit
        out += digits[v >> 4 & 15];
        out += digits[v & 15];
        if (style.hex == HexSuffixH) out += 'h';
    } else {
        out += style.bin == BinPercent ? "%" : "0b";
        for (int bit = 7; bit >= 0; --bit) out += char('0' + (v >> bit & 1));
    }
}

Encoded Source(const GlyphRun& run, const SourceStyle& style, bool withSize) {
    if (!IsIdentifier(run.name)) return {{}, "\"" + run.name + "\" is not a name an assembler or C compiler takes"};
    const int height = run.height;
    if (height < 1 || height > 32)
        return {{}, "glyphs of 8 x " + std::to_string(height) + ": heights 1 to 32 are written"};
    const int count = int(run.rows.size() / size_t(height));
    const bool firstOutput = run.base == BaseDefault && style.firstOutput;
    const NumberBase base = run.base == BaseDefault ? style.defaultBase : run.base;
    std::string t;
    const char* name = run.name.c_str();
    if (withSize) Append(t, style.header, name, count, height, run.firstCode, height, name, height * count);
    else Append(t, style.header, name, count, height, run.firstCode, height, name);
    for (int g = 0; g < count; ++g) {
        t += style.lineStart;
        for (int r = 0; r < height; ++r) {
            if (r > 0) t += style.separator;
            AppendByte(t, run.rows[size_t(height * g + r)], base, style);
        }
        const int code = run.firstCode + g;
        t += style.commentStart;
        t += std::to_string(code);
        if (!firstOutput) {
            t += ' ';
            AppendByte(t, unsigned(code & 0xFF), BaseHex, style);
            const std::string c = run.character && code < 256 ? run.character(uint8_t(code)) : std::string();
            // Quoted, as the window title shows it: a backslash at the end of a line would join
            // the next line to the comment in NASM.
            if (!c.empty()) t += " '" + c + "'";
        }
        t += style.commentEnd;
        t += '\n';
    }
    t += style.footer;
    return {std::vector<uint8_t>(t.begin(), t.end()), {}};
}

}  // namespace

bool IsIdentifier(const std::string& text) {
    if (text.empty() || text.size() > 200) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

std::string IdentifierFromPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    stem = stem.substr(0, stem.find('.'));
    for (char& c : stem)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) c = '_';
    if (!stem.empty() && stem[0] >= '0' && stem[0] <= '9') stem = "font_" + stem;
    if (stem.size() > 200) stem.resize(200);
    return IsIdentifier(stem) ? stem : "font";
}

Encoded EncodeCSource(const GlyphRun& run) { return Source(run, CStyle, true); }
Encoded EncodeCa65(const GlyphRun& run) { return Source(run, Ca65Style, false); }
Encoded EncodeAcme(const GlyphRun& run) { return Source(run, AcmeStyle, false); }
Encoded EncodeZ80(const GlyphRun& run) { return Source(run, Z80Style, false); }
Encoded EncodeNasm(const GlyphRun& run) { return Source(run, NasmStyle, false); }
Encoded EncodeDasm(const GlyphRun& run) { return Source(run, DasmStyle, false); }

// ---- Blocks of data under their own labels (a screen's codes and colours) ----------------

namespace {

struct BlockDialect {
    const char* name;  // the font format's name
    const SourceStyle* style;
    const char* start;   // once, before the first block
    const char* header;  // a block's comment, then its label: %s the comment, %s the name, %zu its size
    const char* footer;  // after a block
};

const BlockDialect BlockDialects[] = {
    {"c", &CStyle, "", "/* %s */\nconst unsigned char %s[%zu] = {\n", "};\n"},
    {"ca65", &Ca65Style, "", "; %s\n%s:\n", ""},
    {"acme", &AcmeStyle, "", "; %s\n%s\n", ""},
    {"z80", &Z80Style, "", "; %s\n%s:\n", ""},
    {"nasm", &NasmStyle, "", "; %s\n%s:\n", ""},
    {"dasm", &DasmStyle, "    org 0\n", "; %s\n%s\n", ""},
};

}  // namespace

Encoded EncodeSourceBlocks(const std::string& dialect, const std::vector<SourceBlock>& blocks, NumberBase base) {
    const BlockDialect* d = nullptr;
    for (const BlockDialect& candidate : BlockDialects)
        if (dialect == candidate.name) d = &candidate;
    if (!d) return {{}, "no source dialect \"" + dialect + "\""};
    const SourceStyle& style = *d->style;
    const NumberBase shown = base == BaseDefault ? style.defaultBase : base;
    std::string t = d->start;
    for (const SourceBlock& b : blocks) {
        if (!IsIdentifier(b.name)) return {{}, "\"" + b.name + "\" is not a name an assembler or C compiler takes"};
        Append(t, d->header, b.about.c_str(), b.name.c_str(), b.bytes.size());
        const size_t perLine = b.perLine ? b.perLine : 8;
        for (size_t at = 0; at < b.bytes.size(); at += perLine) {
            t += style.lineStart;
            for (size_t i = at; i < std::min(at + perLine, b.bytes.size()); ++i) {
                if (i > at) t += style.separator;
                AppendByte(t, b.bytes[i], shown, style);
            }
            t += style.commentStart;
            t += "row " + std::to_string(at / perLine);
            t += style.commentEnd;
            t += '\n';
        }
        t += d->footer;
    }
    return {std::vector<uint8_t>(t.begin(), t.end()), {}};
}
