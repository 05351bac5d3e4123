// SPDX-License-Identifier: MIT
// Typing onto the map (codes in each set's own order, the cursor's keys, one undo step a
// line) and the map window's zoom (its steps, the whole map in the window, pointer mapping).
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "state/codepage.h"
#include "support/fixture.h"

namespace {

using T = ControlEventType;

// Worked examples: a set, a character, the code the set shows it at (-1: none).
struct TypedCase {
    int command;  // the Charset menu's command, or -1 for a set read from a file
    char32_t character;
    int code;
};

const TypedCase TypedCases[] = {
    {CmdSetIbmCga, U'A', 65},
    {CmdSetIbmCga, U' ', 32},
    {CmdSetIbmCga, U'~', 126},
    {CmdSetIbmCga, U'é', -1},  // code page 437's letters are not typed
    {CmdSetIbm866, U'Ж', 0x86},
    {CmdSetIbm866, U'я', 0xEF},
    {CmdSetIbm866, U'ё', 0xF1},
    {CmdSetZxSpectrum, U'A', 65},
    {CmdSetZxSpectrum, U'£', 96},
    {CmdSetZxSpectrum, U'©', 127},
    {CmdSetZxSpectrum, U'^', 94},
    {CmdSetJupiterAce, U'a', 97},
    {CmdSetC64, U'@', 0},
    {CmdSetC64, U'A', 1},
    {CmdSetC64, U'Z', 26},
    {CmdSetC64, U'a', 1},  // the upper-case set types capitals
    {CmdSetC64, U'[', 27},
    {CmdSetC64, U'£', 28},
    {CmdSetC64, U'←', 31},
    {CmdSetC64, U' ', 32},
    {CmdSetC64, U'0', 48},
    {CmdSetC64, U'?', 63},
    {CmdSetC64, U'π', 94},
    {CmdSetC64, U'{', -1},
    {CmdSetAtariXl, U' ', 0},
    {CmdSetAtariXl, U'0', 16},
    {CmdSetAtariXl, U'@', 32},
    {CmdSetAtariXl, U'A', 33},
    {CmdSetAtariXl, U'_', 63},
    {CmdSetAtariXl, U'a', 97},
    {CmdSetAtariXl, U'|', 124},
    {CmdSetAtariXl, U'~', -1},
    {CmdSetZx80, U' ', 0},
    {CmdSetZx80, U'"', 1},
    {CmdSetZx80, U'=', 22},
    {CmdSetZx80, U'.', 27},
    {CmdSetZx80, U'0', 28},
    {CmdSetZx80, U'A', 38},
    {CmdSetZx80, U'z', 63},
    {CmdSetMicrosha, U'A', 65},
    {CmdSetMicrosha, U'a', 65},
    {CmdSetMicrosha, U'Ю', 96},
    {CmdSetMicrosha, U'а', 97},
    {CmdSetMicrosha, U'Ч', 126},
    {CmdSetMicrosha, U'Я', 113},
    {CmdSetMicrosha, U'я', 113},
    {CmdSetMicrosha, U'ю', 96},
    {CmdSetMicrosha, U'ч', 126},
    {CmdSetHexNumbers, U'A', 65},
    {-1, U'A', 65},
    {-1, U'é', 0xE9},
    {-1, U'€', 0x80},
};

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) out += char(c);
    else if (c < 0x800) out += {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
    else out += {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
    return out;
}

class MapTypingTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        PostMenuCommand(CmdMapSize40x25);
        PostMenuCommand(CmdSetC64);
        ASSERT_TRUE(RunPostedEvents(s));
    }
    void StartTyping(int column, int row) {
        s.TypingColumn = column;
        s.TypingRow = row;
        PostMenuCommand(CmdMapTyping);
        ASSERT_TRUE(RunPostedEvents(s));
        ASSERT_EQ(s.MapTyping, 1);
    }
    // Keys as the keyboard types them in the map window, handled at once.
    void Type(const std::u32string& text) {
        for (char32_t c : text) TypeKey(MapWindow, c >= U'0' && c <= U'9' ? int(c) : 0, int(c));
        ASSERT_TRUE(RunPostedEvents(s));
    }
    void Key(int key) {
        TypeKey(MapWindow, key, 0);
        ASSERT_TRUE(RunPostedEvents(s));
    }
    std::vector<int> Row(int row, int from, int count) {
        std::vector<int> codes;
        for (int c = from; c < from + count; ++c) codes.push_back(s.MapCell(c, row));
        return codes;
    }
};

TEST_F(MapTypingTest, EachSetTypesTheCodeItsOwnOrderGivesTheCharacter) {
    for (const TypedCase& c : TypedCases) {
        if (c.command >= 0) LoadBuiltinSet(s, c.command - CmdSetIbmCga);
        else s.CharacterOrder = OrderWindows1252;
        EXPECT_EQ(TypedCode(s, int(c.character)), c.code) << CommandName(c.command) << " " << Utf8(c.character);
    }
    // The Charset menu's command sets the order with the set.
    PostMenuCommand(CmdSetAtariXl);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(TypedCode(s, 'A'), 33);
}

TEST_F(MapTypingTest, TypedKeysWriteCodesMoveTheCursorAndWrapAtTheRowsEnd) {
    for (int c = 0; c <= 40; ++c) s.MapCell(c, 3) = s.MapCell(c, 4) = 81;
    StartTyping(36, 3);
    EXPECT_EQ(FocusedControl(), MapCanvas);
    EXPECT_TRUE(CanvasTakesText(MapCanvas)) << "the pen keys 1-4 must not take the digits";
    EXPECT_TRUE(IsMenuChecked(MainMenu, CmdMapTyping));
    Type(U"A1@ b");  // the fifth character goes to the next row's start
    EXPECT_EQ(Row(3, 36, 4), (std::vector<int>{1, 49, 0, 32}));
    EXPECT_EQ(s.MapCell(0, 4), 2);
    EXPECT_EQ(s.MapCell(40, 3), 81) << "the spare column is never typed on";
    EXPECT_EQ(s.CurrentMode, ModeHiRes) << "1 typed no pen";
    EXPECT_EQ(s.TypingColumn, 1);
    EXPECT_EQ(s.TypingRow, 4);

    Key(KeyBackspace);  // the cell before the cursor becomes a space
    EXPECT_EQ(s.MapCell(0, 4), 32);
    EXPECT_EQ(s.TypingColumn, 0);
    Key(KeyBackspace);  // nothing before the row's first cell
    EXPECT_EQ(s.TypingColumn, 0);
    EXPECT_EQ(s.TypingRow, 4);

    Key(KeyRight);
    Key(KeyRight);
    Key(KeyUp);
    EXPECT_EQ(s.TypingColumn, 2);
    EXPECT_EQ(s.TypingRow, 3);
    Key(KeyReturn);
    EXPECT_EQ(s.TypingColumn, 0);
    EXPECT_EQ(s.TypingRow, 4);
    for (int k = 0; k < 30; ++k) Key(KeyDown);
    EXPECT_EQ(s.TypingRow, 24) << "the cursor stays on the map";
    Key(KeyLeft);
    EXPECT_EQ(s.TypingColumn, 0);
    ASSERT_TRUE(RunPostedEvents(s));
    // A character the set does not show types nothing and leaves the cursor.
    const int32_t last = s.MapCell(0, 24);
    Type(U"{");
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.TypingColumn, 0);
    EXPECT_EQ(s.MapCell(0, 24), last);
}

// The cursor is a marker the canvas shows over the map's picture, which stays what the
// drawing rules draw.
TEST_F(MapTypingTest, TheCursorShowsOverTheCanvasAndGoesWithTyping) {
    PictureRect at;
    Colour colour;
    EXPECT_FALSE(CanvasMarker(MapCanvas, at, colour));
    StartTyping(5, 2);
    ASSERT_TRUE(CanvasMarker(MapCanvas, at, colour));
    EXPECT_EQ(std::vector<int>({at.x, at.y, at.w, at.h}), std::vector<int>({16 * 5, 16 * 2, 16, 16}));
    const Colour under = PixelAt(MapCanvas, 16 * 6 + 8, 16 * 2 + 15);
    Type(U"X");
    ASSERT_TRUE(CanvasMarker(MapCanvas, at, colour));
    EXPECT_EQ(at.x, 16 * 6) << "the cursor moved on";
    EXPECT_EQ(PixelAt(MapCanvas, 16 * 6 + 8, 16 * 2 + 15), under) << "the picture holds no cursor";
    PostMenuCommand(CmdGlyphHeight16);  // taller cells: a taller cursor
    ASSERT_TRUE(RunPostedEvents(s));
    ASSERT_TRUE(CanvasMarker(MapCanvas, at, colour));
    EXPECT_EQ(std::vector<int>({at.x, at.y, at.w, at.h}), std::vector<int>({16 * 6, 32 * 2, 16, 32}));

    PostMenuCommand(CmdMapTyping);  // off the same way
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.MapTyping, 0);
    EXPECT_FALSE(CanvasTakesText(MapCanvas));
    EXPECT_FALSE(IsMenuChecked(MainMenu, CmdMapTyping));
    EXPECT_FALSE(CanvasMarker(MapCanvas, at, colour));
    const int32_t cell = s.MapCell(6, 2);
    Type(U"Y");  // with typing off, keys type nothing
    EXPECT_EQ(s.MapCell(6, 2), cell);
}

TEST_F(MapTypingTest, AClickEndsTypingAndPaintsNothingUntilItsRelease) {
    s.CurrentCode = 90;
    StartTyping(0, 0);
    const int32_t cell = s.MapCell(3, 3), next = s.MapCell(4, 3);
    PostControlEvent(MapCanvas, T::LeftDown, 16 * 3 + 4, 16 * 3 + 4, ButtonLeft);
    PostControlEvent(MapCanvas, T::Move, 16 * 4 + 4, 16 * 3 + 4, ButtonLeft);
    PostControlEvent(MapCanvas, T::LeftUp, 16 * 4 + 4, 16 * 3 + 4, 0);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.MapTyping, 0);
    EXPECT_EQ(s.MapCell(3, 3), cell);
    EXPECT_EQ(s.MapCell(4, 3), next);
    PostControlEvent(MapCanvas, T::LeftDown, 16 * 3 + 4, 16 * 3 + 4, ButtonLeft);
    PostControlEvent(MapCanvas, T::LeftUp, 16 * 3 + 4, 16 * 3 + 4, 0);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.MapCell(3, 3), 90) << "the next press paints as always";
}

TEST_F(MapTypingTest, ALineIsOneUndoStep) {
    StartTyping(0, 5);
    const std::vector<int> before5 = Row(5, 0, 6), before6 = Row(6, 0, 6);
    const size_t steps = UndoSteps(s);
    Type(U"HELLO");
    Key(KeyBackspace);
    Type(U"P!");
    ASSERT_TRUE(RunPostedEvents(s));
    const std::vector<int> typed5 = Row(5, 0, 6);
    EXPECT_EQ(typed5, (std::vector<int>{8, 5, 12, 12, 16, 33}));
    Key(KeyReturn);
    Type(U"AB");
    Key(KeyDown);  // leaving the row by an arrow ends the line
    Key(KeyUp);
    Type(U"C");
    ASSERT_TRUE(RunPostedEvents(s));
    PostMenuCommand(CmdMapTyping);  // typing ends: the open line is recorded
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(UndoSteps(s), steps + 3);
    EXPECT_EQ(Row(6, 0, 3), (std::vector<int>{1, 2, 3}));

    PostMenuCommand(CmdUndo);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(Row(6, 0, 3), (std::vector<int>{1, 2, before6[2]}));
    PostMenuCommand(CmdUndo);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(Row(6, 0, 6), before6);
    EXPECT_EQ(Row(5, 0, 6), typed5);
    PostMenuCommand(CmdUndo);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(Row(5, 0, 6), before5) << "the first line, Backspace and all, went in one step";
}

// On the last row Return cannot move down, but it still ends the line: what is typed after it
// is a step of its own.
TEST_F(MapTypingTest, ReturnOnTheLastRowEndsTheLineToo) {
    StartTyping(0, 24);
    const std::vector<int> before = Row(24, 0, 2);
    Type(U"AB");
    Key(KeyReturn);
    EXPECT_EQ(s.TypingRow, 24);
    EXPECT_EQ(s.TypingColumn, 0);
    Type(U"C");
    PostMenuCommand(CmdMapTyping);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(Row(24, 0, 2), (std::vector<int>{3, 2}));
    PostMenuCommand(CmdUndo);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(Row(24, 0, 2), (std::vector<int>{1, 2}));
    PostMenuCommand(CmdUndo);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(Row(24, 0, 2), before);
}

TEST_F(MapTypingTest, ACommandBetweenKeysEndsTheLine) {
    StartTyping(0, 7);
    Type(U"AB");
    ASSERT_TRUE(RunPostedEvents(s));
    const size_t steps = UndoSteps(s);
    PostMenuCommand(CmdUndo);  // undoes the open line, not the step before it
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(UndoSteps(s), steps);
    EXPECT_NE(s.MapCell(0, 7), 1);
    EXPECT_NE(s.MapCell(1, 7), 2);
}

TEST_F(EditorTest, ZoomStepsFitAndActualSize) {
    PostMenuCommand(CmdMapSize80x50);
    ASSERT_TRUE(RunPostedEvents(s));
    int w, h, step;
    EXPECT_EQ(s.MapZoom, 100);
    ScrollInnerSize(MapScrollArea, w, h, step);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 800);
    EXPECT_EQ(step, 16);
    EXPECT_TRUE(WindowResizable(MapWindow));
    WindowSize(MapWindow, w, h);
    EXPECT_EQ(w, 522) << "it opens at its described size";
    EXPECT_EQ(h, 394);

    const int in[] = {125, 150, 200, 300, 400, 600, 800, 800};
    for (int z : in) {
        PostMenuCommand(CmdMapZoomIn);
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_EQ(s.MapZoom, z);
        EXPECT_EQ(CanvasZoom(MapCanvas), z);
    }
    ScrollInnerSize(MapScrollArea, w, h, step);
    EXPECT_EQ(w, 1280 * 8);
    EXPECT_EQ(h, 800 * 8);
    EXPECT_EQ(step, 128);
    PostMenuCommand(CmdMapZoomActual);
    PostMenuCommand(CmdMapZoomOut);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.MapZoom, 75);
    PostControlEvent(MapCanvas, T::Wheel);  // a plain wheel scrolls: no zoom
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.MapZoom, 75);

    // The whole 80 x 50 map in a window as large as a 1366 x 768 screen leaves room for.
    PostWindowResize(MapWindow, 1360, 700);
    PostMenuCommand(CmdMapZoomFit);
    ASSERT_TRUE(RunPostedEvents(s));
    int viewW, viewH;
    ScrollViewSize(MapScrollArea, viewW, viewH);
    ScrollInnerSize(MapScrollArea, w, h, step);
    EXPECT_EQ(s.MapZoom, 100 * 696 / 800);
    EXPECT_LE(w, viewW);
    EXPECT_LE(h, viewH);
    EXPECT_GT(h, viewH - 8) << "as large as fits";

    // Ctrl+0 and Ctrl+1 in the map window, and the size commands keep the zoom.
    PressCtrlShortcut(MapWindow, '1');
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.MapZoom, 100);
    PressCtrlShortcut(MapWindow, '0');
    PostMenuCommand(CmdMapSize32x24);
    ASSERT_TRUE(RunPostedEvents(s));
    ScrollInnerSize(MapScrollArea, w, h, step);
    EXPECT_EQ(w, (512 * s.MapZoom + 99) / 100);
}

TEST_F(EditorTest, AtAZoomThePointerFindsTheCellItShows) {
    PostMenuCommand(CmdMapSize40x25);
    s.CurrentCode = 77;
    for (int zoom : {50, 67, 100, 150, 300}) {
        ZoomMapTo(s, zoom);
        ASSERT_EQ(CanvasZoom(MapCanvas), zoom);
        const double z = zoom / 100.0;
        // The middle of cell (c, r) as shown, and its last shown pixel.
        for (const auto& [c, r] : std::vector<std::pair<int, int>>{{0, 0}, {7, 3}, {39, 24}}) {
            const int x = int((16 * c + 8) * z), y = int((16 * r + 8) * z);
            PostShownPointer(MapCanvas, T::Move, x, y);
            ASSERT_TRUE(RunPostedEvents(s));
            EXPECT_EQ(
                WindowTitle(MapWindow).rfind("Character map (" + std::to_string(c) + "," + std::to_string(r) + ")", 0),
                0u)
                << zoom << "% cell " << c << "," << r << " title " << WindowTitle(MapWindow);
            const int lastX = int(std::ceil(16 * (c + 1) * z)) - 1;
            s.MapCell(c, r) = 0;
            PostShownPointer(MapCanvas, T::LeftDown, lastX, y, ButtonLeft);
            PostShownPointer(MapCanvas, T::LeftUp, lastX, y);
            ASSERT_TRUE(RunPostedEvents(s));
            EXPECT_EQ(s.MapCell(c, r), 77) << zoom << "% cell " << c << "," << r;
        }
    }
    ZoomMapTo(s, 300);
    // Each picture pixel shows as a 3 x 3 block.
    s.Glyph(77)[0] = 0x80;
    s.MapCell(0, 0) = 77;
    RedrawMap(s);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(ShownPixel(MapCanvas, x, y), PixelAt(MapCanvas, x / 3, y / 3)) << x << "," << y;
    int w, h;
    CanvasShownSize(MapCanvas, w, h);
    EXPECT_EQ(w, 3 * PictureWidth(MapCanvas));
}

}  // namespace
