// SPDX-License-Identifier: MIT
// "Import..." and the Export submenu on real files, with the dialogs answered by the
// headless backend: where imported glyphs land, what a refused file leaves, what each
// export writes, and the dialog conventions they share with the other files.
#include <functional>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "files/files.h"
#include "support/pattern_charset.h"
#include "support/png_pixels.h"
#include "support/temp_dir.h"

namespace {

// Builds on the pattern fixture, which supplies s, dir, before and Store(). SetUp redraws the
// charset and clears the records so that each test sees only its own dialogs and messages.
class ImportExportTest : public PatternCharsetTest {
protected:
    void SetUp() override {
        PatternCharsetTest::SetUp();
        RedrawCharset(s);
        ClearRecords();
    }
    // Imports the file at path with the type entry typeIndex, as the user would.
    void Import(const std::string& path, int typeIndex) {
        // The dialog answer is scripted before the command is posted, because the answer is used
        // when the posted command runs. An empty path cancels the dialog.
        ScriptOpenDialog(path, typeIndex);
        PostMenuCommand(CmdImport);
        RunPostedEvents(s);
    }
    // typed is the name entered in the save dialog, before any suffix is added; an empty string
    // cancels.
    void Export(int command, const std::string& typed) {
        ScriptSaveDialog(typed);
        PostMenuCommand(command);
        RunPostedEvents(s);
    }
};

// A PSF1 file is a 4-byte header followed by the glyph rows unchanged. tall.psf below differs only
// in the last header byte, which there announces 8 × 16 glyphs.
std::vector<uint8_t> Psf1(const std::vector<uint8_t>& glyphs) {
    std::vector<uint8_t> f = {0x36, 0x04, 0x00, 0x08};
    f.insert(f.end(), glyphs.begin(), glyphs.end());
    return f;
}

// These are indexes into the open dialog's type list; they match its first four entries, and the
// later readers are numbered further down.
enum : int { RawEntry, C64Entry, PsfEntry, BdfEntry };

// A cancelled import still shows exactly one open dialog, starting in LastDirectory, and it
// changes neither the store nor the directory.
TEST_F(ImportExportTest, TheOpenDialogListsEveryReadableFormat) {
    s.LastDirectory = dir.Slash();
    Import("", 0);  // cancelled
    ASSERT_EQ(DialogsShown().size(), 1u);
    const DialogRecord& d = DialogsShown()[0];
    EXPECT_EQ(d.kind, "open");
    EXPECT_EQ(d.title, "Please choose file to load");
    EXPECT_EQ(d.directory, dir.Slash());
    // The first four as they always were, then the formats read since.
    const std::pair<const char*, const char*> types[] = {
        {"Raw font (*.fnt *.bin *.rom *.chr)", "*.fnt;*.bin;*.rom;*.chr"},
        {"C64 charset (*.64c)", "*.64c"},
        {"Linux console font (*.psf *.psf.gz)", "*.psf;*.psf.gz"},
        {"X11 bitmap font (*.bdf)", "*.bdf"},
        {"Assembler source (*.s *.asm)", "*.s;*.asm"},
        {"ACME source (*.a)", "*.a"},
        {"PNG picture (*.png)", "*.png"},
        {"BMP picture (*.bmp)", "*.bmp"},
        {"Z80 source (*.z80)", "*.z80"},
        {"NASM source (*.nasm)", "*.nasm"},
        {"dasm source (*.dasm)", "*.dasm"},
        {"C64 program file (*.prg)", "*.prg"},
        {"Intel HEX (*.hex *.ihx)", "*.hex;*.ihx"},
        {"Motorola S-record (*.srec *.s19 *.mot)", "*.srec;*.s19;*.mot"},
        {"Verilog memory file (*.mem)", "*.mem"},
    };
    // The sizes must match exactly, so a newly readable format must be added to this list in the
    // order the dialog shows it.
    ASSERT_EQ(d.types.size(), std::size(types));
    for (size_t i = 0; i < std::size(types); ++i) {
        EXPECT_EQ(d.types[i].label, types[i].first);
        EXPECT_EQ(d.types[i].pattern, types[i].second);
    }
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(s.LastDirectory, dir.Slash());
    EXPECT_TRUE(MessagesShown().empty());
}

// Every readable format lands from the current code on, is cut at code 255, and shows.
TEST_F(ImportExportTest, GlyphsLandFromTheCurrentCodeCutAt255) {
    // 2048 bytes is 256 glyphs of 8 rows each.
    const std::vector<uint8_t> glyphs = Pattern(2048, 9);
    GlyphRun run;
    run.rows = glyphs;
    const struct {
        const char* name;
        int entry;
        std::vector<uint8_t> file;
    } cases[] = {
        {"a.fnt", RawEntry, glyphs},
        {"a.64c", C64Entry, EncodeC64(run).bytes},
        {"a.psf", PsfEntry, Psf1(glyphs)},
        {"a.psf.gz", PsfEntry, EncodePsf2Gzip(run).bytes},
        {"a.bdf", BdfEntry, EncodeBdf(run).bytes},
    };
    for (const auto& c : cases) {
        // The store is reset for each case, so the cases don't build on one another.
        std::copy(before.begin(), before.end(), s.CharsetStore.begin());
        SetCurrentCode(200);
        s.LastDirectory.clear();
        ClearRecords();
        WriteBytes(dir / c.name, c.file);
        Import(dir / c.name, c.entry);
        std::vector<uint8_t> want = before;
        // From code 200 only 256 − 200 = 56 glyphs fit, so the first 448 file bytes land at store
        // offset 1600 and the rest of the file is dropped.
        std::copy(glyphs.begin(), glyphs.begin() + 56 * 8, want.begin() + 200 * 8);
        EXPECT_EQ(Store(), want) << c.name;
        EXPECT_TRUE(MessagesShown().empty()) << c.name;
        EXPECT_EQ(s.LastDirectory, dir.Slash()) << c.name;
        EXPECT_EQ(s.CurrentCode, 200) << c.name;
        // The overview shows the new glyph 200: its top-left pixel follows bit 7 of row 0.
        const bool ink = glyphs[0] & 0x80;
        // Glyph 200 is at column 8, row 12 of the 16 × 16 overview, because 200 = 12 × 16 + 8, and
        // each cell is 16 pixels.
        EXPECT_EQ(PixelAt(s.OverviewImage, 16 * 8, 16 * 12), ink ? s.InkColour : s.PaperColour) << c.name;
    }
}

TEST_F(ImportExportTest, FewerGlyphsLeaveTheRest) {
    SetCurrentCode(65);
    // 13 bytes fill glyph 65 and rows 0 to 4 of glyph 66, while rows 5 to 7 of glyph 66 keep their
    // old values.
    WriteBytes(dir / "two.bin", Pattern(13, 4));  // one glyph and five rows of the next
    Import(dir / "two.bin", RawEntry);
    std::vector<uint8_t> want = before;
    // The expected bytes are made again with the same arguments, which relies on Pattern giving
    // the same bytes for the same arguments.
    const std::vector<uint8_t> file = Pattern(13, 4);
    std::copy(file.begin(), file.end(), want.begin() + 65 * 8);
    EXPECT_EQ(Store(), want);
}

// A BDF font names its codes: the codes it leaves out keep their glyphs.
TEST_F(ImportExportTest, BdfGlyphsLandOnlyAtTheirCodes) {
    const std::string bdf =
        "STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 -1\n"
        "STARTCHAR A\nENCODING 65\nBBX 8 8 0 -1\nBITMAP\n18\n24\n42\n7E\n42\n42\n42\n00\nENDCHAR\n"
        "STARTCHAR x\nENCODING 300\nBBX 8 8 0 -1\nBITMAP\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nENDCHAR\nENDFONT\n";
    WriteBytes(dir / "a.bdf", std::vector<uint8_t>(bdf.begin(), bdf.end()));
    // BDF encodings count from the current code: ENCODING 65 lands at 2 + 65 = 67, and ENCODING
    // 300 would be 302, past 255, so it is dropped.
    SetCurrentCode(2);
    Import(dir / "a.bdf", BdfEntry);
    std::vector<uint8_t> want = before;
    const uint8_t a[] = {0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x00};
    std::copy(a, a + 8, want.begin() + 67 * 8);
    EXPECT_EQ(Store(), want);
    EXPECT_TRUE(MessagesShown().empty());
}

// A refused file says why, names the file, and leaves the store as it was.
TEST_F(ImportExportTest, RefusedFilesSayWhyAndChangeNothing) {
    // Only the header is present, so the 4100 bytes expected are 4 header bytes plus 256 glyphs of
    // 16 rows.
    WriteBytes(dir / "tall.psf", {0x36, 0x04, 0x00, 0x10});
    WriteBytes(dir / "cut.psf", {0x72, 0xB5, 0x4A});
    WriteBytes(dir / "broken.psf.gz", {0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3, 0xFF, 0xFF, 0xFF});
    WriteBytes(dir / "wide.bdf", std::vector<uint8_t>([] {
                   const std::string t =
                       "STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 -1\nSTARTCHAR w\nENCODING 65\n"
                       "BBX 9 8 0 -1\nBITMAP\n0000\n0000\n0000\n0000\n0000\n0000\n0000\n0000\n"
                       "ENDCHAR\nENDFONT\n";
                   return std::vector<uint8_t>(t.begin(), t.end());
               }()));
    WriteBytes(dir / "empty.fnt", {});
    // 16385 = 512 × 32 + 1.
    WriteBytes(dir / "long.rom", Pattern(16385, 2));  // one byte more than 512 glyphs of 32 rows
    WriteBytes(dir / "one.64c", {0x00});
    mkdir((dir / "folder").c_str(), 0700);
    // missing.psf is never written and folder is a directory, so both fail before any parsing. The
    // second tall.psf case shows that the chosen entry picks the reader, not the file name.
    const struct {
        std::string name;
        int entry;
        std::string reason;
    } cases[] = {
        {"tall.psf", PsfEntry, "truncated PSF1 font: 4 of 4100 bytes"},  // a header of 8 x 16 glyphs alone
        {"cut.psf", PsfEntry, "not a console font: no PSF1 or PSF2 signature"},
        {"broken.psf.gz", PsfEntry, "corrupt gzip data"},
        {"wide.bdf", BdfEntry, "glyph 65: its bitmap is 9 x 8, larger than 8 x 8"},
        {"empty.fnt", RawEntry, "a raw font holds no glyph rows"},
        {"long.rom", RawEntry, "a raw font of 16385 bytes: at most 16384 (512 glyphs of 8 x 32) fit"},
        {"one.64c", C64Entry, "truncated header: 1 of the 2 bytes of the load address"},
        {"tall.psf", BdfEntry, "not a BDF font: no STARTFONT line"},  // the entry decides, not the name
        {"missing.psf", PsfEntry, "no such file"},
        {"folder", RawEntry, "a directory, not a file"},
    };
    for (const auto& c : cases) {
        ClearRecords();
        SetCurrentCode(3);
        Import(dir / c.name, c.entry);
        EXPECT_EQ(Store(), before) << c.name;
        ASSERT_EQ(MessagesShown().size(), 1u) << c.name;
        EXPECT_EQ(MessagesShown()[0].title, "Import");
        // The message is always the full path, then ": ", then the reader's reason.
        EXPECT_EQ(MessagesShown()[0].text, dir / c.name + ": " + c.reason);
        EXPECT_EQ(s.LastDirectory, dir.Slash()) << "the dialog's answer sets it, as for every dialog";
    }
}

// Uses a system console font when one is installed and skips otherwise. The file is decompressed
// here with a 1 MiB limit to get the expected bytes.
TEST_F(ImportExportTest, DebianConsoleFontsImportGlyphForGlyph) {
    const std::string font = "/usr/share/consolefonts/Lat15-VGA8.psf.gz";
    if (FileSize(font) <= 0) GTEST_SKIP() << font << " is not installed (console-setup-linux)";
    std::vector<uint8_t> gz;
    ASSERT_EQ(ReadFileBytes(font, size_t(FileSize(font)), gz), ReadResult::Ok);
    const Decoded plain = Gunzip(gz, 1 << 20);
    ASSERT_EQ(plain.reason, "");
    Import(font, PsfEntry);
    EXPECT_TRUE(MessagesShown().empty());
    // PSF1: a 4-byte header, then the glyphs.
    EXPECT_EQ(Store(), std::vector<uint8_t>(plain.rows.begin() + 4, plain.rows.begin() + 4 + 2048));
}

// What each Export item does beyond its row: the name typed, the name the file gets, and the
// labels of what its save dialog asks beside the name. A format row with an Export item
// adds its case here.
struct ExportCase {
    const char* format;
    const char* typed;
    const char* saved;
    const char* label;  // its dialog's one type entry
    const char* pattern;
    // Labels of the extra fields the save dialog asks for, in order.
    std::vector<std::string> options;
};

// Rows are found by format name, so every entry of ExportFormats() needs exactly one row here.
const ExportCase ExportCases[] = {
    {"raw", "font", "font.fnt", "Raw font (*.fnt *.bin *.rom *.chr)", "*.fnt;*.bin;*.rom;*.chr", {}},
    {"64c", "font.64C", "font.64C", "C64 charset (*.64c)", "*.64c", {}},
    {"psf", "font", "font.psf", "Linux console font (*.psf *.psf.gz)", "*.psf;*.psf.gz", {}},
    {"bdf", "font.BDF", "font.BDF", "X11 bitmap font (*.bdf)", "*.bdf", {}},
    {"c", "my font", "my font.c", "C source (*.c *.h)", "*.c;*.h", {"Number base:"}},
    {"ca65", "font.S", "font.S", "Assembler source (*.s *.asm)", "*.s;*.asm", {"Number base:"}},
    {"acme", "font.asm", "font.asm.a", "ACME source (*.a)", "*.a", {"Number base:"}},
    {"png", "font", "font.png", "PNG picture (*.png)", "*.png", {}},
    {"z80", "font", "font.z80", "Z80 source (*.z80)", "*.z80", {"Number base:"}},
    {"nasm", "font", "font.nasm", "NASM source (*.nasm)", "*.nasm", {"Number base:"}},
    {"dasm", "font", "font.dasm", "dasm source (*.dasm)", "*.dasm", {"Number base:"}},
    {"prg", "font", "font.prg", "C64 program file (*.prg)", "*.prg", {"Load address:"}},
    {"hex", "font", "font.hex", "Intel HEX (*.hex *.ihx)", "*.hex;*.ihx", {"Start address:"}},
    {"srec", "font", "font.srec", "Motorola S-record (*.srec *.s19 *.mot)", "*.srec;*.s19;*.mot", {"Start address:"}},
    {"mem", "font", "font.mem", "Verilog memory file (*.mem)", "*.mem", {}},
    {"coe", "font", "font.coe", "Xilinx COE file (*.coe)", "*.coe", {}},
    {"com", "FONT.COM", "FONT.COM", "DOS program (*.com)", "*.com", {}},
    {"tap", "font", "font.tap", "ZX Spectrum tape (*.tap)", "*.tap", {}},
    {"msx", "font", "font.rom", "MSX cartridge (*.rom *.mx1)", "*.rom;*.mx1", {}},
};

// Every Export item: one save dialog with its format's entry and what the format takes, the
// extension added when missing, and the 256 glyphs in the current colours written as the
// format's encoder writes them.
TEST_F(ImportExportTest, EveryExportWritesItsFormat) {
    s.InkColour = Rgb(1, 2, 3);
    s.PaperColour = Rgb(200, 100, 50);
    // One pass per Export item; SCOPED_TRACE names the format in any failure.
    for (const FontFormat* f : ExportFormats()) {
        SCOPED_TRACE(f->name);
        const ExportCase* c = nullptr;
        for (const ExportCase& e : ExportCases)
            if (std::string(e.format) == f->name) c = &e;
        ASSERT_NE(c, nullptr) << "no case for the Export item of " << f->name;
        ClearRecords();
        s.LastDirectory.clear();
        // The export command is found from the format name.
        Export(ExportCommand(f->name), dir / c->typed);
        ASSERT_EQ(DialogsShown().size(), 1u);
        const DialogRecord& d = DialogsShown()[0];
        EXPECT_EQ(d.kind, "save");
        EXPECT_EQ(d.title, "Please choose file to save");
        ASSERT_EQ(d.types.size(), 1u);
        EXPECT_EQ(d.types[0].label, c->label);
        EXPECT_EQ(d.types[0].pattern, c->pattern);
        std::vector<std::string> labels;
        for (const DialogOption& o : d.options) labels.push_back(o.label);
        EXPECT_EQ(labels, c->options);
        EXPECT_TRUE(MessagesShown().empty());
        EXPECT_EQ(s.LastDirectory, dir.Slash());
        GlyphRun run;
        run.rows = before;
        run.ink = s.InkColour;
        run.paper = s.PaperColour;
        run.name = IdentifierFromPath(c->saved);
        // The expected bytes come from the format's own encoder, given the store, the current
        // colours and a name made from the saved file name. The test therefore checks the menu
        // path, not the encoding.
        EXPECT_EQ(ReadBytes(dir / c->saved), f->encode(run).bytes);
        // Each file is removed so the check after the loop can show that no other file was left
        // behind.
        std::filesystem::remove(dir / c->saved);
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{});
    EXPECT_EQ(Store(), before);
}

TEST_F(ImportExportTest, ExportThenImportGivesTheGlyphsBack) {
    const std::pair<int, int> pairs[] = {{ExportCommand("raw"), RawEntry},
                                         {ExportCommand("64c"), C64Entry},
                                         {ExportCommand("psf"), PsfEntry},
                                         {ExportCommand("bdf"), BdfEntry}};
    // Every pass resets the store and removes its file, so the only entry in dir is the file just
    // saved, with its format's suffix added to "round".
    for (const auto& [exportCommand, entry] : pairs) {
        std::copy(before.begin(), before.end(), s.CharsetStore.begin());
        Export(exportCommand, dir / "round");
        const std::string saved = dir.Entries().at(0);
        // The store is erased first, so the import has to bring back every glyph itself.
        EraseAll(s);
        Import(dir / saved, entry);
        EXPECT_EQ(Store(), before) << saved;
        std::filesystem::remove(dir / saved);
    }
}

TEST_F(ImportExportTest, PngShowsTheSamePixelsAsTheBmpExport) {
    DispatchCommand(s, CmdSetAtariXl);
    Export(ExportCommand("png"), dir / "a.png");
    Export(CmdSaveImage, dir / "a.bmp");
    const std::vector<uint8_t> bmp = ReadBytes(dir / "a.bmp");
    ASSERT_EQ(bmp.size(), BmpFileSize);
    std::vector<uint32_t> fromBmp;
    for (size_t y = 0; y < 256; ++y)
        for (size_t x = 0; x < 256; ++x) {
            // A BMP stores its rows bottom-up, 3 bytes per pixel in blue, green, red order.
            // Picture row y is therefore file row 255 − y, and the bytes are packed as 0xRRGGBB.
            const size_t o = BmpHeaderSize + (255 - y) * BmpRowSize + 3 * x;
            fromBmp.push_back(uint32_t(bmp[o + 2]) << 16 | uint32_t(bmp[o + 1]) << 8 | bmp[o]);
        }
    EXPECT_EQ(PngPixels(ReadBytes(dir / "a.png")), fromBmp);
}

// Two ways for a save to fail: no file can be made beside the old one (which root ignores),
// and writing stops at the file size limit (which binds root too).
TEST_F(ImportExportTest, AFailedExportSaysSoAndKeepsTheOldFile) {
    struct FailureCase {
        const char* name;
        std::function<void(const std::string&)> fail, restore;
    };
    // The current limit is saved so the restore step can put it back.
    rlimit sizeLimit{};
    getrlimit(RLIMIT_FSIZE, &sizeLimit);
    const FailureCase cases[] = {
        {"a read-only directory", [](const std::string& d) { chmod(d.c_str(), 0500); },
         [](const std::string& d) { chmod(d.c_str(), 0700); }},
        {"the file size limit",
         [&](const std::string&) {
             // Without this, going past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the
             // process.
             signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of ending the test
             rlimit small = sizeLimit;
             small.rlim_cur = 100;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&](const std::string&) {
             setrlimit(RLIMIT_FSIZE, &sizeLimit);
             signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both names come from the same array, so the pointer comparison picks out the read-only
        // case.
        if (geteuid() == 0 && c.name == cases[0].name) continue;  // root writes into a read-only directory
        ClearRecords();
        WriteBytes(dir / "kept.c", {'o', 'l', 'd'});
        c.fail(dir.path);
        Export(ExportCommand("c"), dir / "kept.c");
        // The restore step runs before the assertions, because a failing ASSERT returns at once
        // and would leave the directory read-only or the limit lowered.
        c.restore(dir.path);
        ASSERT_EQ(MessagesShown().size(), 1u);
        EXPECT_EQ(MessagesShown()[0].title, "Save file");
        EXPECT_EQ(MessagesShown()[0].text, "File Error:" + dir / "kept.c");
        // The old contents must survive, so a failed save can't have cut kept.c short.
        EXPECT_EQ(ReadBytes(dir / "kept.c"), std::vector<uint8_t>({'o', 'l', 'd'}));
    }
}

TEST_F(ImportExportTest, ExportToADirectoryFails) {
    mkdir((dir / "x.psf").c_str(), 0700);
    // "x" gets the .psf suffix, which names the directory, so the message names the suffixed path.
    Export(ExportCommand("psf"), dir / "x");
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0].text, "File Error:" + dir / "x.psf");
}

TEST_F(ImportExportTest, CancelledExportChangesNothing) {
    s.LastDirectory = "/somewhere/";
    // An empty name cancels the save: LastDirectory, the messages and the directory are all
    // untouched.
    Export(ExportCommand("bdf"), "");
    EXPECT_EQ(s.LastDirectory, "/somewhere/");
    EXPECT_TRUE(MessagesShown().empty());
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{});
}

TEST(SuffixTest, AppendedUnlessTheNameEndsWithIt) {
    // The comparison ignores case ("font.C", "a.PNG") and only looks at the end of the name. So
    // "c" gains ".c", because it lacks the dot, and an empty name becomes the bare suffix.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"font", ".c", "font.c"},   {"font.C", ".c", "font.C"},   {"font.c.bak", ".c", "font.c.bak.c"},
        {"c", ".c", "c.c"},         {".c", ".c", ".c"},           {"font.psf", ".psf", "font.psf"},
        {"a.PNG", ".png", "a.PNG"}, {"font.s", ".a", "font.s.a"}, {"", ".s", ".s"},
    };
    for (const auto& [path, suffix, want] : cases) EXPECT_EQ(WithSuffix(path, suffix), want) << path << " " << suffix;
}

}  // namespace

namespace {

// Joins byte vectors in order.
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

TEST_F(ImportExportTest, TheRangeExportsExactlyItsCodesAndTheTitleSaysWhich) {
    ClickCheckBox(RangeCheckBox);
    // The begin slider is set above the end slider; the title still reads 65 to 70, so the range
    // is taken low to high.
    PostSliderMove(RangeBeginSlider, 70);
    PostSliderMove(RangeEndSlider, 65);
    RunPostedEvents(s);
    // Codes 65 to 70 are 6 glyphs, which is bytes 520 to 567.
    const std::vector<uint8_t> codes(before.begin() + 65 * 8, before.begin() + 71 * 8);
    const struct {
        int command;
        const char* saved;
        std::vector<uint8_t> want;
    } cases[] = {
        {ExportCommand("raw"), "r.fnt", codes}, {ExportCommand("prg"), "r.prg", Cat({{0x00, 0x30}, codes})},
        {ExportCommand("nasm"), "r.nasm", {}},  {ExportCommand("mem"), "r.mem", {}},
        {ExportCommand("srec"), "r.srec", {}},  {ExportCommand("png"), "r.png", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        ClearRecords();
        Export(c.command, dir / c.saved);
        ASSERT_EQ(DialogsShown().size(), 1u);
        EXPECT_EQ(DialogsShown()[0].title, "Please choose file to save (codes 65 to 70)");
        const std::vector<uint8_t> file = ReadBytes(dir / c.saved);
        if (!c.want.empty()) {
            EXPECT_EQ(file, c.want);
        }
        // The reader is chosen from the file's suffix.
        const Decoded back = FormatOfPath(c.saved)->decode(file);
        ASSERT_EQ(back.reason, "");
        // A picture holds all 256 codes, so the codes outside the range come back as zero rows.
        if (std::string(c.saved) == "r.png") {  // a picture holds all 256 codes: the others blank
            std::vector<uint8_t> want(2048, 0);
            std::copy(codes.begin(), codes.end(), want.begin() + 65 * 8);
            EXPECT_EQ(back.rows, want);
        } else {
            EXPECT_EQ(back.rows, codes);
        }
    }
    const std::string nasm = Text(ReadBytes(dir / "r.nasm"));
    EXPECT_NE(nasm.find("6 glyphs of 8 x 8 pixels from code 65"), std::string::npos);
    EXPECT_NE(nasm.find("; 65 0x41 'A'\n"), std::string::npos);
    EXPECT_NE(nasm.find("; 70 0x46 'F'\n"), std::string::npos);
}

TEST_F(ImportExportTest, TheAnswersInTheSaveDialogReachTheFile) {
    // Each scripted answer fills the next dialog's options, so it is set just before its export.
    ScriptDialogOptions({"Binary"});
    Export(ExportCommand("z80"), dir / "b.z80");
    EXPECT_NE(Text(ReadBytes(dir / "b.z80")).find("    DEFB %"), std::string::npos);
    ScriptDialogOptions({"$0801"});
    Export(ExportCommand("prg"), dir / "a.prg");
    // $0801 is written low byte first, as 01 08, ahead of the whole 2048-byte store.
    EXPECT_EQ(ReadBytes(dir / "a.prg"), Cat({{0x01, 0x08}, before}));
    ScriptDialogOptions({"0x10000"});
    Export(ExportCommand("hex"), dir / "a.hex");
    // An address above 64 KiB starts with an Intel HEX type 04 record carrying the upper 16 bits,
    // 0001. Its checksum is 0x100 − (2 + 4 + 1) = 0xF9.
    EXPECT_EQ(Text(ReadBytes(dir / "a.hex")).substr(0, 16), ":020000040001F9\n");
    // A bad address, or data past 64 KiB: a message, and no file.
    ClearRecords();
    ScriptDialogOptions({"12k"});
    Export(ExportCommand("prg"), dir / "bad.prg");
    ScriptDialogOptions({"65000"});
    // 65000 is $FDE8, and 65000 + 2048 = 67048 runs past 65536.
    Export(ExportCommand("prg"), dir / "bad.prg");
    ASSERT_EQ(MessagesShown().size(), 2u);
    EXPECT_EQ(MessagesShown()[0].title, "Export");
    EXPECT_EQ(MessagesShown()[0].text,
              "\"12k\" is not an address from 0 to 65535 (write it as $3000, 0x3000 or 12288)");
    EXPECT_EQ(MessagesShown()[1].text,
              dir / "bad.prg" + ": 2048 bytes loaded at $FDE8 would run past $FFFF, the end of the 64 KiB");
    // Neither refused export created a file.
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.prg"));
}

TEST_F(ImportExportTest, NewReadersImportAndRefuseWithTheirLine) {
    // These are positions in the open dialog's type list, counting from RawEntry at 0.
    enum : int { Ca65Entry = 4, PngEntry = 6, BmpEntry = 7, Z80Entry = 8, PrgEntry = 11, HexEntry = 12, MemEntry = 14 };
    const std::pair<int, int> pairs[] = {{ExportCommand("ca65"), Ca65Entry},
                                         {ExportCommand("z80"), Z80Entry},
                                         {ExportCommand("prg"), PrgEntry},
                                         {ExportCommand("hex"), HexEntry},
                                         {ExportCommand("mem"), MemEntry},
                                         {ExportCommand("png"), PngEntry},
                                         {CmdSaveImage, BmpEntry}};
    s.InkColour = Rgb(9, 9, 9);
    s.PaperColour = Rgb(250, 250, 250);
    for (const auto& [exportCommand, entry] : pairs) {
        std::copy(before.begin(), before.end(), s.CharsetStore.begin());
        // The charset is redrawn after the store is copied in, so the picture exports show the
        // restored glyphs.
        RedrawCharset(s);
        Export(exportCommand, dir / "round");
        const std::string saved = dir.Entries().at(0);
        EraseAll(s);
        ClearRecords();
        // A BMP carries no record of its colours: the ink is chosen (the PNG's record says it).
        if (entry == BmpEntry) ScriptDialogOptions({"The darker colour"});
        Import(dir / saved, entry);
        EXPECT_TRUE(MessagesShown().empty()) << saved;
        EXPECT_EQ(Store(), before) << saved;
        std::filesystem::remove(dir / saved);
    }
    // A hand-edited source with a mistake: one line names the file and the line; nothing changes.
    std::copy(before.begin(), before.end(), s.CharsetStore.begin());
    WriteBytes(dir / "bad.s", {' ', '.', 'b', 'y', 't', 'e', ' ', '1', '\n', ' ', 'n', 'o', 'p', '\n'});
    ClearRecords();
    Import(dir / "bad.s", Ca65Entry);
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0].text,
              dir / "bad.s" +
                  ": line 2: expected a data line (.byte, !byte, DEFB, db or dc.b), a label or a comment, not \"nop\"");
    EXPECT_EQ(Store(), before);
}

// The picture has white ink on near-black paper. Choosing the darker colour as ink therefore turns
// the glyph over: the paper becomes ink.
TEST_F(ImportExportTest, ThePictureInkIsChosenInTheOpenDialog) {
    std::vector<uint8_t> glyphs(2048, 0);
    glyphs[0] = 0x80;  // one pixel
    GlyphRun run;
    run.rows = glyphs;
    run.ink = Rgb(255, 255, 255);
    run.paper = Rgb(1, 1, 1);
    WriteBytes(dir / "one.png", EncodePng(run).bytes);
    SetCurrentCode(0);
    ScriptDialogOptions({"The darker colour"});
    Import(dir / "one.png", 6);
    ASSERT_EQ(DialogsShown().back().options.size(), 1u);
    EXPECT_EQ(DialogsShown().back().options[0].label, "Picture ink:");
    EXPECT_EQ(DialogsShown().back().options[0].entries,
              (std::vector<std::string>{"As recorded, else the less common", "The less common colour",
                                        "The lighter colour", "The darker colour"}));
    // Row 0 keeps only its first pixel as paper, giving 0x7F, and the empty row 1 becomes all ink,
    // 0xFF.
    EXPECT_EQ(Store()[0], 0x7F);
    EXPECT_EQ(Store()[1], 0xFF);
    // With no answer scripted, the ink comes from the picture's record, and the glyphs come back
    // unchanged.
    Import(dir / "one.png", 6);  // as the picture's record says
    EXPECT_EQ(Store(), glyphs);
}

}  // namespace
