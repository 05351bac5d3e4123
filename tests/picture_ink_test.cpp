// SPDX-License-Identifier: MIT
// Which colour of a picture is ink: the user's choice first, then the record a PNG written
// here carries, then the less common colour; multicolour pictures back in their mode; and
// how a 2 x 2 block that is half ink reads.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>

#include "builtin/builtin.h"
#include "convert/convert.h"
#include "files/files.h"
#include "support/pattern_charset.h"
#include "support/temp_dir.h"

namespace {

// A drawing of 128 x 128 pixels: one vertical line in glyph 0 (column 3, rows 0-7) in `line`
// on `paper`, as a paint program writes it (no record).
std::vector<uint8_t> LineDrawing(uint32_t line, uint32_t paper) {
    std::vector<uint32_t> pixels(128 * 128, paper);
    for (size_t y = 0; y < 8; ++y) pixels[y * 128 + 3] = line;
    return EncodePngPixels(128, 128, pixels.data(), false).bytes;
}

std::vector<uint8_t> LineGlyphs(bool inverted) {
    std::vector<uint8_t> rows(StoreBytes, inverted ? 0xFF : 0);
    for (size_t r = 0; r < 8; ++r) rows[r] = inverted ? 0xEF : 0x10;
    return rows;
}

std::vector<uint8_t> Inverse(std::vector<uint8_t> rows) {
    for (uint8_t& r : rows) r = uint8_t(~r);
    return rows;
}

std::vector<uint8_t> BuiltinStore(int set) {
    std::vector<uint8_t> store(StoreBytes);
    Colour ink, paper;
    FillBuiltinSet(set, store.data(), ink, paper);
    return store;
}

GlyphRun RunOf(const std::vector<uint8_t>& rows, int mode = ModeHiRes, const char* colours = nullptr) {
    GlyphRun run;
    run.rows = rows;
    run.mode = mode;
    run.registers = Mode(mode).defaults;
    if (colours) {
        EXPECT_TRUE(ParseMachineValues(mode, colours, run.registers)) << colours;
    }
    return run;
}

TEST(PictureInkTest, TheChoiceTheRecordAndTheMinority) {
    const std::vector<uint8_t> c64 = BuiltinStore(SetC64);
    GlyphRun mostlyInk = RunOf(Inverse(c64));  // more ink than paper: the minority rule alone would invert it
    mostlyInk.ink = Rgb(0, 0, 0);
    mostlyInk.paper = Rgb(255, 255, 255);
    const std::vector<uint8_t> ownHiRes = EncodePng(mostlyInk).bytes;
    const std::vector<uint8_t> ownDefault = EncodePng(RunOf(c64)).bytes;  // white on black, the default colours
    const std::vector<uint8_t> multicolour = EncodePng(RunOf(Inverse(c64), ModeC64Multicolour)).bytes;
    const std::vector<uint8_t> atari = EncodePng(RunOf(c64, ModeAtari4Colour, "$02,$28,$CA,$94,$46")).bytes;
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        PictureInk ink;
        std::vector<uint8_t> want;
    };
    const Case cases[] = {
        {"black on white, auto", LineDrawing(0x000000, 0xFFFFFF), InkAuto, LineGlyphs(false)},
        {"black on white, less common", LineDrawing(0x000000, 0xFFFFFF), InkMinority, LineGlyphs(false)},
        {"black on white, darker", LineDrawing(0x000000, 0xFFFFFF), InkDarker, LineGlyphs(false)},
        {"black on white, lighter", LineDrawing(0x000000, 0xFFFFFF), InkLighter, LineGlyphs(true)},
        {"#0A0A0A on white, auto", LineDrawing(0x0A0A0A, 0xFFFFFF), InkAuto, LineGlyphs(false)},
        {"#0A0A0A on white, darker", LineDrawing(0x0A0A0A, 0xFFFFFF), InkDarker, LineGlyphs(false)},
        {"#0A0A0A on white, lighter", LineDrawing(0x0A0A0A, 0xFFFFFF), InkLighter, LineGlyphs(true)},
        {"white on black, auto", LineDrawing(0xFFFFFF, 0x000000), InkAuto, LineGlyphs(false)},
        {"white on black, darker", LineDrawing(0xFFFFFF, 0x000000), InkDarker, LineGlyphs(true)},
        {"own export, auto", ownHiRes, InkAuto, Inverse(c64)},
        {"own export, less common", ownHiRes, InkMinority, c64},
        {"own export, darker", ownHiRes, InkDarker, Inverse(c64)},
        {"own export, lighter", ownHiRes, InkLighter, c64},
        {"own export in the default colours, auto", ownDefault, InkAuto, c64},
        {"own export in the default colours, darker", ownDefault, InkDarker, Inverse(c64)},
        {"C64 multicolour export, auto", multicolour, InkAuto, Inverse(c64)},
        {"C64 multicolour export, a choice", multicolour, InkLighter, Inverse(c64)},
        {"Atari 4-colour export, both halves", atari, InkAuto, c64},
    };
    for (const Case& c : cases) {
        const Decoded d = DecodePictureWith(c.file, {c.ink});
        EXPECT_EQ(d.reason, "") << c.what;
        EXPECT_EQ(d.rows, c.want) << c.what;
    }
}

// The record's chunk: its offset in a PNG written here.
size_t RecordChunk(const std::vector<uint8_t>& png) {
    const std::string key = "tEXtpixmosa";
    const auto at = std::search(png.begin(), png.end(), key.begin(), key.end());
    return at == png.end() ? 0 : size_t(at - png.begin());
}

TEST(PictureInkTest, OnlyARecordThePixelsAgreeWithIsTrusted) {
    const std::vector<uint8_t> c64 = BuiltinStore(SetC64);
    GlyphRun run = RunOf(Inverse(c64));
    run.ink = Rgb(0, 0, 0);
    run.paper = Rgb(255, 255, 255);
    const std::vector<uint8_t> png = EncodePng(run).bytes;
    const size_t chunk = RecordChunk(png);
    ASSERT_GT(chunk, 0u);
    EXPECT_EQ(std::string(png.begin() + long(chunk) + 4, png.begin() + long(chunk) + 38),
              std::string("pixmosa\0ink=000000 paper=ffffff mode", 34));
    // A damaged record (its CRC no longer matches) says nothing: the minority decides.
    std::vector<uint8_t> damaged = png;
    damaged[chunk + 16] ^= 1;
    EXPECT_EQ(DecodePicture(damaged).rows, c64);
    // A chunk whose key only begins with ours (here the key runs on into the text) is not ours.
    std::vector<uint8_t> longerKey = png;
    longerKey[chunk + 4 + 7] = 'x';
    const uint32_t length = uint32_t(longerKey[chunk - 4]) << 24 | uint32_t(longerKey[chunk - 3]) << 16 |
                            uint32_t(longerKey[chunk - 2]) << 8 | longerKey[chunk - 1];
    const uint32_t crc = uint32_t(crc32(0, longerKey.data() + chunk, uInt(length + 4)));
    for (int i = 0; i < 4; ++i) longerKey[chunk + 4 + length + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    EXPECT_EQ(DecodePicture(longerKey).rows, c64);
    // A record naming other colours than the picture shows says nothing either.
    GlyphRun other = run;
    other.ink = Rgb(0, 0, 1);
    const std::vector<uint8_t> store = StoreOfRun(run);
    const std::vector<uint32_t> pixels = OverviewPixels(store.data(), run.ink, run.paper);
    EXPECT_EQ(DecodePicture(EncodePngPixels(256, 256, pixels.data(), false, PictureRecord(other)).bytes).rows, c64);
    // A record of one colour, all ink: every pixel set.
    EXPECT_EQ(DecodePicture(EncodePng(RunOf(std::vector<uint8_t>(StoreBytes, 0xFF))).bytes).rows,
              std::vector<uint8_t>(StoreBytes, 0xFF));
    // Two registers of one colour: the pixels cannot be told apart, and the reader says so.
    EXPECT_EQ(DecodePicture(EncodePng(RunOf(c64, ModeC64Multicolour, "6,6,2,7")).bytes).reason,
              "its record names C64 multicolour colours of which two are the same, so their pixels cannot be told "
              "apart");
}

TEST(PictureInkTest, AHalfInkBlockIsInk) {
    // A 256 x 256 picture, each glyph pixel a 2 x 2 block; glyph 0's pixel (0,0) shows two ink
    // pixels of four, in each arrangement; one ink pixel of four is paper.
    const std::pair<const char*, std::vector<std::pair<size_t, size_t>>> blocks[] = {
        {"top row", {{0, 0}, {1, 0}}},       {"left column", {{0, 0}, {0, 1}}}, {"diagonal", {{0, 0}, {1, 1}}},
        {"anti-diagonal", {{1, 0}, {0, 1}}}, {"one pixel", {{1, 1}}},
    };
    for (const auto& [what, inkPixels] : blocks) {
        std::vector<uint32_t> pixels(256 * 256, 0xFFFFFF);
        for (const auto& [x, y] : inkPixels) pixels[y * 256 + x] = 0x000000;
        const Decoded d = DecodePicture(EncodePngPixels(256, 256, pixels.data(), false).bytes);
        ASSERT_EQ(d.reason, "") << what;
        EXPECT_EQ(d.rows[0], inkPixels.size() == 2 ? 0x80 : 0x00) << what;
        EXPECT_EQ(std::count(d.rows.begin(), d.rows.end(), 0), long(StoreBytes) - (inkPixels.size() == 2)) << what;
    }
}

TEST(PictureInkTest, TheConverterAsTheReadmeShowsIt) {
    TempDir dir;
    WriteBytes(dir / "draw.png", LineDrawing(0x000000, 0xFFFFFF));
    const std::pair<std::vector<std::string>, std::vector<uint8_t>> runs[] = {
        {{dir / "draw.png", dir / "o.fnt"}, LineGlyphs(false)},
        {{"--picture-ink", "darker", dir / "draw.png", dir / "o.fnt"}, LineGlyphs(false)},
        {{"--picture-ink", "lighter", dir / "draw.png", dir / "o.fnt"}, LineGlyphs(true)},
        {{"--picture-ink", "auto", dir / "draw.png", dir / "o.fnt"}, LineGlyphs(false)},
    };
    for (const auto& [args, want] : runs) {
        std::string error;
        ASSERT_EQ(RunConvert(args, stdin, stdout, error), 0) << error;
        EXPECT_EQ(ReadBytes(dir / "o.fnt"), want) << args[1];
    }
    // A multicolour export through the converter reads back to the same bytes.
    std::string error;
    ASSERT_EQ(RunConvert({"--mode", "c64-multicolour", "--colours", "0,5,9,3", "builtin:c64", dir / "m.png"}, stdin,
                         stdout, error),
              0)
        << error;
    ASSERT_EQ(RunConvert({dir / "m.png", dir / "m.fnt"}, stdin, stdout, error), 0) << error;
    EXPECT_EQ(ReadBytes(dir / "m.fnt"), BuiltinStore(SetC64));
    // A BMP has no record: the mode and colours given read it.
    const std::vector<std::string> mode = {"--mode", "atari-4-colour", "--colours", "$02,$28,$CA,$94,$46"};
    std::vector<std::string> args = mode;
    args.insert(args.end(), {"builtin:c64", dir / "m.bmp"});
    ASSERT_EQ(RunConvert(args, stdin, stdout, error), 0) << error;
    args = mode;
    args.insert(args.end(), {dir / "m.bmp", dir / "b.fnt"});
    ASSERT_EQ(RunConvert(args, stdin, stdout, error), 0) << error;
    EXPECT_EQ(ReadBytes(dir / "b.fnt"), BuiltinStore(SetC64));
    // The record decides over a mode given: the PNG written in C64 multicolour reads as such.
    args = mode;
    args.insert(args.end(), {dir / "m.png", dir / "m2.fnt"});
    ASSERT_EQ(RunConvert(args, stdin, stdout, error), 0) << error;
    EXPECT_EQ(ReadBytes(dir / "m2.fnt"), BuiltinStore(SetC64));
}

class PictureInkImportTest : public PatternCharsetTest {};

TEST_F(PictureInkImportTest, TheImportBoxDecides) {
    constexpr int PngEntry = 6;
    WriteBytes(dir / "draw.png", LineDrawing(0x000000, 0xFFFFFF));
    GlyphRun own = RunOf(Inverse(BuiltinStore(SetC64)));
    own.ink = Rgb(0, 0, 0);
    own.paper = Rgb(255, 255, 255);
    WriteBytes(dir / "own.png", EncodePng(own).bytes);
    const struct {
        const char* file;
        const char* entry;  // nullptr: the box as it opens
        std::vector<uint8_t> want;
    } cases[] = {
        {"draw.png", nullptr, LineGlyphs(false)},
        {"draw.png", "The less common colour", LineGlyphs(false)},
        {"draw.png", "The darker colour", LineGlyphs(false)},
        {"draw.png", "The lighter colour", LineGlyphs(true)},
        {"own.png", nullptr, Inverse(BuiltinStore(SetC64))},
        {"own.png", "The less common colour", BuiltinStore(SetC64)},
    };
    for (const auto& c : cases) {
        std::copy(before.begin(), before.end(), s.CharsetStore.begin());
        SetCurrentCode(0);
        ClearRecords();
        if (c.entry) ScriptDialogOptions({c.entry});
        ScriptOpenDialog(dir / c.file, PngEntry);
        PostMenuCommand(CmdImport);
        RunPostedEvents(s);
        EXPECT_TRUE(MessagesShown().empty()) << c.file << " " << (c.entry ? c.entry : "as it opens");
        EXPECT_EQ(Store(), c.want) << c.file << " " << (c.entry ? c.entry : "as it opens");
    }
}

}  // namespace
