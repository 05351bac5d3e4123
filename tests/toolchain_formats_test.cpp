// SPDX-License-Identifier: MIT
// The formats for real toolchains: the assembler dialects in each number base, the .prg,
// Intel HEX, S-records, $readmemh and COE files, and pictures read back; worked examples,
// readers on hand-made files with the one line each refuses with, and round trips over
// every built-in set.
#include <gtest/gtest.h>

#include "files/formats/formats.h"
#include "support/fixture.h"

namespace {

// Converts a string to its bytes and back, so that the encoders' output can be compared as text
// and hand-written files can be given to the decoders.
std::vector<uint8_t> Text(const std::string& t) { return std::vector<uint8_t>(t.begin(), t.end()); }
std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// Joins the parts in the order given; the .prg tests use it to build a file from its two-byte load
// address followed by the rows.
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The eight rows of an 'A', row 0 on top and bit 7 leftmost: 0x18 is 00011000, the two middle
// pixels of the apex.
const std::vector<uint8_t> LetterA = {0x00, 0x18, 0x3C, 0x66, 0x7E, 0x66, 0x66, 0x00};

// Gives a character only for the printable codes 32 to 126, so code 65 gives "A" while codes 1 and
// 255 give an empty string and their lines carry no quoted character.
std::string Ascii(uint8_t code) { return code >= 32 && code < 127 ? std::string(1, char(code)) : std::string(); }

// The name "letters" is what the headers and labels in the expected outputs show; code 0 and
// BaseDefault are used unless the caller passes others.
GlyphRun RunOf(const std::vector<uint8_t>& rows, int first = 0, NumberBase base = BaseDefault) {
    GlyphRun run;
    run.rows = rows;
    run.firstCode = first;
    run.base = base;
    run.name = "letters";
    run.character = Ascii;
    return run;
}

// A zeroed buffer of StoreBytes, filled with the given built-in set; the ink and paper that
// FillBuiltinSet reports are thrown away.
std::vector<uint8_t> BuiltinStore(int set) {
    std::vector<uint8_t> store(StoreBytes, 0);
    Colour ink, paper;
    FillBuiltinSet(set, store.data(), ink, paper);
    return store;
}

// ---- Source writers -------------------------------------------------------------------------

struct LineCase {
    // The writer under test, its number base and the exact line it must write for LetterA at code
    // 65.
    Encoded (*encode)(const GlyphRun&);
    NumberBase base;
    const char* line;  // the glyph's line for code 65
};

// With BaseDefault, ca65 and ACME write hex but comment only the code, while the explicit bases
// add the hex code and the character; Z80, NASM and dasm default to decimal with the full comment.
TEST(SourceWriterTest, EachDialectInEachBase) {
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
        const std::string text = Text(c.encode(RunOf(LetterA, 65, c.base)).bytes);
        // Newlines on both sides make the expected text match only a whole line of the output,
        // never the start or end of a longer one.
        std::string line = "\n";
        line += c.line;
        line += '\n';
        EXPECT_NE(text.find(line), std::string::npos) << c.line << "\nin\n" << text;
    }
}

// Whole outputs: the shape header, then a label (with a colon for Z80, bare after "org 0" for
// dasm), then one data line; codes 1 and 255 are not printable, so the comments end at the hex
// code.
TEST(SourceWriterTest, HeadersOfTheNewDialects) {
    EXPECT_EQ(Text(EncodeZ80(RunOf(LetterA, 1)).bytes),
              "; letters: 1 glyphs of 8 x 8 pixels from code 1, 8 row bytes each, row 0 on top, bit 7 leftmost\n"
              "letters:\n"
              "    DEFB 0,24,60,102,126,102,102,0 ; 1 01h\n");
    EXPECT_EQ(Text(EncodeDasm(RunOf(LetterA, 255, BaseHex)).bytes),
              "; letters: 1 glyphs of 8 x 8 pixels from code 255, 8 row bytes each, row 0 on top, bit 7 leftmost\n"
              "    org 0\n"
              "letters\n"
              "    dc.b $00,$18,$3C,$66,$7E,$66,$66,$00 ; 255 $FF\n");
    // A Zilog hex number starts with a digit.
    EXPECT_NE(Text(EncodeZ80(RunOf({0xA0, 0xFF, 0x9F, 0, 0, 0, 0, 0}, 0, BaseHex)).bytes).find("0A0h,0FFh,9Fh,00h"),
              std::string::npos);
}

// ---- Source reader ----------------------------------------------------------------------------

TEST(SourceReaderTest, EveryDialectAndBaseComesBackForEverySet) {
    // Only the five assembler dialects: the reader's messages name just .byte, !byte, DEFB, db and
    // dc.b, so the C writer is left out.
    Encoded (*const writers[])(const GlyphRun&) = {EncodeCa65, EncodeAcme, EncodeZ80, EncodeNasm, EncodeDasm};
    for (int set = 0; set < SetCount; ++set) {
        const std::vector<uint8_t> store = BuiltinStore(set);
        for (auto write : writers)
            for (NumberBase base : {BaseDefault, BaseDec, BaseHex, BaseBin}) {
                // Every set in every dialect and base must read back with no reason and give the
                // whole store unchanged.
                const Decoded d = DecodeAssembly(write(RunOf(store, 0, base)).bytes);
                ASSERT_EQ(d.reason, "") << BuiltinSetName(set) << " base " << base;
                EXPECT_EQ(d.rows, store) << BuiltinSetName(set) << " base " << base;
            }
    }
}

struct ReadCase {
    const char* what;
    Decoded (*decode)(Bytes);
    std::string file;
    // Compared only when the case expects no reason.
    std::vector<uint8_t> rows;  // when reason is empty
    std::string reason;
};

// A refused file must also give no rows, so a reader never hands back part of a file together with
// its reason.
void Check(const ReadCase& c) {
    const Decoded d = c.decode(Text(c.file));
    EXPECT_EQ(d.reason, c.reason) << c.what;
    if (c.reason.empty()) EXPECT_EQ(d.rows, c.rows) << c.what;
    else EXPECT_TRUE(d.rows.empty()) << c.what;
}

TEST(SourceReaderTest, HandEditedSourcesAndWhatIsRefused) {
    // The first file gives 1,2,3,4 from four notations on one line, then 5,6,7,255 from %101,
    // 0b110, 111b and 0FFh; the .segment and org lines and both comment styles give nothing, and
    // CRLF endings are read like LF.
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
    for (const ReadCase& c : cases) Check(c);
    // "0" followed by 2048 more ",0" is 2049 bytes, one past 2048, which is 256 glyphs of 8 rows.
    std::string big = "  db 0";
    for (int i = 0; i < 2048; ++i) big += ",0";
    Check({"2049 bytes", DecodeAssembly, big, {}, "line 1: more than 2048 bytes: at most 256 glyphs fit"});
}

// ---- Program, ROM and FPGA files --------------------------------------------------------------

TEST(RomFileTest, WorkedExamples) {
    // 17 bytes split into a record of 16 at 0x0100 and one of 1 at 0x0110. Intel HEX checksums
    // negate the byte sum: 01+01+10+00+FF is 0x111, low byte 0x11, giving EF. S-record checksums
    // complement it: 04+01+10+FF is 0x114, giving EB. The S5 record counts the 2 data records and
    // S9 gives the start 0100.
    GlyphRun run = RunOf(LetterA);
    run.rows.insert(run.rows.end(), LetterA.begin(), LetterA.end());
    run.rows.push_back(0xFF);  // 17 bytes: a second record of one
    run.startAddress = 0x0100;
    EXPECT_EQ(Text(EncodeIntelHex(run).bytes),
              ":10010000"
              "00183C667E666600"
              "00183C667E666600"
              "E7\n"
              ":01011000FFEF\n"
              ":00000001FF\n");
    EXPECT_EQ(Text(EncodeSrec(run).bytes),
              "S00A00006C657474657273F2\n"
              "S1130100"
              "00183C667E666600"
              "00183C667E666600"
              "E3\n"
              "S1040110FFEB\n"
              "S5030002FA\n"
              "S9030100FB\n");
    // Two bytes are less than one 8-byte glyph, so the header says 0 glyphs; .mem writes one hex
    // byte per line, and COE separates values with commas and ends the last with a semicolon.
    run.rows = {0x3C, 0x00};
    EXPECT_EQ(Text(EncodeMem(run).bytes),
              "// letters: 0 glyphs of 8 x 8 pixels from code 0, 8 row bytes each, row 0 on top, bit 7 leftmost\n"
              "3C\n00\n");
    EXPECT_EQ(Text(EncodeCoe(run).bytes),
              "; letters: 0 glyphs of 8 x 8 pixels from code 0, 8 row bytes each, row 0 on top, bit 7 leftmost\n"
              "memory_initialization_radix=16;\nmemory_initialization_vector=\n3C,\n00;\n");
}

TEST(RomFileTest, AddressesAcrossTheLinesOfEachFormat) {
    const std::vector<uint8_t> store = BuiltinStore(SetC64);
    // Every start address must round-trip through both formats. Offset +2 after the first newline
    // skips the 'S' to the type digit of the first data record: S1 while the last of the 2048
    // addresses fits 16 bits, S2 for 24 bits, else S3. For example, 0xFFF8 + 2047 passes 0xFFFF,
    // so S2.
    for (uint32_t address : {0u, 0xFFF8u, 0x12345u, 0xFFFFF8u, 0xFFFFF800u}) {
        GlyphRun run = RunOf(store);
        run.startAddress = address;
        const Encoded hex = EncodeIntelHex(run), srec = EncodeSrec(run);
        ASSERT_EQ(hex.reason, "");
        ASSERT_EQ(srec.reason, "");
        EXPECT_EQ(DecodeIntelHex(hex.bytes).rows, store) << address;
        EXPECT_EQ(DecodeSrec(srec.bytes).rows, store) << address;
        const char first = Text(srec.bytes)[Text(srec.bytes).find('\n') + 2];
        EXPECT_EQ(first, address + 2047 <= 0xFFFF ? '1' : address + 2047 <= 0xFFFFFF ? '2' : '3') << address;
    }
    GlyphRun run = RunOf(store);
    // 0xFFFFFFFF + 2047 passes the 32-bit address space, so Intel HEX refuses with a reason.
    run.startAddress = 0xFFFFFFFF;
    EXPECT_EQ(EncodeIntelHex(run).reason, "the start address 4294967295 leaves no room for 2048 bytes below 4 GiB");
}

TEST(RomFileTest, PrgLoadAddress) {
    GlyphRun run = RunOf(LetterA);
    // The load address comes first, low byte first; unset it is 0x3000. At 0xFFF8 the 8 bytes end
    // exactly at 0xFFFF, one byte later they would pass it.
    EXPECT_EQ(EncodePrg(run).bytes, Cat({{0x00, 0x30}, LetterA}));
    run.loadAddress = 0xFFF8;
    EXPECT_EQ(EncodePrg(run).bytes, Cat({{0xF8, 0xFF}, LetterA}));
    run.loadAddress = 0xFFF9;
    EXPECT_EQ(EncodePrg(run).reason, "8 bytes loaded at $FFF9 would run past $FFFF, the end of the 64 KiB");
    // Reading drops the two header bytes and keeps the rest as rows; a single byte cannot hold the
    // header.
    EXPECT_EQ(DecodePrg(Cat({{0x01, 0x08}, LetterA})).rows, LetterA);
    EXPECT_EQ(DecodePrg(std::vector<uint8_t>{1}).reason, "truncated header: 1 of the 2 bytes of the load address");
}

TEST(RomFileTest, ReadersTakeHandMadeFilesAndRefuseWithTheLine) {
    // Hex: bytes at 0x10 and 0x12 give rows from the lowest address with the gap as 0. The type 02
    // record sets a segment base, and the byte under it still reads as the first row.
    // 01+00+10+00+01 is 0x12, so EE is right and EF wrong. Bytes at 0x0000 and 0x0800 span 2049
    // addresses. An S-record file without S9 is accepted, unlike Intel HEX without its end record.
    // In .mem, "@4" moves to address 4 and zero-fills 2 and 3, "6_6" reads as 0x66, and @800 is
    // the 2049th byte.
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
    for (const ReadCase& c : cases) Check(c);
}

TEST(RomFileTest, EveryReadWriteFormatOverEverySet) {
    // Only formats with both a reader and a writer; each set, written from code 0, must come back
    // whole with no reason.
    for (const FontFormat& f : FontFormats()) {
        if (!f.decode || !f.encode) continue;
        for (int set = 0; set < SetCount; ++set) {
            const std::vector<uint8_t> store = BuiltinStore(set);
            const Decoded d = f.decode(f.encode(RunOf(store)).bytes);
            EXPECT_EQ(d.reason, "") << f.name << " " << BuiltinSetName(set);
            EXPECT_EQ(d.rows, store) << f.name << " " << BuiltinSetName(set);
        }
    }
}

// ---- Pictures ---------------------------------------------------------------------------------

// A picture of glyphs: `side` 128 or 256, ink and paper as 0xRRGGBB.
std::vector<uint32_t> PictureOf(const std::vector<uint8_t>& store, size_t side, uint32_t ink, uint32_t paper) {
    // Lays the glyphs out 16 a row, each 8 x 8 pixels enlarged by `scale`: 1 at side 128, 2 at
    // 256.
    std::vector<uint32_t> pixels(side * side);
    const size_t scale = side / 128;
    for (size_t y = 0; y < side; ++y)
        for (size_t x = 0; x < side; ++x) {
            const size_t gx = x / scale, gy = y / scale;
            // For example gx 9 and gy 3 give glyph 1, its row 3 and mask 0x40.
            const bool on = store[8 * (16 * (gy / 8) + gx / 8) + gy % 8] & (0x80 >> (gx % 8));
            pixels[y * side + x] = on ? ink : paper;
        }
    return pixels;
}

// Writes the pixels as a PNG, then reads it back deciding ink by the given rule alone.
Decoded ReadPicture(const std::vector<uint32_t>& pixels, size_t side, PictureInk ink) {
    return DecodePictureWith(EncodePngPixels(side, side, pixels.data(), false).bytes, {ink});
}

TEST(PictureReaderTest, WhichColourIsInk) {
    std::vector<uint8_t> store(StoreBytes, 0);
    // 600 bytes are 75 glyphs of 8 rows; 0x81 lights 2 of 8 pixels, so ink is the minority colour.
    for (size_t i = 0; i < 600; ++i) store[i] = 0x81;  // a quarter of each row of 75 glyphs
    std::vector<uint8_t> inverse = store;
    for (uint8_t& r : inverse) r = uint8_t(~r);
    const uint32_t dark = 0x102030, light = 0xE0D0C0;
    for (size_t side : {size_t(128), size_t(256)}) {
        // The light ink is both the minority and the lighter colour, so those rules agree and
        // taking the darker colour as ink inverts every row.
        const std::vector<uint32_t> lightInk = PictureOf(store, side, light, dark);
        EXPECT_EQ(ReadPicture(lightInk, side, InkMinority).rows, store) << side;
        EXPECT_EQ(ReadPicture(lightInk, side, InkLighter).rows, store) << side;
        EXPECT_EQ(ReadPicture(lightInk, side, InkDarker).rows, inverse) << side;
        // Without a record, the minority; a choice decides.
        const std::vector<uint32_t> mostlyInk = PictureOf(inverse, side, light, dark);
        EXPECT_EQ(ReadPicture(mostlyInk, side, InkAuto).rows, store) << side;
        EXPECT_EQ(ReadPicture(mostlyInk, side, InkLighter).rows, inverse) << side;
    }
}

TEST(PictureReaderTest, NearerColoursAndWhatIsRefused) {
    std::vector<uint8_t> store = BuiltinStore(SetIbmCga);
    std::vector<uint32_t> pixels = PictureOf(store, 256, 0xFFFFFF, 0x000000);
    // Every 97th pixel moves to a colour near its own, so taking the nearer of the two colours
    // still gives every glyph.
    for (size_t i = 0; i < pixels.size(); i += 97)
        pixels[i] = pixels[i] ? 0xF0F0E0 : 0x101008;  // noise, nearer its own
    EXPECT_EQ(ReadPicture(pixels, 256, InkMinority).rows, store);
    // One colour: every glyph blank.
    EXPECT_EQ(ReadPicture(std::vector<uint32_t>(128 * 128, 0x123456), 128, InkLighter).rows,
              std::vector<uint8_t>(StoreBytes, 0));
    std::vector<uint32_t> many(128 * 128);
    // Five grey levels in near-equal shares: the top two cover about 2/5 of the picture, below the
    // 3/4 required.
    for (size_t i = 0; i < many.size(); ++i) many[i] = uint32_t(i % 5) * 0x303030;
    EXPECT_EQ(ReadPicture(many, 128, InkMinority).reason,
              "no clear two colours: the two most common cover less than 3/4 of the picture");
    std::vector<uint32_t> wide(200 * 128, 0);
    EXPECT_EQ(DecodePictureWith(EncodePngPixels(200, 128, wide.data(), false).bytes, {}).reason,
              "a picture of 200 x 128 pixels; a set is 128 x 128 (16 x 16 glyphs) or 256 x 256 (the overview's scale)");
    EXPECT_EQ(DecodePicture(Text("GIF89a")).reason, "not a PNG or BMP picture");
    // Half a PNG must be refused with a reason that starts with this prefix; rfind at position 0
    // tests the prefix only.
    std::vector<uint8_t> cut = EncodePngPixels(128, 128, many.data(), false).bytes;
    cut.resize(cut.size() / 2);
    EXPECT_EQ(DecodePicture(cut).reason.rfind("a damaged PNG picture: ", 0), 0u) << DecodePicture(cut).reason;
}

TEST(PictureReaderTest, WhatTheWritersWriteComesBack) {
    for (int set = 0; set < SetCount; ++set) {
        const std::vector<uint8_t> store = BuiltinStore(set);
        GlyphRun run = RunOf(store);
        run.ink = Rgb(1, 2, 3);
        run.paper = Rgb(200, 100, 50);
        // The PNG by its record; a BMP has none, and its ink is chosen.
        EXPECT_EQ(DecodePictureWith(EncodePng(run).bytes, {}).rows, store) << BuiltinSetName(set);
        EXPECT_EQ(DecodePictureWith(EncodeBmp(run).bytes, {InkDarker}).rows, store) << BuiltinSetName(set);
    }
}

}  // namespace
