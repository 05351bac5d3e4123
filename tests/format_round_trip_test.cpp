// SPDX-License-Identifier: MIT
// Round trips over the whole format table: every format that is read and written gives back
// the glyphs of every built-in set, in every number base it takes; then what needs more than
// the table's defaults (addresses, codes, colours), and the table's names.
#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/format_support.h"
#include "support/temp_dir.h"

namespace {

// Each row with both a decoder and an encoder is tried on every built-in set; rows flagged
// FormatTakesBase are also tried in decimal, hexadecimal and binary, the others only in the
// default base. The ASSERTs return from the whole test, so the first failing encoding ends every
// later loop as well.
TEST(RoundTripTest, EveryReadWriteFormatOverEveryBuiltinSetInEveryBase) {
    for (const FontFormat& f : FontFormats()) {
        if (!f.decode || !f.encode) continue;
        std::vector<NumberBase> bases = {BaseDefault};
        // Without the flag the other bases are never tried, so a text format that ignored the base
        // would still pass through this row.
        if (f.options & FormatTakesBase) bases = {BaseDefault, BaseDec, BaseHex, BaseBin};
        for (int set = 0; set < SetCount; ++set) {
            const std::vector<uint8_t> store = BuiltinStore(set);
            for (NumberBase base : bases) {
                SCOPED_TRACE(std::string(f.name) + " " + BuiltinSetName(set) + " base " + std::to_string(base));
                const Encoded e = f.encode(RunOf(store, 0, base));
                ASSERT_EQ(e.reason, "");
                // A row whose files end in .gz writes them compressed.
                if (f.extension && std::string(f.extension).ends_with(".gz")) {
                    // The size check comes first because the next two lines index the first two
                    // bytes, which are the gzip signature 0x1F 0x8B.
                    ASSERT_GE(e.bytes.size(), 2u);
                    EXPECT_EQ(e.bytes[0], 0x1F);
                    EXPECT_EQ(e.bytes[1], 0x8B);
                }
                const Decoded d = f.decode(e.bytes);
                EXPECT_EQ(d.reason, "");
                // The decoded rows must equal the 2048-byte store byte for byte, so a format that
                // loses or adds even one glyph fails here.
                EXPECT_EQ(d.rows, store);
            }
        }
    }
}

TEST(RoundTripTest, BdfKeepsEachGlyphAtItsCode) {
    // Pattern(24, 6) is three glyphs written from code 250. The decoder gives rows from code 0, so
    // the expected rows are 250 empty glyphs (2000 zero bytes) followed by codes 250 to 252.
    const Decoded d = DecodeBdf(EncodeBdf(RunOf(Pattern(24, 6), 250)).bytes);
    ASSERT_EQ(d.reason, "");
    EXPECT_EQ(d.rows, GlyphAt(250, Pattern(24, 6)));
}

TEST(RoundTripTest, AddressesAcrossTheLinesOfEachFormat) {
    const std::vector<uint8_t> store = BuiltinStore(SetC64);
    // 0xFFF8 puts the 2048 bytes across a 64 KiB boundary. 0xFFFFF800 plus 2047 is exactly
    // 0xFFFFFFFF, the highest start whose last byte still fits in 32 bits.
    for (uint32_t address : {0u, 0xFFF8u, 0x12345u, 0xFFFFF8u, 0xFFFFF800u}) {
        GlyphRun run = RunOf(store);
        run.startAddress = address;
        const Encoded hex = EncodeIntelHex(run), srec = EncodeSrec(run);
        ASSERT_EQ(hex.reason, "");
        ASSERT_EQ(srec.reason, "");
        EXPECT_EQ(DecodeIntelHex(hex.bytes).rows, store) << address;
        EXPECT_EQ(DecodeSrec(srec.bytes).rows, store) << address;
        // The character two places after the first newline is the type digit of the second
        // S-record line, which is the first data record.
        const char first = Text(srec.bytes)[Text(srec.bytes).find('\n') + 2];
        // The record type follows the last byte's address, address + 2047. For 0 it is 2047, so
        // S1. For 0xFFF8 it is 0x107F7, past 0xFFFF, so S2. For 0xFFFFF8 it is past 0xFFFFFF, so
        // S3.
        EXPECT_EQ(first, address + 2047 <= 0xFFFF ? '1' : address + 2047 <= 0xFFFFFF ? '2' : '3') << address;
    }
    GlyphRun run = RunOf(store);
    run.startAddress = 0xFFFFFFFF;
    // 0xFFFFFFFF plus 2047 overflows 32 bits, so Intel HEX refuses the run and names both numbers.
    EXPECT_EQ(EncodeIntelHex(run).reason, "the start address 4294967295 leaves no room for 2048 bytes below 4 GiB");
}

TEST(RoundTripTest, PicturesComeBackInTheirColours) {
    for (int set = 0; set < SetCount; ++set) {
        const std::vector<uint8_t> store = BuiltinStore(set);
        GlyphRun run = RunOf(store);
        // Ink (1,2,3) is far darker than paper (200,100,50). InkDarker therefore picks the ink
        // back out of the BMP, and neither colour is pure black or white.
        run.ink = Rgb(1, 2, 3);
        run.paper = Rgb(200, 100, 50);
        // The PNG by its record; a BMP has none, and its ink is chosen.
        EXPECT_EQ(DecodePictureWith(EncodePng(run).bytes, {}).rows, store) << BuiltinSetName(set);
        EXPECT_EQ(DecodePictureWith(EncodeBmp(run).bytes, {InkDarker}).rows, store) << BuiltinSetName(set);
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
        // A path that matches no row gives a null pointer, which is compared as the empty name.
        EXPECT_EQ(f ? f->name : "", std::string(name)) << path;
    }
    // Each row must be found by its own name as that very row, not as a copy or another row with
    // the same name.
    for (const FontFormat& f : FontFormats()) EXPECT_EQ(FormatNamed(f.name), &f);
    EXPECT_EQ(FormatNamed("gif"), nullptr);
    // From the cases: the directory and everything from the first dot are dropped, and a dash
    // becomes an underscore. A name starting with a digit gets "font_" in front, and an empty name
    // becomes "font".
    EXPECT_EQ(IdentifierFromPath("/tmp/my-font.v2.c"), "my_font");
    EXPECT_EQ(IdentifierFromPath("8x8.s"), "font_8x8");
    EXPECT_EQ(IdentifierFromPath("dir/.c"), "font");
}

}  // namespace
