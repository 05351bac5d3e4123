// SPDX-License-Identifier: MIT
// The editor started as the program starts, driven by real pointer and key input through
// the Qt backend on the offscreen platform.
#include <QApplication>
#include <QKeyEvent>

#include "app/app.h"
#include "builtin/builtin.h"
#include "charmap/charmap.h"
#include "charset/charset.h"
#include "files/files.h"
#include "qt_support.h"

namespace {

class Editor : public RunningEditorTest {
protected:
    QPoint Glyph(int x, int y) { return InWindow(GlyphCanvas, {x, y}); }
    QPoint Overview(int x, int y) { return InWindow(OverviewCanvas, {x + 2, y + 2}); }  // inside the frame
    // Glyph c holds c in its first row and 255 - c in its last.
    void FillCharset() {
        for (int c = 0; c < 256; ++c) {
            s.Glyph(c)[0] = uint8_t(c);
            s.Glyph(c)[7] = uint8_t(255 - c);
        }
    }
};

// A key event on the overview as the window system delivers it, with its timestamp.
void OverviewKey(QEvent::Type type, Qt::Key key, ulong time) {
    QKeyEvent e(type, key, Qt::NoModifier, QString(), false);
    e.setTimestamp(time);
    QCoreApplication::sendEvent(ControlWidget(OverviewCanvas), &e);
}

TEST_F(Editor, PressMoveAndReleaseOnTheGlyphCanvasSetPixels) {
    const Colour ink = s.InkColour;
    QTest::mouseMove(win, Glyph(3 * 16 + 4, 4));  // entering: edits nothing
    QTest::mouseMove(win, Glyph(3 * 16 + 5, 4));
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.Glyph(0)[0], 0);

    QTest::mousePress(win, Qt::LeftButton, {}, Glyph(3 * 16 + 5, 4));  // column 3 of row 0
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.Glyph(0)[0], 16);
    EXPECT_EQ(ControlText(GlyphDataField), "16,0,0,0,0,0,0,0");
    QTest::mouseMove(win, Glyph(3 * 16 + 5, 2 * 16 + 8));  // down to row 2
    QTest::mouseMove(win, Glyph(-10, 2 * 16 + 8));         // past the left edge: column 0
    QTest::mouseRelease(win, Qt::LeftButton, {}, Glyph(-10, 2 * 16 + 8));
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.Glyph(0)[2], 16 | 128);
    // The editor's picture and the overview show the new pixels.
    EXPECT_EQ(PixelAt(GlyphCanvas, 3 * 16 + 8, 2 * 16 + 8), ink);
    EXPECT_EQ(PixelAt(GlyphCanvas, 8, 2 * 16 + 8), ink);
    EXPECT_EQ(PixelAt(OverviewCanvas, 2 * 3 + 1, 2 * 2 + 1), ink);
    // And the window shows the picture.
    QImage shown = ControlWidget(GlyphCanvas)->grab().toImage();
    EXPECT_EQ(shown.pixelColor(3 * 16 + 8, 2 * 16 + 8), QColor(255, 255, 255));
    EXPECT_EQ(shown.pixelColor(4 * 16 + 8, 2 * 16 + 8), QColor(0, 0, 0));

    QTest::mousePress(win, Qt::RightButton, {}, Glyph(3 * 16 + 5, 4));
    QTest::mouseRelease(win, Qt::RightButton, {}, Glyph(3 * 16 + 5, 4));
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.Glyph(0)[0], 0);
}

TEST_F(Editor, OverviewHasTheKeysFromTheStart) {
    EXPECT_TRUE(ControlWidget(OverviewCanvas)->hasFocus());
    QTest::keyClick(win, Qt::Key_Right);
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.CurrentCode, 1);
    // Painting in the editor leaves the keys with the overview.
    QTest::mouseClick(win, Qt::LeftButton, {}, Glyph(5, 5));
    QTest::keyClick(win, Qt::Key_Down);
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.CurrentCode, 17);
}

TEST_F(Editor, HeldKeyActsOnceOnReleaseThroughUnmarkedAutoRepeat) {
    // Each repeat arrives as a release and a press with one timestamp, neither marked as
    // repeat, and the loop handles what is pending after each pair.
    struct Case {
        Qt::Key key;
        int code;
        int wantCode;
        int firstRowAt3;
    } cases[] = {
        {Qt::Key_Right, 3, 4, 3}, {Qt::Key_Left, 3, 2, 3},   {Qt::Key_Up, 3, 243, 3},
        {Qt::Key_Down, 3, 19, 3}, {Qt::Key_Delete, 3, 3, 4}, {Qt::Key_Insert, 3, 3, 0},
    };
    ulong time = 1000;
    for (const Case& c : cases) {
        FillCharset();
        s.CurrentCode = uint8_t(c.code);
        s.CursorColumn = c.code % 16;
        s.CursorRow = c.code / 16;
        OverviewKey(QEvent::KeyPress, c.key, time += 100);
        for (int repeat = 0; repeat < 5; ++repeat) {
            OverviewKey(QEvent::KeyRelease, c.key, time += 40);
            OverviewKey(QEvent::KeyPress, c.key, time);
            ASSERT_TRUE(Handle());
            ASSERT_EQ(s.CurrentCode, c.code) << "moved while held: key " << c.key;
            ASSERT_EQ(s.Glyph(3)[0], 3) << "edited while held: key " << c.key;
        }
        OverviewKey(QEvent::KeyRelease, c.key, time += 100);
        ASSERT_TRUE(Handle());
        EXPECT_EQ(s.CurrentCode, c.wantCode) << c.key;
        EXPECT_EQ(s.Glyph(3)[0], c.firstRowAt3) << c.key;
        EXPECT_EQ(s.Glyph(5)[0], c.key == Qt::Key_Delete ? 6 : c.key == Qt::Key_Insert ? 4 : 5) << c.key;
    }
}

TEST_F(Editor, FirstMoveBackInsideDuringAStrokeEditsNothing) {
    // Glyph editor: a stroke from cell (0, 0) out past the right edge and back into row 0.
    QTest::mouseMove(win, Glyph(8, 8));
    QTest::mousePress(win, Qt::LeftButton, {}, Glyph(8, 8));
    QTest::mouseMove(win, Glyph(150, 8));
    QTest::mouseMove(win, Glyph(5 * 16 + 4, 8));
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.Glyph(0)[0], 128) << "the first move back inside set a pixel";
    QTest::mouseMove(win, Glyph(5 * 16 + 5, 8));
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.Glyph(0)[0], 128 | 4);
    QTest::mouseRelease(win, Qt::LeftButton, {}, Glyph(5 * 16 + 5, 8));
    ASSERT_TRUE(Handle());

    // Overview: a drag from glyph 3 out over the editor and back onto cell 20 draws no
    // drag frame on its first move back inside.
    const Colour red = Rgb(255, 0, 0);
    QTest::mouseMove(win, Overview(3 * 16 + 8, 8));
    QTest::mousePress(win, Qt::LeftButton, {}, Overview(3 * 16 + 8, 8));
    QTest::mouseMove(win, Overview(300, 100));
    QTest::mouseMove(win, Overview(4 * 16 + 8, 16 + 8));
    ASSERT_TRUE(Handle());
    EXPECT_TRUE(s.DragActive);
    EXPECT_NE(PixelAt(OverviewCanvas, 4 * 16, 16), red) << "the first move back inside drew the drag frame";
    QTest::mouseMove(win, Overview(4 * 16 + 9, 16 + 8));
    ASSERT_TRUE(Handle());
    EXPECT_EQ(PixelAt(OverviewCanvas, 4 * 16, 16), red);
    QTest::mouseRelease(win, Qt::LeftButton, {}, Overview(4 * 16 + 9, 16 + 8));
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.CurrentCode, 20);

    // Map: a stroke from cell (1, 1) out of the window and back onto cell (4, 4).
    DispatchCommand(s, CmdMapSize32x24);
    QMainWindow* map = WindowWidget(MapWindow);
    map->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    QWindow* mapWin = map->windowHandle();
    auto onMap = [](int x, int y) { return InWindow(MapCanvas, {x, y}); };
    QTest::mouseMove(mapWin, onMap(24, 24));
    QTest::mousePress(mapWin, Qt::LeftButton, {}, onMap(24, 24));
    QTest::mouseMove(mapWin, onMap(-40, 24));
    QTest::mouseMove(mapWin, onMap(4 * 16 + 8, 4 * 16 + 8));
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.MapCell(1, 1), 20);
    EXPECT_EQ(s.MapCell(4, 4), 4 + 32) << "the first move back inside painted";
    QTest::mouseMove(mapWin, onMap(4 * 16 + 9, 4 * 16 + 8));
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.MapCell(4, 4), 20);
    QTest::mouseRelease(mapWin, Qt::LeftButton, {}, onMap(4 * 16 + 9, 4 * 16 + 8));
    ASSERT_TRUE(Handle());
}

TEST_F(Editor, ReleaseOverAnotherCanvasIsNoClickThere) {
    FillCharset();
    // Pressed on the editor, released over glyph 65 of the overview: no selection, no drop,
    // only the press's pixel.
    QTest::mouseMove(win, Glyph(8, 8));
    QTest::mousePress(win, Qt::LeftButton, {}, Glyph(8, 8));
    QTest::mouseMove(win, Overview(16 + 8, 4 * 16 + 8));
    QTest::mouseRelease(win, Qt::LeftButton, {}, Overview(16 + 8, 4 * 16 + 8));
    QTest::mouseMove(win, Overview(16 + 9, 4 * 16 + 8));
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.CurrentCode, 0);
    EXPECT_EQ(s.Glyph(0)[0], 128);
    EXPECT_EQ(s.Glyph(65)[0], 65);
    EXPECT_FALSE(s.DragActive);

    // Pressed on glyph 3 of the overview, released over the editor: the drop lands outside
    // the grid, so nothing moves; no click selects, and the editor sets no pixel.
    QTest::mouseMove(win, Overview(3 * 16 + 8, 8));
    QTest::mousePress(win, Qt::LeftButton, {}, Overview(3 * 16 + 8, 8));
    QTest::mouseMove(win, Glyph(40, 40));
    QTest::mouseRelease(win, Qt::LeftButton, {}, Glyph(40, 40));
    QTest::mouseMove(win, Glyph(41, 40));
    ASSERT_TRUE(Handle());
    EXPECT_FALSE(s.DragActive);
    EXPECT_EQ(s.CurrentCode, 0);
    EXPECT_EQ(s.Glyph(3)[0], 3);
    EXPECT_EQ(s.Glyph(0)[2], 0);

    // Pressed on the window's background (as if elsewhere), released over glyph 65: the
    // overview never had the press, so nothing is selected.
    QPoint background = InWindow(GlyphCanvas, {64, 200});
    ASSERT_EQ(QApplication::widgetAt(WindowWidget(MainWindow)->mapToGlobal(background)), WindowContent(MainWindow));
    QTest::mouseMove(win, background);
    QTest::mousePress(win, Qt::LeftButton, {}, background);
    QTest::mouseMove(win, Overview(16 + 8, 4 * 16 + 8));
    QTest::mouseRelease(win, Qt::LeftButton, {}, Overview(16 + 8, 4 * 16 + 8));
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.CurrentCode, 0);
}

TEST_F(Editor, SetBeginRangeMovesTheSliderWithoutAnEvent) {
    s.CurrentCode = 65;
    DispatchCommand(s, CmdSetRangeBegin);
    EXPECT_EQ(SliderPosition(RangeBeginSlider), 65);
    EXPECT_EQ(QueuedEvents(), 0u);
}

TEST_F(Editor, EscapeEndsTheLoop) {
    QCoreApplication::postEvent(WindowWidget(MainWindow),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    RunEventLoop(s);  // returns: the program would now shut down
    EXPECT_TRUE(IsKeyDown(KeyEscape));
}

TEST_F(Editor, CloseButtonOfTheMapOnlyHidesIt) {
    DispatchCommand(s, CmdMapSize32x24);  // a map size shows the map window
    ASSERT_TRUE(IsWindowShown(MapWindow));
    WindowWidget(MapWindow)->close();
    ASSERT_TRUE(Handle());
    EXPECT_FALSE(IsWindowShown(MapWindow));
    WindowWidget(MainWindow)->close();
    EXPECT_FALSE(Handle());
}

}  // namespace
