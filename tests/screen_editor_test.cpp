// SPDX-License-Identifier: MIT
// Screens in the editor: the map as a screen and back, the screen writers of File > Export
// against the files layer, pictures and .scr files imported as a charset plus a screen (with
// the question past 256 cells), the screen project, and what a refused file leaves.
#include <png.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>

#include "files/screen_editor.h"
#include "support/fixture.h"
#include "support/temp_dir.h"

namespace {

// 0xRRGGBB of a PNG of any size, rows top first; empty when it is no PNG.
std::vector<uint32_t> PictureOf(const std::vector<uint8_t>& file, size_t& width, size_t& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    width = image.width;
    height = image.height;
    std::vector<uint32_t> pixels;
    for (size_t i = 0; i < rgb.size(); i += 3)
        pixels.push_back(uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]);
    return pixels;
}

// A screen whose cells use `patterns` distinct glyphs with attributes of the mode; in the
// Spectrum's every cell shows two colours (ink and paper differ, no black in a bright cell),
// so its picture tells every pixel's cell pattern and colour apart.
Screen MadeScreen(int width, int height, int mode, int patterns, uint32_t seed) {
    std::mt19937 random(seed);
    Screen s = BlankScreen(width, height, mode);
    for (size_t i = 0; i < size_t(patterns) * 8; ++i) s.glyphs[i] = uint8_t(random());
    for (int g = 0; g < patterns; ++g) s.glyphs[size_t(g) * 8] = 0x0F;  // every glyph has ink and paper
    const int limit = ScreenModeOf(mode).attributeLimit;
    for (size_t i = 0; i < s.codes.size(); ++i) {
        s.codes[i] = uint8_t(i < size_t(patterns) ? i : random() % uint32_t(patterns));
        if (mode == ScreenSpectrum) {
            const int ink = int(1 + random() % 7), paper = (ink + 1 + int(random() % 6)) % 8;
            const bool bright = random() % 2 && paper != 0;
            s.attributes[i] = SpectrumAttribute(ink, paper, bright);
        } else {
            s.attributes[i] = limit ? uint8_t(random() % uint32_t(limit)) : 0;
        }
    }
    if (ScreenModeOf(mode).registerCount) s.registers = {6, 2, 5, 1, 0};
    return s;
}

class ScreenEditorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        RedrawCharset(s);
        ClearRecords();
    }
    void Run(int command) {
        PostMenuCommand(command);
        RunPostedEvents(s);
    }
    // The picture import, as the user does it: the file, its type entry, the mode it is read in.
    void Import(const std::string& path, int typeIndex, const char* mode) {
        ScriptOpenDialog(path, typeIndex);
        ScriptDialogOptions({mode});
        Run(CmdImportScreen);
    }
    void OpenProject(const std::string& path) {
        ScriptOpenDialog(path, 0);
        Run(CmdOpenScreenProject);
    }
    void Export(int command, const std::string& path, const std::vector<std::string>& options = {}) {
        ScriptSaveDialog(path);
        if (!options.empty()) ScriptDialogOptions(options);
        Run(command);
    }
    // What a refused file must leave as it was.
    struct Snapshot {
        GlyphStore set;
        std::array<int32_t, MapColumns * MapRows> codes;
        std::array<uint8_t, MapColumns * MapRows> attributes;
        int width, height, mode;
        size_t steps;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Taken() const {
        return {s.CharsetStore, s.MapStore,    s.MapAttributes,       s.MapWidth,
                s.MapHeight,    s.CurrentMode, s.History.steps.size()};
    }
    TempDir dir;
};

enum : int { PngType, BmpType, ScrType };

// ---- The map as a screen and back -------------------------------------------------------------

TEST_F(ScreenEditorTest, EditorToScreenToEditorKeepsEverything) {
    const struct {
        int display;
        int screenMode;
        int width, height;
    } cases[] = {
        {ModeC64Multicolour, ScreenC64Multicolour, 40, 25},
        {ModeAtari4Colour, ScreenAtari4Colour, 40, 24},
        {ModeHiRes, ScreenHiRes, 80, 50},
        {ModeHiRes, ScreenHiRes, 7, 3},  // a size no menu item has
        {ModeSpectrum, ScreenSpectrum, 32, 24},
    };
    for (const auto& c : cases) {
        auto owned = std::make_unique<EditorState>(), other = std::make_unique<EditorState>();
        EditorState &a = *owned, &b = *other;
        std::mt19937 random(uint32_t(c.width * 100 + c.display));
        for (uint8_t& b : a.CharsetStore) b = uint8_t(random());
        a.CurrentMode = c.display;
        a.MapWidth = c.width;
        a.MapHeight = c.height;
        a.InkColour = Rgb(10, 200, 30);
        a.PaperColour = Rgb(90, 0, 120);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                a.MapCell(x, y) = int32_t(random() % 256);
                a.MapAttribute(x, y) = c.display == ModeC64Multicolour ? uint8_t(random() % 16)
                                       : c.display == ModeSpectrum     ? uint8_t(random())
                                                                       : 0;
            }
        a.MapColoured = c.display == ModeC64Multicolour || c.display == ModeSpectrum;
        if (Mode(c.display).registerCount) a.Registers[size_t(c.display)] = {3, 9, 12, 4, 7};
        const Screen screen = ScreenOfEditor(a);
        EXPECT_EQ(screen.mode, c.screenMode);
        EXPECT_EQ(ScreenProblem(screen), "");

        b.CharsetStore.fill(0x5A);
        ASSERT_EQ(ApplyScreen(b, screen), "") << c.width;
        EXPECT_EQ(b.CharsetStore, a.CharsetStore) << c.width;
        EXPECT_EQ(b.MapWidth, c.width);
        EXPECT_EQ(b.MapHeight, c.height);
        EXPECT_EQ(b.CurrentMode, c.display);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                EXPECT_EQ(b.MapCell(x, y), a.MapCell(x, y)) << x << "," << y;
                EXPECT_EQ(b.MapAttribute(x, y), a.MapAttribute(x, y)) << x << "," << y;
            }
        const int registers = Mode(c.display).registerCount;
        for (int r = 0; r < registers; ++r)
            EXPECT_EQ(b.Registers[size_t(c.display)][size_t(r)], a.Registers[size_t(c.display)][size_t(r)]);
        if (c.display == ModeHiRes) {
            EXPECT_EQ(b.InkColour, a.InkColour);
            EXPECT_EQ(b.PaperColour, a.PaperColour);
        }
        EXPECT_EQ(ScreenOfEditor(b), screen);
    }
}

// Each screen mode has a display mode of its own, which shows it and writes it back alike.
TEST_F(ScreenEditorTest, EveryScreenModeComesBackInItsOwn) {
    for (int mode = 0; mode < ScreenModeCount; ++mode) {
        const Screen screen = MadeScreen(32, 24, mode, 40, 7);
        ASSERT_EQ(ApplyScreen(s, screen), "") << mode;
        EXPECT_EQ(ScreenModeOfDisplay(s.CurrentMode), mode);
        EXPECT_EQ(ScreenOfEditor(s), screen) << mode;
    }
}

// ---- Export ----------------------------------------------------------------------------------

// Each screen writer writes what the files layer makes of the screen that was opened.
TEST_F(ScreenEditorTest, ExportWritesTheFilesLayersBytes) {
    const Screen c64 = MadeScreen(40, 25, ScreenC64Multicolour, 90, 3);
    WriteBytes(dir / "title.pxs", ScreenProjectBytes(c64));
    OpenProject(dir / "title.pxs");
    ASSERT_TRUE(MessagesShown().empty()) << MessagesShown()[0].text;
    EXPECT_EQ(s.CurrentMode, ModeC64Multicolour);
    EXPECT_EQ(s.MapWidth, 40);
    EXPECT_EQ(s.MapHeight, 25);
    EXPECT_FALSE(HasUnsavedWork(s));  // the project holds the set and the map

    const struct {
        int command;
        const char* typed;  // the name typed, without its extension
        const char* saved;
        std::vector<std::string> options;
        std::vector<uint8_t> want;
    } cases[] = {
        {CmdSaveScreenProject, "a", "a.pxs", {}, ScreenProjectBytes(c64)},
        {CmdExportColourRam, "a", "a.col", {}, EncodeColourRam(c64).bytes},
        {CmdExportScreenPrg, "a", "a.prg", {"$0400"}, EncodeScreenPrg(c64, 0x0400).bytes},
        {CmdExportScreenPrg, "b.prg", "b.prg", {"0xC000"}, EncodeScreenPrg(c64, 0xC000).bytes},
        {CmdExportScreenPng, "a", "a.png", {}, EncodeScreenPng(c64).bytes},
        {CmdExportScreenSource,
         "a",
         "a.c",
         {"C source (*.c *.h)", "Hexadecimal"},
         EncodeScreenSource(c64, "c", "a", BaseHex).bytes},
        {CmdExportScreenSource,
         "title",
         "title.s",
         {"Assembler source (*.s *.asm)", "Default"},
         EncodeScreenSource(c64, "ca65", "title").bytes},
    };
    for (const auto& c : cases) {
        ClearRecords();
        ASSERT_FALSE(c.want.empty()) << c.saved;
        Export(c.command, dir / c.typed, c.options);
        EXPECT_TRUE(MessagesShown().empty()) << c.saved << ": " << MessagesShown()[0].text;
        EXPECT_EQ(ReadBytes(dir / c.saved), c.want) << c.saved;
    }
    // Every dialect the source writer knows is offered.
    Export(CmdExportScreenSource, "");
    ASSERT_FALSE(DialogsShown().empty());
    EXPECT_EQ(DialogsShown().back().options.at(0).entries.size(), 6u);
}

TEST_F(ScreenEditorTest, AWriterThatCannotTakeTheMapSaysWhyAndWritesNothing) {
    const struct {
        const char* what;
        int command;
        std::function<void(EditorState&)> set;
        std::string message;
    } cases[] = {
        {"a .scr of 40 x 25", CmdExportSpectrumScr, [](EditorState& e) { SetMapSize(e, 40, 25); },
         "a .scr holds a screen of 32 x 24 cells, not 40 x 25"},
        {"a .scr in C64 multicolour", CmdExportSpectrumScr,
         [](EditorState& e) {
             SetMapSize(e, 32, 24);
             SetDisplayMode(e, ModeC64Multicolour);
         },
         "a .scr holds a screen in ZX Spectrum attributes, not in C64 multicolour"},
        {"colour RAM in hi-res", CmdExportColourRam, [](EditorState& e) { SetDisplayMode(e, ModeHiRes); },
         "Hi-res has no colour per cell"},
        {"glyphs of 16 rows", CmdExportScreenPng, [](EditorState& e) { SetGlyphHeight(e, 16); },
         "a screen is drawn with glyphs of 8 rows; the set's glyphs are 16 rows high (Char > Glyph height > 8)"},
    };
    for (const auto& c : cases) {
        ClearRecords();
        c.set(s);
        Export(c.command, dir / "refused");
        ASSERT_EQ(MessagesShown().size(), 1u) << c.what;
        EXPECT_EQ(MessagesShown()[0].title, "Export");
        EXPECT_EQ(MessagesShown()[0].text, c.message) << c.what;
        EXPECT_TRUE(DialogsShown().empty()) << c.what << ": refused before a name is asked for";
        EXPECT_TRUE(dir.Entries().empty()) << c.what;
    }
    // An address that is none: nothing written, the old file kept.
    WriteBytes(dir / "old.prg", {1, 2, 3});
    ClearRecords();
    Export(CmdExportScreenPrg, dir / "old.prg", {"$10000"});
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(ReadBytes(dir / "old.prg"), (std::vector<uint8_t>{1, 2, 3}));
}

// A hi-res map no one coloured goes into a .scr in the Spectrum colours nearest ink and paper.
TEST_F(ScreenEditorTest, AnUncolouredHiResMapIsWrittenInItsInkAndPaper) {
    SetMapSize(s, 32, 24);
    Export(CmdExportSpectrumScr, dir / "plain");
    const std::vector<uint8_t> scr = ReadBytes(dir / "plain.scr");
    ASSERT_EQ(scr.size(), SpectrumScrSize);
    const uint8_t white_on_black = SpectrumAttribute(7, 0, true);
    for (size_t i = SpectrumBitmapSize; i < SpectrumScrSize; ++i) ASSERT_EQ(scr[i], white_on_black) << i;
    // Cell (1,0) holds code 33, the set's '!' : its rows are the bitmap's.
    for (size_t r = 0; r < 8; ++r) EXPECT_EQ(scr[SpectrumBitmapOffset(r, 1)], s.Glyph(s.MapCell(1, 0))[r]);
    // A bright ink takes its paper from the bright colours too (a dark olive is nearer bright
    // black than bright yellow); a plain ink from the plain ones.
    const struct {
        Colour ink, paper;
        uint8_t attribute;
    } cases[] = {
        {Rgb(255, 255, 255), Rgb(120, 120, 0), SpectrumAttribute(7, 0, true)},
        {Rgb(215, 215, 215), Rgb(120, 120, 0), SpectrumAttribute(7, 6, false)},
        {Rgb(0, 0, 250), Rgb(250, 250, 250), SpectrumAttribute(1, 7, true)},
    };
    for (const auto& c : cases) {
        s.InkColour = c.ink;
        s.PaperColour = c.paper;
        std::filesystem::remove(dir / "plain.scr");
        Export(CmdExportSpectrumScr, dir / "plain");
        const std::vector<uint8_t> coloured = ReadBytes(dir / "plain.scr");
        ASSERT_EQ(coloured.size(), SpectrumScrSize);
        EXPECT_EQ(coloured[SpectrumBitmapSize], c.attribute) << int(coloured[SpectrumBitmapSize]);
    }
}

// ---- Import ----------------------------------------------------------------------------------

// The round trips of the Spectrum's files through the editor's own commands: a .scr read and
// written again is the same file; a picture read as a Spectrum screen, written as a .scr and
// read back gives the same picture.
TEST_F(ScreenEditorTest, SpectrumRoundTripsThroughTheEditor) {
    const Screen zx = MadeScreen(32, 24, ScreenSpectrum, 100, 11);
    const std::vector<uint8_t> scr = EncodeSpectrumScr(zx).bytes;
    WriteBytes(dir / "in.scr", scr);
    Import(dir / "in.scr", ScrType, "");
    ASSERT_TRUE(MessagesShown().empty()) << MessagesShown()[0].text;
    EXPECT_EQ(s.MapWidth, 32);
    EXPECT_EQ(s.MapHeight, 24);
    EXPECT_TRUE(HasUnsavedWork(s));  // no file of the editor's holds the set
    Export(CmdExportSpectrumScr, dir / "out");
    EXPECT_EQ(ReadBytes(dir / "out.scr"), scr);

    const std::vector<uint8_t> png = EncodeScreenPng(zx).bytes;
    WriteBytes(dir / "in.png", png);
    Import(dir / "in.png", PngType, "ZX Spectrum attributes");
    ASSERT_TRUE(MessagesShown().empty()) << MessagesShown()[0].text;
    Export(CmdExportSpectrumScr, dir / "picture");
    EXPECT_EQ(ReadBytes(dir / "picture.scr"),
              EncodeSpectrumScr(DecodeScreenPicture(png, {.mode = ScreenSpectrum}).screen).bytes);
    Import(dir / "picture.scr", ScrType, "");
    Export(CmdExportScreenPng, dir / "again");
    size_t w = 0, h = 0, w2 = 0, h2 = 0;
    const std::vector<uint32_t> before = PictureOf(png, w, h), after = PictureOf(ReadBytes(dir / "again.png"), w2, h2);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(w2, 256u);
    EXPECT_EQ(h2, 192u);
    EXPECT_TRUE(before == after) << "PNG -> .scr -> PNG changed the picture";
    EXPECT_TRUE(MessagesShown().empty());
}

// A C64 multicolour screen with colour in every cell: its PNG read back in the editor is the
// same picture (the codes may be renumbered), and one undo takes the import back.
TEST_F(ScreenEditorTest, APictureFillsSetAndMapAsOneStep) {
    Screen c64 = MadeScreen(40, 25, ScreenC64Multicolour, 120, 5);
    c64.registers = {6, 14, 1, 0, 0};
    const std::vector<uint8_t> png = EncodeScreenPng(c64).bytes;
    WriteBytes(dir / "title.png", png);
    s.MapCell(3, 3) = 77;
    Run(CmdMapGrid);  // an event, so that the cell above is a step of its own
    const Snapshot old = Taken();
    Import(dir / "title.png", PngType, "C64 multicolour");
    ASSERT_TRUE(MessagesShown().empty()) << MessagesShown()[0].text;
    EXPECT_EQ(s.CurrentMode, ModeC64Multicolour);
    EXPECT_EQ(s.MapWidth, 40);
    EXPECT_EQ(s.MapHeight, 25);
    EXPECT_TRUE(IsWindowShown(MapWindow));
    Export(CmdExportScreenPng, dir / "back");
    size_t w = 0, h = 0;
    const std::vector<uint32_t> back = PictureOf(ReadBytes(dir / "back.png"), w, h);
    ASSERT_EQ(back.size(), 320u * 200u);
    EXPECT_TRUE(back == PictureOf(png, w, h));
    EXPECT_EQ(s.History.steps.size(), old.steps + 1);
    EXPECT_TRUE(HasUnsavedWork(s));
    Export(CmdSaveScreenProject, dir / "title");  // a whole save: the project now holds the work
    EXPECT_FALSE(HasUnsavedWork(s));
    Run(CmdUndo);
    EXPECT_EQ(s.CharsetStore, old.set);
    EXPECT_EQ(s.MapStore, old.codes);
    EXPECT_EQ(s.MapAttributes, old.attributes);
}

// A set of another shape becomes the screen's 256 glyphs of 8 rows, in the same undo step.
TEST_F(ScreenEditorTest, ATallSetTakesTheScreensShape) {
    SetGlyphHeight(s, 16);
    SetGlyphCount(s, 512);
    Run(CmdMapGrid);
    const Snapshot old = Taken();
    const Screen zx = MadeScreen(32, 24, ScreenSpectrum, 30, 9);
    WriteBytes(dir / "tall.scr", EncodeSpectrumScr(zx).bytes);
    Import(dir / "tall.scr", ScrType, "");
    ASSERT_TRUE(MessagesShown().empty()) << MessagesShown()[0].text;
    EXPECT_TRUE(s.CharsetStore.IsPlain());
    EXPECT_EQ(s.LaidOutHeight, 8);  // the views followed
    Export(CmdExportSpectrumScr, dir / "back");
    EXPECT_EQ(ReadBytes(dir / "back.scr"), EncodeSpectrumScr(zx).bytes);
    Run(CmdUndo);
    EXPECT_EQ(s.CharsetStore, old.set);
    EXPECT_EQ(s.GlyphHeight(), 16);
}

// Past 256 distinct cells the question names the number: merging fits them into the set,
// cancelling changes nothing.
TEST_F(ScreenEditorTest, TooManyCellsAskFirst) {
    std::vector<uint8_t> scr(SpectrumScrSize, 0);
    for (size_t y = 0; y < 24; ++y)
        for (size_t x = 0; x < 32; ++x) {
            const size_t cell = y * 32 + x;
            scr[SpectrumBitmapOffset(8 * y, x)] = uint8_t(cell);
            scr[SpectrumBitmapOffset(8 * y + 1, x)] = uint8_t(cell >> 8 | 0x10);
            scr[SpectrumBitmapSize + cell] = SpectrumAttribute(7, 1, false);
        }
    WriteBytes(dir / "busy.scr", scr);
    const Snapshot old = Taken();
    for (const int answer : {1, -1, 0}) {
        ClearRecords();
        ScriptQuestion(answer);
        Import(dir / "busy.scr", ScrType, "");
        ASSERT_EQ(QuestionsShown().size(), 1u) << answer;
        EXPECT_EQ(QuestionsShown()[0].text,
                  dir / "busy.scr" +
                      ": 768 distinct cells; at most 256 glyphs fit a set (merging the nearest cells would make them "
                      "fit).\nMerge the nearest cells to fit?");
        EXPECT_EQ(QuestionsShown()[0].first, "Merge the nearest");
        EXPECT_TRUE(MessagesShown().empty());
        if (answer != 0) {
            EXPECT_TRUE(Taken() == old) << answer;
            continue;
        }
        EXPECT_EQ(s.MapWidth, 32);
        std::set<int> codes;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) codes.insert(s.MapCell(x, y));
        EXPECT_EQ(codes.size(), 256u);
        EXPECT_EQ(s.History.steps.size(), old.steps + 1);
    }
}

TEST_F(ScreenEditorTest, ABadFileChangesNothing) {
    std::vector<uint8_t> project = ScreenProjectBytes(MadeScreen(40, 25, ScreenC64Multicolour, 20, 1));
    project[40] ^= 1;  // the CRC no longer holds
    std::vector<uint8_t> png = EncodeScreenPng(MadeScreen(8, 4, ScreenC64HiRes, 5, 2)).bytes;
    png.resize(png.size() / 2);
    WriteBytes(dir / "bad.pxs", project);
    WriteBytes(dir / "cut.png", png);
    WriteBytes(dir / "short.scr", std::vector<uint8_t>(6911, 0));
    WriteBytes(dir / "odd.png", EncodePngPixels(12, 8, std::vector<uint32_t>(96, 0).data(), false).bytes);
    // Wider than the widest map (80 cells): refused with the sizes a map takes, not cut.
    WriteBytes(dir / "wide.png", EncodePngPixels(648, 8, std::vector<uint32_t>(648 * 8, 0).data(), false).bytes);
    const struct {
        const char* name;
        int type;
        bool project;
    } cases[] = {{"bad.pxs", 0, true},        {"cut.png", PngType, false},  {"short.scr", ScrType, false},
                 {"odd.png", PngType, false}, {"wide.png", PngType, false}, {"missing.png", PngType, false}};
    s.MapCell(0, 0) = 200;
    s.MapAttribute(0, 0) = 9;
    Run(CmdMapGrid);  // an event, so that the cells above are a step of their own
    const Snapshot old = Taken();
    for (const auto& c : cases) {
        ClearRecords();
        if (c.project) OpenProject(dir / c.name);
        else Import(dir / c.name, c.type, "C64 hi-res");
        ASSERT_EQ(MessagesShown().size(), 1u) << c.name;
        EXPECT_EQ(MessagesShown()[0].text.rfind(dir / c.name + ": ", 0), 0u) << MessagesShown()[0].text;
        EXPECT_TRUE(Taken() == old) << c.name;
    }
}

}  // namespace

// A map no one coloured goes out as it shows: every cell in the mode's one look.
TEST_F(ScreenEditorTest, AnUncolouredMapGoesOutAsItShows) {
    auto owned = std::make_unique<EditorState>();
    EditorState& a = *owned;
    a.CurrentMode = ModeC64Multicolour;
    a.Registers[ModeC64Multicolour] = {6, 1, 2, 5, 0};  // character colour 5: multicolour in green
    const Screen screen = ScreenOfEditor(a);
    ASSERT_EQ(screen.mode, ScreenC64Multicolour);
    for (uint8_t attribute : screen.attributes) ASSERT_EQ(attribute, 8 | 5);
    a.CurrentMode = ModeSpectrum;  // white ink on black paper, the editor's colours
    const Screen spectrum = ScreenOfEditor(a);
    ASSERT_EQ(spectrum.mode, ScreenSpectrum);
    for (uint8_t attribute : spectrum.attributes) ASSERT_EQ(attribute, SpectrumAttribute(7, 0, true));
}

// A C64 multicolour screen made as a user makes it: text typed in one colour, a stroke painted
// in another, then out as .prg (codes, then colour RAM) and as PNG; the PNG imported back
// gives the same picture.
TEST_F(ScreenEditorTest, AScreenMadeInTheEditorComesBackFromItsPicture) {
    Run(CmdSetC64);
    Run(CmdMapSize40x25);
    Run(ModeCommand(ModeC64Multicolour));
    Run(CmdMapPaintBoth);
    s.MapPaintAttributes[ModeC64Multicolour] = 7;  // yellow hi-res, as the chooser sets it
    s.TypingColumn = 2;
    s.TypingRow = 1;
    Run(CmdMapTyping);
    ASSERT_EQ(s.MapTyping, 1);
    for (char32_t c : std::u32string(U"HELLO 64")) TypeKey(MapWindow, c >= U'0' && c <= U'9' ? int(c) : 0, int(c));
    RunPostedEvents(s);
    Run(CmdMapTyping);
    s.MapPaintAttributes[ModeC64Multicolour] = 8 | 2;  // multicolour, character colour red
    s.CurrentCode = 0x66;                              // a checker
    for (int c = 0; c < 12; ++c)
        PostControlEvent(MapCanvas, c ? ControlEventType::Move : ControlEventType::LeftDown, 16 * c + 5, 16 * 5 + 5,
                         ButtonLeft);
    PostControlEvent(MapCanvas, ControlEventType::LeftUp, 16 * 11 + 5, 16 * 5 + 5);
    RunPostedEvents(s);
    ASSERT_EQ(s.MapCell(2, 1), 8);  // 'H' in screen codes
    ASSERT_EQ(s.MapAttribute(2, 1), 7);
    ASSERT_EQ(s.MapAttribute(11, 5), 10);
    ASSERT_NE(s.MapAttribute(20, 20), 7) << "cells no one painted keep the mode's look";

    Export(CmdExportScreenPrg, dir / "title", {"$0400"});
    const std::vector<uint8_t> prg = ReadBytes(dir / "title.prg");
    ASSERT_EQ(prg.size(), 2u + 2 * 1000);
    EXPECT_EQ(prg[0], 0x00);
    EXPECT_EQ(prg[1], 0x04);
    EXPECT_EQ(prg[2 + 40 * 1 + 2], 8);
    EXPECT_EQ(prg[2 + 1000 + 40 * 1 + 2], 7);
    EXPECT_EQ(prg[2 + 1000 + 40 * 5 + 11], 10);
    Export(CmdExportScreenPng, dir / "title");
    size_t w = 0, h = 0, w2 = 0, h2 = 0;
    const std::vector<uint32_t> made = PictureOf(ReadBytes(dir / "title.png"), w, h);
    ASSERT_EQ(made.size(), 320u * 200u);
    EXPECT_GT(std::set<uint32_t>(made.begin(), made.end()).size(), 3u) << "the cells' own colours show";

    Import(dir / "title.png", PngType, "C64 multicolour");
    ASSERT_TRUE(MessagesShown().empty()) << MessagesShown()[0].text;
    Export(CmdExportScreenPng, dir / "again");
    EXPECT_TRUE(PictureOf(ReadBytes(dir / "again.png"), w2, h2) == made);
}
