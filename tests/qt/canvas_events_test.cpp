// SPDX-License-Identifier: MIT
// Pointer, key and drop events of canvases, driven through the window as real input.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFrame>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>

#include <utility>
#include <QtTest/qtestspontaneevent.h>

#include "qt_support.h"

namespace {

using T = ControlEventType;

enum : int { Framed = 1, Plain = 2, Focusable = 3, Area = 4, InArea = 5 };

// Fixture for every test here. It opens window 0, creates five controls whose first field is the
// id that later calls use, and parks the pointer at (5, 5), outside all of them. It then drains
// the queue, so each test starts with no events and its first move into a canvas gives an Enter.
class CanvasEvents : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        ASSERT_TRUE(OpenWindow(0, "canvases", 400, 300, true));
        // 100 x 80 with a 2-pixel frame: the drawing area is 96 x 76 from (22, 22).
        ASSERT_TRUE(
            CreateControl({Framed, 0, -1, ControlKind::Canvas, 20, 20, 100, 80, "", "", OptSunkenBorder, 0, 0, 2}));
        // Plain sits 130 pixels right of Framed (150 against 20). The capture test subtracts
        // exactly this offset when it turns a point over Framed into Plain's coordinates.
        ASSERT_TRUE(CreateControl({Plain, 0, -1, ControlKind::Canvas, 150, 20, 100, 80, "", "", 0, 0, 0, 0}));
        ASSERT_TRUE(
            CreateControl({Focusable, 0, -1, ControlKind::Canvas, 280, 20, 60, 60, "", "", OptTakesFocus, 0, 0, 0}));
        ASSERT_TRUE(
            CreateControl({Area, 0, -1, ControlKind::ScrollArea, 20, 120, 200, 150, "", "", OptSunkenBorder, 0, 0, 0}));
        // InArea names Area in its third field and is 1280 x 800, much larger than the 200 x 150
        // area. Only part of it shows, and points below or beside the area fall inside its
        // rectangle but are hidden.
        ASSERT_TRUE(CreateControl({InArea, 0, Area, ControlKind::Canvas, 0, 0, 1280, 800, "", "", 0, 0, 0, 0}));
        // Gives the area an inner size equal to the canvas, so its bars have range. The wheel test
        // needs that range to see the vertical bar move off 0.
        SetScrollInnerSize(Area, 1280, 800, 16);
        win = Exposed(0);
        ASSERT_NE(win, nullptr);
        QTest::mouseMove(win, QPoint(5, 5));  // start outside every canvas
        TakeEvents();
    }
    QWindow* win = nullptr;
};

TEST_F(CanvasEvents, FirstMoveAfterEnteringIsEnterThenMovesFollow) {
    QTest::mouseMove(win, InWindow(Framed, {10, 10}));
    QTest::mouseMove(win, InWindow(Framed, {11, 12}));
    QTest::mouseMove(win, QPoint(5, 5));
    QTest::mouseMove(win, InWindow(Framed, {30, 30}));
    auto events = TakeControlEvents(Framed);
    // Enter replaces the first Move and carries its position. Leaving and coming back gives a
    // fresh Enter, not a Move.
    ASSERT_EQ(Types(events), (std::vector<T>{T::Enter, T::Move, T::Leave, T::Enter}));
    // Positions are relative to the drawing area inside the frame.
    EXPECT_EQ(events[0].x, 8);
    // The point was (10, 10) in the outer rectangle. The 2-pixel frame shifts it to (8, 8), and
    // (30, 30) becomes 28 the same way.
    EXPECT_EQ(events[0].y, 8);
    EXPECT_EQ(events[1].x, 9);
    EXPECT_EQ(events[1].y, 10);
    EXPECT_EQ(events[3].x, 28);
}

TEST_F(CanvasEvents, ClickIsReportedAfterTheReleaseOverTheCanvas) {
    QPoint at = InWindow(Plain, {40, 30});
    QTest::mouseMove(win, at);
    QTest::mousePress(win, Qt::LeftButton, {}, at);
    QTest::mouseRelease(win, Qt::LeftButton, {}, at);
    auto events = TakeControlEvents(Plain);
    // The click comes only after the release, and at the release position.
    ASSERT_EQ(Types(events), (std::vector<T>{T::Enter, T::LeftDown, T::LeftUp, T::LeftClick}));
    EXPECT_EQ(events[1].buttons, ButtonLeft);  // held at the press
    EXPECT_EQ(events[2].buttons, 0);           // none left at the release
    EXPECT_EQ(events[3].x, 40);
    EXPECT_EQ(events[3].y, 30);
}

TEST_F(CanvasEvents, PressCapturesThePointerAndAReleaseOutsideIsNoClick) {
    QPoint at = InWindow(Plain, {10, 10});
    QTest::mouseMove(win, at);
    QTest::mousePress(win, Qt::RightButton, {}, at);
    QTest::mouseMove(win, InWindow(Plain, {-30, -5}));
    QTest::mouseMove(win, InWindow(Framed, {50, 50}));  // over the other canvas
    QTest::mouseRelease(win, Qt::RightButton, {}, InWindow(Framed, {50, 50}));
    auto plain = TakeControlEvents(Plain);
    // While the right button is held, Plain keeps every move, even over Framed, in its own
    // coordinates. Its Leave comes only after the release, because the pointer is then outside.
    ASSERT_EQ(Types(plain), (std::vector<T>{T::Enter, T::RightDown, T::Move, T::Move, T::RightUp, T::Leave}));
    EXPECT_EQ(plain[1].buttons, ButtonRight);
    EXPECT_EQ(plain[2].x, -30);
    EXPECT_EQ(plain[2].y, -5);
    EXPECT_EQ(plain[2].buttons, ButtonRight);
    // {50, 50} in Framed is window x 70. Plain starts at 150, so the canvas reports 70 - 150 =
    // -80.
    EXPECT_EQ(plain[3].x, 50 - 130);  // the framed canvas lies 130 to the left
    EXPECT_EQ(plain[4].buttons, 0);
}

TEST_F(CanvasEvents, OtherCanvasSeesNothingUntilTheCaptureEnds) {
    QPoint at = InWindow(Plain, {10, 10});
    QTest::mouseMove(win, at);
    QTest::mousePress(win, Qt::LeftButton, {}, at);
    QTest::mouseMove(win, InWindow(Framed, {50, 50}));
    QTest::mouseRelease(win, Qt::LeftButton, {}, InWindow(Framed, {50, 50}));
    QTest::mouseMove(win, InWindow(Framed, {51, 50}));
    auto framed = TakeControlEvents(Framed);
    // The press and release went to Plain, so Framed reports nothing during the capture. Its first
    // event is the Enter from the move after the release, at 51 - 2 = 49.
    ASSERT_EQ(Types(framed), (std::vector<T>{T::Enter}));
    EXPECT_EQ(framed[0].x, 49);
}

TEST_F(CanvasEvents, FirstMoveBackInsideDuringAHeldButtonIsEnter) {
    // Qt sends no enter or leave while a button holds the pointer: the canvas tells by the
    // moves. Out over the frame's far side, below a scroll area (inside the canvas's
    // rectangle, but hidden), and past a canvas's edge.
    struct Case {
        int control;
        QPoint out;
    } cases[] = {
        {Framed, {120, 40}},
        {Plain, {-20, 30}},
        {InArea, {50, 170}},
        {InArea, {-5, 5}},
    };
    for (const Case& c : cases) {
        QPoint at = InWindow(c.control, {10, 10});
        QTest::mouseMove(win, at);
        QTest::mousePress(win, Qt::LeftButton, {}, at);
        QTest::mouseMove(win, InWindow(c.control, c.out));
        // The pointer returns while the button is still held. The canvas must report Enter here,
        // not Move, with the held mask.
        QTest::mouseMove(win, InWindow(c.control, {30, 20}));
        QTest::mouseMove(win, InWindow(c.control, {31, 20}));
        QTest::mouseRelease(win, Qt::LeftButton, {}, InWindow(c.control, {31, 20}));
        // The move to (5, 5) after the release ends the case with Leave, so the next case starts
        // outside again with an Enter.
        QTest::mouseMove(win, QPoint(5, 5));
        auto events = TakeControlEvents(c.control);
        ASSERT_EQ(Types(events), (std::vector<T>{T::Enter, T::LeftDown, T::Move, T::Enter, T::Move, T::LeftUp,
                                                 T::LeftClick, T::Leave}))
            << c.control << " out at " << c.out.x() << "," << c.out.y();
        // The inside point is {30, 20} in the outer rectangle. Framed subtracts its 2-pixel frame
        // and gives 28; the frameless canvases give 30.
        EXPECT_EQ(events[3].x, c.control == Framed ? 28 : 30);  // inside the 2-pixel frame
        EXPECT_EQ(events[3].buttons, ButtonLeft);
    }
}

TEST_F(CanvasEvents, ReleaseWithoutAPressOnThisCanvasIsNoClick) {
    // The press went to another client or another widget; the release comes here.
    for (auto [button, up] : {std::pair{Qt::LeftButton, T::LeftUp}, std::pair{Qt::RightButton, T::RightUp}}) {
        QPointF local(20, 20);
        // The release is sent straight to the widget, not through the window. So no Enter comes
        // first, and with no press recorded on Plain the release yields only the Up, never a
        // click.
        QMouseEvent release(QEvent::MouseButtonRelease, local, ControlWidget(Plain)->mapToGlobal(local), button,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ControlWidget(Plain), &release);
        EXPECT_EQ(Types(TakeControlEvents(Plain)), (std::vector<T>{up}));
    }
}

TEST_F(CanvasEvents, BothButtonsAreInTheHeldMask) {
    QPoint at = InWindow(Plain, {10, 10});
    QTest::mouseMove(win, at);
    QTest::mousePress(win, Qt::LeftButton, {}, at);
    QTest::mousePress(win, Qt::RightButton, {}, at);
    QTest::mouseMove(win, InWindow(Plain, {12, 10}));
    QTest::mouseRelease(win, Qt::RightButton, {}, InWindow(Plain, {12, 10}));
    QTest::mouseRelease(win, Qt::LeftButton, {}, InWindow(Plain, {12, 10}));
    auto events = TakeControlEvents(Plain);
    // Releasing the right button first reports RightClick while the left is still held. The mask
    // then drops only the bit of the released button.
    ASSERT_EQ(Types(events), (std::vector<T>{T::Enter, T::LeftDown, T::RightDown, T::Move, T::RightUp, T::RightClick,
                                             T::LeftUp, T::LeftClick}));
    EXPECT_EQ(events[2].buttons, ButtonLeft | ButtonRight);
    EXPECT_EQ(events[3].buttons, ButtonLeft | ButtonRight);
    EXPECT_EQ(events[4].buttons, ButtonLeft);
    EXPECT_EQ(events[6].buttons, 0);
}

TEST_F(CanvasEvents, SecondPressOfADoubleClickIsAPressToo) {
    QPoint at = InWindow(Plain, {10, 10});
    QTest::mouseMove(win, at);
    // Drains the Enter, so the expected list holds only what the double click produces.
    TakeEvents();
    // The second press reports LeftDown before DoubleClick, and every release still ends in its
    // own click.
    QTest::mouseDClick(win, Qt::LeftButton, {}, at);
    EXPECT_EQ(Types(TakeControlEvents(Plain)), (std::vector<T>{T::LeftDown, T::LeftUp, T::LeftClick, T::LeftDown,
                                                               T::DoubleClick, T::LeftUp, T::LeftClick}));
}

TEST_F(CanvasEvents, ReleaseOverTheFrameStillClicks) {
    QPoint at = InWindow(Framed, {50, 50});
    QTest::mouseMove(win, at);
    QTest::mousePress(win, Qt::LeftButton, {}, at);
    QTest::mouseRelease(win, Qt::LeftButton, {}, InWindow(Framed, {99, 40}));  // the right frame line
    auto events = TakeControlEvents(Framed);
    // The release at a new point first reports a Move, then LeftUp and LeftClick.
    ASSERT_EQ(Types(events), (std::vector<T>{T::Enter, T::LeftDown, T::Move, T::LeftUp, T::LeftClick}));
    // Frame-line x 99 minus the 2-pixel frame is 97. This lies past the last drawing column, 95,
    // but still inside the widget, so the click counts.
    EXPECT_EQ(events[4].x, 97);  // beyond the 96-pixel drawing area
}

TEST_F(CanvasEvents, RightClickCountsAnywhereInTheCanvasInsideAScrollArea) {
    // The canvas is 1280 x 800; the area shows only part of it. A release over the area's
    // scroll bar is still inside the canvas's rectangle.
    QPoint at = InWindow(InArea, {50, 50});
    QTest::mouseMove(win, at);
    QTest::mousePress(win, Qt::RightButton, {}, at);
    QPoint overScrollBar = InWindow(Area, {195, 60});
    QTest::mouseRelease(win, Qt::RightButton, {}, overScrollBar);
    auto events = TakeControlEvents(InArea);
    ASSERT_EQ(Types(events), (std::vector<T>{T::Enter, T::RightDown, T::Move, T::RightUp, T::RightClick, T::Leave}));
    // The canvas starts inside the area's frame at scroll position 0. A release at area x 195 is
    // therefore canvas x 195 minus the frame width, which is still within the 1280-pixel canvas.
    EXPECT_EQ(events[4].x, 195 - qobject_cast<QFrame*>(ControlWidget(Area))->frameWidth());
    // Released above and left of the area, and so outside the canvas: no click.
    QTest::mouseMove(win, at);
    QTest::mousePress(win, Qt::RightButton, {}, at);
    // (5, 5) lies outside the canvas's rectangle, so the release gives RightUp and Leave but no
    // RightClick.
    QTest::mouseRelease(win, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(Types(TakeControlEvents(InArea)),
              (std::vector<T>{T::Enter, T::RightDown, T::Move, T::RightUp, T::Leave}));
}

TEST_F(CanvasEvents, WheelIsReportedAndStillScrollsTheArea) {
    auto* area = qobject_cast<QAbstractScrollArea*>(ControlWidget(Area));
    ASSERT_NE(area, nullptr);
    QPoint at = InWindow(InArea, {30, 40});
    QTest::mouseMove(win, at);
    TakeEvents();
    // One notch down, as the window system delivers it.
    QWidget* canvas = ControlWidget(InArea);
    QPointF local(30, 40);
    // In Qt's wheel angles, a y of -120 is one notch toward the user, which scrolls down.
    QWheelEvent wheel(local, canvas->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(canvas, &wheel);  // sendEvent would make it non-spontaneous
    auto events = TakeControlEvents(InArea);
    ASSERT_EQ(Types(events), (std::vector<T>{T::Wheel}));
    EXPECT_EQ(events[0].x, 30);
    EXPECT_EQ(events[0].y, 40);
    // The canvas reports the wheel without consuming it, so the area's vertical bar still leaves
    // 0.
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
}

TEST_F(CanvasEvents, OnlyTheCanvasThatTakesFocusGetsItAndItsKeys) {
    QWidget* focusable = ControlWidget(Focusable);
    // Plain was created without OptTakesFocus, so clicking it does not focus it. Focusable has the
    // option and takes focus on a click.
    QTest::mouseClick(win, Qt::LeftButton, {}, InWindow(Plain, {5, 5}));
    EXPECT_FALSE(ControlWidget(Plain)->hasFocus());
    QTest::mouseClick(win, Qt::LeftButton, {}, InWindow(Focusable, {5, 5}));
    EXPECT_TRUE(focusable->hasFocus());
    QTest::mouseClick(win, Qt::LeftButton, {}, InWindow(Framed, {5, 5}));
    EXPECT_TRUE(focusable->hasFocus());  // a click elsewhere on a canvas keeps it
    // Drains the mouse events of the clicks, so each case sees only its own key events.
    TakeEvents();

    struct Case {
        Qt::Key key;
        int code;
    } cases[] = {
        {Qt::Key_Left, KeyLeft},
        {Qt::Key_Up, KeyUp},
        {Qt::Key_Right, KeyRight},
        {Qt::Key_Down, KeyDown},
        {Qt::Key_Insert, KeyInsert},
        {Qt::Key_Delete, KeyDelete},
        {Qt::Key_A, 'A'},
        {Qt::Key_7, '7'},
        {Qt::Key_F1, 0},
    };
    for (const Case& c : cases) {
        QTest::keyClick(win, c.key);
        auto events = TakeControlEvents(Focusable);
        ASSERT_EQ(Types(events), (std::vector<T>{T::KeyDown, T::KeyUp})) << c.code;
        EXPECT_EQ(events[0].key, c.code);
        EXPECT_EQ(events[1].key, c.code);
    }
}

// One key event as the window system delivers it, with its timestamp (0: none known).
void SendKey(QWidget* to, QEvent::Type type, Qt::Key key, ulong time, bool autoRepeat = false) {
    // No text and no modifiers. The repeat flag and the timestamp are all the tests below vary.
    QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
    e.setTimestamp(time);
    QCoreApplication::sendEvent(to, &e);
}

TEST_F(CanvasEvents, HeldKeyIsReleasedOnceWhateverTheRepeatLooksLike) {
    SetKeyboardFocus(Focusable);
    QWidget* focusable = ControlWidget(Focusable);
    constexpr QEvent::Type P = QEvent::KeyPress, R = QEvent::KeyRelease;
    struct Key {
        QEvent::Type type;
        ulong time;
        bool autoRepeat;
    };
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::vector<T> want;
    } cases[] = {
        {"repeat marked by Qt",
         {{P, 10, false}, {R, 50, true}, {P, 50, true}, {R, 90, false}},
         {T::KeyDown, T::KeyDown, T::KeyUp}},
        {"repeat as a release and a press with one timestamp",
         {{P, 10, false}, {R, 50, false}, {P, 50, false}, {R, 70, false}, {P, 70, false}, {R, 90, false}},
         {T::KeyDown, T::KeyDown, T::KeyDown, T::KeyUp}},
        {"repeat without timestamps, the press already queued",
         {{P, 0, false}, {R, 0, false}, {P, 0, false}, {R, 0, false}},
         {T::KeyDown, T::KeyDown, T::KeyUp}},
        {"two quick taps",
         {{P, 10, false}, {R, 20, false}, {P, 30, false}, {R, 40, false}},
         {T::KeyDown, T::KeyUp, T::KeyDown, T::KeyUp}},
    };
    for (const Case& c : cases) {
        // The four cases run back to back on the same key. Each ends in a release, so the next
        // case starts with the key up.
        for (const Key& k : c.keys) SendKey(focusable, k.type, Qt::Key_Right, k.time, k.autoRepeat);
        auto events = TakeControlEvents(Focusable);
        EXPECT_EQ(Types(events), c.want) << c.what;
        for (const ControlEventInfo& e : events) EXPECT_EQ(e.key, KeyRight) << c.what;
    }
    // A release the loop has looked at before any press came is a real one (no X server
    // here to say the key is still down).
    SendKey(focusable, P, Qt::Key_Right, 100);
    SendKey(focusable, R, Qt::Key_Right, 200);
    EXPECT_EQ(Types(TakeControlEvents(Focusable)), (std::vector<T>{T::KeyDown, T::KeyUp}));
    // This press shares timestamp 200 with the earlier release. That release was already reported
    // by the previous TakeControlEvents, so the press is a new KeyDown, not a repeat.
    SendKey(focusable, P, Qt::Key_Right, 200);
    SendKey(focusable, R, Qt::Key_Right, 300);
    EXPECT_EQ(Types(TakeControlEvents(Focusable)), (std::vector<T>{T::KeyDown, T::KeyUp}));
}

TEST_F(CanvasEvents, HeldBackReleaseKeepsItsPlaceBeforeLaterInput) {
    SetKeyboardFocus(Focusable);
    QWidget* focusable = ControlWidget(Focusable);
    QTest::mouseMove(win, InWindow(Focusable, {5, 5}));
    TakeEvents();
    SendKey(focusable, QEvent::KeyPress, Qt::Key_Right, 10);
    SendKey(focusable, QEvent::KeyRelease, Qt::Key_Right, 20);
    QTest::mouseMove(win, InWindow(Focusable, {6, 5}));
    SendKey(focusable, QEvent::KeyPress, Qt::Key_Left, 30);
    SendKey(focusable, QEvent::KeyRelease, Qt::Key_Left, 40);
    auto events = TakeControlEvents(Focusable);
    // The release at 20 is only settled once the next input arrives. It must still be reported
    // before the mouse Move that followed it, not after.
    ASSERT_EQ(Types(events), (std::vector<T>{T::KeyDown, T::KeyUp, T::Move, T::KeyDown, T::KeyUp}));
    EXPECT_EQ(events[1].key, KeyRight);
    EXPECT_EQ(events[4].key, KeyLeft);
}

TEST_F(CanvasEvents, DroppedFilesArriveAsOnePathPerLine) {
    AcceptFileDrops(Plain);
    QWidget* canvas = ControlWidget(Plain);
    EXPECT_TRUE(canvas->acceptDrops());
    // Only the canvas given AcceptFileDrops takes drops.
    EXPECT_FALSE(ControlWidget(Framed)->acceptDrops());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/one.fnt"), QUrl("https://example.org/x"),
                  QUrl::fromLocalFile("/tmp/two words.map"),
                  QUrl::fromLocalFile(QString::fromUtf8("/tmp/Gr\u00fc\u00dfe \u0436.fnt"))});
    QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Both copy and move are offered, and the canvas chooses copy.
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    auto events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::FilesDropped);
    EXPECT_EQ(events[0].control, Plain);
    // The web address is dropped. The local paths keep their spaces, are joined by newlines with
    // none at the end, and the non-ASCII name arrives as its UTF-8 bytes.
    EXPECT_EQ(events[0].text,
              "/tmp/one.fnt\n/tmp/two words.map\n/tmp/Gr\xc3\xbc\xc3\x9f"
              "e \xd0\xb6.fnt");

    QMimeData text;
    text.setText("not a file");
    QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &refused);
    // A drag with plain text and no file URLs is refused at enter.
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(CanvasEvents, CanvasShowsItsPictureInsideTheFrame) {
    ASSERT_TRUE(BeginDrawing(Framed));
    // Drawing coordinates start at the drawing area, so 96 x 76 covers exactly the area inside the
    // 2-pixel frame.
    FillBox(0, 0, 96, 76, Rgb(10, 20, 30));
    FillBox(0, 0, 1, 1, Rgb(250, 0, 0));
    FillBox(95, 75, 1, 1, Rgb(0, 0, 250));
    EndDrawing();
    QImage shot = ControlWidget(Framed)->grab().toImage();
    // Picture pixel (0, 0) appears at widget pixel (2, 2), and picture pixel (95, 75) at widget
    // pixel (97, 77), both shifted by the frame.
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(250, 0, 0));
    EXPECT_EQ(shot.pixelColor(97, 77), QColor(0, 0, 250));
    EXPECT_EQ(shot.pixelColor(50, 40), QColor(10, 20, 30));
    EXPECT_NE(shot.pixelColor(0, 0), QColor(250, 0, 0));  // the frame, not the picture
    auto* frame = qobject_cast<QFrame*>(ControlWidget(Framed));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->frameWidth(), 2);
    // The picture's size is the drawing area: 100 - 2 * 2 by 80 - 2 * 2.
    EXPECT_EQ(PictureWidth(Framed), 96);
    EXPECT_EQ(PictureHeight(Framed), 76);
}

}  // namespace
