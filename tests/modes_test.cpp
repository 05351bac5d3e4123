// SPDX-License-Identifier: MIT
// The display modes: every view and picture of a glyph with every bit pair, in the colours
// the machines show (their palette values written out here, not taken from the program), the
// pens, the Atari's inverse codes, the Mode menu, the colours dialog and the settings.
#include <array>

#include "support/fixture.h"
#include "support/temp_dir.h"

namespace {

// Rows holding every bit pair in every position: 00 01 10 11, 11 10 01 00, ...
const std::vector<int> PairRows = {0x1B, 0xE4, 0x4E, 0xB1, 0x00, 0xFF, 0x55, 0xAA};
// The inverse code is the same code plus 0x80. So the glyph sits at column 1 of the overview in
// both halves: row 4 for 0x41 and row 12 for 0xC1. This lets one test compare the low and high
// colour sets on the same rows.
constexpr int Code = 0x41, InverseCode = 0xC1;

// One display mode under test: the menu command that selects it and the colour each bit pair must
// have.
struct ModeCase {
    const char* name;
    int command;
    // The colours of pairs 00, 01, 10, 11 with the default registers, for codes 0-127 and 128-255.
    std::array<Colour, 4> low, high;
};

// C64 (Pepto's palette): 6 blue 35 28 79, 1 white, 2 red 68 37 2B, 7 yellow B8 C7 6F.
// Atari (NTSC): $00 black, $28 (183,141,73), $CA (134,216,134), $94 (36,77,146), $46 (164,80,115).
const ModeCase Modes[] = {
    {"C64 multicolour",
     ModeCommand(ModeC64Multicolour),
     {Rgb(0x35, 0x28, 0x79), Rgb(0xFF, 0xFF, 0xFF), Rgb(0x68, 0x37, 0x2B), Rgb(0xB8, 0xC7, 0x6F)},
     {Rgb(0x35, 0x28, 0x79), Rgb(0xFF, 0xFF, 0xFF), Rgb(0x68, 0x37, 0x2B), Rgb(0xB8, 0xC7, 0x6F)}},
    {"Atari 4 colours",
     ModeCommand(ModeAtari4Colour),
     {Rgb(0, 0, 0), Rgb(183, 141, 73), Rgb(134, 216, 134), Rgb(36, 77, 146)},
     {Rgb(0, 0, 0), Rgb(183, 141, 73), Rgb(134, 216, 134), Rgb(164, 80, 115)}},
};

// The pair under hi-res pixel x (0..7) of a row byte, as the machines read it: bits 7-6 first.
int PairAt(int row, int x) { return row >> (6 - 2 * (x / 2)) & 3; }

// Pixel (x, y) of a 16 x 16 overview or map cell showing `rows` in `colours`.
Colour CellPixel(const std::vector<int>& rows, const std::array<Colour, 4>& colours, int x, int y) {
    // Each glyph row is 2 pixels tall and each hi-res pixel 2 wide, so x / 2 is the hi-res pixel
    // and PairAt halves it again. For example, x = 9 gives hi-res pixel 4, shift 2. With row 0x1B
    // (00 01 10 11) that is pair 10, so colours[2].
    return colours[size_t(PairAt(rows[size_t(y / 2)], x / 2))];
}

// Pixel (x, y) of the glyph editor: 4 x 8 cells of 32 x 16, each its pair's colour but for a
// one-pixel gap of pair 00's colour on the right and bottom, under the dotted grid.
Colour EditorPixel(const std::vector<int>& rows, const std::array<Colour, 4>& colours, int x, int y) {
    // lx and ly are the position inside the 32 x 16 cell of one pair.
    const int lx = x % 32, ly = y % 16;
    // The grid is checked before the gap, so a cell's top row and left column show alternating
    // white and black dots instead of any pair colour.
    if (ly == 0) return lx % 2 ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
    if (lx == 0) return ly % 2 ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
    // y / 16 picks the glyph row (0..7) and x / 32 the pair column (0..3). For example, x = 70 is
    // column 2, shift 2.
    const int pair = rows[size_t(y / 16)] >> (6 - 2 * (x / 32)) & 3;
    // The last column and last row of each cell always take pair 00's colour, whatever the pair.
    return lx == 31 || ly == 15 ? colours[0] : colours[size_t(pair)];
}

// Counts the pixels of a w x h part of `picture` at (px, py) that differ from `expected`.
template <typename F>
int Differences(int picture, int px, int py, int w, int h, F expected) {
    // expected is called with coordinates relative to (px, py), so a cell function can be reused
    // at any origin. A result of 0 means an exact match.
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) wrong += PixelAt(picture, px + x, py + y) != expected(x, y);
    return wrong;
}

// Reads a 24-bit BMP of 256 x 256 after its 54-byte header. Rows are stored bottom-up, hence 255 -
// y. Each row is 768 bytes, a multiple of 4, so no padding is skipped. Bytes are in blue, green,
// red order.
Colour BmpPixel(const std::vector<uint8_t>& bmp, int x, int y) {
    const size_t at = 54 + 3 * (size_t(255 - y) * 256 + size_t(x));
    return Rgb(bmp[at + 2], bmp[at + 1], bmp[at]);
}

// The fixture shared by the mode tests: s is the editor state and dir holds the saved image and
// settings.
class ModesTest : public EditorTest {
protected:
    // Puts the pair rows into both the plain and the inverse code. It places them side by side at
    // map cells (0,0) and (1,0) before switching mode, so every view redraws them in the new
    // colours.
    void Show(int command) {
        SetRows(s, Code, PairRows);
        SetRows(s, InverseCode, PairRows);
        s.MapCell(0, 0) = Code;
        s.MapCell(1, 0) = InverseCode;
        PostMenuCommand(command);
        ASSERT_TRUE(RunPostedEvents(s));
    }
    // The save dialog is scripted before the command is posted, so the dialog finds its answer
    // waiting.
    std::vector<uint8_t> SavedBmp() {
        ScriptSaveDialog(dir / "chars.bmp");
        PostMenuCommand(CmdSaveImage);
        EXPECT_TRUE(RunPostedEvents(s));
        return ReadBytes(dir / "chars.bmp");
    }
    TempDir dir;
};

TEST_F(ModesTest, EveryViewAndTheImageShowEachPairInTheMachinesColour) {
    for (const ModeCase& m : Modes) {
        SCOPED_TRACE(m.name);
        Show(m.command);
        // MoveCursor takes offsets, so subtracting the current cursor lands on column 1, row 4,
        // the cell of code 0x41.
        MoveCursor(s, Code % 16 - s.CursorColumn, Code / 16 - s.CursorRow);  // the editor shows the glyph
        EXPECT_EQ(
            Differences(GlyphCanvas, 0, 0, 128, 128, [&](int x, int y) { return EditorPixel(PairRows, m.low, x, y); }),
            0);
        const std::vector<uint8_t> bmp = SavedBmp();
        // 54 header bytes plus 256 * 256 * 3 pixel bytes give 196662.
        ASSERT_EQ(bmp.size(), 196662u);
        for (auto [code, colours] : {std::pair{Code, m.low}, std::pair{InverseCode, m.high}}) {
            SCOPED_TRACE(code);
            // The overview origin of the code's cell: 0x41 is at (16, 64) and 0xC1 at (16, 192).
            const int ox = 16 * (code % 16), oy = 16 * (code / 16);
            const auto cell = [&](int x, int y) { return CellPixel(PairRows, colours, x, y); };
            EXPECT_EQ(Differences(s.OverviewImage, ox, oy, 16, 16, cell), 0);
            int wrong = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) wrong += BmpPixel(bmp, ox + x, oy + y) != cell(x, y);
            EXPECT_EQ(wrong, 0) << "the Characters image";
            // The map cell below its grid row and column, which keep the ink and paper dots.
            const int mx = code == Code ? 0 : 16;
            // The comparison starts one pixel in and covers 15 x 15, skipping the cell's first
            // column and row.
            EXPECT_EQ(Differences(MapCanvas, mx + 1, 1, 15, 15, [&](int x, int y) { return cell(x + 1, y + 1); }), 0);
        }
    }
}

TEST_F(ModesTest, TheAtariShowsColpf3ForPair11OnlyInCodes128To255) {
    Show(ModeCommand(ModeAtari4Colour));
    // 0x7F is the last code of the low half and 0x80 the first of the high half. Filling both with
    // 0xFF makes every pixel pair 11.
    SetRows(s, 0x7F, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    SetRows(s, 0x80, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    RedrawCharset(s);
    // Code 0x7F lies at overview column 15, row 7; the +5 offsets stay inside the cell.
    EXPECT_EQ(PixelAt(s.OverviewImage, 16 * 15 + 5, 16 * 7 + 5), Rgb(36, 77, 146)) << "code 127: COLPF2 $94";
    EXPECT_EQ(PixelAt(s.OverviewImage, 5, 16 * 8 + 5), Rgb(164, 80, 115)) << "code 128: COLPF3 $46";
    MoveCursor(s, 0, 8);
    EXPECT_EQ(PixelAt(GlyphCanvas, 5, 5), Rgb(164, 80, 115));
    // The map cell of $C1 starts at x = 16. Glyph row 5 is pixels 10-11, and PairRows[5] is 0xFF.
    EXPECT_EQ(PixelAt(MapCanvas, 16 + 2, 16 * 0 + 2 * 5 + 1), Rgb(164, 80, 115)) << "row 5 of code $C1 is 11 11 11 11";
}

TEST_F(ModesTest, EachPenPaintsExactlyItsPairAndTheRightButtonPaints00) {
    PostMenuCommand(ModeCommand(ModeC64Multicolour));
    ASSERT_TRUE(RunPostedEvents(s));
    for (int pen = 0; pen < 4; ++pen)
        for (int column = 0; column < 4; ++column)
            for (int background : {0x00, 0xFF, 0x5A}) {
                SCOPED_TRACE(::testing::Message() << "pen " << pen << " column " << column << " on " << background);
                // Only row 1 is clicked. Row 0 carries the background too, so the right click
                // below can show its pair being cleared while the other pairs stay.
                SetRows(s, 0, {background, background, 0, 0, 0, 0, 0, 0});
                RedrawCharset(s);
                PostMenuCommand(CmdPen0 + pen);
                // y = 23 is glyph row 1 (23 / 16), and x + 20 lies well inside the pair cell, away
                // from the grid.
                PostControlEvent(GlyphCanvas, ControlEventType::LeftDown, 32 * column + 20, 16 + 7, ButtonLeft);
                PostControlEvent(GlyphCanvas, ControlEventType::LeftUp, 32 * column + 20, 16 + 7, 0);
                ASSERT_TRUE(RunPostedEvents(s));
                const int shift = 6 - 2 * column;
                // The clicked pair is replaced by the pen and the others kept. For example, pen 2
                // at column 1 on 0xFF: shift 4, 0xFF & ~0x30 = 0xCF, | 0x20 = 0xEF.
                const int painted = (background & ~(3 << shift)) | pen << shift;
                EXPECT_EQ(Rows(s, 0), (std::vector<int>{background, painted, 0, 0, 0, 0, 0, 0}));
                EXPECT_EQ(ControlText(GlyphDataField),
                          std::to_string(background) + "," + std::to_string(painted) + ",0,0,0,0,0,0");
                // A right click at the cell's top-left corner on row 0 paints pair 00 there.
                PostControlEvent(GlyphCanvas, ControlEventType::RightDown, 32 * column, 0, ButtonRight);
                ASSERT_TRUE(RunPostedEvents(s));
                EXPECT_EQ(Rows(s, 0)[0], background & ~(3 << shift));
            }
    // Past the last double-wide cell nothing is painted; -31..-1 still count as column 0.
    SetRows(s, 0, {0, 0, 0, 0, 0, 0, 0, 0});
    PostMenuCommand(CmdPen3);
    // The stroke starts at x = 128, just past column 3 (4 * 32), where nothing is painted. It then
    // moves to x = -31, which paints pen 3 into column 0 (shift 6), giving 0xC0.
    PostControlEvent(GlyphCanvas, ControlEventType::LeftDown, 128, 5, ButtonLeft);
    PostControlEvent(GlyphCanvas, ControlEventType::Move, -31, 5, ButtonLeft);
    PostControlEvent(GlyphCanvas, ControlEventType::LeftUp, -31, 5, 0);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(Rows(s, 0)[0], 0xC0);
    // A stroke is one undo step, as in hi-res.
    PostMenuCommand(CmdUndo);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(Rows(s, 0)[0], 0);
}

TEST_F(ModesTest, KeysOneToFourChooseThePenInAMulticolourModeOnly) {
    // Keys '1' to '4' map to pens 0 to 3 in both windows 0 and 1, and the list holds nothing else.
    const ShortcutRecord expected[] = {{0, '1', CmdPen0}, {0, '2', CmdPen1}, {0, '3', CmdPen2}, {0, '4', CmdPen3},
                                       {1, '1', CmdPen0}, {1, '2', CmdPen1}, {1, '3', CmdPen2}, {1, '4', CmdPen3}};
    ASSERT_EQ(KeyShortcuts().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(KeyShortcuts()[i].window, expected[i].window);
        EXPECT_EQ(KeyShortcuts()[i].key, expected[i].key);
        EXPECT_EQ(KeyShortcuts()[i].command, expected[i].command);
    }
    const std::string hiResTitle = WindowTitle(MainWindow);
    // In hi-res the key does nothing, so the pen keeps its start value of 1 and the title stays
    // unchanged.
    PressKey(MainWindow, '3');
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.Pen, 1) << "nothing in hi-res";
    EXPECT_EQ(WindowTitle(MainWindow), hiResTitle);
    PostMenuCommand(ModeCommand(ModeAtari4Colour));
    PressKey(MapWindow, '3');
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.Pen, 2);
    EXPECT_TRUE(IsMenuChecked(MainMenu, CmdPen2));
    EXPECT_FALSE(IsMenuChecked(MainMenu, CmdPen1));
    EXPECT_EQ(WindowTitle(MainWindow), "pixmosa v2 0.9d  Atari 4 colours, pen 2");
    // The true argument presses the key while a text field has the focus.
    PressKey(MainWindow, '4', true);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.Pen, 2) << "a focused text field keeps its digits";
    // Column 1, row 4 is code 65, and the title then shows the code in decimal, hex and as a
    // character.
    MoveCursor(s, 1, 4);
    EXPECT_EQ(WindowTitle(MainWindow), "pixmosa v2 0.9d 65($41)'A'  Atari 4 colours, pen 2");
}

TEST_F(ModesTest, TheModeMenuFollowsTheMode) {
    // After each switch exactly one mode item is checked. The loop ends in hi-res, whose title has
    // no mode or pen.
    for (int command : {ModeCommand(ModeC64Multicolour), ModeCommand(ModeAtari4Colour), ModeCommand(ModeHiRes)}) {
        PostMenuCommand(command);
        ASSERT_TRUE(RunPostedEvents(s));
        for (int other : {ModeCommand(ModeHiRes), ModeCommand(ModeC64Multicolour), ModeCommand(ModeAtari4Colour)})
            EXPECT_EQ(IsMenuChecked(MainMenu, other), other == command) << CommandName(other);
    }
    EXPECT_EQ(WindowTitle(MainWindow), "pixmosa v2 0.9d");
}

TEST_F(ModesTest, BackInHiResEveryPixelIsAsAtStartUp) {
    SetRows(s, Code, PairRows);
    RedrawCharset(s);
    // The map size is changed before the snapshot, so the comparison covers that map too.
    PostMenuCommand(CmdMapSize40x24);
    ASSERT_TRUE(RunPostedEvents(s));
    auto pixels = [](int picture) {
        const uint32_t* p = PicturePixels(picture);
        return std::vector<uint32_t>(p, p + size_t(PictureWidth(picture)) * size_t(PictureHeight(picture)));
    };
    const auto overview = pixels(OverviewCanvas), editor = pixels(GlyphCanvas), map = pixels(MapCanvas);
    // All three switches are posted and run together, ending back in hi-res.
    for (int command : {ModeCommand(ModeC64Multicolour), ModeCommand(ModeAtari4Colour), ModeCommand(ModeHiRes)})
        PostMenuCommand(command);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(pixels(OverviewCanvas), overview);
    EXPECT_EQ(pixels(GlyphCanvas), editor);
    EXPECT_EQ(pixels(MapCanvas), map);
    EXPECT_EQ(WindowTitle(MainWindow), "pixmosa v2 0.9d");
}

TEST_F(ModesTest, TheColoursDialogSetsTheRegistersFromThePalette) {
    PostMenuCommand(CmdModeColours);
    ASSERT_TRUE(RunPostedEvents(s));
    // Hi-res answers the colours command with a message instead of a palette dialog.
    ASSERT_EQ(MessagesShown().size(), 1u) << "hi-res has no registers";
    EXPECT_TRUE(PaletteDialogsShown().empty());

    Show(ModeCommand(ModeAtari4Colour));
    PostMenuCommand(CmdModeColours);  // cancelled: nothing changes
    // An empty scripted answer cancels the dialog.
    ScriptPaletteDialog({});
    ASSERT_TRUE(RunPostedEvents(s));
    ASSERT_EQ(PaletteDialogsShown().size(), 1u);
    const PaletteDialogRecord& shown = PaletteDialogsShown()[0];
    EXPECT_EQ(shown.dialog.registers, (std::vector<std::string>{"COLBK", "COLPF0", "COLPF1", "COLPF2", "COLPF3"}));
    // Atari palette entries are the register values halved, since only even values are colours.
    // For example, $94 is entry 0x4A.
    EXPECT_EQ(shown.entries, (std::vector<int>{0x00 / 2, 0x28 / 2, 0xCA / 2, 0x94 / 2, 0x46 / 2}));
    ASSERT_EQ(shown.dialog.labels.size(), 128u);
    EXPECT_EQ(shown.dialog.labels[0x94 / 2], "$94");
    // Entry 127 is labelled with the value 127 * 2 = $FE.
    EXPECT_EQ(shown.dialog.labels[127], "$FE");
    // Pixel (21, 64) is in code 0x41's row 0 (0x1B) at hi-res pixel 2, which is pair 01, so it
    // shows COLPF0.
    EXPECT_EQ(PixelAt(s.OverviewImage, 16 * 1 + 5, 16 * 4 + 0), Rgb(183, 141, 73)) << "pair 01 in COLPF0 $28";

    Show(ModeCommand(ModeC64Multicolour));
    ScriptPaletteDialog({0, 5, 10, 3});  // black, green 58 8D 43, light red 9A 67 59, cyan 70 A4 B2
    PostMenuCommand(CmdModeColours);
    ASSERT_TRUE(RunPostedEvents(s));
    const PaletteDialogRecord& c64 = PaletteDialogsShown().back();
    // The last C64 register allows only 8 values, the others 16.
    EXPECT_EQ(c64.dialog.limits, (std::vector<int>{16, 16, 16, 8})) << "the character colour is 0-7";
    EXPECT_EQ(c64.dialog.labels[15], "15");
    const std::array<Colour, 4> chosen = {Rgb(0, 0, 0), Rgb(0x58, 0x8D, 0x43), Rgb(0x9A, 0x67, 0x59),
                                          Rgb(0x70, 0xA4, 0xB2)};
    // (16, 64) is the overview cell of code 0x41.
    EXPECT_EQ(
        Differences(s.OverviewImage, 16, 64, 16, 16, [&](int x, int y) { return CellPixel(PairRows, chosen, x, y); }),
        0);
    // An answer out of a register's range changes nothing: past it, or just at its limit.
    for (const std::vector<int>& answer : {std::vector<int>{0, 5, 10, 12}, std::vector<int>{0, 5, 10, 8},
                                           std::vector<int>{16, 5, 10, 3}, std::vector<int>{0, -1, 10, 3}}) {
        ScriptPaletteDialog(answer);
        PostMenuCommand(CmdModeColours);
        ASSERT_TRUE(RunPostedEvents(s));
        // Each rejected answer leaves the registers as the earlier accepted answer set them. The
        // fifth register, unused in this mode, stays 0.
        EXPECT_EQ(s.Registers[ModeC64Multicolour], (ModeRegisters{0, 5, 10, 3, 0})) << answer[0] << "," << answer[3];
    }
}

TEST_F(ModesTest, ModePenAndRegistersAreKeptAcrossRuns) {
    SetSettingsDirectory(dir / "config/pixmosa/");
    PostMenuCommand(ModeCommand(ModeC64Multicolour));
    PostMenuCommand(CmdPen3);
    ScriptPaletteDialog({0, 5, 10, 3});
    PostMenuCommand(CmdModeColours);
    ASSERT_TRUE(RunPostedEvents(s));
    const std::string text = [&] {
        auto b = ReadBytes(dir / "config/pixmosa/settings");
        return std::string(b.begin(), b.end());
    }();
    // The C64 registers are written in decimal. The Atari registers are written as $ hex of the
    // value doubled, so the stored 0x14 reads $28.
    EXPECT_EQ(text, "mode=c64-multicolour\npen=3\nc64-multicolour=0,5,10,3\natari-4-colour=$00,$28,$CA,$94,$46\n");

    // HeadlessReset followed by Startup acts as a new run reading the same settings directory.
    HeadlessReset();
    SetSettingsDirectory(dir / "config/pixmosa/");
    ASSERT_TRUE(Startup(s, 0, nullptr));
    EXPECT_EQ(s.CurrentMode, ModeC64Multicolour);
    EXPECT_EQ(s.Pen, 3);
    EXPECT_EQ(s.Registers[ModeC64Multicolour], (ModeRegisters{0, 5, 10, 3, 0}));
    EXPECT_TRUE(IsMenuChecked(MainMenu, ModeCommand(ModeC64Multicolour)));
    EXPECT_TRUE(IsMenuChecked(MainMenu, CmdPen3));
    EXPECT_EQ(WindowTitle(MainWindow), "pixmosa v2 0.9d  C64 multicolour, pen 3");

    // The command line's mode wins; lines that do not read keep their defaults.
    const std::string bad = "mode=atari-4-colour\npen=9\nc64-multicolour=0,5,10,8\natari-4-colour=$01,2,3,4\n";
    WriteBytes(dir / "config/pixmosa/settings", std::vector<uint8_t>(bad.begin(), bad.end()));
    HeadlessReset();
    SetSettingsDirectory(dir / "config/pixmosa/");
    // The mode passed to Startup overrides the mode line of the settings.
    ASSERT_TRUE(Startup(s, 0, nullptr, "", ModeHiRes));
    EXPECT_EQ(s.CurrentMode, ModeHiRes);
    // pen=9 is not read, so the pen keeps its start value of 1.
    EXPECT_EQ(s.Pen, 1);
    EXPECT_EQ(s.Registers[ModeC64Multicolour], (ModeRegisters{6, 1, 2, 7, 0})) << "character colour 8 is not 0-7";
    // The whole Atari line is rejected for its first value, so all five registers return to their
    // defaults.
    EXPECT_EQ(s.Registers[ModeAtari4Colour], (ModeRegisters{0, 0x14, 0x65, 0x4A, 0x23})) << "$01 is odd";
}

// The mode chosen is kept at once: a run that only chooses it and quits, without a pen or a
// colour, leaves it for the next start, from each mode to each other.
TEST_F(ModesTest, AModeChosenAloneIsTheNextStartsMode) {
    // Every ordered pair of different modes.
    for (int from = 0; from < ModeCount; ++from)
        for (int to = 0; to < ModeCount; ++to) {
            if (from == to) continue;
            // A fresh directory for each pair, so no settings from an earlier pair are read.
            TempDir config;
            HeadlessReset();
            SetSettingsDirectory(config / "pixmosa/");
            ASSERT_TRUE(Startup(s, 0, nullptr, "", from));
            PostMenuCommand(ModeCommand(to));
            PostMenuCommand(CmdQuit);
            // RunPostedEvents returns false once the quit command has run.
            EXPECT_FALSE(RunPostedEvents(s));

            HeadlessReset();
            SetSettingsDirectory(config / "pixmosa/");
            ASSERT_TRUE(Startup(s, 0, nullptr));
            EXPECT_EQ(s.CurrentMode, to) << "from " << from;
            EXPECT_TRUE(IsMenuChecked(MainMenu, ModeCommand(to))) << "from " << from << " to " << to;
        }
}

TEST(ModeValues, MachineNumbersReadAndWrite) {
    struct Case {
        int mode;
        const char* text;
        bool ok;
        ModeRegisters registers;
    } cases[] = {
        {ModeC64Multicolour, "6,1,2,7", true, {6, 1, 2, 7, 0}},
        {ModeC64Multicolour, "0,15,$F,7", true, {0, 15, 15, 7, 0}},
        {ModeC64Multicolour, "0,1,2,8", false, {}},    // character colour 0-7
        {ModeC64Multicolour, "0,1,2", false, {}},      // four registers
        {ModeC64Multicolour, "0,1,2,3,4", false, {}},  // no fifth
        {ModeC64Multicolour, "0,1,,3", false, {}},
        {ModeC64Multicolour, "16,1,2,3", false, {}},
        {ModeAtari4Colour, "$00,$28,$CA,$94,$46", true, {0, 0x14, 0x65, 0x4A, 0x23}},
        {ModeAtari4Colour, "0,0x28,202,$94", true, {0, 0x14, 0x65, 0x4A, 0x23}},  // COLPF3 at its default
        {ModeAtari4Colour, "$00,$28,$CA,$94,$FF", false, {}},                     // odd: no such colour
        {ModeAtari4Colour, "$00,$28,$CA,$94,$100", false, {}},
        {ModeHiRes, "0,1,2,3", false, {}},
    };
    for (const Case& c : cases) {
        // r is only compared when the parse succeeds, so what a failed parse leaves in it is not
        // checked.
        ModeRegisters r{};
        EXPECT_EQ(ParseMachineValues(c.mode, c.text, r), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(r, c.registers) << c.text;
        }
    }
    // The Atari value is shown doubled in $ hex (0x4A gives $94); the C64 value is shown in
    // decimal.
    EXPECT_EQ(MachineValue(ModeAtari4Colour, 0x4A), "$94");
    EXPECT_EQ(MachineValue(ModeC64Multicolour, 11), "11");
}

}  // namespace
