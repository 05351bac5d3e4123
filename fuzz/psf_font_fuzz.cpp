// SPDX-License-Identifier: MIT
// Console fonts of any height with their Unicode tables. A font that is read is written back
// as the bytes it was read from (any bytes after its end aside), and through the other PSF
// version and back with the same glyphs and table; a font not read gets a one-line reason.
// Input: a byte choosing the signature put before the rest (bit 0: PSF2, else PSF1).
#include <algorithm>

#include "files/formats/tall_font.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input{data, size};
    const bool psf2 = input.Byte() & 1;
    std::vector<uint8_t> file = psf2 ? std::vector<uint8_t>{0x72, 0xB5, 0x4A, 0x86} : std::vector<uint8_t>{0x36, 0x04};
    const std::vector<uint8_t> rest = input.Rest();
    file.insert(file.end(), rest.begin(), rest.end());

    const FontDecoded d = DecodePsfFont(file);
    if (!d.reason.empty()) {
        Require(d.font == TallFont{}, "a refused font holds nothing");
        Require(d.reason.find('\n') == std::string::npos, "a reason of one line");
        return 0;
    }
    const TallFont& font = d.font;
    Require(font.shape.height >= MinGlyphHeight && font.shape.height <= MaxGlyphHeight, "a height of 1 to 32");
    Require(font.shape.count >= 1 && font.shape.count <= MaxGlyphCount, "1 to 512 glyphs");
    Require(psf2 || IsSetShape(font.shape), "PSF1: 256 or 512 glyphs");
    Require(font.rows.size() == font.shape.RowBytes(), "every glyph's rows");
    Require(font.table.size() == (font.hasTable ? size_t(font.shape.count) : 0), "a table entry a glyph");

    const Encoded back = EncodePsfFont(font);
    Require(back.reason.empty(), "what is read is written");
    Require(back.bytes.size() <= file.size() && std::equal(back.bytes.begin(), back.bytes.end(), file.begin()),
            "written back as the bytes read");

    const int other = psf2 ? 1 : 2;
    const Encoded converted = EncodePsfFont(font, other);
    if (!converted.reason.empty()) return 0;  // a count or a code point the other version cannot hold
    const FontDecoded again = DecodePsfFont(converted.bytes);
    Require(again.reason.empty(), "the other version is read");
    Require(again.font.rows == font.rows && again.font.table == font.table && again.font.shape == font.shape,
            "the other version holds the same glyphs and table");
    // Back in the first version: the same glyphs and table bytes; the header fields of the
    // first file did not go through the other version.
    const std::vector<uint8_t> twice = EncodePsfFont(again.font, psf2 ? 2 : 1).bytes;
    const size_t header = psf2 ? 32 + font.psf.psf2HeaderExtra.size() : 4, header2 = psf2 ? 32 : 4;
    Require(twice.size() >= header2 && twice.size() - header2 == back.bytes.size() - header &&
                std::equal(twice.begin() + long(header2), twice.end(), back.bytes.begin() + long(header)),
            "and converts back to the same glyph and table bytes");
    return 0;
}
