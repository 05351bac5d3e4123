// SPDX-License-Identifier: MIT
// The font formats: decoders on small hand-made files, encoders on worked examples, round
// trips over every built-in set, and the pictures against the editor's own overview.

#include <gtest/gtest.h>

#include "files/formats/formats.h"
#include "support/fixture.h"
#include "support/png_pixels.h"
#include "support/temp_dir.h"

namespace {

// Joins the parts in the order given into one byte vector.
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Splits v into four bytes, least significant first. For example, 2080 gives 0x20, 0x08, 0x00,
// 0x00.
std::vector<uint8_t> Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

std::vector<uint8_t> Psf2Header(uint32_t headerSize, uint32_t flags, uint32_t count, uint32_t glyphSize,
                                uint32_t height, uint32_t width) {
    // The fixed header is 32 bytes: the four signature bytes, then version 0, then the six given
    // fields at four bytes each. Header size is at offset 8, which one case overwrites.
    std::vector<uint8_t> h = Cat({{0x72, 0xB5, 0x4A, 0x86},
                                  Le32(0),
                                  Le32(headerSize),
                                  Le32(flags),
                                  Le32(count),
                                  Le32(glyphSize),
                                  Le32(height),
                                  Le32(width)});
    h.resize(headerSize, 0xEE);  // a longer header's extra bytes are not glyphs
    return h;
}

// Copies bytes to characters and back unchanged, so text and binary files can be written and
// compared alike.
std::vector<uint8_t> Text(const std::string& t) { return std::vector<uint8_t>(t.begin(), t.end()); }
std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// Only the rows and the first code are set; the name, colours and address keep GlyphRun's
// defaults.
GlyphRun RunOf(const std::vector<uint8_t>& rows, int first = 0) {
    GlyphRun run;
    run.rows = rows;
    run.firstCode = first;
    return run;
}

// FillBuiltinSet writes the set's glyphs into a zeroed store of StoreBytes bytes and gives its
// colours back through ink and paper.
std::vector<uint8_t> BuiltinStore(int set, Colour& ink, Colour& paper) {
    std::vector<uint8_t> store(StoreBytes, 0);
    FillBuiltinSet(set, store.data(), ink, paper);
    return store;
}

// ---- Decoders -------------------------------------------------------------------------------

struct DecodeCase {
    const char* what;
    // The decoder under test, called on file.
    Decoded (*decode)(Bytes);
    std::vector<uint8_t> file;
    std::vector<uint8_t> rows;  // expected when reason is empty
    // Empty means the decode must succeed; otherwise the exact message expected.
    std::string reason;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// On failure the rows must also be empty, so a decoder may not return part of a font alongside its
// reason.
TEST_P(DecodeTest, GivesTheGlyphsOrTheReason) {
    const DecodeCase& c = GetParam();
    const Decoded d = c.decode(c.file);
    EXPECT_EQ(d.reason, c.reason) << c.what;
    if (c.reason.empty()) EXPECT_EQ(d.rows, c.rows) << c.what;
    else EXPECT_TRUE(d.rows.empty()) << c.what;
}

// 2048 bytes are 256 glyphs of eight rows and 4096 bytes are 512; the table is appended after the
// glyphs to show it is skipped.
const std::vector<uint8_t> Glyphs256 = Pattern(2048, 3);
const std::vector<uint8_t> Glyphs512 = Pattern(4096, 4);
const std::vector<uint8_t> UnicodeTable = {0x41, 0x00, 0xFF, 0xFF};

// PSF1 headers are the two signature bytes, a mode byte and the rows per glyph: mode 0x03 means
// 512 glyphs with a table, and 0x10 means 16 rows. The size messages count the header: 4 + 2047 =
// 2051 of 2052, and 32 + 256 × 8 = 2080. In the 9 × 16 case each glyph is 32 bytes, two bytes a
// row for 16 rows. The .64c files start with a two-byte load address, low byte first.
INSTANTIATE_TEST_SUITE_P(
    Formats, DecodeTest,
    ::testing::Values(
        DecodeCase{"raw: five bytes are five rows", DecodeRaw, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, ""},
        DecodeCase{"raw: empty", DecodeRaw, {}, {}, "a raw font holds no glyph rows"},
        DecodeCase{"raw: too long", DecodeRaw, Pattern(2049, 1), {}, "a raw font of 2049 bytes: at most 2048 (256 glyphs) fit"},
        DecodeCase{"64c: the load address is skipped", DecodeC64, {0x00, 0x30, 9, 8, 7}, {9, 8, 7}, ""},
        DecodeCase{"64c: both sets of a 4 KiB file give the first",
                   DecodeC64, Cat({{0x00, 0x20}, Glyphs512}), std::vector<uint8_t>(Glyphs512.begin(), Glyphs512.begin() + 2048), ""},
        DecodeCase{"64c: one byte", DecodeC64, {0x00}, {}, "truncated header: 1 of the 2 bytes of the load address"},
        DecodeCase{"64c: only the address", DecodeC64, {0x00, 0x30}, {}, "a .64c file holds no glyph rows"},
        DecodeCase{"psf1: 256 glyphs", DecodePsf, Cat({{0x36, 0x04, 0x00, 0x08}, Glyphs256}), Glyphs256, ""},
        DecodeCase{"psf1: 512 glyphs and a table give the first 256",
                   DecodePsf, Cat({{0x36, 0x04, 0x03, 0x08}, Glyphs512, UnicodeTable}),
                   std::vector<uint8_t>(Glyphs512.begin(), Glyphs512.begin() + 2048), ""},
        DecodeCase{"psf1: 8 x 16", DecodePsf, Cat({{0x36, 0x04, 0x00, 0x10}, Pattern(4096, 2)}), {},
                   "not an 8 x 8 font: its glyphs are 8 x 16"},
        DecodeCase{"psf1: short header", DecodePsf, {0x36, 0x04, 0x00}, {}, "truncated PSF1 header: 3 of 4 bytes"},
        DecodeCase{"psf1: short glyphs", DecodePsf, Cat({{0x36, 0x04, 0x00, 0x08}, Pattern(2047, 1)}), {},
                   "truncated PSF1 font: 2051 of 2052 bytes"},
        DecodeCase{"psf2: table skipped", DecodePsf, Cat({Psf2Header(32, 1, 256, 8, 8, 8), Glyphs256, UnicodeTable}), Glyphs256, ""},
        DecodeCase{"psf2: a longer header", DecodePsf, Cat({Psf2Header(40, 0, 256, 8, 8, 8), Glyphs256}), Glyphs256, ""},
        DecodeCase{"psf2: 512 glyphs give the first 256", DecodePsf, Cat({Psf2Header(32, 0, 512, 8, 8, 8), Glyphs512}),
                   std::vector<uint8_t>(Glyphs512.begin(), Glyphs512.begin() + 2048), ""},
        DecodeCase{"psf2: three glyphs", DecodePsf, Cat({Psf2Header(32, 0, 3, 8, 8, 8), Pattern(24, 5)}), Pattern(24, 5), ""},
        DecodeCase{"psf2: 9 x 16", DecodePsf, Cat({Psf2Header(32, 0, 256, 32, 16, 9), Pattern(8192, 1)}), {},
                   "not an 8 x 8 font: its glyphs are 9 x 16"},
        DecodeCase{"psf2: header size past the end", DecodePsf, Cat({Psf2Header(32, 0, 256, 8, 8, 8)}), {},
                   "truncated PSF2 font: 32 of 2080 bytes"},
        DecodeCase{"psf2: header size too small", DecodePsf, [] {
            std::vector<uint8_t> f = Cat({Psf2Header(32, 0, 256, 8, 8, 8), Glyphs256});
            // Offset 8 is the header size field. Setting it to 16, below the 32-byte fixed header,
            // must be refused rather than read as glyphs.
            f[8] = 16;
            return f;
        }(), {}, "PSF2 header: a header size of 16 bytes in a file of 2080"},
        DecodeCase{"psf2: short header", DecodePsf, {0x72, 0xB5, 0x4A, 0x86, 0}, {}, "truncated PSF2 header: 5 of 32 bytes"},
        DecodeCase{"psf: no signature", DecodePsf, Text("hello world"), {}, "not a console font: no PSF1 or PSF2 signature"},
        DecodeCase{"psf: empty", DecodePsf, {}, {}, "an empty file is no console font"},
        DecodeCase{"psf: gzip of a PSF1 font", DecodePsf, Gzip(Cat({{0x36, 0x04, 0x00, 0x08}, Glyphs256})), Glyphs256, ""},
        DecodeCase{"psf: gzip cut short", DecodePsf, [] {
            std::vector<uint8_t> z = Gzip(Cat({{0x36, 0x04, 0x00, 0x08}, Pattern(2048, 9)}));
            // Halving the compressed file cuts the stream before its end, which must be reported
            // as truncation, not corruption.
            z.resize(z.size() / 2);
            return z;
        }(), {}, "truncated gzip data"},
        DecodeCase{"psf: gzip with a broken stream", DecodePsf, [] {
            std::vector<uint8_t> z = Gzip(Cat({{0x36, 0x04, 0x00, 0x08}, Pattern(2048, 9)}));
            // The first ten bytes are kept so the file still opens as gzip; the damage is in the
            // compressed data itself.
            for (size_t i = 10; i < 30; ++i) z[i] = 0xFF;
            return z;
        }(), {}, "corrupt gzip data"}));

// A BDF font of its own box and glyphs; the glyphs follow STARTCHAR.
std::vector<uint8_t> Bdf(const std::string& box, const std::string& glyphs, bool ended = true) {
    // The box string fills FONTBOUNDINGBOX and the glyph text goes after CHARS; with ended false
    // the text stops after the glyphs, with no ENDFONT line.
    return Text("STARTFONT 2.1\nFONT test\nSIZE 8 75 75\nFONTBOUNDINGBOX " + box +
                "\nSTARTPROPERTIES 1\nFONT_ASCENT 7\nENDPROPERTIES\nCHARS 1\n" + glyphs + (ended ? "ENDFONT\n" : ""));
}

std::vector<uint8_t> GlyphAt(int code, std::vector<uint8_t> rows) {
    // Code × 8 zero bytes come first, so the rows land at that code's place. For example, code 2
    // gives 16 zero bytes, then the eight rows.
    std::vector<uint8_t> all(8 * size_t(code), 0);
    all.insert(all.end(), rows.begin(), rows.end());
    return all;
}

// In the padding case the BBX is 2 wide at x offset 6 and y -1, the descent row, which is cell row
// 7. Of 0xFF only the top two bits are kept, and shifting them six columns right gives 0x03. The
// "not hexadecimal" case counts lines from 1: ZZ is the 13th. The wide glyph at 9731 is passed
// over because its code is out of range, while the 9-wide glyph at 65 is refused.
INSTANTIATE_TEST_SUITE_P(
    Bdf, DecodeTest,
    ::testing::Values(
        DecodeCase{
            "a full 8 x 8 glyph", DecodeBdf,
            Bdf("8 8 0 -1", "STARTCHAR A\nENCODING 2\nBBX 8 8 0 -1\nBITMAP\n01\n02\n04\n08\n10\n20\n40\n80\nENDCHAR\n"),
            GlyphAt(2, {1, 2, 4, 8, 16, 32, 64, 128}), ""},
        // 5 x 7 at (1, 0) above a descent of 1: rows 0..6 of the cell, one column in.
        DecodeCase{
            "a smaller bitmap placed by its offsets", DecodeBdf,
            Bdf("8 8 0 -1", "STARTCHAR A\nENCODING 1\nBBX 5 7 1 0\nBITMAP\n20\n50\n88\n88\nF8\n88\n88\nENDCHAR\n"),
            GlyphAt(1, {0x10, 0x28, 0x44, 0x44, 0x7C, 0x44, 0x44, 0x00}), ""},
        DecodeCase{"padding bits past the width are dropped",
                   DecodeBdf,
                   Bdf("8 8 0 -1", "STARTCHAR x\nENCODING 0\nBBX 2 1 6 -1\nBITMAP\nFF\nENDCHAR\n"),
                   {0, 0, 0, 0, 0, 0, 0, 0x03},
                   ""},
        DecodeCase{"no BBX: the font's box",
                   DecodeBdf,
                   Bdf("8 8 0 -1", "STARTCHAR x\nENCODING 0\nBITMAP\n01\n02\n03\n04\n05\n06\n07\n08\nENDCHAR\n"),
                   {1, 2, 3, 4, 5, 6, 7, 8},
                   ""},
        DecodeCase{
            "codes past 255 are passed over, even wide ones",
            DecodeBdf,
            Bdf("8 8 0 -1",
                "STARTCHAR big\nENCODING 9731\nBBX 16 8 0 -1\nBITMAP\nFFFF\nFFFF\nFFFF\nFFFF\nFFFF\nFFFF\nFFFF\nFFFF\n"
                "ENDCHAR\nSTARTCHAR x\nENCODING 0\nBITMAP\n01\n01\n01\n01\n01\n01\n01\n01\nENDCHAR\n"),
            {1, 1, 1, 1, 1, 1, 1, 1},
            ""},
        DecodeCase{"a glyph wider than 8",
                   DecodeBdf,
                   Bdf("8 8 0 -1",
                       "STARTCHAR w\nENCODING 65\nBBX 9 8 0 "
                       "-1\nBITMAP\n0000\n0000\n0000\n0000\n0000\n0000\n0000\n0000\nENDCHAR\n"),
                   {},
                   "glyph 65: its bitmap is 9 x 8, larger than 8 x 8"},
        DecodeCase{"a bitmap that leaves the cell",
                   DecodeBdf,
                   Bdf("8 8 0 -1", "STARTCHAR w\nENCODING 65\nBBX 4 4 6 0\nBITMAP\n00\n00\n00\n00\nENDCHAR\n"),
                   {},
                   "glyph 65: its 4 x 4 bitmap at offset 6,0 leaves the 8 x 8 cell"},
        DecodeCase{"a font of 8 x 16 cells",
                   DecodeBdf,
                   Bdf("8 16 0 -4", ""),
                   {},
                   "not an 8 x 8 font: its bounding box is 8 x 16"},
        DecodeCase{"rows missing",
                   DecodeBdf,
                   Bdf("8 8 0 -1", "STARTCHAR x\nENCODING 0\nBITMAP\n01\n02\nENDCHAR\n"),
                   {},
                   "glyph 0: 2 bitmap rows where its BBX has 8"},
        DecodeCase{"not hexadecimal",
                   DecodeBdf,
                   Bdf("8 8 0 -1", "STARTCHAR x\nENCODING 0\nBBX 8 1 0 6\nBITMAP\nZZ\nENDCHAR\n"),
                   {},
                   "line 13: not a bitmap row of hexadecimal bytes"},
        DecodeCase{"no ENDFONT",
                   DecodeBdf,
                   Bdf("8 8 0 -1", "STARTCHAR x\nENCODING 0\nBBX 8 1 0 6\nBITMAP\n01\nENDCHAR\n", false),
                   {},
                   "truncated: no ENDFONT line"},
        DecodeCase{"a glyph cut off",
                   DecodeBdf,
                   Text("STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 -1\nSTARTCHAR x\nENCODING 0\nBITMAP\n01\n"),
                   {},
                   "truncated: a glyph without ENDCHAR"},
        DecodeCase{"no glyph in range",
                   DecodeBdf,
                   Bdf("8 8 0 -1", ""),
                   {},
                   "the font holds no glyph with an ENCODING from 0 to 255"},
        DecodeCase{"not BDF", DecodeBdf, Text("P1\n"), {}, "not a BDF font: no STARTFONT line"}));

// ---- Encoders ---------------------------------------------------------------------------------

TEST(EncodeTest, SourceTextsAreEightBytesALineWithTheCode) {
    // Sixteen bytes from code 65 make two glyphs, labelled 65 and 66. C writes 0x hex with a
    // trailing comma per line, ca65 a label with a colon and .byte lines, and ACME a bare label
    // and !byte lines.
    GlyphRun run = RunOf({0x00, 0x18, 0x3C, 0x66, 0x7E, 0x66, 0x66, 0x00, 0xFF, 1, 2, 3, 4, 5, 6, 7}, 65);
    run.name = "letters";
    EXPECT_EQ(Text(EncodeCSource(run).bytes),
              "/* letters: 2 glyphs of 8 x 8 pixels from code 65, 8 row bytes each, row 0 on top, bit 7 leftmost */\n"
              "const unsigned char letters[16] = {\n"
              "    0x00, 0x18, 0x3C, 0x66, 0x7E, 0x66, 0x66, 0x00, /* 65 */\n"
              "    0xFF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, /* 66 */\n"
              "};\n");
    EXPECT_EQ(Text(EncodeCa65(run).bytes),
              "; letters: 2 glyphs of 8 x 8 pixels from code 65, 8 row bytes each, row 0 on top, bit 7 leftmost\n"
              "letters:\n"
              "    .byte $00,$18,$3C,$66,$7E,$66,$66,$00 ; 65\n"
              "    .byte $FF,$01,$02,$03,$04,$05,$06,$07 ; 66\n");
    EXPECT_EQ(Text(EncodeAcme(run).bytes),
              "; letters: 2 glyphs of 8 x 8 pixels from code 65, 8 row bytes each, row 0 on top, bit 7 leftmost\n"
              "letters\n"
              "    !byte $00,$18,$3C,$66,$7E,$66,$66,$00 ; 65\n"
              "    !byte $FF,$01,$02,$03,$04,$05,$06,$07 ; 66\n");
    // The longest name a file name gives, in full in both places it stands.
    run.name = std::string(200, 'n');
    const std::string c = Text(EncodeCSource(run).bytes);
    EXPECT_EQ(c.substr(0, 204), "/* " + run.name + ":");
    EXPECT_NE(c.find("\nconst unsigned char " + run.name + "[16] = {\n    0x00,"), std::string::npos);
    EXPECT_NE(Text(EncodeCa65(run).bytes).find("\n" + run.name + ":\n    .byte $00,"), std::string::npos);
    EXPECT_NE(Text(EncodeAcme(run).bytes).find("\n" + run.name + "\n    !byte $00,"), std::string::npos);
    // Each of these names (empty, a leading digit, a dash, a space, a comment close) must make all
    // three source encoders return no bytes and a reason.
    for (const char* bad : {"", "2fast", "my-font", "a b", "x*/"}) {
        run.name = bad;
        for (auto encode : {EncodeCSource, EncodeCa65, EncodeAcme}) {
            const Encoded e = encode(run);
            EXPECT_TRUE(e.bytes.empty()) << bad;
            EXPECT_NE(e.reason, "") << bad;
        }
    }
}

TEST(EncodeTest, HeadersOfTheBinaryFormats) {
    const std::vector<uint8_t> rows = Pattern(16, 2);
    // The .64c output is the load address 0x3000, low byte first, before the rows. The PSF2 header
    // must match the one built above for two glyphs of eight bytes with no table, and raw output
    // is the rows alone.
    EXPECT_EQ(EncodeC64(RunOf(rows)).bytes, Cat({{0x00, 0x30}, rows}));
    EXPECT_EQ(EncodePsf2(RunOf(rows)).bytes, Cat({Psf2Header(32, 0, 2, 8, 8, 8), rows}));
    EXPECT_EQ(EncodeRaw(RunOf(rows)).bytes, rows);
    const Decoded unzipped = Gunzip(EncodePsf2Gzip(RunOf(rows)).bytes, 1 << 20);
    EXPECT_EQ(unzipped.reason, "");
    // The gzip variant must unzip to exactly the bytes of the plain PSF2 encoding.
    EXPECT_EQ(unzipped.rows, EncodePsf2(RunOf(rows)).bytes);
}

TEST(BdfCodesTest, TellsWhichCodesTheFontHolds) {
    // The glyphs come in code order 3 then 1. present has one entry per code up to the highest
    // read, true only at 1 and 3, and the rows cover codes 0 to 3: 4 × 8 = 32 bytes.
    const Decoded ok = DecodeBdf(Bdf("8 8 0 -1",
                                     "STARTCHAR a\nENCODING 3\nBITMAP\n01\n02\n03\n04\n05\n06\n07\n08\nENDCHAR\n"
                                     "STARTCHAR b\nENCODING 1\nBITMAP\n11\n12\n13\n14\n15\n16\n17\n18\nENDCHAR\n"));
    ASSERT_EQ(ok.reason, "");
    EXPECT_EQ(ok.present, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(ok.rows.size(), 32u);
    // A PSF decode leaves present empty.
    EXPECT_TRUE(DecodePsf(EncodePsf2(RunOf(Pattern(16, 1))).bytes).present.empty());
}

TEST(EncodeTest, BdfKeepsEachGlyphAtItsCode) {
    // Three glyphs from code 250 come back after 250 empty glyphs, since decoded rows always start
    // at code 0.
    const Decoded d = DecodeBdf(EncodeBdf(RunOf(Pattern(24, 6), 250)).bytes);
    ASSERT_EQ(d.reason, "");
    EXPECT_EQ(d.rows, GlyphAt(250, Pattern(24, 6)));
}

// Every format that is read and written gives back the glyphs of every built-in set.
TEST(RoundTripTest, EveryReadWriteFormatOverEveryBuiltinSet) {
    for (int set = 0; set < SetCount; ++set) {
        Colour ink, paper;
        // The set's colours are filled in but not used; only the glyph rows go through the
        // formats.
        const std::vector<uint8_t> store = BuiltinStore(set, ink, paper);
        for (const FontFormat& f : FontFormats()) {
            if (!f.decode || !f.encode) continue;
            // Written in each row's default base, starting at code 0.
            const Encoded e = f.encode(RunOf(store));
            ASSERT_EQ(e.reason, "") << f.name;
            const Decoded d = f.decode(e.bytes);
            EXPECT_EQ(d.reason, "") << f.name << " " << BuiltinSetName(set);
            EXPECT_EQ(d.rows, store) << f.name << " " << BuiltinSetName(set);
        }
    }
}

TEST(FormatTableTest, FileNamesAndNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"font.fnt", "raw"}, {"CHARS.ROM", "raw"}, {"x.bin", "raw"},
        {"x.chr", "raw"},    {"c64.64C", "64c"},   {"Lat15-VGA8.psf.gz", "psf.gz"},
        {"a/b.PSF", "psf"},  {"f.bdf", "bdf"},     {"f.bdf.gz", "bdf"},
        {"f.c", "c"},        {"f.H", "c"},         {"f.s", "ca65"},
        {"f.asm", "ca65"},   {"f.a", "acme"},      {"f.png", "png"},
        {"f.bmp", "bmp"},    {"f.txt", ""},        {"f", ""},
        {".psf", ""},        {"f.gz", ""},
    };
    for (const auto& [path, name] : cases) {
        const FontFormat* f = FormatOfPath(path);
        // An unknown path gives no row and is compared as the empty name.
        EXPECT_EQ(f ? f->name : "", std::string(name)) << path;
    }
    // Looking up a row by its own name must give that row's address.
    for (const FontFormat& f : FontFormats()) EXPECT_EQ(FormatNamed(f.name), &f);
    EXPECT_EQ(FormatNamed("gif"), nullptr);
    // Expected: directory and suffixes dropped, a dash becoming an underscore, a leading digit
    // prefixed with "font_", and an empty stem becoming "font".
    EXPECT_EQ(IdentifierFromPath("/tmp/my-font.v2.c"), "my_font");
    EXPECT_EQ(IdentifierFromPath("8x8.s"), "font_8x8");
    EXPECT_EQ(IdentifierFromPath("dir/.c"), "font");
}

// ---- Pictures against the editor's overview ------------------------------------------------------

TEST_F(EditorTest, PicturesShowTheEditorsOverviewAndBmpIsItsExport) {
    for (int command : {CmdSetC64, CmdSetZxSpectrum, CmdSetAtariXl}) {
        // Loading the set refreshes the store, the colours and the overview picture this loop then
        // reads.
        DispatchCommand(s, command);
        const uint32_t* shown = PicturePixels(s.OverviewImage);
        ASSERT_NE(shown, nullptr);
        // Copies the 256 × 256 pixels of the overview.
        std::vector<uint32_t> overview(shown, shown + 256 * 256);
        // Only the low 24 colour bits are compared, so whatever the top byte of the shown pixels
        // holds does not count against the PNG.
        for (uint32_t& p : overview) p &= 0xFFFFFF;
        GlyphRun run = RunOf(std::vector<uint8_t>(s.CharsetStore.begin(), s.CharsetStore.end()));
        run.ink = s.InkColour;
        run.paper = s.PaperColour;
        EXPECT_EQ(PngPixels(EncodePng(run).bytes), overview);
        // The BMP must equal, byte for byte, the file the overview's own export builds from the
        // same pixels.
        EXPECT_EQ(EncodeBmp(run).bytes, OverviewBitmapFile(shown));
    }
}

}  // namespace
