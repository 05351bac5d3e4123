// SPDX-License-Identifier: MIT
// Fonts of any height up to 32 and of 512 glyphs: PSF1 and PSF2 read and written back byte
// for byte with their Unicode tables, what each version cannot spell, raw rows of a height.
#include <gtest/gtest.h>

#include "files/formats/tall_font.h"
#include "support/temp_dir.h"

namespace {

using Rows = std::vector<uint8_t>;

// Joins the parts end to end in the order given; an empty list gives an empty vector.
Rows Cat(std::initializer_list<Rows> parts) {
    Rows all;
    for (const Rows& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Little-endian: 0x12345678 becomes the bytes 78 56 34 12, which is how both PSF headers below
// store their 32-bit fields.
Rows Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// The PSF1 header is four bytes: the two signature bytes, the mode byte and the glyph height. In
// these tests, mode bit 0x01 goes with 512 glyphs, 0x02 with a table and 0x04 with sequences.
Rows Psf1Header(uint8_t mode, uint8_t height) { return {0x36, 0x04, mode, height}; }

// Fields after the signature, in order: version, header size, flags, glyph count, bytes a glyph,
// height and width. A glyph size of 0 stands for the height, since rows of 8 pixels take one byte
// each.
Rows Psf2Header(uint32_t flags, uint32_t count, uint32_t height, uint32_t headerSize = 32, uint32_t version = 0,
                uint32_t glyphSize = 0, uint32_t width = 8) {
    Rows h = Cat({{0x72, 0xB5, 0x4A, 0x86},
                  Le32(version),
                  Le32(headerSize),
                  Le32(flags),
                  Le32(count),
                  Le32(glyphSize ? glyphSize : height),
                  Le32(height),
                  Le32(width)});
    // A header longer than 32 bytes is filled with bytes 0xA0 + offset, so a 36-byte header ends
    // C0 C1 C2 C3, as the table test expects to find kept.
    for (uint32_t i = 32; i < headerSize; ++i) h.push_back(uint8_t(0xA0 + i));
    return h;
}

// A PSF1 table: each glyph's 16-bit values, FFFF after each; FFFE starts a sequence.
Rows Psf1Table(const std::vector<std::vector<uint16_t>>& glyphs, size_t count) {
    // Writes exactly `count` entries; glyphs past the end of `glyphs` get only their FFFF
    // terminator. So Psf1Table({}, 255) is one entry short of a 256-glyph font, and the reader
    // must report it truncated at glyph 255.
    Rows t;
    for (size_t g = 0; g < count; ++g) {
        if (g < glyphs.size())
            for (uint16_t v : glyphs[g]) t.insert(t.end(), {uint8_t(v), uint8_t(v >> 8)});
        t.insert(t.end(), {0xFF, 0xFF});
    }
    return t;
}

// A PSF2 table: each glyph's bytes as given, FF after each.
Rows Psf2Table(const std::vector<Rows>& glyphs, size_t count) {
    // Like Psf1Table, but with single FF terminators; `count` sets the number of entries, whatever
    // the size of `glyphs`.
    Rows t;
    for (size_t g = 0; g < count; ++g) {
        if (g < glyphs.size()) t.insert(t.end(), glyphs[g].begin(), glyphs[g].end());
        t.push_back(0xFF);
    }
    return t;
}

// PSF1, 512 glyphs of 8 x 16, with several code points to a glyph and sequences, a sequence
// of one code point and an empty one. The mode marks the table by its sequence bit alone,
// as kbd writes it (and reads no mode above 5).
const Rows Psf1With512 =
    Cat({Psf1Header(0x05, 16), Pattern(512 * 16, 1),
         Psf1Table({{0x0041, 0x0391, 0x0410}, {}, {0x00C5, 0xFFFE, 0x0041, 0x030A}, {0xFFFE, 0x00E9}, {0xFFFE}}, 512)});

// PSF2 of 8 x 16 with UTF-8 of one to four bytes, sequences, a longer header, a version and
// flag bits of its own.
const Rows Psf2Rich = Cat(
    {Psf2Header(0x1 | 0x40, 256, 16, 36, 3), Pattern(256 * 16, 2),
     Psf2Table(
         {{'A', 0xC3, 0x85, 0xFE, 'A', 0xCC, 0x8A}, {0xE2, 0x94, 0x80, 0xF0, 0x9F, 0x98, 0x80}, {0xFE, 0xFE, 'e'}, {}},
         256)});

// One readable font and what decoding it must give: its shape, PSF version and whether it holds a
// table.
struct RoundTrip {
    const char* what;
    Rows file;
    FontShape shape;
    int version;
    bool table;
};

class PsfRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

// Read and written back, every byte is the same, and so is the font read from it.
TEST_P(PsfRoundTripTest, WritesTheFileItRead) {
    const RoundTrip& c = GetParam();
    const FontDecoded d = DecodePsfFont(c.file);
    ASSERT_EQ(d.reason, "") << c.what;
    EXPECT_EQ(d.font.shape, c.shape) << c.what;
    EXPECT_EQ(d.font.psf.version, c.version) << c.what;
    EXPECT_EQ(d.font.hasTable, c.table) << c.what;
    EXPECT_EQ(d.font.table.size(), c.table ? size_t(c.shape.count) : 0u) << c.what;
    // PSF1 headers are always 4 bytes. For PSF2 the low byte of the header size at offset 8 is
    // enough, because every header here is under 256 bytes.
    const size_t header = c.file[0] == 0x36 ? 4 : c.file[8];
    // The glyph rows are the RowBytes() bytes right after the header, whatever table follows.
    EXPECT_EQ(d.font.rows, Rows(c.file.begin() + long(header), c.file.begin() + long(header + c.shape.RowBytes())));
    const Encoded e = EncodePsfFont(d.font);
    ASSERT_EQ(e.reason, "") << c.what;
    EXPECT_EQ(e.bytes, c.file) << c.what;
    // A gzip-compressed copy must decode to the same font, not merely without a reason.
    EXPECT_EQ(DecodePsfFont(Gzip(c.file)).font, d.font) << c.what << ", gzip-compressed";
}

// The cases cover heights 1 to 32, both PSF1 counts and a PSF2 of 3 glyphs. The mode 0x0E case
// sets 0x08 alongside both table bits, and it must still come back byte for byte.
INSTANTIATE_TEST_SUITE_P(
    Fonts, PsfRoundTripTest,
    ::testing::Values(
        RoundTrip{
            "PSF1 8 x 14 without a table", Cat({Psf1Header(0x00, 14), Pattern(256 * 14, 3)}), {14, 256}, 1, false},
        RoundTrip{"PSF1 8 x 16 with a table",
                  Cat({Psf1Header(0x02, 16), Pattern(256 * 16, 4), Psf1Table({{0x263A}, {0x0020, 0x00A0}}, 256)}),
                  {16, 256},
                  1,
                  true},
        RoundTrip{"PSF1 512 glyphs and sequences", Psf1With512, {16, 512}, 1, true},
        RoundTrip{"PSF1 with both table bits and one of no meaning",
                  Cat({Psf1Header(0x0E, 8), Pattern(2048, 9), Psf1Table({{0x41}}, 256)}),
                  {8, 256},
                  1,
                  true},
        RoundTrip{"PSF1 8 x 32 of 512 glyphs", Cat({Psf1Header(0x01, 32), Pattern(512 * 32, 5)}), {32, 512}, 1, false},
        RoundTrip{"PSF1 8 x 1", Cat({Psf1Header(0x00, 1), Pattern(256, 6)}), {1, 256}, 1, false},
        RoundTrip{"PSF2 with UTF-8 sequences", Psf2Rich, {16, 256}, 2, true},
        RoundTrip{
            "PSF2 8 x 14 without a table", Cat({Psf2Header(0, 256, 14), Pattern(256 * 14, 7)}), {14, 256}, 2, false},
        RoundTrip{"PSF2 of three glyphs",
                  Cat({Psf2Header(1, 3, 8), Pattern(24, 8), Psf2Table({{'x'}}, 3)}),
                  {8, 3},
                  2,
                  true}));

TEST(PsfTableTest, HoldsEachGlyphsCodePointsAndSequences) {
    const FontDecoded one = DecodePsfFont(Psf1With512);
    ASSERT_EQ(one.reason, "");
    // Glyph 0's three single code points gather in one string, with no sequences.
    EXPECT_EQ(one.font.table[0], (GlyphCodes{U"A\u0391\u0410", {}}));
    EXPECT_EQ(one.font.table[1], GlyphCodes{});
    // FFFE ends the single code points; what follows up to FFFF is one sequence, here A followed
    // by a combining ring.
    EXPECT_EQ(one.font.table[2], (GlyphCodes{U"\u00C5", {U"A\u030A"}}));
    EXPECT_EQ(one.font.table[3], (GlyphCodes{U"", {U"\u00E9"}}));
    // A lone FFFE before FFFF gives one sequence that is empty, which differs from glyph 1's no
    // sequence at all.
    EXPECT_EQ(one.font.table[4], (GlyphCodes{U"", {U""}}));
    // The file's mode is 0x05, but only 0x04 is kept here: the glyph count, read from the shape,
    // carries the 0x01 bit.
    EXPECT_EQ(one.font.psf.psf1Mode, 0x04);

    const FontDecoded two = DecodePsfFont(Psf2Rich);
    ASSERT_EQ(two.reason, "");
    EXPECT_EQ(two.font.table[0], (GlyphCodes{U"A\u00C5", {U"A\u030A"}}));
    EXPECT_EQ(two.font.table[1], (GlyphCodes{U"\u2500\U0001F600", {}}));
    // FE FE e gives two sequences: an empty one, then "e".
    EXPECT_EQ(two.font.table[2], (GlyphCodes{U"", {U"", U"e"}}));
    EXPECT_EQ(two.font.psf.psf2Version, 3u);
    EXPECT_EQ(two.font.psf.psf2Flags, 0x40u);
    EXPECT_EQ(two.font.psf.psf2HeaderExtra, (Rows{0xC0, 0xC1, 0xC2, 0xC3}));
}

// PSF1 as PSF2 and back: the same table in UTF-8, the headers each version writes of its
// own (no fields of the other version carried over), and the first file again.
TEST(PsfVersionTest, EachVersionSpellsTheSameTable) {
    const FontDecoded one = DecodePsfFont(Psf1With512);
    ASSERT_EQ(one.reason, "");
    // Encoding to version 2 must write a fresh 32-byte header of version 0, flags 1 and no extra
    // bytes, rather than anything taken from the PSF1 mode.
    const Encoded two = EncodePsfFont(one.font, 2);
    ASSERT_EQ(two.reason, "");
    const Rows table2 = Psf2Table(
        {{'A', 0xCE, 0x91, 0xD0, 0x90}, {}, {0xC3, 0x85, 0xFE, 'A', 0xCC, 0x8A}, {0xFE, 0xC3, 0xA9}, {0xFE}}, 512);
    EXPECT_EQ(two.bytes, Cat({Psf2Header(1, 512, 16), Pattern(512 * 16, 1), table2}));
    const FontDecoded back = DecodePsfFont(two.bytes);
    ASSERT_EQ(back.reason, "");
    EXPECT_EQ(back.font.table, one.font.table);
    // Going back to PSF1 gives mode 0x05 again: the 512 bit comes from the count and 0x04 from the
    // sequences, as no mode was carried.
    EXPECT_EQ(EncodePsfFont(back.font, 1).bytes, Psf1With512);  // the sequence bit from the sequences

    // From PSF2 to PSF1 without sequences: no sequence bit; a font without a table: none.
    const FontDecoded plain = DecodePsfFont(Cat({Psf2Header(1, 256, 14), Pattern(256 * 14, 3), Psf2Table({}, 256)}));
    ASSERT_EQ(plain.reason, "");
    // 256 glyphs and no sequences: only the table bit 0x02.
    EXPECT_EQ(EncodePsfFont(plain.font, 1).bytes,
              Cat({Psf1Header(0x02, 14), Pattern(256 * 14, 3), Psf1Table({}, 256)}));
    TallFont bare = plain.font;
    bare.hasTable = false;
    bare.table.clear();
    // Without a table, the mode is 0 and the PSF2 flags are 0.
    EXPECT_EQ(EncodePsfFont(bare, 1).bytes, Cat({Psf1Header(0x00, 14), Pattern(256 * 14, 3)}));
    EXPECT_EQ(EncodePsfFont(bare, 2).bytes, Cat({Psf2Header(0, 256, 14), Pattern(256 * 14, 3)}));
}

// Bytes after the font's end are no part of it: the one way a file read and written back
// differs. The glyphs and the table are all there.
TEST(PsfTrailingBytesTest, AreNotKept) {
    // One font with a table and one without, so the end is found both after the table and after
    // the glyphs.
    const Rows withTable = Cat({Psf1Header(0x02, 16), Pattern(256 * 16, 4), Psf1Table({{0x41}}, 256)});
    const Rows without = Cat({Psf2Header(0, 256, 8), Pattern(2048, 5)});
    for (const Rows& font : {withTable, without}) {
        const FontDecoded d = DecodePsfFont(Cat({font, {'x', 'y', 0xFF}}));
        ASSERT_EQ(d.reason, "");
        EXPECT_EQ(EncodePsfFont(d.font).bytes, font);
    }
}

// A file that must be refused, with the exact reason expected.
struct Refusal {
    const char* what;
    Rows file;
    std::string reason;
};

class PsfRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(PsfRefusalTest, GivesTheReason) {
    const Refusal& c = GetParam();
    const FontDecoded d = DecodePsfFont(c.file);
    EXPECT_EQ(d.reason, c.reason) << c.what;
    // A refused file yields a default TallFont, with no glyphs read so far.
    EXPECT_EQ(d.font, TallFont{}) << c.what;
}

// One glyph of 8 rows with the table flag set, so the table must be exactly one entry closed by
// FF.
Rows Psf2WithTable(const Rows& table) { return Cat({Psf2Header(1, 1, 8), Pattern(8, 1), table}); }

// "PSF1 short glyphs" has mode 1, so 512 glyphs of 16 are needed: 4 + 8192 = 8196 bytes, but only
// 4 + 8191 = 8195 are there.
INSTANTIATE_TEST_SUITE_P(
    Files, PsfRefusalTest,
    ::testing::Values(
        Refusal{"PSF1 8 x 0", Cat({Psf1Header(0, 0), Pattern(16, 1)}), "glyphs of 8 x 0: heights 1 to 32 are read"},
        Refusal{"PSF1 8 x 33", Cat({Psf1Header(0, 33), Pattern(256 * 33, 1)}),
                "glyphs of 8 x 33: heights 1 to 32 are read"},
        Refusal{"PSF1 short glyphs", Cat({Psf1Header(1, 16), Pattern(512 * 16 - 1, 1)}),
                "truncated PSF1 font: 8195 of 8196 bytes"},
        Refusal{"PSF1 table ends early", Cat({Psf1Header(2, 16), Pattern(256 * 16, 1), Psf1Table({}, 255)}),
                "truncated Unicode table: it ends in the entries of glyph 255"},
        Refusal{"PSF1 table ends inside a value",
                Cat({Psf1Header(2, 16), Pattern(256 * 16, 1), Psf1Table({}, 255), {0x41}}),
                "truncated Unicode table: it ends in the entries of glyph 255"},
        Refusal{"PSF2 9 wide", Cat({Psf2Header(0, 256, 16, 32, 0, 32, 9), Pattern(8192, 1)}),
                "not a font 8 pixels wide: its glyphs are 9 x 16"},
        Refusal{"PSF2 8 x 40", Cat({Psf2Header(0, 256, 40), Pattern(256 * 40, 1)}),
                "glyphs of 8 x 40: heights 1 to 32 are read"},
        Refusal{"PSF2 glyph size", Cat({Psf2Header(0, 256, 16, 32, 0, 32), Pattern(8192, 1)}),
                "PSF2 header: 32 bytes a glyph, not 16"},
        Refusal{"PSF2 513 glyphs", Cat({Psf2Header(0, 513, 8), Pattern(513 * 8, 1)}),
                "a font of 513 glyphs: at most 512 are read"},
        Refusal{"PSF2 no glyphs", Psf2Header(0, 0, 8), "PSF2 header: the font holds no glyphs"},
        Refusal{"PSF2 header past the end", [] {
            // 32 header bytes plus 8 glyph bytes make 40. Setting the low byte of the header size
            // to 100 puts the glyphs past the end of the file.
            Rows f = Cat({Psf2Header(0, 1, 8), Pattern(8, 1)});
            f[8] = 100;
            return f;
        }(), "PSF2 header: a header size of 100 bytes in a file of 40"},
        Refusal{"PSF2 table without its last FF", Psf2WithTable({'a'}),
                "truncated Unicode table: it ends in the entries of glyph 0"},
        Refusal{"PSF2 table ends inside a character", Psf2WithTable({0xE2, 0x94}),
                "truncated Unicode table: it ends in the entries of glyph 0"},
        Refusal{"PSF2 overlong slash", Psf2WithTable({0xC0, 0xAF, 0xFF}),
                "PSF2 Unicode table: the entries of glyph 0 hold bytes that are not UTF-8"},
        Refusal{"PSF2 overlong in three bytes", Psf2WithTable({0xE0, 0x80, 0xAF, 0xFF}),
                "PSF2 Unicode table: the entries of glyph 0 hold bytes that are not UTF-8"},
        Refusal{"PSF2 surrogate", Psf2WithTable({0xED, 0xA0, 0x80, 0xFF}),
                "PSF2 Unicode table: the entries of glyph 0 hold bytes that are not UTF-8"},
        Refusal{"PSF2 past U+10FFFF", Psf2WithTable({0xF4, 0x90, 0x80, 0x80, 0xFF}),
                "PSF2 Unicode table: the entries of glyph 0 hold bytes that are not UTF-8"},
        Refusal{"PSF2 lone continuation byte", Psf2WithTable({0x80, 0xFF}),
                "PSF2 Unicode table: the entries of glyph 0 hold bytes that are not UTF-8"},
        Refusal{"PSF2 continuation missing", Psf2WithTable({0xC3, 0x41, 0xFF}),
                "PSF2 Unicode table: the entries of glyph 0 hold bytes that are not UTF-8"},
        Refusal{"not a font", {'h', 'i'}, "not a console font: no PSF1 or PSF2 signature"},
        Refusal{"gzip cut short", [] {
            Rows z = Gzip(Psf1With512);
            // Half the compressed stream, so decompression itself fails before any font is read.
            z.resize(z.size() / 2);
            return z;
        }(), "truncated gzip data"}));

TEST(PsfEncodeTest, RefusesWhatTheVersionCannotHold) {
    const FontDecoded rich = DecodePsfFont(Psf2Rich);
    ASSERT_EQ(rich.reason, "");
    // Glyph 1 holds U+1F600, beyond the 16 bits a PSF1 table entry has.
    EXPECT_EQ(EncodePsfFont(rich.font, 1).reason, "PSF1 stores code points up to U+FFFD: glyph 1 stands for U+1F600");
    const FontDecoded three = DecodePsfFont(Cat({Psf2Header(0, 3, 8), Pattern(24, 8)}));
    ASSERT_EQ(three.reason, "");
    EXPECT_EQ(EncodePsfFont(three.font, 1).reason, "PSF1 holds 256 or 512 glyphs, not 3");
    // PSF1 holds any 16-bit value; a surrogate is no code point UTF-8 spells.
    const FontDecoded surrogate = DecodePsfFont(Cat({Psf1Header(2, 8), Pattern(2048, 1), Psf1Table({{0xD800}}, 256)}));
    ASSERT_EQ(surrogate.reason, "");
    EXPECT_EQ(EncodePsfFont(surrogate.font).reason, "");
    EXPECT_EQ(EncodePsfFont(surrogate.font, 2).reason, "glyph 0 stands for U+D800, which UTF-8 does not spell");
    TallFont torn = three.font;
    // One row short: 23 of the 24 bytes that 3 glyphs of 8 rows need.
    torn.rows.pop_back();
    EXPECT_EQ(EncodePsfFont(torn).reason, "a font of 3 glyphs that does not hold them all");
    EXPECT_EQ(EncodePsfFont(three.font, 3).reason, "PSF has versions 1 and 2, not 3");
}

TEST(RawFontTest, GlyphsOfTheGivenHeight) {
    bool inside = true;
    // 3584 = 256 × 14, whole glyphs, so the flag set through the pointer comes back false.
    FontDecoded d = DecodeRawFont(Pattern(3584, 1), 14, &inside);
    ASSERT_EQ(d.reason, "");
    EXPECT_EQ(d.font.shape, (FontShape{14, 256}));
    EXPECT_EQ(d.font.rows, Pattern(3584, 1));
    EXPECT_FALSE(inside);
    EXPECT_TRUE(IsSetShape(d.font.shape));

    // 100 bytes at 16 rows is 6 whole glyphs plus 4 rows, so there are 7 glyphs and the last is
    // completed with 12 zero rows; the flag comes back true.
    d = DecodeRawFont(Pattern(100, 1), 16, &inside);
    ASSERT_EQ(d.reason, "");
    EXPECT_EQ(d.font.shape, (FontShape{16, 7}));  // any count a file holds; a set takes 256 or 512
    EXPECT_FALSE(IsSetShape(d.font.shape));
    EXPECT_TRUE(inside);
    EXPECT_EQ(d.font.rows, Cat({Pattern(100, 1), Rows(12, 0)}));
    // 4096 / 8 = 512 glyphs; the flag pointer may be left out.
    d = DecodeRawFont(Pattern(4096, 1), 8);
    EXPECT_EQ(d.font.shape, (FontShape{8, 512}));

    // 8193 bytes is one more than 512 glyphs of 16 rows hold.
    EXPECT_EQ(DecodeRawFont(Pattern(512 * 16 + 1, 1), 16).reason,
              "a raw font of 8193 bytes: at most 8192 (512 glyphs of 8 x 16) fit");
    EXPECT_EQ(DecodeRawFont(Pattern(16, 1), 33).reason, "glyphs of 8 x 33: heights 1 to 32 are read");
    EXPECT_EQ(DecodeRawFont({}, 16).reason, "a raw font holds no glyph rows");
}

TEST(FontGlyphsTest, TakesGlyphsWithTheirTableEntries) {
    const FontDecoded d = DecodePsfFont(Psf1With512);
    ASSERT_EQ(d.reason, "");
    // Three glyphs from glyph 2, so their rows are bytes 2 × 16 = 32 up to 5 × 16 = 80, with table
    // entries 2 to 4.
    const TallFont part = FontGlyphs(d.font, 2, 3);
    EXPECT_EQ(part.shape, (FontShape{16, 3}));
    EXPECT_EQ(part.rows, Rows(d.font.rows.begin() + 32, d.font.rows.begin() + 80));
    EXPECT_EQ(part.table, std::vector<GlyphCodes>(d.font.table.begin() + 2, d.font.table.begin() + 5));
    // Three glyphs fit no PSF1 count, while PSF2 takes them and keeps their entries.
    EXPECT_EQ(EncodePsfFont(part).reason, "PSF1 holds 256 or 512 glyphs, not 3");
    const FontDecoded again = DecodePsfFont(EncodePsfFont(part, 2).bytes);
    ASSERT_EQ(again.reason, "");
    EXPECT_EQ(again.font.table, part.table);
}

// The editor's set is still 256 glyphs of 8 x 8: its reader refuses a taller font as before.
TEST(PsfEditorReaderTest, StillTakesOnly8x8) {
    // The editor's own reader still refuses any height other than 8.
    EXPECT_EQ(DecodePsf(Psf1With512).reason, "not an 8 x 8 font: its glyphs are 8 x 16");
    // Mode 0x03 is 512 glyphs with a table. The editor's reader keeps only the first 256 glyphs,
    // the first 2048 bytes.
    const Decoded eight = DecodePsf(Cat({Psf1Header(0x03, 8), Pattern(4096, 2), Psf1Table({}, 512)}));
    EXPECT_EQ(eight.reason, "");
    EXPECT_EQ(eight.rows, Pattern(2048, 2));
}

}  // namespace
