// SPDX-License-Identifier: MIT
// The font formats at other heights than 8 and with 512 glyphs: every writer that takes the
// shape against its reader, the picture's layout, and Import's height box for files that
// do not say their height.
#include <cstdlib>

#include "files/formats/formats.h"
#include "files/formats/tall_font.h"
#include "support/fixture.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Glyph rows no two alike within a glyph and across neighbours: row r of glyph c.
Bytes Pattern(int height, int count) {
    Bytes b(size_t(height) * size_t(count));
    for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(i * 37 + i / 251 + 1);
    return b;
}

GlyphRun RunOf(const Bytes& rows, int height) {
    GlyphRun run;
    run.rows = rows;
    run.height = height;
    run.name = "tall";
    return run;
}

bool StoresHeight(const FontFormat& f) { return f.decodeTall == DecodeBdfTall || (f.options & FormatIsPicture); }

// The bytes of the hexadecimal numbers a write-only writer put after `from` ("0x3C", "3C").
Bytes HexNumbersAfter(const Bytes& file, const std::string& from, const std::string& prefix) {
    const std::string text(file.begin(), file.end());
    Bytes bytes;
    for (size_t at = text.find(from); at != std::string::npos && (at = text.find(prefix, at)) != std::string::npos;) {
        at += prefix.size();
        char* end = nullptr;
        const unsigned long v = std::strtoul(text.c_str() + at, &end, 16);
        const size_t digits = size_t(end - (text.c_str() + at));
        if (digits == 2) bytes.push_back(uint8_t(v));
        at += std::max<size_t>(digits, 1);
    }
    return bytes;
}

// Every format that writes the shape, at the heights of the PC's fonts and both counts:
// what its reader gives back is the glyphs, with the height where the format stores it.
TEST(TallFormats, EveryWriterOfAnyShapeReadsBack) {
    int formats = 0;
    for (const FontFormat& f : FontFormats()) {
        if (!f.encode || !(f.options & FormatAnyHeight) || !(f.options & FormatAnyCount)) continue;
        if (f.encode == EncodePsf2 || f.encode == EncodePsf2Gzip) continue;  // tall_font_test
        ++formats;
        for (const int height : {8, 14, 16})
            for (const int count : {256, 512}) {
                SCOPED_TRACE(std::string(f.name) + " 8 x " + std::to_string(height) + ", " + std::to_string(count));
                const Bytes rows = Pattern(height, count);
                const Encoded file = f.encode(RunOf(rows, height));
                ASSERT_EQ(file.reason, "");
                if (!f.decodeTall) {
                    // The write-only ones: their numbers in order.
                    const bool c = std::string(f.name) == "c";
                    EXPECT_EQ(HexNumbersAfter(file.bytes, c ? "{" : "vector=", c ? "0x" : "\n"), rows);
                    continue;
                }
                // A BMP has no record: its ink is the lighter colour, the writer's white.
                const PictureReading how = {f.encode == EncodeBmp ? InkLighter : InkAuto};
                const Decoded back =
                    f.options & FormatIsPicture ? DecodePictureTall(file.bytes, how, height) : f.decodeTall(file.bytes);
                ASSERT_EQ(back.reason, "");
                EXPECT_EQ(back.height, StoresHeight(f) ? height : 0);
                EXPECT_EQ(back.rows, rows);
                EXPECT_TRUE(back.present.empty() ||
                            std::count(back.present.begin(), back.present.end(), true) == count);
            }
    }
    EXPECT_GE(formats, 14) << "bdf, c, the five assemblers, png, bmp, prg, hex, srec, mem, coe and raw";
}

// A picture of a tall set: 16 glyphs a row, each glyph pixel a 2 x 2 block, and a record
// that names the shape; at 8 rows and 256 glyphs the picture and record are as ever.
TEST(TallFormats, PictureHasSixteenTallGlyphsARow) {
    Bytes rows(16 * 512, 0);
    rows[16 * 273 + 15] = 0x80;  // glyph 273 (row 17, column 1): row 15, leftmost pixel
    const Encoded png = EncodePng(RunOf(rows, 16));
    const Encoded bmp = EncodeBmp(RunOf(rows, 16));
    // BMP: 256 x 1024 pixels, bottom row first; the pixel at x 16, y 17 * 32 + 30.
    ASSERT_EQ(bmp.bytes.size(), BmpHeaderSize + 1024 * BmpRowSize);
    auto bmpPixel = [&](size_t x, size_t y) {
        const uint8_t* p = bmp.bytes.data() + BmpHeaderSize + (1023 - y) * BmpRowSize + 3 * x;
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };
    for (size_t y = 0; y < 1024; ++y)
        for (size_t x = 0; x < 256; ++x) {
            const bool ink = (x == 16 || x == 17) && (y == 17 * 32 + 30 || y == 17 * 32 + 31);
            ASSERT_EQ(bmpPixel(x, y), ink ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    const std::string text(png.bytes.begin(), png.bytes.end());
    EXPECT_NE(text.find("ink=ffffff paper=000000 mode=hi-res height=16 glyphs=512"), std::string::npos);
    // 512 glyphs of 8 rows and 256 of 16 are both 256 x 512: the record, or the height
    // given, tells them apart.
    const Bytes eight = Pattern(8, 512), sixteen = Pattern(16, 256);
    EXPECT_EQ(DecodePictureTall(EncodePng(RunOf(eight, 8)).bytes, {}).rows, eight);
    EXPECT_EQ(DecodePictureTall(EncodePng(RunOf(sixteen, 16)).bytes, {}).rows, sixteen);
    EXPECT_EQ(DecodePictureTall(EncodeBmp(RunOf(eight, 8)).bytes, {InkLighter}, 8).rows, eight);
    EXPECT_EQ(DecodePictureTall(EncodeBmp(RunOf(sixteen, 16)).bytes, {InkLighter}, 16).rows, sixteen);
    const std::string plain = [&] {
        const Encoded p = EncodePng(RunOf(Pattern(8, 256), 8));
        return std::string(p.bytes.begin(), p.bytes.end());
    }();
    EXPECT_EQ(plain.find("height="), std::string::npos);
    EXPECT_EQ(EncodeBmp(RunOf(Pattern(8, 256), 8)).bytes.size(), BmpFileSize);
}

TEST(TallFormats, BdfCellsAreAsHighAsTheFontsBox) {
    const std::string bdf =
        "STARTFONT 2.1\nFONTBOUNDINGBOX 8 16 0 -4\nCHARS 1\n"
        "STARTCHAR A\nENCODING 300\nBBX 3 2 1 -4\nBITMAP\nE0\nA0\nENDCHAR\nENDFONT\n";
    const Bytes file(bdf.begin(), bdf.end());
    EXPECT_EQ(DecodeBdf(file).reason, "not an 8 x 8 font: its bounding box is 8 x 16");
    const Decoded d = DecodeBdfTall(file);
    ASSERT_EQ(d.reason, "");
    EXPECT_EQ(d.height, 16);
    ASSERT_EQ(d.rows.size(), 16u * 301);
    EXPECT_EQ(d.rows[16 * 300 + 14], 0x70);  // the bitmap's bottom row at the cell's bottom
    EXPECT_EQ(d.rows[16 * 300 + 15], 0x50);
    EXPECT_TRUE(d.present[300]);
    EXPECT_FALSE(d.present[299]);
    const std::string tall = "STARTFONT 2.1\nFONTBOUNDINGBOX 8 33 0 0\nENDFONT\n";
    EXPECT_EQ(DecodeBdfTall(Bytes(tall.begin(), tall.end())).reason,
              "not a font of 8 x 1 to 8 x 32 cells: its bounding box is 8 x 33");
}

class TallImportTest : public EditorTest {
protected:
    void Import(const std::string& path, const std::string& format) {
        int entry = 0;
        for (const FontFormat& f : FontFormats()) {
            if (!f.label || !f.decode) continue;
            if (format == f.name) break;
            ++entry;
        }
        ScriptOpenDialog(path, entry);
        PostMenuCommand(CmdImport);
        RunPostedEvents(s);
    }
    void Export(const std::string& format, const std::string& path) {
        ScriptSaveDialog(path);
        PostMenuCommand(ExportCommand(format));
        RunPostedEvents(s);
    }
    Bytes Set() const { return Bytes(s.CharsetStore.begin(), s.CharsetStore.end()); }
    TempDir dir;
};

// Raw bytes say no height: Import proposes one from their number and takes the answer;
// glyphs reaching past code 255 make the set 512 glyphs. A cancel changes nothing.
TEST_F(TallImportTest, RawFilesAskTheirHeight) {
    struct Case {
        size_t bytes;
        int startHeight;    // the set's before the import
        int proposed;       // what the box shows
        int answer;         // what the user leaves in it
        int height, count;  // the set after it
    };
    const Case cases[] = {
        {3584, 8, 14, 14, 14, 256}, {4096, 8, 16, 16, 16, 256}, {4096, 8, 16, 8, 8, 512},
        {2048, 16, 8, 8, 8, 256},   {8192, 8, 16, 16, 16, 512}, {3000, 16, 16, 12, 12, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, answered " + std::to_string(c.answer));
        ASSERT_TRUE(ReshapeGlyphs(s.CharsetStore, c.startHeight, 256));
        std::fill(s.CharsetStore.begin(), s.CharsetStore.end(), uint8_t(0));
        const Bytes file = Pattern(1, int(c.bytes));
        WriteBytes(dir / "font.fnt", file);
        ClearRecords();
        const size_t asked = NumbersAsked().size();
        ScriptNumber(c.answer);
        Import(dir / "font.fnt", "raw");
        ASSERT_EQ(NumbersAsked().size(), asked + 1);
        EXPECT_EQ(NumbersAsked().back(), "Import: Rows a glyph of its " + std::to_string(c.bytes) +
                                             " bytes (1-32): " + std::to_string(c.proposed) + " (1-32)");
        EXPECT_TRUE(MessagesShown().empty());
        EXPECT_EQ(s.GlyphHeight(), c.height);
        EXPECT_EQ(s.GlyphCount(), c.count);
        Bytes expected = file;
        expected.resize(s.CharsetStore.size(), 0);  // the last glyph completed with zero rows
        EXPECT_EQ(Set(), expected);
    }
    // At 8 rows and 256 glyphs a file that fits is read as always, with no question.
    ASSERT_TRUE(ReshapeGlyphs(s.CharsetStore, 8, 256));
    WriteBytes(dir / "font.fnt", Pattern(1, 2048));
    ClearRecords();
    size_t asked = NumbersAsked().size();
    Import(dir / "font.fnt", "raw");
    EXPECT_EQ(NumbersAsked().size(), asked);
    EXPECT_EQ(Set(), Pattern(1, 2048));
    // Cancelled: nothing changes.
    WriteBytes(dir / "font.fnt", Pattern(2, 4096));
    ClearRecords();
    asked = NumbersAsked().size();
    ScriptNumber(-1);
    Import(dir / "font.fnt", "raw");
    EXPECT_EQ(NumbersAsked().size(), asked + 1);
    EXPECT_TRUE(s.CharsetStore.IsPlain());
    EXPECT_EQ(Set(), Pattern(1, 2048));
}

// Through the editor: a set of 14 rows and 512 glyphs exported in every format that takes
// it and imported again gives the same set; BDF and PNG bring their shape into a plain set.
TEST_F(TallImportTest, ExportAndImportKeepTheShape) {
    ASSERT_TRUE(ReshapeGlyphs(s.CharsetStore, 14, 512));
    const Bytes set = Pattern(14, 512);
    std::copy(set.begin(), set.end(), s.CharsetStore.begin());
    int formats = 0;
    for (const FontFormat& f : FontFormats()) {
        if (!f.exportText || !f.decodeTall || !(f.options & FormatAnyHeight)) continue;
        SCOPED_TRACE(f.name);
        ++formats;
        const std::string path = dir / (std::string("set") + f.extension);
        ClearRecords();
        s.CurrentCode = 0;
        Export(f.name, path);
        ASSERT_TRUE(MessagesShown().empty()) << MessagesShown()[0].text;
        std::fill(s.CharsetStore.begin(), s.CharsetStore.end(), uint8_t(0));
        if (!StoresHeight(f)) ScriptNumber(14);
        Import(path, f.name);
        ASSERT_TRUE(MessagesShown().empty()) << MessagesShown()[0].text;
        EXPECT_EQ(s.GlyphHeight(), 14);
        EXPECT_EQ(s.GlyphCount(), 512);
        EXPECT_EQ(Set(), set);
        if (f.decodeTall == DecodeBdfTall || std::string(f.name) == "png") {
            ASSERT_TRUE(ReshapeGlyphs(s.CharsetStore, 8, 256));
            std::fill(s.CharsetStore.begin(), s.CharsetStore.end(), uint8_t(0));
            Import(path, f.name);
            EXPECT_EQ(s.GlyphHeight(), 14);
            EXPECT_EQ(s.GlyphCount(), 512);
            EXPECT_EQ(Set(), set);
        }
    }
    EXPECT_GE(formats, 12);
    // The machines' programs stay 8 x 8: a tall set is refused with its reason.
    ClearRecords();
    Export("com", dir / "set.com");
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0].text,
              "DOS program (*.com) takes glyphs of 8 rows up to code 255; these are of 14 rows, codes 0 to 511");
}

}  // namespace
