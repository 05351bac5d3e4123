// SPDX-License-Identifier: MIT
// The character map window of the real editor on the offscreen platform: its hidden start,
// the size commands that show it, its close button, pointer input and the popup menu.
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTimer>

#include "app/app.h"
#include "builtin/builtin.h"
#include "charmap/charmap.h"
#include "charset/charset.h"
#include "files/files.h"
#include "qt_support.h"

namespace {

class MapWindowTest : public RunningEditorTest {
protected:
    // Reads the colour the map canvas shows at a canvas pixel, through MapShown.
    QColor Shown(int x, int y) { return MapShown(x, y); }
};

TEST_F(MapWindowTest, HiddenUntilASizeCommandAndClosingOnlyHidesIt) {
    EXPECT_FALSE(WindowWidget(MapWindow)->isVisible());
    EXPECT_EQ(WindowWidget(MapWindow)->windowTitle(), "Character map");
    ASSERT_NE(ShowMap(CmdMapSize80x50), nullptr);
    EXPECT_TRUE(WindowWidget(MapWindow)->isVisible());
    EXPECT_EQ(s.MapWidth, 80);

    s.CurrentCode = 0;
    s.Glyph(0)[3] = 0xFF;
    // With 16-pixel cells, x 16 * 70 + 3 falls in column 70 and y 16 * 40 + 3 in row 40. The press
    // goes straight to the canvas handler, so it paints code 0 into cell (70, 40).
    HandleMapCanvasEvent(s, {ControlEventType::LeftDown, 16 * 70 + 3, 16 * 40 + 3, ButtonLeft, 0});
    WindowWidget(MapWindow)->close();
    ASSERT_TRUE(Handle());
    EXPECT_FALSE(WindowWidget(MapWindow)->isVisible());
    EXPECT_TRUE(WindowWidget(MainWindow)->isVisible()) << "only the map window goes";

    ASSERT_NE(ShowMap(CmdMapSize80x50), nullptr);
    EXPECT_TRUE(WindowWidget(MapWindow)->isVisible());
    EXPECT_EQ(s.MapCell(70, 40), 0);
    // A cell is 16 pixels tall for 8 glyph rows, so each row is 2 pixels. Offset 7 lies in row 3
    // (offsets 6–7), which was set to 0xFF; offset 9 lies in row 4, which is clear.
    EXPECT_EQ(Shown(16 * 70 + 5, 16 * 40 + 7), QColor(255, 255, 255)) << "the painted cell is still on the map";
    EXPECT_EQ(Shown(16 * 70 + 5, 16 * 40 + 9), QColor(0, 0, 0));
}

TEST_F(MapWindowTest, PointerOverTheMapOutlinesNamesAndPaints) {
    QWindow* win = ShowMap(CmdMapSize32x24);
    ASSERT_NE(win, nullptr);
    auto at = [](int x, int y) { return InWindow(MapCanvas, {x, y}); };
    // The first move only reports the pointer entering, so a second move is needed for a move to
    // count.
    QTest::mouseMove(win, at(37, 20));  // entering: reported apart from moves
    QTest::mouseMove(win, at(38, 21));
    ASSERT_TRUE(Handle());
    // The coordinates come from the pointer's pixel: 38 / 16 gives column 2 and 21 / 16 gives row
    // 1.
    EXPECT_EQ(WindowWidget(MapWindow)->windowTitle(), "Character map (2,1):34[22]");
    // x 32 is the left edge of column 2 and y 24 is inside row 1, so the red is the outline drawn
    // around the cell under the pointer.
    EXPECT_EQ(Shown(32, 24), QColor(255, 0, 0));

    s.CurrentCode = 65;
    s.Glyph(65)[4] = 0xFF;
    // Pressing in cell (5, 3) and dragging into (6, 3) before the release paints both cells.
    QTest::mousePress(win, Qt::LeftButton, {}, at(5 * 16 + 4, 3 * 16 + 4));
    QTest::mouseMove(win, at(6 * 16 + 4, 3 * 16 + 4));
    QTest::mouseRelease(win, Qt::LeftButton, {}, at(6 * 16 + 4, 3 * 16 + 4));
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.MapCell(5, 3), 65);
    EXPECT_EQ(s.MapCell(6, 3), 65);
    // Glyph row 4 covers offsets 8–9 of the cell, so offset 9 is white and offset 7 (row 3) stays
    // black.
    EXPECT_EQ(Shown(6 * 16 + 5, 3 * 16 + 9), QColor(255, 255, 255));
    EXPECT_EQ(Shown(6 * 16 + 5, 3 * 16 + 7), QColor(0, 0, 0));
}

TEST_F(MapWindowTest, ARightClickOpensThePopupAndItsItemEditsThatCell) {
    QWindow* win = ShowMap(CmdMapSize40x24);
    ASSERT_NE(win, nullptr);
    // Row 2 holds 65 + column, so the clicked cell (3, 2) starts as 68.
    for (int c = 0; c < 40; ++c) s.MapCell(c, 2) = 65 + c;
    const QPoint p = InWindow(MapCanvas, {3 * 16 + 8, 2 * 16 + 8});
    QTest::mousePress(win, Qt::RightButton, {}, p);
    QTest::mouseRelease(win, Qt::RightButton, {}, p);
    // The popup runs its own loop; once it is up, choose "Insert char" in it.
    QMenu* seen = nullptr;
    // The popup's own event loop keeps Handle from returning until the popup closes, so the item
    // is chosen from a 10 ms timer that fires inside that loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        seen = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!seen) return;
        poll.stop();
        for (QAction* a : seen->actions())
            if (a->text() == "Insert char") a->trigger();
        seen->close();
    });
    poll.start(10);
    ASSERT_TRUE(Handle());
    poll.stop();
    ASSERT_TRUE(Handle());
    ASSERT_NE(seen, nullptr) << "no popup menu opened";
    EXPECT_EQ(seen, MenuWidget(MapPopup));
    EXPECT_EQ(s.MapCell(2, 2), 67);
    // Inserting clears the clicked cell and shifts the rest of the row right by one, so 68 moves
    // to column 4 and the last value, 104, moves to column 40.
    EXPECT_EQ(s.MapCell(3, 2), 0);
    EXPECT_EQ(s.MapCell(4, 2), 68);
    EXPECT_EQ(s.MapCell(40, 2), 104);
    EXPECT_EQ(s.PopupCellColumn, -1);
}

}  // namespace
