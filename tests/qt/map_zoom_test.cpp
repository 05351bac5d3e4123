// SPDX-License-Identifier: MIT
// The map window of the real editor on the offscreen platform, zoomed and resized: what the
// canvas shows at a zoom, where the pointer lands, Ctrl+wheel around the pointer, the keys
// around the view's middle, the whole map in the window, the zoom and size kept for the next
// start, and typing with the keyboard.
#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdio>
#include <fstream>
#include <string>

#include "qt_support.h"

namespace {

class MapZoomTest : public RunningEditorTest {
protected:
    QWidget* Canvas() { return ControlWidget(MapCanvas); }
    QColor Shown(int x, int y) { return MapShown(x, y); }
    QScrollArea* Area() { return qobject_cast<QScrollArea*>(ControlWidget(MapScrollArea)); }
    // The picture's pixel (in hundredths, to tell where in a pixel) under a point of the view.
    QPoint PictureUnder(QPoint inView) {
        const QPoint at = Canvas()->mapFrom(Area()->viewport(), inView);
        return at * 100 * 100 / s.MapZoom;
    }
    bool Wheel(QPoint inView, int delta) {
        const QPointF local = Canvas()->mapFrom(Area()->viewport(), inView);
        QWheelEvent e(local, Canvas()->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(Canvas(), &e);
        return Handle();
    }
    void Restart() {
        PlatformShutdown();
        static char name[] = "pixmosa";
        char* argv[] = {name, nullptr};
        ASSERT_TRUE(Startup(s, 1, argv));
        ASSERT_TRUE(QTest::qWaitForWindowActive(WindowWidget(MainWindow)->windowHandle()));
        Handle();
    }
    std::string SettingsFile() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/pixmosa/settings"; }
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
    area->horizontalScrollBar()->setValue(0);  // the zoom kept the view's middle
    area->verticalScrollBar()->setValue(0);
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

    // Ctrl and the wheel zoom, scrolling only to keep what is under the pointer there (at the
    // map's top-left corner: not at all); the wheel alone scrolls.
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
// Ctrl+wheel keeps the picture's pixel under the pointer under it, in and out, wherever the
// view is scrolled to and wherever in the view the pointer is; so the cell under it stays.
TEST_F(MapZoomTest, CtrlWheelZoomsAroundThePointer) {
    QWindow* map = ShowMap(CmdMapSize80x50);
    ASSERT_NE(map, nullptr);
    ZoomMapTo(s, 200);
    QCoreApplication::processEvents();
    Area()->horizontalScrollBar()->setValue(900);
    Area()->verticalScrollBar()->setValue(700);
    const struct {
        QPoint inView;
        int delta;
        int zoom;  // after the turn
    } turns[] = {
        {{100, 80}, 120, 300},   {{400, 300}, 120, 400}, {{10, 350}, -120, 300},  {{250, 20}, -120, 200},
        {{333, 222}, -120, 150}, {{17, 19}, 120, 200},   {{480, 340}, -120, 150}, {{200, 200}, -120, 125},
    };
    for (const auto& turn : turns) {
        const QPoint before = PictureUnder(turn.inView);
        ASSERT_TRUE(Wheel(turn.inView, turn.delta));
        ASSERT_EQ(s.MapZoom, turn.zoom);
        QCoreApplication::processEvents();
        const QPoint after = PictureUnder(turn.inView);
        EXPECT_EQ(after.x() / 1600, before.x() / 1600) << turn.zoom << "%: the same column under the pointer";
        EXPECT_EQ(after.y() / 1600, before.y() / 1600) << turn.zoom << "%: the same row";
        EXPECT_LE(std::abs(after.x() - before.x()), 100) << turn.zoom << "%: within a pixel";
        EXPECT_LE(std::abs(after.y() - before.y()), 100) << turn.zoom << "%";
    }
    // Where the map cannot scroll far enough (its top-left corner), the view stops at its edge.
    Area()->horizontalScrollBar()->setValue(0);
    Area()->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(Wheel({5, 5}, -120));
    EXPECT_EQ(s.MapZoom, 100);
    EXPECT_EQ(Area()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(Area()->verticalScrollBar()->value(), 0);
}

// Ctrl++ and Ctrl+- keep the middle of the view where it is.
TEST_F(MapZoomTest, ZoomKeysKeepTheMiddleOfTheView) {
    QWindow* map = ShowMap(CmdMapSize80x50);
    ASSERT_NE(map, nullptr);
    WindowWidget(MapWindow)->resize(600, 420);
    QCoreApplication::processEvents();
    Area()->horizontalScrollBar()->setValue(400);
    Area()->verticalScrollBar()->setValue(200);
    const QPoint middle(Area()->viewport()->width() / 2, Area()->viewport()->height() / 2);
    for (auto [key, zoom] : {std::pair{Qt::Key_Plus, 125}, {Qt::Key_Plus, 150}, {Qt::Key_Minus, 125}}) {
        const QPoint before = PictureUnder(middle);
        QTest::keyClick(map, key, Qt::ControlModifier);
        ASSERT_TRUE(Handle());
        ASSERT_EQ(s.MapZoom, zoom);
        const QPoint after = PictureUnder(middle);
        EXPECT_LE(std::abs(after.x() - before.x()), 200) << zoom << "%";
        EXPECT_LE(std::abs(after.y() - before.y()), 200) << zoom << "%";
    }
}

// The zoom and the window's size are kept for the next start; a settings file without them (as
// every one written before) and one with values out of range start at 100 % in the window of
// the described size.
TEST_F(MapZoomTest, TheZoomAndTheWindowSizeAreKeptForTheNextStart) {
    ASSERT_NE(ShowMap(CmdMapSize40x25), nullptr);
    DispatchCommand(s, ModeCommand(ModeC64Multicolour));  // the settings file holds the mode
    ZoomMapTo(s, 150);
    WindowWidget(MapWindow)->resize(700, 500);
    QCoreApplication::processEvents();
    KeepMapViewSettings(s);  // as the end of the run does
    std::ifstream in(SettingsFile());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("mode=c64-multicolour\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nmap-zoom=150\nmap-window=700x500\n"), std::string::npos) << text;

    Restart();
    EXPECT_EQ(s.MapZoom, 150);
    EXPECT_EQ(s.CurrentMode, ModeC64Multicolour);
    ASSERT_NE(ShowMap(CmdMapSize40x25), nullptr);
    EXPECT_EQ(WindowWidget(MapWindow)->size(), QSize(700, 500));
    EXPECT_EQ(Canvas()->size(), QSize(1920, 1200)) << "the picture shown at 150 %";
    // A mode chosen writes the file anew, with the map's lines still in it.
    DispatchCommand(s, ModeCommand(ModeHiRes));
    Restart();
    EXPECT_EQ(s.MapZoom, 150);

    // A size kept from a larger screen opens cut to this one.
    const QSize screen = WindowWidget(MapWindow)->screen()->availableGeometry().size();
    std::ofstream(SettingsFile()) << "map-window=" << screen.width() + 900 << "x" << screen.height() + 700 << "\n";
    Restart();
    ASSERT_NE(ShowMap(CmdMapSize40x24), nullptr);
    EXPECT_LE(WindowWidget(MapWindow)->width(), screen.width());
    EXPECT_LE(WindowWidget(MapWindow)->height(), screen.height());
    EXPECT_GT(WindowWidget(MapWindow)->width(), 522) << "as large as the screen lets it be";

    for (const char* before : {"mode=hi-res\npen=1\n", "map-zoom=5\nmap-window=20x9000\n", "map-zoom=x\n"}) {
        std::ofstream(SettingsFile()) << before;
        Restart();
        EXPECT_EQ(s.MapZoom, 100) << before;
        ASSERT_NE(ShowMap(CmdMapSize40x24), nullptr);
        EXPECT_EQ(WindowWidget(MapWindow)->size(), QSize(522, 394)) << before;
        EXPECT_EQ(Canvas()->size(), QSize(1280, 800)) << before;
        KeepMapViewSettings(s);  // nothing changed: the file stays as it was
        std::ifstream again(SettingsFile());
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), before);
    }
}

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

// Below 100 % a widget pixel shows the rounded mean of the picture pixels from its own
// x * 100 / zoom (and y) up to the next one's, each channel apart: at zooms where one, two,
// three or up to ten picture pixels in a row meet in one widget pixel.
TEST_F(MapZoomTest, ZoomedOutEachPixelIsTheRoundedMeanOfThePixelsItCovers) {
    ASSERT_NE(ShowMap(CmdMapSize40x24), nullptr);
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16 & 0xFF; };
    for (int code = 0; code < 256; ++code)
        for (int row = 0; row < 8; ++row) s.Glyph(code)[row] = uint8_t(next());
    // In the Spectrum's colours, every cell its own ink and paper: sums of many values.
    SetDisplayMode(s, ModeSpectrum);
    s.MapColoured = 1;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            s.MapCell(x, y) = uint8_t(next());
            s.MapAttribute(x, y) = uint8_t(next() & 0x7F);
        }
    RedrawMap(s);
    const int w = PictureWidth(MapCanvas), h = PictureHeight(MapCanvas);
    ASSERT_GT(w, 0);
    for (int zoom : {90, 75, 67, 50, 33, 25, 10}) {
        ZoomMapTo(s, zoom);
        QCoreApplication::processEvents();
        const QRect area(0, 0, std::min(200, w * zoom / 100), std::min(150, h * zoom / 100));
        const QImage shown = Canvas()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        auto span = [zoom](int at, int size) {
            const int from = std::min(size - 1, at * 100 / zoom);
            return std::pair(from, std::clamp((at + 1) * 100 / zoom, from + 1, size));
        };
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) {
                const auto [x0, x1] = span(x, w);
                const auto [y0, y1] = span(y, h);
                uint32_t sum[3] = {}, n = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx, ++n)
                        for (int c = 0; c < 3; ++c) sum[c] += PixelAt(MapCanvas, sx, sy) >> (8 * c) & 0xFF;
                const QRgb want = qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n));
                ASSERT_EQ(shown.pixel(x, y), want) << zoom << "% at " << x << "," << y << " (" << n << " pixels)";
            }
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
    const int fit = s.MapZoom;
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

    // The main window takes the zoom keys too, as its Char > Map menu shows them.
    WindowWidget(MainWindow)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    for (auto [key, zoom] : {std::pair{Qt::Key_Minus, 75}, {Qt::Key_0, fit}, {Qt::Key_1, 100}}) {
        QTest::keyClick(win, key, Qt::ControlModifier);
        ASSERT_TRUE(Handle());
        EXPECT_EQ(s.MapZoom, zoom) << "Ctrl+" << QKeySequence(key).toString().toStdString();
    }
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
