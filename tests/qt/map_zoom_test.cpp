// SPDX-License-Identifier: MIT
// The map window of the real editor on the offscreen platform, zoomed and resized: what the
// canvas shows at a zoom, where the pointer lands, Ctrl+wheel, the whole map in the window,
// and typing with the keyboard.
#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <string>

#include "qt_support.h"

namespace {

class MapZoomTest : public RunningEditorTest {
protected:
    QWidget* Canvas() { return ControlWidget(MapCanvas); }
    QColor Shown(int x, int y) { return MapShown(x, y); }
};

TEST_F(MapZoomTest, OpensAtItsSizeAndAtOneHundredPercentShowsThePictureAsItIs) {
    QWindow* map = ShowMap(CmdMapSize40x24);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(WindowWidget(MapWindow)->size(), QSize(522, 394));
    EXPECT_EQ(Canvas()->size(), QSize(1280, 800));
    const QImage shown = Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 384; y += 7)
        for (int x = 0; x < 640; x += 5)
            ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, PixelAt(MapCanvas, x, y) & 0xFFFFFF) << x << "," << y;
}

TEST_F(MapZoomTest, AZoomScalesTheCanvasAndMapsThePointerBack) {
    QWindow* map = ShowMap(CmdMapSize40x24);
    ASSERT_NE(map, nullptr);
    s.CurrentCode = 66;
    s.Glyph(66)[0] = 0xFF;
    DispatchCommand(s, CmdMapZoomIn);  // 125 %
    DispatchCommand(s, CmdMapZoomIn);  // 150 %
    DispatchCommand(s, CmdMapZoomIn);  // 200 %
    ASSERT_EQ(s.MapZoom, 200);
    EXPECT_EQ(Canvas()->size(), QSize(2560, 1600));
    auto* area = qobject_cast<QScrollArea*>(ControlWidget(MapScrollArea));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->widget()->size(), QSize(1280, 768)) << "the scroll bars cover the map at its zoom";

    // A press on the shown pixel (2 * 16 * 3 + 5, 2 * 16 * 2 + 5) paints cell (3, 2).
    const QPoint p = InWindow(MapCanvas, {2 * 16 * 3 + 5, 2 * 16 * 2 + 5});
    QTest::mouseMove(map, p);
    QTest::mousePress(map, Qt::LeftButton, {}, p);
    QTest::mouseRelease(map, Qt::LeftButton, {}, p);
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.MapCell(3, 2), 66);
    EXPECT_EQ(s.MapCell(6, 4), 32 + 6) << "not the cell the unscaled position names";
    // Each picture pixel shows as a 2 x 2 block.
    const QImage shown = Canvas()->grab(QRect(0, 0, 320, 160)).toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 160; y += 3)
        for (int x = 0; x < 320; x += 3)
            ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, PixelAt(MapCanvas, x / 2, y / 2) & 0xFFFFFF) << x << "," << y;

    // Ctrl and the wheel zoom without scrolling; the wheel alone scrolls.
    auto wheel = [&](Qt::KeyboardModifiers keys, int delta) {
        QPointF local(40, 40);
        QWheelEvent e(local, Canvas()->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(Canvas(), &e);
        return Handle();
    };
    ASSERT_TRUE(wheel(Qt::ControlModifier, -120));
    EXPECT_EQ(s.MapZoom, 150);
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    ASSERT_TRUE(wheel(Qt::ControlModifier, 120));
    EXPECT_EQ(s.MapZoom, 200);
    ASSERT_TRUE(wheel(Qt::NoModifier, -120));
    EXPECT_EQ(s.MapZoom, 200);
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
}

// What a stroke repaints at a zoom below and above 100 % is what the whole canvas painted
// anew shows: the damage reaches every widget pixel a changed picture pixel shows in.
TEST_F(MapZoomTest, RepaintsAfterAnEditMatchAWholePaintAtAnyZoom) {
    QWindow* map = ShowMap(CmdMapSize40x24);
    ASSERT_NE(map, nullptr);
    WindowWidget(MapWindow)->resize(700, 500);
    s.CurrentCode = 70;
    s.Glyph(70)[3] = 0x5A;
    for (int zoom : {67, 33, 150, 300}) {
        ZoomMapTo(s, zoom);
        QCoreApplication::processEvents();
        for (int c : {1, 2, 5}) {
            const int x = (16 * c + 5) * zoom / 100, y = (16 * 2 + 5) * zoom / 100;
            const QPoint at = InWindow(MapCanvas, {x, y});
            QTest::mousePress(map, Qt::LeftButton, {}, at);
            QTest::mouseRelease(map, Qt::LeftButton, {}, at);
            ASSERT_TRUE(Handle());
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(s.MapCell(5, 2), 70) << zoom;
        const QRect area(0, 0, 7 * 16 * zoom / 100, 4 * 16 * zoom / 100);
        const QImage screen = OnScreen(Canvas(), area);
        const QImage whole = Canvas()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(screen.size(), whole.size());
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                ASSERT_EQ(screen.pixel(x, y), whole.pixel(x, y)) << zoom << "% at " << x << "," << y;
        for (int c : {1, 2, 5}) s.MapCell(c, 2) = 0;
        RedrawMap(s);
    }
}

TEST_F(MapZoomTest, TheWholeMapFitsAResizedWindowWithCtrl0) {
    QWindow* map = ShowMap(CmdMapSize80x50);
    ASSERT_NE(map, nullptr);
    // A window as large as a 1366 x 768 screen leaves room for under a title bar and a panel.
    WindowWidget(MapWindow)->resize(1340, 690);
    QCoreApplication::processEvents();
    auto* area = qobject_cast<QScrollArea*>(ControlWidget(MapScrollArea));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->size(), QSize(1340, 690)) << "the scroll area follows the window";
    QTest::keyClick(map, Qt::Key_0, Qt::ControlModifier);
    ASSERT_TRUE(Handle());
    EXPECT_LT(s.MapZoom, 100);
    QCoreApplication::processEvents();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_LE(area->widget()->height(), area->viewport()->height());
    EXPECT_GE(area->widget()->height(), area->viewport()->height() - 8) << "as large as fits";
    // The last cell is on the screen and the pointer finds it.
    const QPoint last = InWindow(MapCanvas, {area->widget()->width() - 3, area->widget()->height() - 3});
    QTest::mouseMove(map, last);
    QTest::mouseMove(map, last + QPoint(1, 0));
    ASSERT_TRUE(Handle());
    EXPECT_TRUE(WindowWidget(MapWindow)->windowTitle().startsWith("Character map (79,49):"))
        << WindowWidget(MapWindow)->windowTitle().toStdString();

    QTest::keyClick(map, Qt::Key_1, Qt::ControlModifier);
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.MapZoom, 100);
    EXPECT_EQ(Canvas()->size(), QSize(1280, 800));
}

TEST_F(MapZoomTest, TypingTakesTheKeysFromThePenShortcuts) {
    QWindow* map = ShowMap(CmdMapSize40x25);
    ASSERT_NE(map, nullptr);
    DispatchCommand(s, CmdSetC64);
    DispatchCommand(s, ModeCommand(ModeC64Multicolour));
    ASSERT_TRUE(Handle());
    const int pen = s.Pen;
    QTest::keyClick(map, Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(Handle());
    ASSERT_EQ(s.MapTyping, 1);
    EXPECT_TRUE(Canvas()->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(8, 15), QColor(255, 208, 0)) << "the cursor's bar under cell (0, 0)";
    EXPECT_EQ(Shown(0, 8), QColor(255, 208, 0)) << "and its frame";
    for (char c : std::string("A3 z")) QTest::keyClick(map, c);
    QTest::keyClick(map, Qt::Key_Backspace);
    QTest::keyClick(map, Qt::Key_Return);
    QTest::keyClick(map, '@');
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.MapCell(0, 0), 1);
    EXPECT_EQ(s.MapCell(1, 0), 51);
    EXPECT_EQ(s.MapCell(2, 0), 32);
    EXPECT_EQ(s.MapCell(3, 0), 32) << "z, typed back";
    EXPECT_EQ(s.MapCell(0, 1), 0);
    EXPECT_EQ(s.Pen, pen) << "3 was typed, not the pen chosen";
    QTest::keyClick(map, Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.MapTyping, 0);
    QTest::keyClick(map, Qt::Key_3);
    ASSERT_TRUE(Handle());
    EXPECT_EQ(s.Pen, 2) << "with typing off the key is the pen's again";
}

}  // namespace
