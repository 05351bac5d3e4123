// SPDX-License-Identifier: MIT
// The decoders: each format's reader on small hand-made files, with the glyph rows it gives
// or the one line it refuses a file with; the pictures' readers and which colour is ink.
#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/format_support.h"
#include "support/temp_dir.h"

namespace {

// ---- Raw, .64c, PSF ---------------------------------------------------------------------------

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// Runs each format decoder on small hand-made inputs and compares either the glyph rows it returns
// or the exact one-line reason it refuses with. Raw, .64c, PSF and BDF cases are DecodeCase values
// fed through the parameterised DecodeTest to CheckDecode. Text sources and ROM files use
// ReadCase, which Check turns into a DecodeCase by writing its string as bytes. The picture tests
// draw a glyph store as pixels with PictureOf, encode it as PNG and read it back through
// ReadPicture under a chosen ink rule.
TEST_P(DecodeTest, GivesTheGlyphsOrTheReason) { CheckDecode(GetParam()); }

// Full sets: 2048 bytes are 256 glyphs of 8 row bytes each, and 4096 bytes are 512 glyphs.
const std::vector<uint8_t> Glyphs256 = Pattern(2048, 3);
const std::vector<uint8_t> Glyphs512 = Pattern(4096, 4);
// A short table appended after the glyphs; the cases that carry it expect only glyph rows back.
const std::vector<uint8_t> UnicodeTable = {0x41, 0x00, 0xFF, 0xFF};

// Raw data is taken as rows directly, up to 2048 bytes; .64c drops a two-byte load address and
// keeps the first 2048 bytes of a 4 KiB file. A PSF1 header is four bytes, the third being the
// mode and the fourth the bytes per glyph. Mode 0x03 marks 512 glyphs with a table, of which the
// first 256 are kept, and 0x10 bytes per glyph means an 8 x 16 font. The short-glyphs case counts
// 4 + 2047 = 2051 bytes against the 4 + 2048 = 2052 needed, and a PSF2 header alone gives 32 of 32
// + 2048 = 2080.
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
            // A valid 2080-byte PSF2 file (32 + 2048) is built first, so that the header size is
            // its only fault.
            std::vector<uint8_t> f = Cat({Psf2Header(32, 0, 256, 8, 8, 8), Glyphs256});
            // Byte 8 is the low byte of the PSF2 header-size field, so setting it to 16 claims a
            // header shorter than the 32 bytes written.
            f[8] = 16;
            return f;
        }(), {}, "PSF2 header: a header size of 16 bytes in a file of 2080"},
        DecodeCase{"psf2: short header", DecodePsf, {0x72, 0xB5, 0x4A, 0x86, 0}, {}, "truncated PSF2 header: 5 of 32 bytes"},
        DecodeCase{"psf: no signature", DecodePsf, Text("hello world"), {}, "not a console font: no PSF1 or PSF2 signature"},
        DecodeCase{"psf: empty", DecodePsf, {}, {}, "an empty file is no console font"},
        DecodeCase{"psf: gzip of a PSF1 font", DecodePsf, Gzip(Cat({{0x36, 0x04, 0x00, 0x08}, Glyphs256})), Glyphs256, ""},
        DecodeCase{"psf: gzip cut short", DecodePsf, [] {
            // A gzip of a valid PSF1 font, so the cut is the only fault.
            std::vector<uint8_t> z = Gzip(Cat({{0x36, 0x04, 0x00, 0x08}, Pattern(2048, 9)}));
            // Keeping half the compressed bytes ends the stream early: the reason is truncation,
            // not corruption.
            z.resize(z.size() / 2);
            return z;
        }(), {}, "truncated gzip data"},
        DecodeCase{"psf: gzip with a broken stream", DecodePsf, [] {
            std::vector<uint8_t> z = Gzip(Cat({{0x36, 0x04, 0x00, 0x08}, Pattern(2048, 9)}));
            // These bytes fall after gzip's 10-byte fixed header, so the damage is in the data
            // itself and reads as corrupt rather than truncated.
            for (size_t i = 10; i < 30; ++i) z[i] = 0xFF;
            return z;
        }(), {}, "corrupt gzip data"}));

// ---- BDF ---------------------------------------------------------------------------------------

// A BDF font of its own box and glyphs; the glyphs follow STARTCHAR.
std::vector<uint8_t> Bdf(const std::string& box, const std::string& glyphs, bool ended = true) {
    // The properties and CHARS 1 stay the same whatever the glyphs; with ended false the ENDFONT
    // line is left off for the truncation case. When the glyph has a BBX line, its first bitmap
    // row is the thirteenth line of this text.
    return Text("STARTFONT 2.1\nFONT test\nSIZE 8 75 75\nFONTBOUNDINGBOX " + box +
                "\nSTARTPROPERTIES 1\nFONT_ASCENT 7\nENDPROPERTIES\nCHARS 1\n" + glyphs + (ended ? "ENDFONT\n" : ""));
}

// The BDF cases reuse DecodeTest under their own prefix. The box 8 8 0 -1 is an 8 x 8 cell with a
// descent of 1, so a BBX y offset of -1 puts a glyph's bottom row at cell row 7. Padding traces
// as: width 2 keeps the top two bits of FF, 0xC0, and x offset 6 shifts them to 0x03 in row 7. 4
// columns at offset 6 would reach column 9 and leave the cell. A glyph with no BBX takes the
// font's box, and a 16-wide glyph at code 9731 is skipped, not refused.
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

TEST(BdfCodesTest, TellsWhichCodesTheFontHolds) {
    // Only codes 3 and 1, out of order.
    const Decoded ok = DecodeBdf(Bdf("8 8 0 -1",
                                     "STARTCHAR a\nENCODING 3\nBITMAP\n01\n02\n03\n04\n05\n06\n07\n08\nENDCHAR\n"
                                     "STARTCHAR b\nENCODING 1\nBITMAP\n11\n12\n13\n14\n15\n16\n17\n18\nENDCHAR\n"));
    ASSERT_EQ(ok.reason, "");
    // present runs up to the highest code found, 3, with one flag per code, so codes 0 and 2 are
    // false.
    EXPECT_EQ(ok.present, (std::vector<bool>{false, true, false, true}));
    // Rows cover the same four codes, 4 x 8 = 32 bytes, with the missing glyphs included.
    EXPECT_EQ(ok.rows.size(), 32u);
    // A PSF font carries no codes, so its present list stays empty rather than all true.
    EXPECT_TRUE(DecodePsf(EncodePsf2(RunOf(Pattern(16, 1))).bytes).present.empty());
}

// ---- Sources ------------------------------------------------------------------------------------

// A text file's case: as a DecodeCase, the file written as text.
struct ReadCase {
    const char* what;
    Decoded (*decode)(Bytes);
    // The input as text; Check turns it into bytes.
    std::string file;
    std::vector<uint8_t> rows;  // when reason is empty
    std::string reason;
};

// Builds the DecodeCase in field order, turning file into bytes with Text, and hands it to
// CheckDecode.
void Check(const ReadCase& c) { CheckDecode({c.what, c.decode, Text(c.file), c.rows, c.reason}); }

TEST(SourceReaderTest, HandEditedSourcesAndWhatIsRefused) {
    // The first case reads 1, $02, 0x03 and 04h, then %101 = 5, 0b110 = 6, 111b = 7 and 0FFh =
    // 255, then 255 and 9: ten bytes. Labels, both comment styles, CRLF line ends and the .segment
    // and org lines add no bytes. A bare label, a blank line and a whitespace-only line add
    // nothing either.
    const ReadCase cases[] = {
        {"labels, comments and every notation",
         DecodeAssembly,
         "; a hand-made set\r\n* old-style comment\nchars:\n  .byte 1, $02 ,0x03,04h ; one\n"
         "second: DEFB %101, 0b110, 111b, 0FFh\n  .segment \"RODATA\"\n  org $3000\n\tdb 255\nthird dc.b 9\n",
         {1, 2, 3, 4, 5, 6, 7, 255, 255, 9},
         ""},
        {"a label alone and blank lines", DecodeAssembly, "x:\n\n   \n  !byte 7\n", {7}, ""},
        {"nothing but comments", DecodeAssembly, "; only\n", {}, "no data lines (.byte, !byte, DEFB, db or dc.b)"},
        {"an instruction",
         DecodeAssembly,
         "  .byte 1\n  lda #1\n",
         {},
         "line 2: expected a data line (.byte, !byte, DEFB, db or dc.b), a label or a comment, not \"lda #1\""},
        {"more than a byte", DecodeAssembly, "  db 1,256\n", {}, "line 1: 256 is more than a byte (0 to 255)"},
        // Sixteen hex digits overflowed the reader's arithmetic.
        {"far more than a byte",
         DecodeAssembly,
         "  db fedcba9876543210h\n",
         {},
         "line 1: fedcba9876543210h is more than a byte (0 to 255)"},
        {"an expression",
         DecodeAssembly,
         "  db 1+1\n",
         {},
         "line 1: expected a byte in decimal, hex or binary, not \"1+1\""},
        {"an empty item",
         DecodeAssembly,
         "  db 1,,2\n",
         {},
         "line 1: expected a byte in decimal, hex or binary, not \"\""},
        {"a bad binary digit",
         DecodeAssembly,
         "  db %102\n",
         {},
         "line 1: expected a byte in decimal, hex or binary, not \"%102\""},
    };
    // Each case goes through CheckDecode with its text turned into bytes.
    for (const ReadCase& c : cases) Check(c);
    std::string big = "  db 0";
    // db 0 plus 2048 more ",0" items makes 2049 bytes on one line, one past 256 glyphs of 8 bytes.
    for (int i = 0; i < 2048; ++i) big += ",0";
    Check({"2049 bytes", DecodeAssembly, big, {}, "line 1: more than 2048 bytes: at most 256 glyphs fit"});
}

// ---- Program, ROM and FPGA files --------------------------------------------------------------

TEST(RomFileTest, PrgReadsPastItsLoadAddress) {
    // The two leading bytes are the load address and are dropped, leaving the 8 rows of LetterA.
    EXPECT_EQ(DecodePrg(Cat({{0x01, 0x08}, LetterA})).rows, LetterA);
    // A single byte cannot hold the two-byte address; this is the same reason the .64c reader
    // gives.
    EXPECT_EQ(DecodePrg(std::vector<uint8_t>{1}).reason, "truncated header: 1 of the 2 bytes of the load address");
}

TEST(RomFileTest, ReadersTakeHandMadeFilesAndRefuseWithTheLine) {
    // Intel HEX records hold length, 16-bit address, type, data and checksum, the checksum being
    // the two's complement of the byte sum: 01+00+10+00+01 = 0x12 gives EE, so EF fails. Data at
    // 0x10 and 0x12 yields 1, 0, FF: rows start at the lowest address and the gap is filled with
    // zero. A type 02 record carrying 1000 sets a segment base of 0x10000, where 0x42 becomes the
    // only row. Bytes at 0 and 0x800 span 2049 addresses, one more than allowed.
    const ReadCase cases[] = {
        {"hex: two records with a gap",
         DecodeIntelHex,
         ":0100100001EE\n:01001200FFEE\n:00000001FF\n",
         {1, 0, 0xFF},
         ""},
        {"hex: an extended segment", DecodeIntelHex, ":020000021000EC\n:0100000042BD\n:00000001FF\n", {0x42}, ""},
        {"hex: checksum", DecodeIntelHex, ":0100100001EF\n", {}, "line 1: checksum error"},
        {"hex: length",
         DecodeIntelHex,
         ":0200100001EE\n",
         {},
         "line 1: the record's length 2 does not match its digits"},
        {"hex: not a record",
         DecodeIntelHex,
         "\n\nhello\n",
         {},
         "line 3: expected a record: ':' and pairs of hex digits"},
        {"hex: no end", DecodeIntelHex, ":0100100001EE\n", {}, "truncated: no end-of-file record"},
        {"hex: after the end",
         DecodeIntelHex,
         ":00000001FF\n:0100100001EE\n",
         {},
         "line 2: a record after the end-of-file record"},
        {"hex: too wide",
         DecodeIntelHex,
         ":0100000001FE\n:01080000FFF8\n:00000001FF\n",
         {},
         "line 2: the data spans more than 2048 bytes (256 glyphs) of addresses"},
        {"hex: no data", DecodeIntelHex, ":00000001FF\n", {}, "no data records"},
        {"hex: type 6", DecodeIntelHex, ":00000006FA\n", {}, "line 1: record type 6, not one of 0 to 5"},
        {"srec: S1 and S9", DecodeSrec, "S104001001EA\r\nS9030000FC\n", {1}, ""},
        {"srec: checksum", DecodeSrec, "S104001001EB\n", {}, "line 1: checksum error"},
        {"srec: not a record",
         DecodeSrec,
         "X104001001EA\n",
         {},
         "line 1: expected an S-record: 'S', its type digit and pairs of hex digits"},
        {"srec: no end", DecodeSrec, "S104001001EA\n", {1}, ""},
        {"srec: S4", DecodeSrec, "S4030000FC\n", {}, "line 1: record type S4, not one of S0 to S3 and S5 to S9"},
        {"mem: comments, underscores and an address",
         DecodeMem,
         "// x\n3c /* y\nz */ 6_6\n@4 ff\n",
         {0x3C, 0x66, 0, 0, 0xFF},
         ""},
        {"mem: not hex", DecodeMem, "3c\n\nzz\n", {}, "line 3: expected a hex byte or an @address, not \"zz\""},
        {"mem: a word", DecodeMem, "3c 100\n", {}, "line 1: 100 is more than a byte (00 to FF)"},
        {"mem: an address past the store",
         DecodeMem,
         "@800 1\n",
         {},
         "line 1: the address @800 is past 7FF, the last of 2048 bytes"},
        {"mem: open comment", DecodeMem, "1 /* x\n", {}, "line 1: a /* comment without its end"},
        {"mem: empty", DecodeMem, "// nothing\n", {}, "no hex bytes"},
    };
    // In S-records the checksum is the ones' complement of count, address and data: 04+00+10+01 =
    // 0x15 gives EA. Unlike Intel HEX, a file with no S9 end record still reads. In .mem, @4 moves
    // the write address, so the rows are 3C, 66, 0, 0, FF; @800 is 2048, one past 7FF.
    for (const ReadCase& c : cases) Check(c);
}

// ---- Pictures ---------------------------------------------------------------------------------

// A picture of glyphs: `side` 128 or 256, ink and paper as 0xRRGGBB.
std::vector<uint32_t> PictureOf(const std::vector<uint8_t>& store, size_t side, uint32_t ink, uint32_t paper) {
    std::vector<uint32_t> pixels(side * side);
    // Each glyph pixel is one image pixel at side 128 and a 2 x 2 block at side 256.
    const size_t scale = side / 128;
    for (size_t y = 0; y < side; ++y)
        for (size_t x = 0; x < side; ++x) {
            const size_t gx = x / scale, gy = y / scale;
            // The store holds 16 glyphs per glyph row, 8 bytes each, with bit 7 leftmost: gx = 9,
            // gy = 3 reads glyph 1, row 3, bit 0x40.
            const bool on = store[8 * (16 * (gy / 8) + gx / 8) + gy % 8] & (0x80 >> (gx % 8));
            pixels[y * side + x] = on ? ink : paper;
        }
    return pixels;
}

Decoded ReadPicture(const std::vector<uint32_t>& pixels, size_t side, PictureInk ink) {
    // Encodes the pixels as a PNG and decodes it with the ink rule given in the options.
    return DecodePictureWith(EncodePngPixels(side, side, pixels.data(), false).bytes, {ink});
}

TEST(PictureReaderTest, WhichColourIsInk) {
    // StoreBytes zero bytes, so every glyph past the first 75 is blank paper.
    std::vector<uint8_t> store(StoreBytes, 0);
    for (size_t i = 0; i < 600; ++i) store[i] = 0x81;  // a quarter of each row of 75 glyphs
    std::vector<uint8_t> inverse = store;
    // inverse swaps ink and paper in every row byte.
    for (uint8_t& r : inverse) r = uint8_t(~r);
    const uint32_t dark = 0x102030, light = 0xE0D0C0;
    for (size_t side : {size_t(128), size_t(256)}) {
        // Light pixels are ink here and a minority: 2 of each row's 8 bits, in only 75 glyphs.
        const std::vector<uint32_t> lightInk = PictureOf(store, side, light, dark);
        EXPECT_EQ(ReadPicture(lightInk, side, InkMinority).rows, store) << side;
        EXPECT_EQ(ReadPicture(lightInk, side, InkLighter).rows, store) << side;
        // Taking the darker colour as ink reads every bit flipped.
        EXPECT_EQ(ReadPicture(lightInk, side, InkDarker).rows, inverse) << side;
        // Without a record, the minority; a choice decides.
        const std::vector<uint32_t> mostlyInk = PictureOf(inverse, side, light, dark);
        // Light now covers most of the picture, so InkAuto takes the dark minority as ink and gets
        // store back.
        EXPECT_EQ(ReadPicture(mostlyInk, side, InkAuto).rows, store) << side;
        EXPECT_EQ(ReadPicture(mostlyInk, side, InkLighter).rows, inverse) << side;
        // Exactly as many pixels of each: the lighter is ink, whichever way round they are.
        const std::vector<uint8_t> half(StoreBytes, 0xF0), otherHalf(StoreBytes, 0x0F);
        for (PictureInk ink : {InkAuto, InkMinority}) {
            // Drawn in light ink, rows of 0xF0 read back unchanged.
            EXPECT_EQ(ReadPicture(PictureOf(half, side, light, dark), side, ink).rows, half) << side;
            // With the colours swapped, the light right-hand half is taken as ink, which gives
            // 0x0F.
            EXPECT_EQ(ReadPicture(PictureOf(half, side, dark, light), side, ink).rows, otherHalf) << side;
        }
    }
}

// The two most common colours must cover three quarters of the picture: exactly 3/4 is enough,
// one pixel less is not.
TEST(PictureReaderTest, TwoColoursCoveringThreeQuartersAreEnough) {
    const struct {
        size_t first, second, third, fourth;  // pixels of four colours, of 128 x 128
        bool read;
    } cases[] = {
        {8000, 4288, 2048, 2048, true},
        {8000, 4287, 2049, 2048, false},
    };
    // 8000 + 4288 = 12288, exactly 3/4 of 16384, and reads; 8000 + 4287 = 12287 is one short and
    // is refused.
    for (const auto& c : cases) {
        std::vector<uint32_t> pixels;
        pixels.insert(pixels.end(), c.first, 0x000000);
        pixels.insert(pixels.end(), c.second, 0xFFFFFF);
        pixels.insert(pixels.end(), c.third, 0x808080);
        pixels.insert(pixels.end(), c.fourth, 0x404040);
        // The four counts must fill 128 x 128 exactly for the picture to have a valid size.
        ASSERT_EQ(pixels.size(), 128u * 128u);
        const Decoded d = ReadPicture(pixels, 128, InkMinority);
        // On a mismatch the second count and the reason are printed.
        EXPECT_EQ(d.reason.empty(), c.read) << c.second << ": " << d.reason;
    }
}

TEST(PictureReaderTest, NearerColoursAndWhatIsRefused) {
    std::vector<uint8_t> store = BuiltinStore(SetIbmCga);
    // White ink on black paper, at the 256 scale.
    std::vector<uint32_t> pixels = PictureOf(store, 256, 0xFFFFFF, 0x000000);
    // Every 97th pixel gets a colour close to its own; each must still be matched to the nearer of
    // the two main colours.
    for (size_t i = 0; i < pixels.size(); i += 97)
        pixels[i] = pixels[i] ? 0xF0F0E0 : 0x101008;  // noise, nearer its own
    // The noisy picture still reads back as the exact store.
    EXPECT_EQ(ReadPicture(pixels, 256, InkMinority).rows, store);
    // One colour: every glyph blank.
    EXPECT_EQ(ReadPicture(std::vector<uint32_t>(128 * 128, 0x123456), 128, InkLighter).rows,
              std::vector<uint8_t>(StoreBytes, 0));
    std::vector<uint32_t> many(128 * 128);
    // Five greys in turn, each about a fifth of the pixels, so the two most common cover about
    // 2/5.
    for (size_t i = 0; i < many.size(); ++i) many[i] = uint32_t(i % 5) * 0x303030;
    EXPECT_EQ(ReadPicture(many, 128, InkMinority).reason,
              "no clear two colours: the two most common cover less than 3/4 of the picture");
    // 200 x 128 fits neither accepted size.
    std::vector<uint32_t> wide(200 * 128, 0);
    EXPECT_EQ(DecodePictureWith(EncodePngPixels(200, 128, wide.data(), false).bytes, {}).reason,
              "a picture of 200 x 128 pixels; a set is 128 x 128 (16 x 16 glyphs) or 256 x 256 (the overview's scale)");
    // GIF data is neither of the two accepted picture kinds.
    EXPECT_EQ(DecodePicture(Text("GIF89a")).reason, "not a PNG or BMP picture");
    std::vector<uint8_t> cut = EncodePngPixels(128, 128, many.data(), false).bytes;
    cut.resize(cut.size() / 2);
    // A PNG cut in half is refused; only the start of the reason is fixed, and the whole reason is
    // printed on failure.
    EXPECT_EQ(DecodePicture(cut).reason.rfind("a damaged PNG picture: ", 0), 0u) << DecodePicture(cut).reason;
}

// A chunk declaring more bytes than the file has is refused before libpng takes a buffer of
// that size: a text chunk of 1.9 GB in a 2 KB file had it ask for all of it.
TEST(PictureReaderTest, AChunkLongerThanTheFileIsRefusedBeforeAnyBufferIsTaken) {
    std::vector<uint32_t> pixels(128 * 128, 0);
    // Every third pixel is white: two colours only, so the untouched file reads.
    for (size_t i = 0; i < pixels.size(); i += 3) pixels[i] = 0xFFFFFF;
    const std::vector<uint8_t> good = EncodePngPixels(128, 128, pixels.data(), false).bytes;
    // The unaltered file must decode, so any refusal below comes from the inserted chunk.
    ASSERT_TRUE(DecodePicture(good).reason.empty()) << DecodePicture(good).reason;
    // Three declared lengths, the largest 2^32 - 1, each far beyond the bytes that follow.
    for (uint32_t declared : {0x752D0000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        // 8 bytes of signature plus the 25-byte IHDR chunk come to 33.
        std::vector<uint8_t> file(good.begin(), good.begin() + 33);  // signature and header
        // A big-endian length, the tEXt type and four data bytes, with no CRC, placed before the
        // rest of the original file.
        const uint8_t chunk[] = {uint8_t(declared >> 24),
                                 uint8_t(declared >> 16),
                                 uint8_t(declared >> 8),
                                 uint8_t(declared),
                                 't',
                                 'E',
                                 'X',
                                 't',
                                 'A',
                                 'T',
                                 'x',
                                 0};
        file.insert(file.end(), chunk, chunk + sizeof chunk);
        file.insert(file.end(), good.begin() + 33, good.end());
        EXPECT_EQ(DecodePicture(file).reason, "a damaged PNG picture: a chunk runs past the end of the file")
            << declared;
    }
}

}  // namespace
