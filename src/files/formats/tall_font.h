// SPDX-License-Identifier: MIT
// A font of glyphs 8 pixels wide and 1 to 32 rows high, with what a console font file says
// beside its glyphs, and the codecs that read and write it without loss: PSF1 and PSF2
// (plain or gzip) and raw rows of a given height.
#pragma once

#include <string>
#include <vector>

#include "files/formats/formats.h"

constexpr int MinGlyphHeight = 1;
constexpr int MaxGlyphHeight = 32;
constexpr int MaxGlyphCount = 512;

struct FontShape {
    int height = 8;   // rows a glyph, 1..32: one byte a row, row 0 on top, bit 7 the leftmost pixel
    int count = 256;  // glyphs: a set has 256 or 512; a PSF2 or raw file may hold 1..512
    size_t RowBytes() const { return size_t(height) * size_t(count); }
    bool operator==(const FontShape&) const = default;
};

// A set's shape: height 1..32 and 256 or 512 glyphs.
bool IsSetShape(FontShape shape);

// The Unicode values one glyph stands for, in a console font's table order: single code
// points first, then sequences (a base character and its combining marks). Every PSF table
// is held exactly, a sequence of one code point or none included.
struct GlyphCodes {
    std::u32string singles;
    std::vector<std::u32string> sequences;
    bool operator==(const GlyphCodes&) const = default;
};

// What a PSF file's header says beside the shape, so that it is written back as it came.
struct PsfDetails {
    int version = 2;       // 1 or 2: what the file was, and what it is written as by default
    uint8_t psf1Mode = 0;  // PSF1's mode byte without the bit of 512 glyphs
    uint32_t psf2Version = 0;
    uint32_t psf2Flags = 0;                // PSF2's flags without the table's bit
    std::vector<uint8_t> psf2HeaderExtra;  // header bytes past the 32 PSF2 defines
    bool operator==(const PsfDetails&) const = default;
};

struct TallFont {
    FontShape shape;
    std::vector<uint8_t> rows;  // shape.count glyphs of shape.height bytes, glyph 0 first
    bool hasTable = false;
    std::vector<GlyphCodes> table;  // one entry a glyph when hasTable, else empty
    PsfDetails psf;
    bool operator==(const TallFont&) const = default;
};

struct FontDecoded {
    TallFont font;
    std::string reason;  // empty on success
};

// PSF1 or PSF2, plain or gzip, at any height up to 32, of 256 or 512 glyphs (PSF2: 1 to
// 512). Bytes after the end of the table (or of the glyphs, without one) are not part of
// the font and are not kept.
FontDecoded DecodePsfFont(Bytes file);
// Written as `version` (1 or 2), or 0: as the font's psf.version says. Header fields and
// the table are the font's; PSF1 takes 256 or 512 glyphs and code points up to U+FFFF.
Encoded EncodePsfFont(const TallFont& font, int version = 0);
// Raw rows: glyphs of `height` rows one after another, at most 512; a file that ends inside
// its last glyph has that glyph completed with zero rows (`endsInsideGlyph`).
FontDecoded DecodeRawFont(Bytes file, int height, bool* endsInsideGlyph = nullptr);
// Glyphs first..first+count-1 of a font, with their table entries and the font's header.
TallFont FontGlyphs(const TallFont& font, int first, int count);
