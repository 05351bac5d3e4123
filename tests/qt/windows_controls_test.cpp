// SPDX-License-Identifier: MIT
// Windows, controls and menus of the Qt backend.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>

#include "qt_support.h"

namespace {

using T = ControlEventType;

// Window 0 opens shown at 640 x 480 and window 1 opens hidden. The trailing 0, 40, 40 place window
// 1 relative to window 0, offset by (40, 40), as the position check below confirms.
TEST_F(QtTest, WindowsKeepTheirClientSizeAndAskBeforeClosing) {
    ASSERT_TRUE(OpenWindow(0, "pixmosa v2 0.9d ÿ", 640, 480, true));
    ASSERT_TRUE(OpenWindow(1, "Character map", 522, 394, false, 0, 40, 40));
    // An id that is already open cannot be opened a second time; the call fails instead of
    // replacing the window.
    EXPECT_FALSE(OpenWindow(0, "again", 10, 10, true));
    QMainWindow* main = WindowWidget(0);
    QMainWindow* map = WindowWidget(1);
    EXPECT_EQ(WindowTitle(0), "pixmosa v2 0.9d ÿ");  // UTF-8 both ways
    EXPECT_TRUE(IsWindowShown(0));
    EXPECT_FALSE(IsWindowShown(1));
    EXPECT_EQ(map->pos(), main->pos() + QPoint(40, 40));
    EXPECT_EQ(map->parentWidget(), nullptr);  // a window of its own
    // Both windows get close and minimize buttons but no maximize button. This matches a fixed
    // size, which shows as an equal minimum and maximum size.
    for (QMainWindow* w : {main, map}) {
        Qt::WindowFlags f = w->windowFlags();
        EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(w->minimumSize(), w->maximumSize());  // not resizable
    }

    // The menu bar takes its height out of the client area; the window keeps its size.
    ASSERT_TRUE(CreateMenuBar(0, 0));
    // AddSubmenu returns the id of the new menu, and that id is what AddMenuItem takes.
    AddMenuItem(AddSubmenu(0, "File"), CmdQuit, "Quit");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    // A short spin of the event loop lets the menu bar's layout settle before any size is read.
    QTest::qWait(1);
    EXPECT_EQ(main->size(), QSize(640, 480));
    // The content widget starts just below the menu bar, so the bar's height comes out of the
    // client area while the window stays 640 x 480. Even so, what is left must still exceed 360,
    // where the controls end.
    EXPECT_EQ(WindowContent(0)->y(), main->menuBar()->height());
    EXPECT_GT(WindowContent(0)->height(), 360);  // the controls end at 360

    // Closing from outside only queues a single CloseRequest for window 0. The window stays shown,
    // so whether it actually closes is up to the program.
    main->close();
    auto events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::CloseRequest);
    EXPECT_EQ(events[0].window, 0);
    EXPECT_TRUE(IsWindowShown(0));

    ShowWindow(1, true);
    EXPECT_TRUE(IsWindowShown(1));
    SetWindowTitle(1, "Character map (0,0):32[20]");
    EXPECT_EQ(map->windowTitle(), "Character map (0,0):32[20]");
}

class Controls : public QtTest {
protected:
    // Opens one window and builds a label, slider, check box, button, multi-line field, scroll
    // area and canvas on it. The fields name, in order: the id, the window, the enclosing scroll
    // area (-1 for none), the kind, the geometry, the text, the tool tip, the options and the
    // slider range.
    void SetUp() override {
        QtTest::SetUp();
        ASSERT_TRUE(OpenWindow(0, "controls", 640, 480, true));
        const ControlLayout layouts[] = {
            {7, 0, -1, ControlKind::Label, 20, 260, 255, 20, "Begin range:0", "", OptCentred | OptLiteralAmpersand, 0,
             0, 0},
            {5, 0, -1, ControlKind::Slider, 20, 280, 255, 30, "", "", OptTickEveryValue, 0, 255, 0},
            {4, 0, -1, ControlKind::CheckBox, 0, 310, 20, 20, "", "Enable range", 0, 0, 0, 0},
            {9, 0, -1, ControlKind::PushButton, 262, 128, 32, 20, "<", "shift left", 0, 0, 0, 0},
            {3, 0, -1, ControlKind::TextField, 262, 148, 128, 40, "", "Data for char",
             OptSunkenBorder | OptCentred | OptRightAligned | OptMultiLine | OptAutoHScroll, 0, 0, 0},
            {13, 0, -1, ControlKind::ScrollArea, 300, 200, 200, 150, "", "", OptSunkenBorder, 0, 0, 0},
            {2, 0, 13, ControlKind::Canvas, 0, 0, 1280, 800, "", "", 0, 0, 0, 0},
        };
        // The canvas names area 13, and creating a control in an unknown area fails. So the scroll
        // area must come before the canvas in this list.
        for (const ControlLayout& layout : layouts) ASSERT_TRUE(CreateControl(layout)) << layout.id;
        win = Exposed(0);
        ASSERT_NE(win, nullptr);
        // Drains whatever showing the window produced, so that each test sees only the events it
        // causes.
        TakeEvents();
    }
    QWindow* win = nullptr;
};

TEST_F(Controls, ControlsSitWhereAndAsTheyWereAsked) {
    // Id 5 is already the slider. The next call fails because no area 99 exists.
    EXPECT_FALSE(CreateControl({5, 0, -1, ControlKind::Label, 0, 0, 10, 10, "", "", 0, 0, 0, 0}));   // taken
    EXPECT_FALSE(CreateControl({20, 0, 99, ControlKind::Label, 0, 0, 10, 10, "", "", 0, 0, 0, 0}));  // no such area
    EXPECT_EQ(ControlWidget(7)->geometry(), QRect(20, 260, 255, 20));
    EXPECT_EQ(ControlWidget(9)->toolTip(), "shift left");
    EXPECT_EQ(ControlWidget(4)->toolTip(), "Enable range");
    auto* slider = qobject_cast<QSlider*>(ControlWidget(5));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 255);
    EXPECT_EQ(slider->tickInterval(), 1);
    EXPECT_NE(slider->tickPosition(), QSlider::NoTicks);
    // The map canvas lives in the scroll area's inner widget at (0, 0).
    auto* area = qobject_cast<QScrollArea*>(ControlWidget(13));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(ControlWidget(2)->parentWidget(), area->widget());
    EXPECT_EQ(ControlWidget(2)->pos(), QPoint(0, 0));
    // The inner widget takes the given size and both scroll bars take 16 as their step. With a
    // 640-wide inner widget, the horizontal maximum is 640 minus the viewport width.
    SetScrollInnerSize(13, 640, 384, 16);
    EXPECT_EQ(area->widget()->size(), QSize(640, 384));
    EXPECT_EQ(area->horizontalScrollBar()->singleStep(), 16);
    EXPECT_EQ(area->verticalScrollBar()->singleStep(), 16);
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 640 - area->viewport()->width());
    EXPECT_EQ(ControlWidget(2)->focusPolicy(), Qt::NoFocus);
}

TEST_F(Controls, TextsReadBackAsTheyWereSet) {
    EXPECT_EQ(ControlText(7), "Begin range:0");
    // The label was made with OptLiteralAmpersand, so an '&' reads back as written instead of
    // being taken as a mnemonic.
    SetControlText(7, "BeginRange:38:&");
    EXPECT_EQ(ControlText(7), "BeginRange:38:&");
    SetControlText(3, "24,60,102,126,102,102,102,0");
    EXPECT_EQ(ControlText(3), "24,60,102,126,102,102,102,0");
    EXPECT_EQ(ControlText(9), "<");
    // An id with no control reads as an empty string.
    EXPECT_EQ(ControlText(99), "");
    SetToolTip(9, "shift");
    EXPECT_EQ(ControlWidget(9)->toolTip(), "shift");
}

// For each of four byte lists, the field must show the whole text within its viewport, on at most
// two lines. Any line break must fall right after a comma, never inside a number.
TEST_F(Controls, MultiLineFieldShowsItsWholeTextWrappedAfterAComma) {
    auto* field = qobject_cast<QTextEdit*>(ControlWidget(3));
    ASSERT_NE(field, nullptr);
    const int width = field->viewport()->width(), height = field->viewport()->height();
    for (const char* text : {"0,0,0,0,0,0,0,0", "0,36,164,164,228,36,0,0", "129,66,66,66,66,66,66,129",
                             "255,255,255,255,255,255,255,255"}) {
        SetControlText(3, text);
        EXPECT_EQ(ControlText(3), text);  // the text as given: no break of its own
        QTextDocument* doc = field->document();
        EXPECT_LE(doc->size().height(), height) << text;
        QTextLayout* layout = doc->firstBlock().layout();
        ASSERT_LE(layout->lineCount(), 2) << text;
        QString shown = QString::fromUtf8(text);
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            // naturalTextRect is in layout coordinates. Adding the root frame's left margin and
            // the document margin gives the position in the viewport, which is what gets compared
            // with its width.
            QRectF box = line.naturalTextRect().translated(
                doc->rootFrame()->frameFormat().leftMargin() + doc->documentMargin(), 0);
            EXPECT_GE(box.left(), 0) << text;
            EXPECT_LE(box.right(), width) << text << " line " << i;
            if (i + 1 < layout->lineCount()) {
                // The last character of every line except the final one must be a comma.
                EXPECT_EQ(shown[line.textStart() + line.textLength() - 1], ',') << text << " breaks inside a number";
            }
        }
    }
}

// A position set by the program queues nothing. Two Right keys from 65 each queue a Changed event
// and end at 67.
TEST_F(Controls, SliderReportsTheUsersMovesButNotTheProgramsOwn) {
    SetSliderPosition(5, 65);
    EXPECT_EQ(SliderPosition(5), 65);
    EXPECT_TRUE(TakeEvents().empty());

    QWidget* slider = ControlWidget(5);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Right);
    auto events = TakeControlEvents(5);
    EXPECT_EQ(Types(events), (std::vector<T>{T::Changed, T::Changed}));
    EXPECT_EQ(SliderPosition(5), 67);

    // Every step of a drag of the thumb is reported.
    auto* s = qobject_cast<QSlider*>(slider);
    // With the thumb held down, each of the three positions is reported as it happens rather than
    // once on release.
    s->setSliderDown(true);
    for (int v : {68, 69, 70}) s->setSliderPosition(v);
    s->setSliderDown(false);
    EXPECT_EQ(TakeControlEvents(5).size(), 3u);
}

// A button click queues a single Clicked event, and each click on the check box flips its state.
TEST_F(Controls, ButtonClicksAndCheckBoxState) {
    QTest::mouseClick(ControlWidget(9), Qt::LeftButton);
    EXPECT_EQ(Types(TakeControlEvents(9)), (std::vector<T>{T::Clicked}));
    EXPECT_FALSE(IsCheckBoxChecked(4));
    QTest::mouseClick(ControlWidget(4), Qt::LeftButton);
    EXPECT_TRUE(IsCheckBoxChecked(4));
    QTest::mouseClick(ControlWidget(4), Qt::LeftButton);
    EXPECT_FALSE(IsCheckBoxChecked(4));
}

class Menus : public QtTest {
protected:
    // Two windows, with a menu bar on window 0 and a popup menu with id 2. Submenus get ids from
    // 100 upward in the order they are created: File 100, Char 101, Save 102.
    void SetUp() override {
        QtTest::SetUp();
        ASSERT_TRUE(OpenWindow(0, "main", 640, 480, true));
        ASSERT_TRUE(OpenWindow(1, "map", 300, 200, true, 0, 40, 40));
        ASSERT_TRUE(CreateMenuBar(0, 0));
        file = AddSubmenu(0, "File");
        chr = AddSubmenu(0, "Char");
        save = AddSubmenu(file, "Save");
        AddMenuItem(file, CmdOpen, "Open...\tCtrl+O");
        AddMenuItem(save, CmdSave96, "ZX 96 chars(768bytes)");
        AddMenuSeparator(save);
        AddMenuItem(chr, CmdDragSwap, "Drag mode:swap");
        AddMenuItem(chr, CmdDragCopy, "Drag mode:copy");
        AddMenuItem(chr, CmdSetRangeBegin, "Set begin range");
        ASSERT_TRUE(CreatePopupMenu(2));
        AddMenuItem(2, CmdSetRangeBegin, "Set begin range");
        BindCtrlShortcut(0, 'I', CmdInvert);
    }
    int file = -1, chr = -1, save = -1;
};

// Finds the action of `menu` whose data holds `command`, or null. Actions without valid data, such
// as the separator, are skipped.
QAction* Item(int menu, int command) {
    for (QAction* a : MenuWidget(menu)->actions())
        if (a->data().isValid() && a->data().toInt() == command) return a;
    return nullptr;
}

TEST_F(Menus, TreeNumbersAndTexts) {
    EXPECT_EQ(file, 100);
    EXPECT_EQ(chr, 101);
    EXPECT_EQ(save, 102);
    EXPECT_TRUE(MenuExists(0));
    EXPECT_TRUE(MenuExists(2));
    EXPECT_FALSE(MenuExists(3));
    // Window 0 already has a bar, so creating another for it fails. Id 3 is no menu, so AddSubmenu
    // returns -1.
    EXPECT_FALSE(CreateMenuBar(5, 0));  // the window has one already
    EXPECT_EQ(AddSubmenu(3, "x"), -1);
    // The hint after the tab stays in the text; the menu shows it right-aligned.
    EXPECT_EQ(Item(file, CmdOpen)->text(), "Open...\tCtrl+O");
    auto* fileMenu = qobject_cast<QMenu*>(MenuWidget(file));
    ASSERT_NE(fileMenu, nullptr);
    EXPECT_EQ(fileMenu->title(), "File");
    EXPECT_EQ(MenuWidget(save)->actions().size(), 2);
    EXPECT_TRUE(MenuWidget(save)->actions()[1]->isSeparator());
}

// Marks are looked up per root. Root 0 is the menu bar's tree and root 2 is the popup, so the same
// command can be checked in one and not the other.
TEST_F(Menus, CheckMarksBelongToTheTreeOfTheirRootAndOnlyTheProgramSetsThem) {
    SetMenuCheck(0, CmdDragSwap, true);
    SetMenuCheck(0, CmdSetRangeBegin, true);
    EXPECT_TRUE(IsMenuChecked(0, CmdDragSwap));
    EXPECT_FALSE(IsMenuChecked(0, CmdDragCopy));
    EXPECT_TRUE(IsMenuChecked(0, CmdSetRangeBegin));
    EXPECT_FALSE(IsMenuChecked(2, CmdSetRangeBegin));     // the popup's item of the same command
    // Only checked items are made checkable. Clearing a mark makes the item uncheckable again,
    // which is how an empty box is avoided.
    EXPECT_FALSE(Item(chr, CmdDragCopy)->isCheckable());  // no empty box beside unchecked items
    SetMenuCheck(0, CmdSetRangeBegin, false);
    EXPECT_FALSE(IsMenuChecked(0, CmdSetRangeBegin));
    EXPECT_FALSE(Item(chr, CmdSetRangeBegin)->isCheckable()) << "an unchecked item shows an empty box";

    // Choosing an item queues its command and leaves its mark as it was.
    Item(chr, CmdDragSwap)->trigger();
    Item(chr, CmdDragCopy)->trigger();
    auto events = TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, EventKind::MenuCommand);
    EXPECT_EQ(events[0].command, 18);
    EXPECT_EQ(events[1].command, 19);
    EXPECT_TRUE(IsMenuChecked(0, CmdDragSwap));
    EXPECT_FALSE(IsMenuChecked(0, CmdDragCopy));
}

TEST_F(Menus, PopupItemQueuesItsCommand) {
    Item(2, CmdSetRangeBegin)->trigger();
    auto events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].command, 16);
}

TEST_F(Menus, CtrlShortcutActsOnlyWhileItsWindowIsActive) {
    QMainWindow* main = WindowWidget(0);
    QMainWindow* map = WindowWidget(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    map->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(map));
    QTest::keyClick(map->windowHandle(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(TakeEvents().empty());
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QTest::keyClick(main->windowHandle(), Qt::Key_I, Qt::ControlModifier);
    auto events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::MenuCommand);
    EXPECT_EQ(events[0].command, 7);
}

}  // namespace
