// SPDX-License-Identifier: MIT
// pixmosa-convert with screens: a .scr, a screen project and pictures by the files' names,
// each output a screen has, and the one line given for each kind of mistake.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "convert/convert.h"
#include "files/screen.h"
#include "support/temp_dir.h"

namespace {

// What one run of the converter gives back: its return code, plus whatever it put in the error and
// warning strings.
struct Result {
    int rc;
    std::string error, warning;
};

// Each call gets fresh temporary streams for input and output, so nothing from one run reaches the
// next; the tests only look at the files written and at the strings.
Result Convert(const std::vector<std::string>& args) {
    std::FILE* in = tmpfile();
    std::FILE* out = tmpfile();
    Result r;
    r.rc = RunConvert(args, in, out, r.error, &r.warning);
    std::fclose(in);
    std::fclose(out);
    return r;
}

// Turns file bytes into text, so a kept output can be compared with "old".
std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// A Spectrum screen of 100 random glyphs in random attributes.
Screen Title() {
    // The fixed seed makes each call build the same screen, so SetUp's files and the later Title()
    // comparisons agree.
    std::mt19937 random(11);
    Screen s = BlankScreen(32, 24, ScreenSpectrum);
    // 800 bytes are 100 glyphs of 8 rows, and the codes below are taken modulo 100, so each of the
    // 768 cells points at one of these glyphs.
    for (size_t i = 0; i < 800; ++i) s.glyphs[i] = uint8_t(random());
    for (size_t i = 0; i < s.codes.size(); ++i) {
        s.codes[i] = uint8_t(random() % 100);
        s.attributes[i] = uint8_t(random());
    }
    return s;
}

class ScreenConvertTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        // The .scr and the project are written from the same screen, so either one can serve as
        // the input.
        WriteBytes(dir / "title.scr", EncodeSpectrumScr(Title()).bytes);
        WriteBytes(dir / "title.pxs", ScreenProjectBytes(Title()));
    }
};

TEST_F(ScreenConvertTest, RoundTripsThroughEveryScreenFile) {
    const std::vector<uint8_t> scr = ReadBytes(dir / "title.scr");
    // .scr -> .pxs -> .scr, and .scr -> .png -> .scr -> .png.
    ASSERT_EQ(Convert({dir / "title.scr", dir / "a.pxs"}).rc, 0);
    // Going .scr to .pxs to .scr must give back the same bytes.
    ASSERT_EQ(Convert({dir / "a.pxs", dir / "a.scr"}).rc, 0);
    EXPECT_EQ(ReadBytes(dir / "a.scr"), scr);
    ASSERT_EQ(Convert({dir / "title.scr", dir / "a.png"}).rc, 0);
    ASSERT_EQ(Convert({dir / "a.png", dir / "b.scr"}).rc, 0);
    ASSERT_EQ(Convert({dir / "b.scr", dir / "b.png"}).rc, 0);
    const ScreenDecoded a = DecodeScreenPicture(ReadBytes(dir / "a.png"), {});
    const ScreenDecoded b = DecodeScreenPicture(ReadBytes(dir / "b.png"), {});
    ASSERT_EQ(a.reason, "");
    // Pixels are compared rather than screens, since a picture read back may number its glyphs
    // differently.
    EXPECT_EQ(ScreenPixels(a.screen), ScreenPixels(Title()));
    EXPECT_EQ(ScreenPixels(b.screen), ScreenPixels(Title()));
    // A picture into a project in another mode, and out as its picture.
    ASSERT_EQ(Convert({"--mode", "c64-hi-res", dir / "a.png", dir / "c64.pxs"}).rc, 0);
    const ScreenDecoded c64 = ReadScreenProject(ReadBytes(dir / "c64.pxs"));
    ASSERT_EQ(c64.reason, "");
    EXPECT_EQ(c64.screen.mode, ScreenC64HiRes);
}

TEST_F(ScreenConvertTest, EachOutputOfAProject) {
    const Screen s = Title();
    // Each case gives the options, the output name and the bytes that the files layer itself makes
    // from the screen. In the last case --to colour-ram writes attributes to a .bin, so --to
    // decides what is written even when the extension says nothing.
    const struct {
        std::vector<std::string> options;
        const char* output;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {{}, "t.col", s.attributes},
        {{}, "t.map", s.codes},
        {{}, "t.fnt", s.glyphs},
        {{"--load-address", "0x4000"}, "t.prg", EncodeScreenPrg(s, 0x4000).bytes},
        {{"--name", "title"}, "t.s", EncodeScreenSource(s, "ca65", "title").bytes},
        {{"--base", "bin"}, "t.z80", EncodeScreenSource(s, "z80", "t", BaseBin).bytes},
        {{}, "t.c", EncodeScreenSource(s, "c", "t").bytes},
        {{"--to", "colour-ram"}, "t.bin", s.attributes},
    };
    for (const auto& c : cases) {
        // Options come first, then the input path, then the output path.
        std::vector<std::string> args = c.options;
        args.push_back(dir / "title.pxs");
        args.push_back(dir / c.output);
        const Result r = Convert(args);
        ASSERT_EQ(r.rc, 0) << c.output << ": " << r.error;
        EXPECT_EQ(ReadBytes(dir / c.output), c.bytes) << c.output;
    }
}

TEST_F(ScreenConvertTest, ManyCellsAreRefusedOrMerged) {
    std::mt19937 random(5);
    std::vector<uint8_t> noise(SpectrumScrSize);
    // Random bytes give all 768 cells distinct patterns; merging down to 256 glyphs merges 768 -
    // 256 = 512 of them, the number the warning must give.
    for (uint8_t& b : noise) b = uint8_t(random());
    WriteBytes(dir / "noise.scr", noise);
    // The refused run must leave this file reading "old".
    WriteBytes(dir / "kept.pxs", {'o', 'l', 'd'});
    const Result refused = Convert({dir / "noise.scr", dir / "kept.pxs"});
    EXPECT_EQ(refused.rc, 1);
    EXPECT_NE(refused.error.find("768 distinct cells"), std::string::npos) << refused.error;
    EXPECT_EQ(Text(ReadBytes(dir / "kept.pxs")), "old");
    const Result merged = Convert({"--merge", dir / "noise.scr", dir / "kept.pxs"});
    ASSERT_EQ(merged.rc, 0) << merged.error;
    EXPECT_NE(merged.warning.find("512 merged"), std::string::npos) << merged.warning;
    // A merged result must still read back as a valid project.
    EXPECT_EQ(ReadScreenProject(ReadBytes(dir / "kept.pxs")).reason, "");
}

TEST_F(ScreenConvertTest, MistakesGiveOneLineAndKeepTheOutput) {
    WriteBytes(dir / "kept.scr", {'o', 'l', 'd'});
    WriteBytes(dir / "short.scr", std::vector<uint8_t>(100));
    WriteBytes(dir / "c64.pxs", ScreenProjectBytes(BlankScreen(40, 25, ScreenC64HiRes)));
    std::vector<uint8_t> damaged = ReadBytes(dir / "title.pxs");
    // Flipping one bit at offset 100 makes the check sum fail.
    damaged[100] ^= 1;
    WriteBytes(dir / "damaged.pxs", damaged);
    const struct {
        std::vector<std::string> args;
        const char* error;  // a part of it
    } cases[] = {
        {{dir / "short.scr", dir / "kept.scr"}, "6912 bytes, not 100"},
        {{dir / "damaged.pxs", dir / "kept.scr"}, "check sum"},
        {{dir / "c64.pxs", dir / "kept.scr"}, "ZX Spectrum attributes, not in C64 hi-res"},
        {{dir / "title.pxs", dir / "kept.bmp"}, "written as PNG"},
        {{"builtin:c64", dir / "kept.scr"}, "a screen is read from"},
        {{"--mode", "c64-multicolour", dir / "title.png", dir / "kept.scr"}, "zx-spectrum"},
        {{dir / "none.scr", dir / "kept.scr"}, "no such file"},
    };
    for (const auto& c : cases) {
        const Result r = Convert(c.args);
        EXPECT_EQ(r.rc, 1);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        // Every mistake is reported on a single line.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
        // Each failed run leaves kept.scr unchanged, including the case whose output is kept.bmp.
        EXPECT_EQ(Text(ReadBytes(dir / "kept.scr")), "old");
    }
}

TEST(ScreenConvertHelp, HelpNamesTheScreenFiles) {
    std::FILE* in = tmpfile();
    std::FILE* out = tmpfile();
    std::string error;
    // --help is given no files and no warning string.
    ASSERT_EQ(RunConvert({"--help"}, in, out, error), 0);
    // The help text was written to out, so the stream is wound back before it is read.
    std::rewind(out);
    std::string text;
    char buf[4096];
    // Reads until fread returns 0, for text of any length.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) text.append(buf, n);
    std::fclose(in);
    std::fclose(out);
    // The help must name each screen file type, the --merge option and both modes.
    for (const char* part : {".scr", ".pxs", ".col", "--merge", "zx-spectrum", "c64-hi-res"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

}  // namespace
