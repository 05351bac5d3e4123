// SPDX-License-Identifier: MIT
// A glyph edit repaints on screen only what it changed: the glyph's cell of the overview,
// the edited cell of the editor, and the map cells showing the glyph as far as they are in
// view; never a canvas's frame. What is painted shows the pictures' pixels.
#include <QFrame>
#include <QPaintEvent>
#include <QRegion>

#include <map>

#include "qt_support.h"

namespace {

// The regions the canvases were asked to paint.
struct PaintRecorder final : QObject {
    std::map<QObject*, QRegion> painted;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted[o] += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

class Repaint : public RunningEditorTest {
protected:
    // The region of a canvas that shows the rectangle (x, y, w, h) of its picture.
    static QRegion OnCanvas(int control, int x, int y, int w, int h) {
        auto* frame = qobject_cast<QFrame*>(ControlWidget(control));
        return QRegion(QRect(x, y, w, h).translated(frame->contentsRect().topLeft()));
    }
};

// Every pixel of the canvas's picture that is in view is on the screen as it is in the picture.
void ExpectScreenShowsPicture(int control) {
    auto* frame = qobject_cast<QFrame*>(ControlWidget(control));
    const uint32_t* pixels = PicturePixels(control);
    ASSERT_TRUE(frame && pixels);
    const QRect area = frame->contentsRect();
    QRect seen = area;  // the part a scroll area's viewport shows
    for (QWidget* c = frame; !c->isWindow(); c = c->parentWidget())
        seen &= QRect(frame->mapFrom(c->parentWidget(), QPoint(0, 0)), c->parentWidget()->size());
    const QImage screen = OnScreen(frame, seen);
    int wrong = 0;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x) {
            const int px = seen.x() + x - area.x(), py = seen.y() + y - area.y();
            const uint32_t want = pixels[size_t(py) * size_t(area.width()) + size_t(px)] & 0xFFFFFFu;
            if ((screen.pixel(x, y) & 0xFFFFFFu) != want && wrong++ < 3)
                ADD_FAILURE() << "canvas " << control << " pixel " << px << "," << py;
        }
    EXPECT_EQ(wrong, 0) << "canvas " << control;
}

TEST_F(Repaint, AGlyphEditRepaintsOnlyTheCellsThatShowIt) {
    DispatchCommand(s, CmdMapSize80x50);  // shows the map
    QMainWindow* map = WindowWidget(MapWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    MoveCursor(s, 0, 3);  // code 48, which the start-up map holds in column 16 of every row
    ASSERT_TRUE(Handle());
    QCoreApplication::processEvents();

    PaintRecorder recorder;
    for (int c : {OverviewCanvas, GlyphCanvas, MapCanvas}) ControlWidget(c)->installEventFilter(&recorder);
    QWidget* glyph = ControlWidget(GlyphCanvas);
    QTest::mousePress(glyph, Qt::LeftButton, {}, QPoint(16 * 2 + 5, 16 * 3 + 5));  // column 2, row 3
    ASSERT_TRUE(Handle());
    QCoreApplication::processEvents();
    QTest::mouseRelease(glyph, Qt::LeftButton, {}, QPoint(16 * 2 + 5, 16 * 3 + 5));

    const QRegion overview = recorder.painted[ControlWidget(OverviewCanvas)];
    const QRegion editor = recorder.painted[glyph];
    const QRegion onMap = recorder.painted[ControlWidget(MapCanvas)];
    EXPECT_EQ(overview, OnCanvas(OverviewCanvas, 0, 48, 16, 16)) << "the glyph's cell only";
    EXPECT_EQ(editor, OnCanvas(GlyphCanvas, 32, 48, 16, 16)) << "the edited cell only";
    // The map: column 16 of the rows in view, and nothing outside the view.
    QWidget* viewport = ControlWidget(MapCanvas)->parentWidget()->parentWidget();
    const QRect seen(ControlWidget(MapCanvas)->mapFrom(viewport, QPoint(0, 0)), viewport->size());
    EXPECT_FALSE(onMap.isEmpty());
    EXPECT_EQ(onMap, QRegion(QRect(16 * 16, 0, 16, 16 * 50)) & QRegion(seen));

    // What the screen shows there is the pictures' pixels.
    const QImage shownGlyph = glyph->grab().toImage();
    EXPECT_EQ(shownGlyph.pixelColor(32 + 5, 48 + 5).rgb() & 0xFFFFFF, 0xFFFFFFu) << "the ink block";
    EXPECT_EQ(ControlText(GlyphDataField), "0,0,0,32,0,0,0,0");
    for (int c : {OverviewCanvas, GlyphCanvas, MapCanvas}) ExpectScreenShowsPicture(c);
}

// A glyph shown in many separate places of the map (every third cell of every third row):
// one edit of it repaints every one of those cells in view, however many there are.
TEST_F(Repaint, AGlyphInManyScatteredMapCellsRepaintsEveryOneOfThem) {
    DispatchCommand(s, CmdMapSize80x50);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowWidget(MapWindow)));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 80; ++x) s.MapCell(x, y) = x % 3 == 1 && y % 3 == 1 ? 200 : 32;
    RedrawMap(s);
    MoveCursor(s, 200 % 16, 200 / 16);
    ASSERT_TRUE(Handle());
    QCoreApplication::processEvents();

    PaintRecorder recorder;
    QWidget* map = ControlWidget(MapCanvas);
    map->installEventFilter(&recorder);
    QWidget* glyph = ControlWidget(GlyphCanvas);
    QTest::mousePress(glyph, Qt::LeftButton, {}, QPoint(16 * 4 + 5, 16 * 2 + 5));  // column 4, row 2
    ASSERT_TRUE(Handle());
    QCoreApplication::processEvents();
    QTest::mouseRelease(glyph, Qt::LeftButton, {}, QPoint(16 * 4 + 5, 16 * 2 + 5));
    ASSERT_EQ(s.Glyph(200)[2] & 0x08, 0x08);

    QWidget* viewport = map->parentWidget()->parentWidget();
    const QRegion seen(QRect(map->mapFrom(viewport, QPoint(0, 0)), viewport->size()));
    const QRegion painted = recorder.painted[map];
    int inView = 0, missed = 0;
    for (int y = 1; y < 50; y += 3)
        for (int x = 1; x < 80; x += 3) {
            const QRegion cell = OnCanvas(MapCanvas, 16 * x, 16 * y, 16, 16) & seen;
            if (cell.isEmpty()) continue;
            ++inView;
            if ((painted & cell) != cell && missed++ < 3) ADD_FAILURE() << "cell " << x << "," << y << " not repainted";
        }
    EXPECT_GT(inView, 16) << "more separate places than the damage list has room for";
    EXPECT_EQ(missed, 0);
}

}  // namespace
