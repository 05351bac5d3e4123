// SPDX-License-Identifier: MIT
// X11 bitmap distribution format: read into 8 x 8 cells by ENCODING 0..255 (or into cells
// of the font's box, 8 x 1 to 8 x 32, by ENCODING 0..511), each glyph's bitmap placed in the
// cell by its offsets; written as one glyph of the run's height per code.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "files/formats/formats.h"
#include "state/numbers.h"

namespace {

// Width, height and the x, y offsets, in the order FONTBOUNDINGBOX and BBX give them; y is the
// bottom edge, so y + h is the top, as ReadBitmap uses it.
struct Box {
    long w = 0, h = 0, x = 0, y = 0;
};

// The line split at blanks; the keyword first.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
        // At the last word end is npos, so substr takes the rest of the line, and the next search
        // from npos ends the loop.
        const size_t end = line.find_first_of(" \t", at);
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

bool ToLong(std::string_view text, long& value) {
    // At most nine characters, sign included, so the value stays below 10^9 and fits a 32-bit
    // long; a lone sign or any non-digit is refused, and value is written only on success.
    if (text.empty() || text.size() > 9) return false;
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (i == text.size()) return false;
    long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    value = text[0] == '-' ? -v : v;
    return true;
}

bool ReadBox(const std::vector<std::string_view>& words, Box& box) {
    // Words past the fifth are ignored; on failure the box may already hold the numbers read
    // before the bad one.
    return words.size() >= 5 && ToLong(words[1], box.w) && ToLong(words[2], box.h) && ToLong(words[3], box.x) &&
           ToLong(words[4], box.y);
}

std::string Size(long w, long h) { return std::to_string(w) + " x " + std::to_string(h); }

class BdfReader {
public:
    // tall: cells as high as the font's box, up to 32 rows, and codes up to 511.
    BdfReader(Bytes file, bool tall)
        : lines_(TextLines({reinterpret_cast<const char*>(file.data()), file.size()})),
          tall_(tall),
          codes_(tall ? 512 : long(GlyphCount)) {}

    // The first line must itself be STARTFONT, so a blank line before it is refused; keywords
    // other than FONTBOUNDINGBOX, STARTCHAR and ENDFONT are passed over.
    Decoded Read() {
        std::string_view line;
        if (!Next(line) || Words(line).empty() || Words(line)[0] != "STARTFONT")
            return Fail("not a BDF font: no STARTFONT line");
        bool boxSeen = false;
        while (Next(line)) {
            const std::vector<std::string_view> w = Words(line);
            if (w.empty()) continue;
            if (w[0] == "FONTBOUNDINGBOX") {
                if (!ReadBox(w, font_))
                    return Fail("line " + std::to_string(lineNo_) + ": a FONTBOUNDINGBOX needs four numbers");
                if (font_.w < 1 || font_.w > 8 || font_.h < 1 || font_.h > (tall_ ? 32 : 8))
                    return Fail((tall_ ? "not a font of 8 x 1 to 8 x 32 cells" : "not an 8 x 8 font") +
                                std::string(": its bounding box is ") + Size(font_.w, font_.h));
                // Without tall the cell stays 8 rows for a shorter box: an 8 x 6 box puts its
                // glyphs in the top six rows and leaves rows 6 and 7 blank.
                cellHeight_ = tall_ ? font_.h : 8;
                boxSeen = true;
            } else if (w[0] == "STARTCHAR") {
                if (!boxSeen) return Fail("line " + std::to_string(lineNo_) + ": a glyph before the FONTBOUNDINGBOX");
                // ReadGlyph has already stored the reason through FailGlyph.
                if (!ReadGlyph()) return out_;
            } else if (w[0] == "ENDFONT") {
                if (maxCode_ < 0)
                    return Fail("the font holds no glyph with an ENCODING from 0 to " + std::to_string(codes_ - 1));
                // ReadBitmap grows both vectors to at least GlyphCount cells; this trims them to
                // the highest kept code, so a font whose highest ENCODING is 65 gives 66 cells.
                out_.rows.resize(size_t(cellHeight_) * size_t(maxCode_ + 1));
                out_.present.resize(size_t(maxCode_ + 1));
                if (tall_) out_.height = int(cellHeight_);
                return out_;
            }
        }
        return Fail("truncated: no ENDFONT line");
    }

private:
    bool Next(std::string_view& line) {
        if (lineNo_ >= lines_.size()) return false;
        line = lines_[lineNo_++];
        return true;
    }

    // Clears the glyphs so that a failed decode carries only its reason, and returns a copy of
    // out_.
    Decoded Fail(const std::string& reason) {
        out_.rows.clear();
        out_.present.clear();
        out_.reason = reason;
        return out_;
    }

    bool FailGlyph(const std::string& reason) {
        Fail(reason);
        return false;
    }

    // From STARTCHAR to ENDCHAR; glyphs with an ENCODING outside 0..255 (0..511) are passed over.
    bool ReadGlyph() {
        // Stays -1 when the glyph has no ENCODING, so its bitmap is checked but not kept.
        long code = -1;
        // A glyph without a BBX takes the font's box.
        Box box = font_;
        std::string_view line;
        const std::string at = "line " + std::to_string(lineNo_) + ": ";
        while (Next(line)) {
            const std::vector<std::string_view> w = Words(line);
            if (w.empty()) continue;
            if (w[0] == "ENCODING") {
                if (w.size() < 2 || !ToLong(w[1], code)) return FailGlyph(at + "an ENCODING needs a number");
            } else if (w[0] == "BBX") {
                if (!ReadBox(w, box)) return FailGlyph(at + "a BBX needs four numbers");
            } else if (w[0] == "BITMAP") {
                return ReadBitmap(code, box);
            } else if (w[0] == "ENDCHAR" || w[0] == "STARTCHAR" || w[0] == "ENDFONT") {
                return FailGlyph(at + "a glyph without a BITMAP");
            }
        }
        return FailGlyph("truncated: a glyph without ENDCHAR");
    }

    bool ReadBitmap(long code, const Box& box) {
        const std::string glyph = "glyph " + std::to_string(code) + ": ";
        // Glyphs outside 0..codes_-1 are parsed the same way, but their rows are dropped and only
        // the 1000-row bound applies to them.
        const bool kept = code >= 0 && code < codes_;
        const long h = cellHeight_;
        if (box.w < 0 || box.h < 0 || box.h > 1000 || (kept && (box.w > 8 || box.h > h)))
            return FailGlyph(glyph + "its bitmap is " + Size(box.w, box.h) + ", larger than " + Size(8, h));
        // Cell row 0 is the top row of the font's box; a bitmap row i lies at height y + h - 1 - i.
        const long left = box.x - font_.x;
        // Offsets from the font box's left and top edges: with a font box 8 8 0 -2 (top at 6) and
        // a BBX 5 5 1 0 (top at 5), left is 1 and top is 1.
        const long top = (font_.y + font_.h) - (box.y + box.h);
        // An empty bitmap has no rows to place, so its offsets are not checked.
        if (kept && box.w > 0 && box.h > 0 && (left < 0 || top < 0 || left + box.w > 8 || top + box.h > h))
            return FailGlyph(glyph + "its " + Size(box.w, box.h) + " bitmap at offset " + std::to_string(box.x) + "," +
                             std::to_string(box.y) + " leaves the " + Size(8, h) + " cell");
        // 32 rows covers the largest cell; rows the bitmap does not reach stay blank.
        uint8_t cell[32] = {};
        std::string_view line;
        for (long i = 0;; ++i) {
            if (!Next(line)) return FailGlyph("truncated: a glyph without ENDCHAR");
            const std::vector<std::string_view> w = Words(line);
            if (!w.empty() && w[0] == "ENDCHAR") {
                // Exactly box.h rows must come before ENDCHAR; fewer or more are refused.
                if (i != box.h)
                    return FailGlyph(glyph + std::to_string(i) + " bitmap rows where its BBX has " +
                                     std::to_string(box.h));
                break;
            }
            if (i >= box.h)
                return FailGlyph(glyph + "more bitmap rows than the " + std::to_string(box.h) + " of its BBX");
            if (w.size() != 1 || w[0].size() < 2 || w[0].size() % 2 != 0)
                return FailGlyph("line " + std::to_string(lineNo_) + ": not a bitmap row of hexadecimal bytes");
            // Only the first byte gives pixels, but every digit of the row is checked: a bad one
            // anywhere sets hi to -1.
            int hi = DigitValue(w[0][0]), lo = DigitValue(w[0][1]);
            for (char c : w[0])
                if (DigitValue(c) < 0) hi = -1;
            if (hi < 0 || lo < 0)
                return FailGlyph("line " + std::to_string(lineNo_) + ": not a bitmap row of hexadecimal bytes");
            // Bits past the bitmap's width are padding; further bytes only hold padding.
            if (kept && box.w > 0) cell[top + i] = uint8_t((unsigned(hi << 4 | lo) & (0xFF00u >> box.w)) >> left);
        }
        if (kept) {
            const size_t bytes = size_t(h) * size_t(std::max(code + 1, long(GlyphCount)));
            if (out_.rows.size() < bytes) out_.rows.resize(bytes);
            if (out_.present.size() < bytes / size_t(h)) out_.present.resize(bytes / size_t(h));
            // A later glyph with the same ENCODING overwrites the earlier one's rows.
            std::copy(cell, cell + h, out_.rows.begin() + h * code);
            out_.present[size_t(code)] = true;
            if (code > maxCode_) maxCode_ = code;
        }
        return true;
    }

    std::vector<std::string_view> lines_;
    size_t lineNo_ = 0;  // of the line Next gave last, from 1
    bool tall_ = false;
    long codes_ = long(GlyphCount);  // ENCODINGs kept: 0..codes_-1
    long cellHeight_ = 8;            // rows of a glyph's cell
    Box font_;
    // -1 until a glyph is kept; ENDFONT refuses the font while it is still -1.
    long maxCode_ = -1;
    Decoded out_;
};

// Two uppercase digits of the low byte; the buffer holds them and the terminating zero.
std::string Hex2(unsigned v) {
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02X", v & 0xFF);
    return buf;
}

}  // namespace

Decoded DecodeBdf(Bytes file) {
    Decoded inflated;
    // When UnwrapGzip returns false, what it left in inflated is the result.
    if (!UnwrapGzip(file, inflated, FontFileLimit)) return inflated;
    return BdfReader(file, false).Read();
}

Decoded DecodeBdfTall(Bytes file) {
    Decoded inflated;
    if (!UnwrapGzip(file, inflated, FontFileLimit)) return inflated;
    // As DecodeBdf, but with codes up to 511 and cells as tall as the font's box.
    return BdfReader(file, true).Read();
}

Encoded EncodeBdf(const GlyphRun& run) {
    const int height = std::clamp(run.height, 1, 32);
    const size_t h = size_t(height), count = run.rows.size() / h;
    // Rows below the baseline: 1 of 8, 2 of 14 or 16, as the PC's fonts draw them.
    const int descent = (height + 4) / 8, ascent = height - descent;
    const std::string pixels = std::to_string(height), points = std::to_string(10 * height);
    std::string t;
    t += "STARTFONT 2.1\n";
    // The codes are the set's own, not those of any standard character set.
    t += "FONT -pixmosa-" + run.name + "-medium-r-normal--" + pixels + "-" + points + "-75-75-c-80-fontspecific-0\n";
    t += "SIZE " + pixels + " 75 75\n";
    // Every glyph uses this same box, 8 wide with its bottom descent rows below the baseline, so
    // reading the file back puts bitmap row 0 in cell row 0.
    const std::string box = "8 " + pixels + " 0 -" + std::to_string(descent);
    t += "FONTBOUNDINGBOX " + box + "\n";
    const std::string properties[] = {
        "FAMILY_NAME \"" + run.name + "\"",
        "WEIGHT_NAME \"Medium\"",
        "SLANT \"R\"",
        "PIXEL_SIZE " + pixels,
        "POINT_SIZE " + points,
        "SPACING \"C\"",
        "AVERAGE_WIDTH 80",
        "CHARSET_REGISTRY \"FontSpecific\"",
        "CHARSET_ENCODING \"0\"",
        "FONT_ASCENT " + std::to_string(ascent),
        "FONT_DESCENT " + std::to_string(descent),
        "DEFAULT_CHAR " + std::to_string(run.firstCode),
    };
    // The count comes from the array, so it always matches the properties written.
    t += "STARTPROPERTIES " + std::to_string(std::size(properties)) + "\n";
    for (const std::string& p : properties) t += p + "\n";
    t += "ENDPROPERTIES\n";
    t += "CHARS " + std::to_string(count) + "\n";
    for (size_t g = 0; g < count; ++g) {
        const int code = run.firstCode + int(g);
        // Names are C and the code in hex, with a high byte only past 255: code 65 is C41, code
        // 300 is C012C.
        t += "STARTCHAR C" + (code > 0xFF ? Hex2(unsigned(code) >> 8) : std::string()) + Hex2(unsigned(code)) + "\n";
        t += "ENCODING " + std::to_string(code) + "\n";
        t += "SWIDTH 1000 0\nDWIDTH 8 0\nBBX " + box + "\nBITMAP\n";
        // Each row is one byte, since every glyph is 8 pixels wide.
        for (size_t r = 0; r < h; ++r) t += Hex2(run.rows[h * g + r]) + "\n";
        t += "ENDCHAR\n";
    }
    t += "ENDFONT\n";
    return {std::vector<uint8_t>(t.begin(), t.end()), {}};
}
