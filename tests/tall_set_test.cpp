// SPDX-License-Identifier: MIT
// Sets of other shapes than 8 rows and 256 glyphs: the height and count commands and their
// undo, the views and the window that follow them, the edits, the clipboard, the recovery
// file and raw files at other heights.
#include <numeric>

#include "files/formats/tall_font.h"
#include "files/recovery_file.h"
#include "support/fixture.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Glyph c of a set `height` rows tall: row r is c + 16 r + 1 (never 0, so a padded row shows).
Bytes Numbered(int height, int count) {
    Bytes b(size_t(height) * size_t(count));
    for (int c = 0; c < count; ++c)
        for (int r = 0; r < height; ++r) b[size_t(height * c + r)] = uint8_t(c + 16 * r + 1);
    return b;
}

void Fill(EditorState& s, const Bytes& bytes) { std::copy(bytes.begin(), bytes.end(), s.CharsetStore.begin()); }

Bytes Glyph(const EditorState& s, int code) { return Bytes(s.Glyph(code), s.Glyph(code) + s.GlyphHeight()); }

void Command(EditorState& s, int command) {
    PostMenuCommand(command);
    RunPostedEvents(s);
}

void SelectCode(EditorState& s, int code) {
    s.OverviewPage = code / 256;
    s.CursorColumn = code % 16;
    s.CursorRow = code / 16 % 16;
    s.CurrentCode = code;
}

TEST(ReshapeGlyphs, KeepsTopRowsPadsAndCutsAtTheBottom) {
    struct Case {
        int fromHeight, fromCount, toHeight, toCount;
    };
    const Case cases[] = {{8, 256, 16, 256}, {16, 256, 8, 256}, {8, 256, 14, 512},  {14, 512, 8, 256},
                          {1, 512, 32, 512}, {32, 512, 1, 256}, {16, 512, 16, 256}, {8, 256, 8, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromHeight) + "x" + std::to_string(c.fromCount) + " to " +
                     std::to_string(c.toHeight) + "x" + std::to_string(c.toCount));
        GlyphStore store;
        ASSERT_TRUE(ReshapeGlyphs(store, c.fromHeight, c.fromCount));
        const Bytes from = Numbered(c.fromHeight, c.fromCount);
        std::copy(from.begin(), from.end(), store.begin());
        ASSERT_TRUE(ReshapeGlyphs(store, c.toHeight, c.toCount));
        EXPECT_EQ(store.height, c.toHeight);
        EXPECT_EQ(store.count, c.toCount);
        ASSERT_EQ(store.size(), size_t(c.toHeight * c.toCount));
        for (int g = 0; g < c.toCount; ++g)
            for (int r = 0; r < c.toHeight; ++r) {
                const bool kept = g < c.fromCount && r < c.fromHeight;
                ASSERT_EQ(store[size_t(c.toHeight * g + r)], kept ? from[size_t(c.fromHeight * g + r)] : 0)
                    << "glyph " << g << " row " << r;
            }
        EXPECT_TRUE(std::all_of(store.end(), store.bytes.data() + store.bytes.size(), [](uint8_t b) { return b == 0; }))
            << "bytes past the set stay 0";
    }
    GlyphStore store;
    for (auto [h, n] : {std::pair{0, 256}, {33, 256}, {8, 384}, {8, 0}}) EXPECT_FALSE(ReshapeGlyphs(store, h, n));
    EXPECT_TRUE(store.IsPlain());
}

TEST_F(EditorTest, HeightCommandsReshapeAsOneUndoStepAndTheWindowFollows) {
    const Bytes plain = Numbered(8, 256);
    Fill(s, plain);
    CloseUndoStep(s);
    int w = 0, h = 0;
    WindowSize(MainWindow, w, h);
    const int plainW = w, plainH = h;
    struct Case {
        int command, answer, height, windowHeight;
    };
    const Case cases[] = {{CmdGlyphHeight16, 0, 16, 656},
                          {CmdGlyphHeight14, 0, 14, 592},
                          {CmdGlyphHeightOther, 5, 5, 480},
                          {CmdGlyphHeightOther, 40, 32, 656}};
    for (const Case& c : cases) {
        SCOPED_TRACE("to height " + std::to_string(c.height));
        const size_t steps = UndoSteps(s);
        if (c.answer) ScriptNumber(c.answer);
        Command(s, c.command);
        EXPECT_EQ(s.GlyphHeight(), c.height);
        EXPECT_EQ(UndoSteps(s), steps + 1) << "one step";
        for (int g : {0, 65, 255}) {
            Bytes want(size_t(c.height), 0);
            std::copy_n(plain.begin() + 8 * g, std::min(8, c.height), want.begin());
            EXPECT_EQ(Glyph(s, g), want) << "glyph " << g;
        }
        // The views: every row of the editor, cells of 16 x 2 height in the overview (8 x
        // height past 16 rows) and the map.
        EXPECT_EQ(PictureHeight(GlyphCanvas), 16 * c.height);
        EXPECT_EQ(PictureHeight(OverviewCanvas), 16 * OverviewScaleOf(c.height) * c.height);
        EXPECT_EQ(PictureWidth(OverviewCanvas), 128 * OverviewScaleOf(c.height));
        EXPECT_EQ(PictureHeight(MapCanvas), 100 * c.height);
        WindowSize(MainWindow, w, h);
        EXPECT_EQ(w, plainW);
        EXPECT_EQ(h, c.windowHeight);
        EXPECT_GE(ControlLayoutOf(RangeEndSlider).y, PictureHeight(OverviewCanvas)) << "the sliders stay below";
        EXPECT_TRUE(IsMenuChecked(MainMenu, c.command == CmdGlyphHeightOther ? CmdGlyphHeightOther : c.command));
        Undo(s);
        EXPECT_TRUE(s.CharsetStore.IsPlain());
        EXPECT_EQ(Bytes(s.CharsetStore.begin(), s.CharsetStore.end()), plain) << "undo brings back the cut rows";
        WindowSize(MainWindow, w, h);
        EXPECT_EQ(h, plainH) << "the described size again";
        EXPECT_EQ(PictureHeight(GlyphCanvas), 128);
        EXPECT_EQ(PictureHeight(OverviewCanvas), 256);
        EXPECT_TRUE(IsMenuChecked(MainMenu, CmdGlyphHeight8));
        Redo(s);
        EXPECT_EQ(s.GlyphHeight(), c.height);
        Undo(s);
    }
    // A cancelled "Other..." and the height the set has change nothing and record nothing.
    const size_t steps = UndoSteps(s);
    ScriptNumber(-1);
    Command(s, CmdGlyphHeightOther);
    Command(s, CmdGlyphHeight8);
    EXPECT_EQ(UndoSteps(s), steps);
    EXPECT_TRUE(IsMenuChecked(MainMenu, CmdGlyphHeight8));
    EXPECT_FALSE(IsMenuChecked(MainMenu, CmdGlyphHeightOther));
}

// Glyphs of 32 rows: the overview draws them 1:1, so that the window stays within a screen
// 768 pixels high; a click and a drag find the cells of 8 x 32.
TEST_F(EditorTest, TheTallestGlyphsFitALaptopScreen) {
    ScriptNumber(32);
    Command(s, CmdGlyphHeightOther);
    Command(s, CmdGlyphCount512);
    int w = 0, h = 0;
    WindowSize(MainWindow, w, h);
    EXPECT_LE(h, 700) << "with the title and menu bars within 768";
    EXPECT_GE(ControlLayoutOf(GlyphDataField).y, ControlLayoutOf(GlyphCanvas).h);
    EXPECT_LE(ControlLayoutOf(GlyphDataField).y + ControlLayoutOf(GlyphDataField).h, h);
    const Bytes numbered = Numbered(32, 512);
    Fill(s, numbered);
    RedrawCharset(s);
    SelectCode(s, 256 + 35);
    PostControlEvent(OverviewCanvas, ControlEventType::LeftClick, 8 * 5 + 1, 32 * 6 + 1);
    RunPostedEvents(s);
    EXPECT_EQ(s.CurrentCode, 256 + 16 * 6 + 5);
    const uint8_t row20 = numbered[32 * 17 + 20];  // glyph 17: column 1, row 1 of the first page
    s.OverviewPage = 0;
    MoveCursor(s, 0, 0);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(PixelAt(s.OverviewImage, 8 + x, 32 + 20), (row20 >> (7 - x) & 1) ? s.InkColour : s.PaperColour);
    // A drag from cell (1,1) to cell (2,1) copies glyph 17 onto glyph 18.
    PostControlEvent(OverviewCanvas, ControlEventType::LeftDown, 8 + 3, 32 + 30, ButtonLeft);
    PostControlEvent(OverviewCanvas, ControlEventType::Move, 16 + 3, 32 + 30, ButtonLeft);
    PostControlEvent(OverviewCanvas, ControlEventType::LeftUp, 16 + 3, 32 + 30, 0);
    RunPostedEvents(s);
    EXPECT_EQ(Glyph(s, 18), Bytes(numbered.begin() + 32 * 17, numbered.begin() + 32 * 18));
}

TEST_F(EditorTest, A512GlyphSetShowsTwoPagesAndDropsItsSecondHalfUndoably) {
    Command(s, CmdGlyphHeight16);
    Command(s, CmdGlyphCount512);
    ASSERT_EQ(s.GlyphCount(), 512);
    EXPECT_EQ(ControlLayoutOf(RangeEndSlider).maximum, 511);
    const Bytes numbered = Numbered(16, 512);
    Fill(s, numbered);
    CloseUndoStep(s);

    // PageDown on the overview shows glyphs 256-511; a click there selects from 256 on.
    PostControlEvent(OverviewCanvas, ControlEventType::KeyUp, 0, 0, 0, KeyPageDown);
    PostControlEvent(OverviewCanvas, ControlEventType::LeftClick, 16 * 2 + 1, 32 * 3 + 1);
    RunPostedEvents(s);
    EXPECT_EQ(s.OverviewPage, 1);
    EXPECT_EQ(s.CurrentCode, 256 + 16 * 3 + 2);
    EXPECT_EQ(WindowTitle(MainWindow), "pixmosa v2 0.9d 306($132)");
    EXPECT_TRUE(IsMenuChecked(MainMenu, CmdOverviewPage));
    // The overview's cell (2, 3) shows glyph 306: its row 15 in pixel rows 30 and 31 of the cell.
    const uint8_t row15 = numbered[size_t(16 * 306 + 15)];
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(PixelAt(s.OverviewImage, 32 + 2 * x, 96 + 31), (row15 >> (7 - x) & 1) ? s.InkColour : s.PaperColour);

    // Insert and Delete move the glyphs up to 511.
    PostControlEvent(OverviewCanvas, ControlEventType::KeyUp, 0, 0, 0, KeyInsert);
    RunPostedEvents(s);
    EXPECT_EQ(Glyph(s, 306), Bytes(16, 0));
    EXPECT_EQ(Glyph(s, 307), Bytes(numbered.begin() + 16 * 306, numbered.begin() + 16 * 307));
    EXPECT_EQ(Glyph(s, 511), Bytes(numbered.begin() + 16 * 510, numbered.begin() + 16 * 511));
    PostControlEvent(OverviewCanvas, ControlEventType::KeyUp, 0, 0, 0, KeyDelete);
    PostControlEvent(OverviewCanvas, ControlEventType::KeyUp, 0, 0, 0, KeyDelete);
    RunPostedEvents(s);
    EXPECT_EQ(Glyph(s, 306), Bytes(numbered.begin() + 16 * 307, numbered.begin() + 16 * 308));
    EXPECT_EQ(Glyph(s, 510), Bytes(16, 0));
    EXPECT_EQ(Glyph(s, 511), Bytes(16, 0));
    Undo(s);
    Undo(s);
    Undo(s);
    EXPECT_EQ(Bytes(s.CharsetStore.begin(), s.CharsetStore.end()), numbered);

    // Down to 256: glyphs 256-511 go, the page and the code fall back onto the first half.
    Command(s, CmdGlyphCount256);
    EXPECT_EQ(s.GlyphCount(), 256);
    EXPECT_EQ(s.OverviewPage, 0);
    EXPECT_EQ(s.CurrentCode, 306 - 256);
    EXPECT_EQ(ControlLayoutOf(RangeEndSlider).maximum, 255);
    EXPECT_EQ(Bytes(s.CharsetStore.begin(), s.CharsetStore.end()), Bytes(numbered.begin(), numbered.begin() + 4096));
    EXPECT_TRUE(std::all_of(s.CharsetStore.end(), s.CharsetStore.bytes.data() + s.CharsetStore.bytes.size(),
                            [](uint8_t b) { return b == 0; }));
    Undo(s);
    EXPECT_EQ(s.GlyphCount(), 512);
    EXPECT_EQ(Bytes(s.CharsetStore.begin(), s.CharsetStore.end()), numbered) << "one step brings them all back";
}

// From 512 glyphs down to 256 the current code falls onto the first half, at the edges too.
TEST_F(EditorTest, TheCurrentCodeFallsOntoTheFirstHalf) {
    for (const auto& [code, after] : {std::pair{255, 255}, {256, 0}, {257, 1}, {511, 255}}) {
        Command(s, CmdGlyphCount512);
        ASSERT_EQ(s.GlyphCount(), 512);
        s.OverviewPage = code / 256;
        MoveCursor(s, code % 16 - s.CursorColumn, code / 16 % 16 - s.CursorRow);
        ASSERT_EQ(s.CurrentCode, code);
        Command(s, CmdGlyphCount256);
        EXPECT_EQ(s.CurrentCode, after) << code;
        EXPECT_EQ(s.OverviewPage, 0) << code;
    }
}

TEST_F(EditorTest, TallCopyAndPasteAreLinesOfHeightNumbers) {
    Command(s, CmdGlyphHeight16);
    const Bytes numbered = Numbered(16, 256);
    Fill(s, numbered);
    SelectCode(s, 1);
    CopyGlyphs(s);
    ClipboardContents c = ReadClipboard();
    EXPECT_EQ(c.text, "2,18,34,50,66,82,98,114,130,146,162,178,194,210,226,242\n");
    EXPECT_FALSE(c.hasGlyphs) << "bytes without their height would be read wrong at another height";

    struct Case {
        const char* text;
        int code;
        Bytes glyph;  // of the code after the paste; empty: refused
        const char* error;
    };
    const Case cases[] = {
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\n", 200, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         ""},
        {"1,2,3,4,5,6,7,8\n", 200, {}, "Line 1 has 8 numbers, not 16"},
        {"", 200, {}, "The clipboard holds no lines of 16 numbers"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        ClearRecords();
        Fill(s, numbered);
        SelectCode(s, k.code);
        WriteClipboard({k.text, false, {}});
        PasteGlyphs(s);
        if (k.glyph.empty()) {
            ASSERT_EQ(MessagesShown().size(), 1u);
            EXPECT_EQ(MessagesShown()[0].text, k.error);
            EXPECT_EQ(Bytes(s.CharsetStore.begin(), s.CharsetStore.end()), numbered);
        } else {
            EXPECT_TRUE(MessagesShown().empty());
            EXPECT_EQ(Glyph(s, k.code), k.glyph);
        }
    }
    // Two lines pasted at the last glyph: the second has no room.
    Fill(s, numbered);
    SelectCode(s, 255);
    WriteClipboard({GlyphLines(numbered.data(), 2, 16), false, {}});
    PasteGlyphs(s);
    EXPECT_EQ(Glyph(s, 255), Bytes(numbered.begin(), numbered.begin() + 16));
}

TEST(TallRecoveryFile, CarriesTheShapeAndReadsBack) {
    struct Case {
        int height, count;
        uint32_t version;
    };
    for (const Case& c : {Case{8, 256, 1}, Case{16, 512, 2}, Case{14, 256, 2}, Case{8, 512, 2}, Case{1, 256, 2}}) {
        SCOPED_TRACE(std::to_string(c.height) + "x" + std::to_string(c.count));
        RecoveredWork w;
        ReshapeGlyphs(w.charset, c.height, c.count);
        const Bytes glyphs = Numbered(c.height, c.count);
        std::copy(glyphs.begin(), glyphs.end(), w.charset.begin());
        w.currentCode = uint16_t(c.count - 1);
        w.rangeEnd = uint16_t(c.count - 2);
        w.map[7] = c.count - 1;
        const Bytes file = RecoveryFileBytes(w);
        EXPECT_EQ(file[8], c.version);
        EXPECT_LE(file.size(), RecoveryFileLimit);
        RecoveredWork back;
        EXPECT_EQ(ReadRecoveryFile(file.data(), file.size(), back), "");
        EXPECT_TRUE(back == w);
    }
    // A plain set whose map names a code past 255 needs the second version.
    RecoveredWork w;
    w.map[0] = 300;
    EXPECT_EQ(RecoveryFileBytes(w)[8], 2);
}

TEST_F(EditorTest, RecoveryRestoresATallSetWithItsViews) {
    Command(s, CmdGlyphHeight16);
    Command(s, CmdGlyphCount512);
    Fill(s, Numbered(16, 512));
    SelectCode(s, 400);
    MoveCursor(s, 0, 0);
    const RecoveredWork work = CaptureWork(s);
    const Bytes file = RecoveryFileBytes(work);

    EditorState fresh;
    StartEditor(fresh);
    RecoveredWork read;
    ASSERT_EQ(ReadRecoveryFile(file.data(), file.size(), read), "");
    RestoreWork(fresh, read);
    EXPECT_EQ(fresh.CharsetStore, s.CharsetStore);
    EXPECT_EQ(fresh.CurrentCode, 400);
    EXPECT_EQ(fresh.OverviewPage, 1);
    EXPECT_EQ(PictureHeight(GlyphCanvas), 256);
    EXPECT_EQ(ControlLayoutOf(RangeBeginSlider).maximum, 511);
    Undo(fresh);
    EXPECT_TRUE(fresh.CharsetStore.IsPlain()) << "the restore is one undo step";
}

TEST_F(EditorTest, RawFilesAtHeight14) {
    TempDir dir;
    Command(s, CmdGlyphHeight14);
    const Bytes font = Numbered(14, 256);  // 3584 bytes: a set of 8 x 14
    WriteBytes(dir / "ega.fnt", font);
    SelectCode(s, 0);
    ScriptOpenDialog(dir / "ega.fnt", 0);
    Command(s, CmdOpen);
    EXPECT_EQ(Bytes(s.CharsetStore.begin(), s.CharsetStore.end()), font);
    EXPECT_FALSE(HasUnsavedWork(s)) << "the whole set came from the file";

    // Save: 256 glyphs from code 0 are 3584 bytes; 96 from code 32, 1344 bytes.
    ScriptSaveDialog(dir / "back.fnt");
    Command(s, CmdSave256);
    EXPECT_EQ(ReadBytes(dir / "back.fnt"), font);
    SelectCode(s, 32);
    ScriptSaveDialog(dir / "ascii.fnt");
    Command(s, CmdSave96);
    EXPECT_EQ(ReadBytes(dir / "ascii.fnt"), Bytes(font.begin() + 14 * 32, font.begin() + 14 * 128));
    ClearRecords();
    SelectCode(s, 200);
    Command(s, CmdSave96);
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0].text, "out of size");

    // Opened at code 250: the file is cut at the set's last glyph.
    Fill(s, Bytes(3584, 0));
    SelectCode(s, 250);
    ScriptOpenDialog(dir / "ega.fnt", 0);
    Command(s, CmdOpen);
    EXPECT_EQ(Glyph(s, 255), Bytes(font.begin() + 14 * 5, font.begin() + 14 * 6));
    EXPECT_EQ(Glyph(s, 249), Bytes(14, 0));
}

// The characters image of a tall set holds every glyph, 16 a row, each 16 x 2 height pixels.
TEST_F(EditorTest, TheCharactersImageGrowsWithTheSet) {
    TempDir dir;
    Command(s, CmdGlyphHeight14);
    Command(s, CmdGlyphCount512);
    const Bytes numbered = Numbered(14, 512);
    Fill(s, numbered);
    ScriptSaveDialog(dir / "all.bmp");
    Command(s, CmdSaveImage);
    const Bytes bmp = ReadBytes(dir / "all.bmp");
    const size_t width = 256, height = 32 * 28, row = 3 * width;
    ASSERT_EQ(bmp.size(), 54 + height * row);
    auto at32 = [&](size_t o) { return uint32_t(bmp[o] | bmp[o + 1] << 8 | bmp[o + 2] << 16 | bmp[o + 3] << 24); };
    EXPECT_EQ(at32(18), width);
    EXPECT_EQ(at32(22), height);
    // Glyph 500 (column 4, row 31), its row 13: pixel rows 26-27 of its cell; bottom-up.
    const uint8_t glyphRow = numbered[size_t(14 * 500 + 13)];
    for (int x = 0; x < 8; ++x) {
        const size_t y = 28 * 31 + 27, at = 54 + (height - 1 - y) * row + 3 * size_t(64 + 2 * x);
        EXPECT_EQ(bmp[at], (glyphRow >> (7 - x) & 1) ? 255 : 0) << x;
    }
}

TEST_F(EditorTest, TheMapDrawsTallCellsAndHasAVgaSize) {
    Command(s, CmdGlyphHeight16);
    Fill(s, Numbered(16, 256));
    Command(s, CmdMapSizeVga80x25);
    EXPECT_EQ(s.MapWidth, 80);
    EXPECT_EQ(s.MapHeight, 25);
    int w = 0, h = 0, step = 0;
    ScrollInnerSize(MapScrollArea, w, h, step);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 800);
    // Cell (3, 2) shows code 35 (start-up fills column x with x + 32); row 15 is at pixel rows 30-31.
    const Bytes glyph = Glyph(s, 35);
    for (int x = 1; x < 8; ++x)
        EXPECT_EQ(PixelAt(MapCanvas, 16 * 3 + 2 * x + 1, 32 * 2 + 31),
                  (glyph[15] >> (7 - x) & 1) ? s.InkColour : s.PaperColour)
            << x;
    // A click paints the cell under it, found by the tall rows.
    SelectCode(s, 7);
    PostControlEvent(MapCanvas, ControlEventType::LeftDown, 16 * 5 + 3, 32 * 4 + 20, ButtonLeft);
    PostControlEvent(MapCanvas, ControlEventType::LeftUp, 16 * 5 + 3, 32 * 4 + 20, 0);
    RunPostedEvents(s);
    EXPECT_EQ(s.MapCell(5, 4), 7);
}

TEST_F(EditorTest, TransformsCoverEveryRowAndTurnTheTopSquare) {
    Command(s, CmdGlyphHeight16);
    Bytes glyph(16);
    std::iota(glyph.begin(), glyph.end(), uint8_t(1));
    struct Case {
        int op;
        Bytes want;
    };
    Bytes up(glyph.begin() + 1, glyph.end()), down{16}, flipped(glyph.rbegin(), glyph.rend());
    up.push_back(1);
    down.insert(down.end(), glyph.begin(), glyph.end() - 1);
    Bytes inverted;
    for (uint8_t b : glyph) inverted.push_back(uint8_t(~b));
    // Turned clockwise: the top 8 x 8 square alone. Rows 0-7 are 1..8: column 7 (bit 0) holds
    // 1,0,1,0,1,0,1,0 top down, which becomes row 7 read right to left.
    Bytes turned = glyph;
    for (int r = 0; r < 8; ++r) {
        uint8_t row = 0;
        for (int c = 0; c < 8; ++c)
            if (glyph[size_t(7 - c)] >> (7 - r) & 1) row = uint8_t(row | 0x80 >> c);
        turned[size_t(r)] = row;
    }
    const Case cases[] = {{GlyphOpShiftUp, up},      {GlyphOpShiftDown, down},     {GlyphOpMirrorUpDown, flipped},
                          {GlyphOpInvert, inverted}, {GlyphOpClear, Bytes(16, 0)}, {GlyphOpRotateClockwise, turned}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        std::copy(glyph.begin(), glyph.end(), s.Glyph(9));
        SelectCode(s, 9);
        TransformGlyphs(s, c.op);
        EXPECT_EQ(Glyph(s, 9), c.want);
        EXPECT_EQ(Glyph(s, 10), Bytes(16, 0)) << "the next glyph is untouched";
    }
    // A quarter turn each way is the identity, also in a set under 8 rows (its h x h square).
    for (int height : {16, 5}) {
        SCOPED_TRACE(height);
        SetGlyphHeight(s, height);
        Bytes g(static_cast<size_t>(height));
        for (size_t i = 0; i < g.size(); ++i) g[i] = uint8_t(37 * i + 11);
        std::copy(g.begin(), g.end(), s.Glyph(9));
        TransformGlyphs(s, GlyphOpRotateClockwise);
        EXPECT_NE(Glyph(s, 9), g);
        TransformGlyphs(s, GlyphOpRotateAnticlockwise);
        EXPECT_EQ(Glyph(s, 9), g);
        for (int k = 0; k < 4; ++k) TransformGlyphs(s, GlyphOpRotateClockwise);
        EXPECT_EQ(Glyph(s, 9), g);
    }
}

TEST_F(EditorTest, PaintingAndDraggingReachEveryRow) {
    Command(s, CmdGlyphHeight16);
    SelectCode(s, 65);
    PostControlEvent(GlyphCanvas, ControlEventType::LeftDown, 16 * 3 + 4, 16 * 15 + 4, ButtonLeft);
    PostControlEvent(GlyphCanvas, ControlEventType::LeftUp, 16 * 3 + 4, 16 * 15 + 4, 0);
    RunPostedEvents(s);
    EXPECT_EQ(s.Glyph(65)[15], 0x10);
    // Dragging glyph 65 (cell 1, 4) onto cell (2, 4) swaps all 16 rows.
    PostControlEvent(OverviewCanvas, ControlEventType::LeftDown, 16 + 3, 32 * 4 + 30, ButtonLeft);
    PostControlEvent(OverviewCanvas, ControlEventType::Move, 32 + 3, 32 * 4 + 30, ButtonLeft);
    PostControlEvent(OverviewCanvas, ControlEventType::LeftUp, 32 + 3, 32 * 4 + 30, 0);
    RunPostedEvents(s);
    EXPECT_EQ(s.Glyph(66)[15], 0x10);
    EXPECT_EQ(s.Glyph(65)[15], 0);
}

// A console font of 8 x 16 and 512 glyphs with a Unicode table, imported: the set takes its
// shape, a pixel painted in row 15 is the one bit that changes in the exported font, whose
// header and table come back as they were; exported again untouched it is the file itself.
TEST_F(EditorTest, ConsoleFontsComeInWithTheirShapeAndGoBackWithTheirTable) {
    TempDir dir;
    TallFont font;
    font.shape = {16, 512};
    font.rows = Numbered(16, 512);
    font.hasTable = true;
    for (int g = 0; g < 512; ++g) font.table.push_back({std::u32string(1, char32_t(0x100 + g)), {}});
    font.psf.version = 2;
    const Encoded file = EncodePsfFont(font);
    ASSERT_EQ(file.reason, "");
    WriteBytes(dir / "uni.psf", file.bytes);
    const int PsfEntry = 2;  // the import dialog's third type
    ScriptOpenDialog(dir / "uni.psf", PsfEntry);
    Command(s, CmdImport);
    ASSERT_TRUE(MessagesShown().empty()) << MessagesShown()[0].text;
    EXPECT_EQ(s.GlyphHeight(), 16);
    EXPECT_EQ(s.GlyphCount(), 512);
    EXPECT_EQ(Bytes(s.CharsetStore.begin(), s.CharsetStore.end()), font.rows);
    EXPECT_EQ(PictureHeight(GlyphCanvas), 256) << "16 rows in the editor";

    ScriptSaveDialog(dir / "same.psf");
    Command(s, ExportCommand("psf"));
    EXPECT_EQ(ReadBytes(dir / "same.psf"), file.bytes);

    SelectCode(s, 300);
    ASSERT_EQ(s.Glyph(300)[15] & 0x02, 0);  // pixel 6 of row 15 is clear
    PostControlEvent(GlyphCanvas, ControlEventType::LeftDown, 16 * 6 + 4, 16 * 15 + 4, ButtonLeft);
    PostControlEvent(GlyphCanvas, ControlEventType::LeftUp, 16 * 6 + 4, 16 * 15 + 4, 0);
    RunPostedEvents(s);
    ScriptSaveDialog(dir / "edited.psf");
    Command(s, ExportCommand("psf"));
    Bytes edited = ReadBytes(dir / "edited.psf");
    ASSERT_EQ(edited.size(), file.bytes.size());
    size_t differing = 0;
    for (size_t i = 0; i < edited.size(); ++i)
        if (edited[i] != file.bytes[i]) {
            ++differing;
            EXPECT_EQ(edited[i] ^ file.bytes[i], 0x02) << "byte " << i;
            EXPECT_EQ(i, 32 + 16 * 300 + 15) << "glyph 300's row 15, after the 32-byte header";
        }
    EXPECT_EQ(differing, 1u);

    // Formats of 8 x 8 glyphs say why they are not written; raw rows take the shape.
    ClearRecords();
    Command(s, ExportCommand("64c"));
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0].title, "Export");
    ScriptSaveDialog(dir / "rows.fnt");
    Command(s, ExportCommand("raw"));
    EXPECT_EQ(ReadBytes(dir / "rows.fnt").size(), 16u * 512u);

    // A built-in set brings back 8 x 8 and 256 glyphs, and forgets the font's table.
    Command(s, CmdSetIbmCga);
    EXPECT_TRUE(s.CharsetStore.IsPlain());
    EXPECT_TRUE(s.ConsoleFontFile.empty());
}

}  // namespace
