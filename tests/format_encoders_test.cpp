// SPDX-License-Identifier: MIT
// The encoders: each format's writer on worked examples, byte for byte; the source dialects
// in each number base; the pictures against the editor's own overview.
#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/format_support.h"
#include "support/temp_dir.h"
#include "support/png_pixels.h"

namespace {

// ---- Sources ------------------------------------------------------------------------------------

TEST(EncodeTest, SourceTextsAreEightBytesALineWithTheCode) {
    // Checks each encoder's exact output on small runs built with RunOf. It covers the C, ca65,
    // ACME, Z80, NASM and DASM source dialects in each number base, and the binary, program, Intel
    // HEX, S-record, .mem and .coe files. It also checks the PNG and BMP pictures against the
    // editor's own overview. Source texts are compared whole or by searching for one complete
    // line, and binaries byte for byte against headers built with Cat. Invalid names and load
    // addresses are checked to give no bytes and a reason.
    GlyphRun run = RunOf({0x00, 0x18, 0x3C, 0x66, 0x7E, 0x66, 0x66, 0x00, 0xFF, 1, 2, 3, 4, 5, 6, 7}, 65);
    // The name becomes the label, the C array name and the first word of the header.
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
    // A 200-character name must appear unshortened in both the header and the identifier.
    const std::string c = Text(EncodeCSource(run).bytes);
    EXPECT_EQ(c.substr(0, 204), "/* " + run.name + ":");
    EXPECT_NE(c.find("\nconst unsigned char " + run.name + "[16] = {\n    0x00,"), std::string::npos);
    EXPECT_NE(Text(EncodeCa65(run).bytes).find("\n" + run.name + ":\n    .byte $00,"), std::string::npos);
    EXPECT_NE(Text(EncodeAcme(run).bytes).find("\n" + run.name + "\n    !byte $00,"), std::string::npos);
    for (const char* bad : {"", "2fast", "my-font", "a b", "x*/"}) {
        run.name = bad;
        for (auto encode : {EncodeCSource, EncodeCa65, EncodeAcme}) {
            const Encoded e = encode(run);
            EXPECT_TRUE(e.bytes.empty()) << bad;
            EXPECT_NE(e.reason, "") << bad;
        }
    }
}

// encode and base pick a dialect and a notation; line is what code 65 must print.
struct LineCase {
    Encoded (*encode)(const GlyphRun&);
    NumberBase base;
    const char* line;  // the glyph's line for code 65
};

TEST(SourceWriterTest, EachDialectInEachBase) {
    // By default ca65, ACME and C print hex with only the decimal code in the comment, while Z80,
    // NASM and DASM print decimal and always add the code in their own hex notation and the
    // character. Any named base adds the code and the character in every dialect.
    const LineCase cases[] = {
        {EncodeCa65, BaseDefault, "    .byte $00,$18,$3C,$66,$7E,$66,$66,$00 ; 65"},
        {EncodeCa65, BaseDec, "    .byte 0,24,60,102,126,102,102,0 ; 65 $41 'A'"},
        {EncodeCa65, BaseHex, "    .byte $00,$18,$3C,$66,$7E,$66,$66,$00 ; 65 $41 'A'"},
        {EncodeCa65, BaseBin,
         "    .byte %00000000,%00011000,%00111100,%01100110,%01111110,%01100110,%01100110,%00000000 ; 65 $41 'A'"},
        {EncodeAcme, BaseDefault, "    !byte $00,$18,$3C,$66,$7E,$66,$66,$00 ; 65"},
        {EncodeAcme, BaseBin,
         "    !byte %00000000,%00011000,%00111100,%01100110,%01111110,%01100110,%01100110,%00000000 ; 65 $41 'A'"},
        {EncodeCSource, BaseDefault, "    0x00, 0x18, 0x3C, 0x66, 0x7E, 0x66, 0x66, 0x00, /* 65 */"},
        {EncodeCSource, BaseDec, "    0, 24, 60, 102, 126, 102, 102, 0, /* 65 0x41 'A' */"},
        {EncodeCSource, BaseBin,
         "    0b00000000, 0b00011000, 0b00111100, 0b01100110, 0b01111110, 0b01100110, 0b01100110, 0b00000000, "
         "/* 65 0x41 'A' */"},
        {EncodeZ80, BaseDefault, "    DEFB 0,24,60,102,126,102,102,0 ; 65 41h 'A'"},
        {EncodeZ80, BaseHex, "    DEFB 00h,18h,3Ch,66h,7Eh,66h,66h,00h ; 65 41h 'A'"},
        {EncodeZ80, BaseBin,
         "    DEFB %00000000,%00011000,%00111100,%01100110,%01111110,%01100110,%01100110,%00000000 ; 65 41h 'A'"},
        {EncodeNasm, BaseDefault, "    db 0,24,60,102,126,102,102,0 ; 65 0x41 'A'"},
        {EncodeNasm, BaseHex, "    db 0x00,0x18,0x3C,0x66,0x7E,0x66,0x66,0x00 ; 65 0x41 'A'"},
        {EncodeNasm, BaseBin,
         "    db 0b00000000,0b00011000,0b00111100,0b01100110,0b01111110,0b01100110,0b01100110,0b00000000 ; 65 0x41 "
         "'A'"},
        {EncodeDasm, BaseDefault, "    dc.b 0,24,60,102,126,102,102,0 ; 65 $41 'A'"},
        {EncodeDasm, BaseHex, "    dc.b $00,$18,$3C,$66,$7E,$66,$66,$00 ; 65 $41 'A'"},
    };
    for (const LineCase& c : cases) {
        // LetterA at code 65, in the case's base.
        const std::string text = Text(c.encode(RunOf(LetterA, 65, c.base)).bytes);
        // Framing the line with newlines makes the search match a whole line, not part of a longer
        // one.
        std::string line = "\n";
        line += c.line;
        line += '\n';
        EXPECT_NE(text.find(line), std::string::npos) << c.line << "\nin\n" << text;
    }
}

TEST(SourceWriterTest, HeadersOfTheNewDialects) {
    // Code 1 gets its hex, 01h, but no quoted character.
    EXPECT_EQ(Text(EncodeZ80(RunOf(LetterA, 1)).bytes),
              "; letters: 1 glyphs of 8 x 8 pixels from code 1, 8 row bytes each, row 0 on top, bit 7 leftmost\n"
              "letters:\n"
              "    DEFB 0,24,60,102,126,102,102,0 ; 1 01h\n");
    // DASM opens with org 0 and a label without a colon; code 255 is shown in the comment as a
    // UTF-8 character.
    EXPECT_EQ(Text(EncodeDasm(RunOf(LetterA, 255, BaseHex)).bytes),
              "; letters: 1 glyphs of 8 x 8 pixels from code 255, 8 row bytes each, row 0 on top, bit 7 leftmost\n"
              "    org 0\n"
              "letters\n"
              "    dc.b $00,$18,$3C,$66,$7E,$66,$66,$00 ; 255 $FF '\xC3\xBF'\n");
    // A Zilog hex number starts with a digit.
    EXPECT_NE(Text(EncodeZ80(RunOf({0xA0, 0xFF, 0x9F, 0, 0, 0, 0, 0}, 0, BaseHex)).bytes).find("0A0h,0FFh,9Fh,00h"),
              std::string::npos);
}

// ---- Binary, program, ROM and FPGA files ------------------------------------------------------

TEST(EncodeTest, HeadersOfTheBinaryFormats) {
    const std::vector<uint8_t> rows = Pattern(16, 2);
    // .64c puts the load address $3000 low byte first, ahead of the rows.
    EXPECT_EQ(EncodeC64(RunOf(rows)).bytes, Cat({{0x00, 0x30}, rows}));
    // A PSF2 header for 2 glyphs of 8 bytes, 8 x 8.
    EXPECT_EQ(EncodePsf2(RunOf(rows)).bytes, Cat({Psf2Header(32, 0, 2, 8, 8, 8), rows}));
    EXPECT_EQ(EncodeRaw(RunOf(rows)).bytes, rows);
    // Unzipped with a 1 MiB limit, the gzip form holds exactly the plain PSF2 file.
    const Decoded unzipped = Gunzip(EncodePsf2Gzip(RunOf(rows)).bytes, 1 << 20);
    EXPECT_EQ(unzipped.reason, "");
    EXPECT_EQ(unzipped.rows, EncodePsf2(RunOf(rows)).bytes);
}

TEST(RomFileTest, WorkedExamples) {
    GlyphRun run = RunOf(LetterA);
    run.rows.insert(run.rows.end(), LetterA.begin(), LetterA.end());
    run.rows.push_back(0xFF);  // 17 bytes: a second record of one
    // Addresses count from 0x0100, so the second record starts at 0x0110.
    run.startAddress = 0x0100;
    // A record here carries at most 16 bytes: length 10, address 0100, type 00. The second record
    // sums 01+01+10+00+FF = 0x111, whose low byte 0x11 gives the two's complement EF.
    EXPECT_EQ(Text(EncodeIntelHex(run).bytes),
              ":10010000"
              "00183C667E666600"
              "00183C667E666600"
              "E7\n"
              ":01011000FFEF\n"
              ":00000001FF\n");
    // S0 carries the name, and an S1 count covers address, data and checksum: 0x13 = 2 + 16 + 1.
    // S5 gives 0002 data records and S9 the start address 0100. The checksums are ones'
    // complements: 04+01+10+FF = 0x114, low byte 0x14, gives EB.
    EXPECT_EQ(Text(EncodeSrec(run).bytes),
              "S00A00006C657474657273F2\n"
              "S1130100"
              "00183C667E666600"
              "00183C667E666600"
              "E3\n"
              "S1040110FFEB\n"
              "S5030002FA\n"
              "S9030100FB\n");
    // Two bytes make zero whole glyphs, as the header says.
    run.rows = {0x3C, 0x00};
    // .mem writes one hex byte per line; .coe separates values with commas and ends with ';'.
    EXPECT_EQ(Text(EncodeMem(run).bytes),
              "// letters: 0 glyphs of 8 x 8 pixels from code 0, 8 row bytes each, row 0 on top, bit 7 leftmost\n"
              "3C\n00\n");
    EXPECT_EQ(Text(EncodeCoe(run).bytes),
              "; letters: 0 glyphs of 8 x 8 pixels from code 0, 8 row bytes each, row 0 on top, bit 7 leftmost\n"
              "memory_initialization_radix=16;\nmemory_initialization_vector=\n3C,\n00;\n");
}

TEST(RomFileTest, PrgLoadAddress) {
    GlyphRun run = RunOf(LetterA);
    // The default load address is $3000, written low byte first.
    EXPECT_EQ(EncodePrg(run).bytes, Cat({{0x00, 0x30}, LetterA}));
    run.loadAddress = 0xFFF8;
    // $FFF8 plus 8 bytes ends exactly at $FFFF and is accepted.
    EXPECT_EQ(EncodePrg(run).bytes, Cat({{0xF8, 0xFF}, LetterA}));
    run.loadAddress = 0xFFF9;
    // One byte higher, the last byte would need address $10000.
    EXPECT_EQ(EncodePrg(run).reason, "8 bytes loaded at $FFF9 would run past $FFFF, the end of the 64 KiB");
}

// ---- Pictures against the editor's overview ------------------------------------------------------

TEST_F(EditorTest, PicturesShowTheEditorsOverviewAndBmpIsItsExport) {
    // Three built-in sets, each chosen through the editor's command path.
    for (int command : {CmdSetC64, CmdSetZxSpectrum, CmdSetAtariXl}) {
        DispatchCommand(s, command);
        // The overview as shown, read as 256 x 256 pixels.
        const uint32_t* shown = PicturePixels(s.OverviewImage);
        ASSERT_NE(shown, nullptr);
        std::vector<uint32_t> overview(shown, shown + 256 * 256);
        // The top byte is cleared so that only the 0xRRGGBB colour is compared.
        for (uint32_t& p : overview) p &= 0xFFFFFF;
        // The whole store as one run, in the editor's ink and paper colours.
        GlyphRun run = RunOf(std::vector<uint8_t>(s.CharsetStore.begin(), s.CharsetStore.end()));
        run.ink = s.InkColour;
        run.paper = s.PaperColour;
        // The PNG, decoded, matches the overview pixel for pixel.
        EXPECT_EQ(PngPixels(EncodePng(run).bytes), overview);
        // The BMP is byte for byte the file the editor makes from the shown overview.
        EXPECT_EQ(EncodeBmp(run).bytes, OverviewBitmapFile(shown));
    }
}

}  // namespace
