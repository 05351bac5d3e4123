// Glyph rows as program source: a C array, and data lines for 6502 assemblers (ca65's
// ".byte", ACME's "!byte"). Eight bytes, one glyph, a line; a comment gives its code.
#include <cstdio>

#include "files/formats/formats.h"

namespace {

struct SourceStyle {
    const char* header;      // first line(s), before the name is known: %s is the name
    const char* lineStart;   // before a glyph's bytes
    const char* byteFormat;  // one byte
    const char* separator;   // between bytes
    const char* comment;     // after a glyph's bytes: %d is the code
    const char* footer;
};

const SourceStyle CStyle = {
    "/* %s: %d glyphs of 8 x 8 pixels from code %d, 8 row bytes each, row 0 on top, bit 7 leftmost */\n"
    "const unsigned char %s[%d] = {\n",
    "    ",
    "0x%02X",
    ", ",
    ", /* %d */\n",
    "};\n",
};
const SourceStyle Ca65Style = {
    "; %s: %d glyphs of 8 x 8 pixels from code %d, 8 row bytes each, row 0 on top, bit 7 leftmost\n%s:\n",
    "    .byte ",
    "$%02X",
    ",",
    " ; %d\n",
    "",
};
const SourceStyle AcmeStyle = {
    "; %s: %d glyphs of 8 x 8 pixels from code %d, 8 row bytes each, row 0 on top, bit 7 leftmost\n%s\n",
    "    !byte ",
    "$%02X",
    ",",
    " ; %d\n",
    "",
};

// Whatever the length: a name may be long enough to fill a line many times over.
void Append(std::string& out, const char* format, auto... values) {
    const int n = std::snprintf(nullptr, 0, format, values...);
    if (n <= 0) return;
    const size_t at = out.size();
    out.resize(at + size_t(n) + 1);
    std::snprintf(out.data() + at, size_t(n) + 1, format, values...);
    out.resize(at + size_t(n));
}

Encoded Source(const GlyphRun& run, const SourceStyle& style, bool withSize) {
    if (!IsIdentifier(run.name)) return {{}, "\"" + run.name + "\" is not a name an assembler or C compiler takes"};
    const int count = int(run.rows.size() / 8);
    std::string t;
    if (withSize) Append(t, style.header, run.name.c_str(), count, run.firstCode, run.name.c_str(), 8 * count);
    else Append(t, style.header, run.name.c_str(), count, run.firstCode, run.name.c_str());
    for (int g = 0; g < count; ++g) {
        t += style.lineStart;
        for (int r = 0; r < 8; ++r) {
            if (r > 0) t += style.separator;
            Append(t, style.byteFormat, unsigned(run.rows[size_t(8 * g + r)]));
        }
        Append(t, style.comment, run.firstCode + g);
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
