// SPDX-License-Identifier: MIT
// Linux console fonts. For the editor's set of 8 x 8 glyphs: PSF1 and PSF2 read (plain or
// gzip; of 512 glyphs the first 256, a Unicode table skipped), PSF2 written. For a font of
// any height up to 32 (tall_font.h): both versions read and written with their tables.
#include <algorithm>
#include <cstdio>

#include "files/formats/tall_font.h"

namespace {

constexpr uint8_t Psf1Magic[2] = {0x36, 0x04};
constexpr uint8_t Psf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr size_t Psf1HeaderSize = 4;
constexpr size_t Psf2HeaderSize = 32;
constexpr uint8_t Psf1Mode512 = 0x01;
constexpr size_t FontLimit = size_t(16) << 20;  // what a console font may inflate to

// Reads four bytes from `at` as a little-endian value, so `at + 4` must not pass the span's end;
// both PSF2 decoders check the 32-byte header before reading offsets 4 to 28.
uint32_t Le32(Bytes b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

std::string Truncated(const char* what, size_t have, size_t need) {
    return std::string("truncated ") + what + ": " + std::to_string(have) + " of " + std::to_string(need) + " bytes";
}

// Takes 8 bytes per glyph for at most GlyphCount glyphs; the caller must already have checked that
// this many bytes follow. For example, a PSF1 file in 512-glyph mode gives count 512, but only 8 *
// GlyphCount bytes are copied.
Decoded FirstGlyphs(Bytes glyphData, size_t count) {
    const size_t taken = count < GlyphCount ? count : GlyphCount;
    return GlyphRows(std::vector<uint8_t>(glyphData.begin(), glyphData.begin() + long(8 * taken)));
}

Decoded DecodePsf1(Bytes f) {
    if (f.size() < Psf1HeaderSize) return Refused(Truncated("PSF1 header", f.size(), Psf1HeaderSize));
    const unsigned height = f[3];
    if (height != 8) return Refused("not an 8 x 8 font: its glyphs are 8 x " + std::to_string(height));
    // The whole font must be present even though only the first GlyphCount glyphs are kept: 256
    // glyphs need 4 + 2048 = 2052 bytes, and 512 glyphs need 4100.
    const size_t count = f[2] & Psf1Mode512 ? 512 : 256;
    const size_t need = Psf1HeaderSize + 8 * count;
    if (f.size() < need) return Refused(Truncated("PSF1 font", f.size(), need));
    return FirstGlyphs(f.subspan(Psf1HeaderSize), count);
}

Decoded DecodePsf2(Bytes f) {
    if (f.size() < Psf2HeaderSize) return Refused(Truncated("PSF2 header", f.size(), Psf2HeaderSize));
    // Only the fields this reader needs are read; the version and flags at offsets 4 and 12 are
    // ignored, so a table after the glyphs is skipped.
    const uint32_t headerSize = Le32(f, 8), count = Le32(f, 16), glyphSize = Le32(f, 20);
    const uint32_t height = Le32(f, 24), width = Le32(f, 28);
    if (width != 8 || height != 8)
        return Refused("not an 8 x 8 font: its glyphs are " + std::to_string(width) + " x " + std::to_string(height));
    if (glyphSize != 8) return Refused("PSF2 header: " + std::to_string(glyphSize) + " bytes a glyph, not 8");
    // The header size is checked against the file size first, so the later sum `headerSize + 8 *
    // taken` starts from an offset inside the file.
    if (headerSize < Psf2HeaderSize || headerSize > f.size())
        return Refused("PSF2 header: a header size of " + std::to_string(headerSize) + " bytes in a file of " +
                       std::to_string(f.size()));
    if (count == 0) return Refused("PSF2 header: the font holds no glyphs");
    // Unlike PSF1, only the glyphs actually taken must be present. A 512-glyph font with a 32-byte
    // header is accepted once 32 + 8 * taken bytes are there.
    const size_t taken = count < GlyphCount ? count : GlyphCount;
    const size_t need = headerSize + 8 * taken;
    if (f.size() < need) return Refused(Truncated("PSF2 font", f.size(), need));
    return FirstGlyphs(f.subspan(headerSize), taken);
}

// A file shorter than the signature never matches, so a file of zero or one byte falls through to
// the refusals in the decoders below.
bool StartsWith(Bytes f, const uint8_t* magic, size_t n) {
    if (f.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (f[i] != magic[i]) return false;
    return true;
}

}  // namespace

Decoded DecodePsf(Bytes file) {
    Decoded inflated;
    // When UnwrapGzip reports failure, its Decoded carries the refusal and is returned unchanged.
    if (!UnwrapGzip(file, inflated, FontLimit)) return inflated;
    // The four-byte PSF2 signature is tested before the two-byte PSF1 one. The empty-file case is
    // reached only after both tests have failed.
    if (StartsWith(file, Psf2Magic, 4)) return DecodePsf2(file);
    if (StartsWith(file, Psf1Magic, 2)) return DecodePsf1(file);
    if (file.empty()) return Refused("an empty file is no console font");
    return Refused("not a console font: no PSF1 or PSF2 signature");
}

Encoded EncodePsf2(const GlyphRun& run) {
    Encoded out;
    out.bytes.assign(Psf2Magic, Psf2Magic + 4);
    // Seven 32-bit fields after the four signature bytes make exactly Psf2HeaderSize (4 + 28 = 32)
    // bytes, so the glyphs start where the header says. The count is the row bytes over 8: 2048
    // bytes give 256 glyphs.
    const uint32_t fields[] = {0, uint32_t(Psf2HeaderSize), 0, uint32_t(run.rows.size() / 8), 8, 8, 8};
    for (uint32_t v : fields) PutLe32(out.bytes, v);  // version, header size, flags, count, glyph size, height, width
    out.bytes.insert(out.bytes.end(), run.rows.begin(), run.rows.end());
    return out;
}

Encoded EncodePsf2Gzip(const GlyphRun& run) {
    Encoded plain = EncodePsf2(run);
    Encoded out{Gzip(plain.bytes), {}};
    // An empty result from Gzip is the only sign of failure checked; the bytes are then empty and
    // the reason is set.
    if (out.bytes.empty()) out.reason = "gzip compression failed";
    return out;
}

// ---- Fonts of any height, with their Unicode tables ----------------------------------------

namespace {

// A PSF1 table is marked by either bit: kbd writes the second alone for a table with
// sequences (and refuses a mode above 5, both bits set).
constexpr uint8_t Psf1ModeHasTable = 0x02;
constexpr uint8_t Psf1ModeHasSequences = 0x04;
// A reader treats either bit as marking a table, and this mask clears both before the other mode
// bits are kept.
constexpr uint8_t Psf1ModeTableBits = Psf1ModeHasTable | Psf1ModeHasSequences;
constexpr uint32_t Psf2HasTable = 0x01;
// Both PSF1 markers occupy the top two 16-bit values, so Unspellable refuses code points at or
// above them for version 1.
constexpr uint16_t Psf1Separator = 0xFFFF, Psf1StartSequence = 0xFFFE;
constexpr uint8_t Psf2Separator = 0xFF, Psf2StartSequence = 0xFE;

FontDecoded FontRefused(std::string reason) {
    FontDecoded d;
    d.reason = std::move(reason);
    return d;
}

std::string HeightReason(uint32_t height) {
    return "glyphs of 8 x " + std::to_string(height) + ": heights " + std::to_string(MinGlyphHeight) + " to " +
           std::to_string(MaxGlyphHeight) + " are read";
}

std::string CodePoint(char32_t c) {
    char text[16];
    // `%04X` pads to at least four hex digits, so 0xE9 prints "U+00E9" and 0x1F600 prints
    // "U+1F600". Eight digits plus the prefix and terminator fit in the buffer.
    std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
    return text;
}

// Accepts Unicode scalar values: anything up to 0x10FFFF except the surrogate range D800 to DFFF.
bool IsScalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

std::string TableEnds(size_t glyph) {
    return "truncated Unicode table: it ends in the entries of glyph " + std::to_string(glyph);
}

// One code point in shortest-form UTF-8 from t[p], moving p past it; false if the bytes
// are no such code point, or run past the table's end.
bool NextUtf8(Bytes t, size_t& p, char32_t& c, bool& truncated) {
    // The caller must ensure `p < t.size()`. Lead bytes C0 and C1, which could only start overlong
    // forms, and F5 and above, which start values past 0x10FFFF, are refused at once. Continuation
    // bytes are not examined before the length test, so a sequence cut off by the table's end is
    // reported as truncated.
    const uint8_t lead = t[p];
    const int more = lead < 0x80                   ? 0
                     : lead >= 0xC2 && lead < 0xE0 ? 1
                     : lead >= 0xE0 && lead < 0xF0 ? 2
                     : lead >= 0xF0 && lead < 0xF5 ? 3
                                                   : -1;
    if (more < 0) return false;
    if (p + 1 + size_t(more) > t.size()) {
        truncated = true;
        return false;
    }
    // The lead keeps 5, 4 or 3 payload bits for 1, 2 or 3 continuation bytes. For E2 82 AC: 2,
    // then 0x82, then 0x20AC.
    c = more == 0 ? lead : lead & (0x3F >> more);
    for (int i = 1; i <= more; ++i) {
        const uint8_t b = t[p + size_t(i)];
        if ((b & 0xC0) != 0x80) return false;
        c = c << 6 | (b & 0x3F);
    }
    static constexpr char32_t Least[] = {0, 0x80, 0x800, 0x10000};
    // Least refuses overlong forms, such as E0 80 80 decoding to 0, which is below 0x800. On any
    // failure p is left where it was.
    if (c < Least[more] || !IsScalar(c)) return false;
    p += 1 + size_t(more);
    return true;
}

// Writes 1 to 4 bytes by range, for example U+00E9 as C3 A9. Values are expected to be scalars
// already; EncodePsfFont checks this through Unspellable first.
void PutUtf8(std::vector<uint8_t>& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(uint8_t(c));
    } else if (c < 0x800) {
        out.push_back(uint8_t(0xC0 | c >> 6));
        out.push_back(uint8_t(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(uint8_t(0xE0 | c >> 12));
        out.push_back(uint8_t(0x80 | (c >> 6 & 0x3F)));
        out.push_back(uint8_t(0x80 | (c & 0x3F)));
    } else {
        out.push_back(uint8_t(0xF0 | c >> 18));
        out.push_back(uint8_t(0x80 | (c >> 12 & 0x3F)));
        out.push_back(uint8_t(0x80 | (c >> 6 & 0x3F)));
        out.push_back(uint8_t(0x80 | (c & 0x3F)));
    }
}

// PSF1's table: little-endian 16-bit values, FFFE before each sequence, FFFF after each glyph.
std::string ReadPsf1Table(Bytes t, std::vector<GlyphCodes>& table) {
    // Values read before the first FFFE go into singles, and each FFFE opens a new sequence that
    // collects values until the next FFFE or FFFF. Bytes left after the last glyph's FFFF are
    // ignored, and a lone trailing byte counts as truncation.
    size_t p = 0;
    for (GlyphCodes& codes : table) {
        std::u32string* into = &codes.singles;
        for (;;) {
            // The glyph index in the message is taken from this entry's position in `table`.
            if (p + 2 > t.size()) return TableEnds(size_t(&codes - table.data()));
            const uint16_t v = uint16_t(t[p] | t[p + 1] << 8);
            p += 2;
            if (v == Psf1Separator) break;
            if (v == Psf1StartSequence) {
                codes.sequences.emplace_back();
                into = &codes.sequences.back();
            } else {
                into->push_back(v);
            }
        }
    }
    return {};
}

// PSF2's table: UTF-8, FE before each sequence, FF after each glyph.
std::string ReadPsf2Table(Bytes t, std::vector<GlyphCodes>& table) {
    // Works like the PSF1 reader but on UTF-8 bytes. FE and FF cannot appear inside shortest-form
    // UTF-8, so they are tested before decoding.
    size_t p = 0;
    for (GlyphCodes& codes : table) {
        const size_t glyph = size_t(&codes - table.data());
        std::u32string* into = &codes.singles;
        for (;;) {
            if (p >= t.size()) return TableEnds(glyph);
            if (t[p] == Psf2Separator) {
                ++p;
                break;
            }
            if (t[p] == Psf2StartSequence) {
                ++p;
                codes.sequences.emplace_back();
                // `into` is re-pointed after every emplace_back, since growing `sequences` may
                // move its elements; `singles` is a separate member and is unaffected.
                into = &codes.sequences.back();
                continue;
            }
            char32_t c = 0;
            bool truncated = false;
            if (!NextUtf8(t, p, c, truncated))
                return truncated ? TableEnds(glyph)
                                 : "PSF2 Unicode table: the entries of glyph " + std::to_string(glyph) +
                                       " hold bytes that are not UTF-8";
            into->push_back(c);
        }
    }
    return {};
}

// The glyphs after `headerSize` bytes, and the table after them when there is one.
FontDecoded GlyphsAndTable(Bytes f, size_t headerSize, FontShape shape, bool hasTable, int version,
                           std::string (*readTable)(Bytes, std::vector<GlyphCodes>&)) {
    // The table starts right after the glyph rows at `need`. Any bytes there are ignored when
    // `hasTable` is false.
    const size_t need = headerSize + shape.RowBytes();
    if (f.size() < need) return FontRefused(Truncated(version == 1 ? "PSF1 font" : "PSF2 font", f.size(), need));
    FontDecoded d;
    d.font.shape = shape;
    d.font.rows.assign(f.begin() + long(headerSize), f.begin() + long(need));
    d.font.hasTable = hasTable;
    d.font.psf.version = version;
    if (hasTable) {
        // The table is sized to one entry per glyph before reading, so the reader needs exactly
        // `count` separators and refuses a table that ends before them.
        d.font.table.resize(size_t(shape.count));
        const std::string reason = readTable(f.subspan(need), d.font.table);
        // A table that fails to read refuses the whole font rather than returning the glyphs
        // without it.
        if (!reason.empty()) return FontRefused(reason);
    }
    return d;
}

FontDecoded DecodePsf1Font(Bytes f) {
    if (f.size() < Psf1HeaderSize) return FontRefused(Truncated("PSF1 header", f.size(), Psf1HeaderSize));
    const uint8_t mode = f[2];
    const int height = f[3];
    if (height < MinGlyphHeight || height > MaxGlyphHeight) return FontRefused(HeightReason(uint32_t(height)));
    const FontShape shape{height, mode & Psf1Mode512 ? 512 : 256};
    FontDecoded d = GlyphsAndTable(f, Psf1HeaderSize, shape, mode & Psf1ModeTableBits, 1, ReadPsf1Table);
    if (!d.reason.empty()) return d;
    // Everything in the mode except the 512 bit is kept, table bits included, so writing PSF1
    // again can reproduce the file's own table bits.
    d.font.psf.psf1Mode = uint8_t(mode & ~Psf1Mode512);
    return d;
}

FontDecoded DecodePsf2Font(Bytes f) {
    if (f.size() < Psf2HeaderSize) return FontRefused(Truncated("PSF2 header", f.size(), Psf2HeaderSize));
    const uint32_t version = Le32(f, 4), headerSize = Le32(f, 8), flags = Le32(f, 12), count = Le32(f, 16);
    const uint32_t glyphSize = Le32(f, 20), height = Le32(f, 24), width = Le32(f, 28);
    // Width must be 8, so each glyph row is one byte; this is why the glyph size must then equal
    // the height.
    if (width != 8)
        return FontRefused("not a font 8 pixels wide: its glyphs are " + std::to_string(width) + " x " +
                           std::to_string(height));
    if (height < uint32_t(MinGlyphHeight) || height > uint32_t(MaxGlyphHeight))
        return FontRefused(HeightReason(height));
    if (glyphSize != height)
        return FontRefused("PSF2 header: " + std::to_string(glyphSize) + " bytes a glyph, not " +
                           std::to_string(height));
    if (headerSize < Psf2HeaderSize || headerSize > f.size())
        return FontRefused("PSF2 header: a header size of " + std::to_string(headerSize) + " bytes in a file of " +
                           std::to_string(f.size()));
    if (count == 0) return FontRefused("PSF2 header: the font holds no glyphs");
    // The range checks run before the shape is built, so `int(height)` and `int(count)` below
    // cannot overflow.
    if (count > uint32_t(MaxGlyphCount))
        return FontRefused("a font of " + std::to_string(count) + " glyphs: at most " + std::to_string(MaxGlyphCount) +
                           " are read");
    const FontShape shape{int(height), int(count)};
    FontDecoded d = GlyphsAndTable(f, headerSize, shape, flags & Psf2HasTable, 2, ReadPsf2Table);
    if (!d.reason.empty()) return d;
    d.font.psf.psf2Version = version;
    // The table bit is dropped here and set again from `hasTable` on writing. Other flag bits are
    // kept.
    d.font.psf.psf2Flags = flags & ~Psf2HasTable;
    // The bytes between the standard 32-byte header and the declared header size are kept, so they
    // can be written back.
    d.font.psf.psf2HeaderExtra.assign(f.begin() + Psf2HeaderSize, f.begin() + headerSize);
    return d;
}

// What a table writer cannot spell, or an empty text.
std::string Unspellable(const TallFont& font, int version) {
    // Singles and every sequence are checked alike, and the first value that cannot be written
    // ends the search.
    for (size_t g = 0; g < font.table.size(); ++g) {
        const GlyphCodes& codes = font.table[g];
        std::vector<const std::u32string*> entries = {&codes.singles};
        for (const std::u32string& s : codes.sequences) entries.push_back(&s);
        for (const std::u32string* entry : entries)
            for (char32_t c : *entry) {
                // The limit also catches any value above 0xFFFF, since PSF1 stores 16 bits. For
                // example, U+1F600 in a PSF1 table is refused here.
                if (version == 1 && c >= Psf1StartSequence)
                    return "PSF1 stores code points up to U+FFFD: glyph " + std::to_string(g) + " stands for " +
                           CodePoint(c);
                if (version == 2 && !IsScalar(c))
                    return "glyph " + std::to_string(g) + " stands for " + CodePoint(c) +
                           ", which UTF-8 does not spell";
            }
    }
    return {};
}

bool HasSequences(const TallFont& font) {
    for (const GlyphCodes& codes : font.table)
        if (!codes.sequences.empty()) return true;
    return false;
}

}  // namespace

// True for a shape of 256 or 512 glyphs within the allowed heights.
bool IsSetShape(FontShape shape) {
    return shape.height >= MinGlyphHeight && shape.height <= MaxGlyphHeight &&
           (shape.count == 256 || shape.count == 512);
}

FontDecoded DecodePsfFont(Bytes file) {
    Decoded inflated;
    // The gzip refusal is copied into a FontDecoded, since UnwrapGzip fills a Decoded.
    if (!UnwrapGzip(file, inflated, FontLimit)) return FontRefused(inflated.reason);
    if (StartsWith(file, Psf2Magic, 4)) return DecodePsf2Font(file);
    if (StartsWith(file, Psf1Magic, 2)) return DecodePsf1Font(file);
    if (file.empty()) return FontRefused("an empty file is no console font");
    return FontRefused("not a console font: no PSF1 or PSF2 signature");
}

Encoded EncodePsfFont(const TallFont& font, int version) {
    // A version of 0 means the version the font records in `font.psf.version`.
    if (version == 0) version = font.psf.version;
    const FontShape s = font.shape;
    if (version != 1 && version != 2) return {{}, "PSF has versions 1 and 2, not " + std::to_string(version)};
    if (s.height < MinGlyphHeight || s.height > MaxGlyphHeight) return {{}, HeightReason(uint32_t(s.height))};
    // The row bytes must match the shape exactly, and a table must hold one entry per glyph, so
    // the writers below can copy without further checks.
    if (s.count < 1 || s.count > MaxGlyphCount || font.rows.size() != s.RowBytes() ||
        (font.hasTable && font.table.size() != size_t(s.count)))
        return {{}, "a font of " + std::to_string(s.count) + " glyphs that does not hold them all"};
    if (version == 1 && s.count != 256 && s.count != 512)
        return {{}, "PSF1 holds 256 or 512 glyphs, not " + std::to_string(s.count)};
    std::string reason = font.hasTable ? Unspellable(font, version) : std::string();
    if (!reason.empty()) return {{}, reason};

    // Header fields from the source file are reused only when writing the same version it was read
    // as. Otherwise default values are written.
    const bool kept = font.psf.version == version;  // the header fields the file came with
    Encoded out;
    std::vector<uint8_t>& b = out.bytes;
    if (version == 1) {
        // The file's own table bits while it has a table, else the ones kbd writes.
        uint8_t mode = kept ? uint8_t(font.psf.psf1Mode & ~Psf1ModeTableBits) : 0;
        const uint8_t ownBits = kept ? uint8_t(font.psf.psf1Mode & Psf1ModeTableBits) : 0;
        // Example: a PSF1 font read with mode 0x04 and 512 glyphs keeps its own bit 0x04, and 0x01
        // is added to give 0x05. A font read from PSF2 with sequences gets 0x04, and one without
        // gets 0x02. Without a table, no table bit is written.
        if (font.hasTable) mode |= ownBits ? ownBits : HasSequences(font) ? Psf1ModeHasSequences : Psf1ModeHasTable;
        b = {Psf1Magic[0], Psf1Magic[1], uint8_t(mode | (s.count == 512 ? Psf1Mode512 : 0)), uint8_t(s.height)};
    } else {
        const std::vector<uint8_t> noExtra;
        const std::vector<uint8_t>& extra = kept ? font.psf.psf2HeaderExtra : noExtra;
        b.assign(Psf2Magic, Psf2Magic + 4);
        // The header size grows with the kept extra bytes, which are written right after the
        // fields, so the glyphs still start at the declared offset. The glyph size is the height
        // because each row is one byte.
        const uint32_t fields[] = {kept ? font.psf.psf2Version : 0,
                                   uint32_t(Psf2HeaderSize + extra.size()),
                                   (kept ? font.psf.psf2Flags : 0) | (font.hasTable ? Psf2HasTable : 0),
                                   uint32_t(s.count),
                                   uint32_t(s.height),
                                   uint32_t(s.height),
                                   8};
        for (uint32_t v : fields) PutLe32(b, v);
        b.insert(b.end(), extra.begin(), extra.end());
    }
    // Glyph rows follow the header in both versions, and the table, if any, follows the rows.
    b.insert(b.end(), font.rows.begin(), font.rows.end());
    if (!font.hasTable) return out;
    // PSF1 values are written as 16-bit little-endian; Unspellable has already limited them to at
    // most U+FFFD.
    auto put = [&](char32_t c) {
        if (version == 1) {
            b.push_back(uint8_t(c));
            b.push_back(uint8_t(c >> 8));
        } else {
            PutUtf8(b, c);
        }
    };
    // This mirrors the readers: singles first, then each sequence behind its start marker, then
    // the glyph's separator. A table read with singles written after a sequence comes out with all
    // singles first.
    for (const GlyphCodes& codes : font.table) {
        for (char32_t c : codes.singles) put(c);
        for (const std::u32string& sequence : codes.sequences) {
            if (version == 1) put(Psf1StartSequence);
            else b.push_back(Psf2StartSequence);
            for (char32_t c : sequence) put(c);
        }
        if (version == 1) put(Psf1Separator);
        else b.push_back(Psf2Separator);
    }
    return out;
}

FontDecoded DecodeRawFont(Bytes file, int height, bool* endsInsideGlyph) {
    if (height < MinGlyphHeight || height > MaxGlyphHeight) return FontRefused(HeightReason(uint32_t(height)));
    if (file.empty()) return FontRefused("a raw font holds no glyph rows");
    // Rounds up to whole glyphs, for example 4100 bytes at height 16 give 257 glyphs. The last
    // glyph is padded with 12 zero rows to 4112 bytes.
    const size_t h = size_t(height), count = (file.size() + h - 1) / h;
    if (count > size_t(MaxGlyphCount))
        return FontRefused("a raw font of " + std::to_string(file.size()) + " bytes: at most " +
                           std::to_string(MaxGlyphCount * h) + " (" + std::to_string(MaxGlyphCount) +
                           " glyphs of 8 x " + std::to_string(height) + ") fit");
    // This is reported only when the caller passes a flag to set; a null pointer skips it.
    if (endsInsideGlyph) *endsInsideGlyph = file.size() % h != 0;
    FontDecoded d;
    d.font.shape = {height, int(count)};
    d.font.rows.assign(file.begin(), file.end());
    d.font.rows.resize(count * h, 0);
    return d;
}

TallFont FontGlyphs(const TallFont& font, int first, int count) {
    TallFont part = font;
    // `first` is clamped into 0 to the glyph count and `count` into what remains after it. For
    // example, first 500 and count 50 in a 512-glyph font give 12 glyphs.
    first = std::clamp(first, 0, font.shape.count);
    count = std::clamp(count, 0, font.shape.count - first);
    const size_t h = size_t(font.shape.height);
    part.shape.count = count;
    part.rows.assign(font.rows.begin() + long(h * size_t(first)), font.rows.begin() + long(h * size_t(first + count)));
    // The table is sliced only when the font has one, so `part.table` stays aligned with the
    // copied rows.
    if (font.hasTable) part.table.assign(font.table.begin() + first, font.table.begin() + first + count);
    return part;
}
