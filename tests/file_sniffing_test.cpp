// SPDX-License-Identifier: MIT
// A file chosen or named as raw glyph bytes whose first bytes say it is something else (a
// picture, a console font, gzip) is read as that or refused with the reason, in Import and
// in the converter; and Import's dialog comes back at the type chosen last, across runs.
#include <gtest/gtest.h>

#include <cstring>

#include "app/app.h"
#include "builtin/builtin.h"
#include "convert/convert.h"
#include "files/files.h"
#include "support/pattern_charset.h"
#include "support/temp_dir.h"

namespace {

enum : int { RawEntry = 0, PsfEntry = 2, PngEntry = 6 };

std::vector<uint8_t> C64() {
    std::vector<uint8_t> store(StoreBytes);
    Colour ink, paper;
    FillBuiltinSet(SetC64, store.data(), ink, paper);
    return store;
}

GlyphRun RunOf(const std::vector<uint8_t>& rows) {
    GlyphRun run;
    run.rows = rows;
    return run;
}

// Files of other kinds under a raw font's name, and what reading them gives.
struct Kind {
    const char* what;
    std::vector<uint8_t> file;
    std::vector<uint8_t> rows;  // empty: refused
    const char* reason;
};

std::vector<Kind> Kinds() {
    const std::vector<uint8_t> c64 = C64();
    std::vector<uint8_t> bmLike = c64;  // raw glyphs whose first row bytes happen to be "BM" and PSF1's magic
    bmLike[0] = 'B', bmLike[1] = 'M';
    std::vector<uint8_t> bmpLike = bmLike;  // ... and an information header's size where a BMP keeps it
    bmpLike[14] = 40, bmpLike[15] = 0, bmpLike[16] = 0, bmpLike[17] = 0;
    std::vector<uint8_t> psf1Like = c64;
    psf1Like[0] = 0x36, psf1Like[1] = 0x04, psf1Like[2] = 0, psf1Like[3] = 8;  // 256 glyphs of 8 need 2052 bytes
    std::vector<uint8_t> psf1Mode6 = psf1Like;  // glyphs of 4 rows would fit, but PSF1 has no mode 6
    psf1Mode6[2] = 6, psf1Mode6[3] = 4;
    const std::string text = "not a font\n";
    return {
        {"a PNG picture", EncodePng(RunOf(c64)).bytes, c64, ""},
        {"a BMP picture", EncodeBmp(RunOf(c64)).bytes, c64, ""},
        {"a PSF2 font", EncodePsf2(RunOf(c64)).bytes, c64, ""},
        {"a gzip-compressed PSF2 font", EncodePsf2Gzip(RunOf(c64)).bytes, c64, ""},
        {"a gzip-compressed BDF font", Gzip(EncodeBdf(RunOf(c64)).bytes), c64, ""},
        {"gzip of something else",
         Gzip(std::vector<uint8_t>(text.begin(), text.end())),
         {},
         "a gzip-compressed file without a console or BDF font inside, not raw glyph bytes"},
        {"gzip of a PNG picture",
         Gzip(EncodePng(RunOf(c64)).bytes),
         {},
         "a gzip-compressed file without a console or BDF font inside, not raw glyph bytes"},
        {"raw glyphs starting with BM", bmLike, bmLike, ""},
        {"raw glyphs starting with BM and a BMP header's size", bmpLike, bmpLike, ""},
        {"raw glyphs starting with PSF1's magic", psf1Like, psf1Like, ""},
        {"raw glyphs starting with PSF1's magic and a mode past 5", psf1Mode6, psf1Mode6, ""},
    };
}

class FileSniffingTest : public PatternCharsetTest {
protected:
    void Import(const std::string& path, int typeIndex) {
        ScriptOpenDialog(path, typeIndex);
        PostMenuCommand(CmdImport);
        RunPostedEvents(s);
    }
};

TEST_F(FileSniffingTest, ImportAsRawReadsWhatTheBytesSay) {
    for (const Kind& k : Kinds()) {
        std::copy(before.begin(), before.end(), s.CharsetStore.begin());
        SetCurrentCode(0);
        ClearRecords();
        WriteBytes(dir / "font.fnt", k.file);
        Import(dir / "font.fnt", RawEntry);
        if (k.rows.empty()) {
            ASSERT_EQ(MessagesShown().size(), 1u) << k.what;
            EXPECT_EQ(MessagesShown()[0].text, dir / "font.fnt: " + k.reason) << k.what;
            EXPECT_EQ(Store(), before) << k.what;
        } else {
            EXPECT_TRUE(MessagesShown().empty()) << k.what;
            EXPECT_EQ(Store(), k.rows) << k.what;
        }
    }
}

TEST(FileSniffingConvertTest, ARawNameReadsWhatTheBytesSay) {
    TempDir dir;
    for (const Kind& k : Kinds()) {
        WriteBytes(dir / "in.bin", k.file);
        std::string error;
        const int rc = RunConvert({dir / "in.bin", dir / "out.fnt"}, stdin, stdout, error);
        if (k.rows.empty()) {
            EXPECT_EQ(rc, 1) << k.what;
            EXPECT_EQ(error, dir / "in.bin: " + k.reason) << k.what;
        } else {
            ASSERT_EQ(rc, 0) << k.what << ": " << error;
            EXPECT_EQ(ReadBytes(dir / "out.fnt"), k.rows) << k.what;
        }
    }
    // --from raw is the user's word: the bytes are glyphs.
    const std::vector<uint8_t> psf = EncodePsf2(RunOf(C64())).bytes;
    WriteBytes(dir / "in.bin", std::vector<uint8_t>(psf.begin(), psf.begin() + 64));
    std::string error;
    ASSERT_EQ(RunConvert({"--from", "raw", dir / "in.bin", dir / "out.fnt"}, stdin, stdout, error), 0) << error;
    EXPECT_EQ(ReadBytes(dir / "out.fnt"), std::vector<uint8_t>(psf.begin(), psf.begin() + 64));
}

TEST_F(FileSniffingTest, ImportRemembersTheTypeChosenAcrossRuns) {
    SetSettingsDirectory(dir / "config/pixmosa/");
    WriteBytes(dir / "one.png", EncodePng(RunOf(C64())).bytes);
    Import("", 0);  // cancelled: nothing chosen yet
    ASSERT_EQ(DialogsShown().size(), 1u);
    EXPECT_EQ(DialogsShown()[0].selectedType, 0);
    Import(dir / "one.png", PngEntry);
    Import("", 0);
    ASSERT_EQ(DialogsShown().size(), 3u);
    EXPECT_EQ(DialogsShown()[2].selectedType, PngEntry);
    const std::vector<uint8_t> settings = ReadBytes(dir / "config/pixmosa/settings");
    EXPECT_NE(std::string(settings.begin(), settings.end()).find("\nimport=png\n"), std::string::npos);

    HeadlessReset();
    SetSettingsDirectory(dir / "config/pixmosa/");
    ASSERT_TRUE(Startup(s, 0, nullptr));
    ClearRecords();
    Import("", 0);
    ASSERT_EQ(DialogsShown().size(), 1u);
    EXPECT_EQ(DialogsShown()[0].selectedType, PngEntry);
    // A type that reads nothing, or none at all, leaves the first.
    for (const char* line : {"import=coe\n", "import=nonsense\n", "import=\n"}) {
        WriteBytes(dir / "config/pixmosa/settings", std::vector<uint8_t>(line, line + std::strlen(line)));
        HeadlessReset();
        SetSettingsDirectory(dir / "config/pixmosa/");
        s.ImportFormat.clear();
        ASSERT_TRUE(Startup(s, 0, nullptr));
        ClearRecords();
        Import("", 0);
        ASSERT_EQ(DialogsShown().size(), 1u);
        EXPECT_EQ(DialogsShown()[0].selectedType, 0) << line;
    }
    // A psf chosen once is the psf entry the next time.
    Import(dir / "one.png", PsfEntry);  // refused, but the type was chosen
    Import("", 0);
    EXPECT_EQ(DialogsShown().back().selectedType, PsfEntry);
}

}  // namespace
