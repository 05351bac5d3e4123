// SPDX-License-Identifier: MIT
// The Escape key's state, and the modal dialogs answered as a user would.
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <QTimer>

#include <functional>

#include "qt_support.h"

namespace {

class EscapeAndDialogs : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        ASSERT_TRUE(OpenWindow(0, "main", 640, 480, true));
        ASSERT_TRUE(OpenWindow(1, "map", 300, 200, false, 0, 40, 40));
        ASSERT_NE(Exposed(0), nullptr);
    }
    // Runs `answer` on the dialog once it is up.
    static void WhenModal(std::function<void(QWidget*)> answer) {
        QTimer::singleShot(0, [answer] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            answer(modal);
        });
    }
    // A key event stamped with a clock that moves on between events, as a user's are;
    // `sameTime` gives it the previous event's timestamp, as an X server's auto-repeat does.
    static void Key(QWidget* to, QEvent::Type type, Qt::Key key, bool autoRepeat = false, bool sameTime = false) {
        static ulong clock = 1000;
        QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
        e.setTimestamp(sameTime ? clock : clock += 40);
        QCoreApplication::sendEvent(to, &e);
    }
};

TEST_F(EscapeAndDialogs, EscapeHeldInEitherWindowWakesTheLoopWithTheKeyDown) {
    for (int window : {0, 1}) {
        ShowWindow(window, true);
        // Posted, as the window system would deliver it: the wait handles it and returns.
        QCoreApplication::postEvent(WindowWidget(window),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        Event ev;
        ASSERT_TRUE(WaitMessage(ev));
        EXPECT_TRUE(IsKeyDown(KeyEscape)) << window;
        Key(WindowWidget(window), QEvent::KeyRelease, Qt::Key_Escape);
        EXPECT_FALSE(IsKeyDown(KeyEscape)) << window;
    }
}

TEST_F(EscapeAndDialogs, EscapeHeldStaysDownThroughItsAutoRepeat) {
    // The repeat as an X server without detectable auto-repeat sends it: a release and a
    // press with one timestamp, neither marked as repeat.
    QWidget* main = WindowWidget(0);
    Key(main, QEvent::KeyPress, Qt::Key_Escape);
    for (int i = 0; i < 3; ++i) {
        Key(main, QEvent::KeyRelease, Qt::Key_Escape);
        Key(main, QEvent::KeyPress, Qt::Key_Escape, false, true);
        EXPECT_TRUE(IsKeyDown(KeyEscape)) << i;
    }
    Key(main, QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_FALSE(IsKeyDown(KeyEscape));
}

TEST_F(EscapeAndDialogs, EscapeTappedWithinOneWaitReadsAsDownWhenTheWaitReturns) {
    // A quick tap under load: the press and the release are both pending when the loop
    // waits, and the wait handles both before it returns.
    QCoreApplication::postEvent(WindowWidget(0), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(WindowWidget(0), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    Event ev;
    ASSERT_TRUE(WaitMessage(ev));
    EXPECT_TRUE(IsKeyDown(KeyEscape));
    // The next wait, woken by something else, no longer sees the key.
    QCoreApplication::postEvent(WindowWidget(0), new QEvent(QEvent::User));
    ASSERT_TRUE(WaitMessage(ev));
    EXPECT_FALSE(IsKeyDown(KeyEscape));
}

TEST_F(EscapeAndDialogs, EscapeThatClosesAMessageBoxIsNotHeldForTheProgram) {
    QString shownTitle, shownText;
    WhenModal([&](QWidget* box) {
        shownTitle = box->windowTitle();
        shownText = static_cast<QMessageBox*>(box)->text();
        QTest::keyPress(box, Qt::Key_Escape);
    });
    ShowMessage("No file", "/tmp/<missing>.fnt");
    EXPECT_EQ(shownTitle, "No file");
    EXPECT_EQ(shownText, "/tmp/<missing>.fnt");
    EXPECT_FALSE(IsKeyDown(KeyEscape));
    // The key, still held, repeats into the main window: still not a fresh press there.
    Key(WindowWidget(0), QEvent::KeyPress, Qt::Key_Escape, true);
    EXPECT_FALSE(IsKeyDown(KeyEscape));
    Key(WindowWidget(0), QEvent::KeyRelease, Qt::Key_Escape);
    Key(WindowWidget(0), QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_TRUE(IsKeyDown(KeyEscape));
}

// Escape closes a dialog and stays held: its repeats then reach the main window in whatever
// form the X server and Qt give them. None is a fresh press for the program (the loop would
// quit); the press after the key was let go is.
TEST_F(EscapeAndDialogs, EscapeHeldAfterItClosedADialogIsNoFreshPressWhateverItsRepeatLooksLike) {
    const struct {
        const char* name;
        std::function<void()> show;
    } dialogs[] = {
        {"message box", [] { ShowMessage("No file", "/tmp/x.fnt"); }},
        {"open dialog",
         [] {
             ShowOpenDialog("Open", "", {{"Font (*.fnt)", "*.fnt"}});
         }},
        {"save dialog",
         [] {
             ShowSaveDialog("Save", "", {{".fnt", ""}});
         }},
        {"colour dialog", [] { ShowColourDialog(); }},
    };
    const struct {
        const char* name;
        std::function<void(QWidget*)> repeat;
    } repeats[] = {
        {"detectable: presses marked as repeat", [](QWidget* w) { Key(w, QEvent::KeyPress, Qt::Key_Escape, true); }},
        {"plain, marked by Qt: a release and a press, both marked",
         [](QWidget* w) {
             Key(w, QEvent::KeyRelease, Qt::Key_Escape, true);
             Key(w, QEvent::KeyPress, Qt::Key_Escape, true, true);
         }},
        {"plain, unmarked: a release and a press with one timestamp",
         [](QWidget* w) {
             Key(w, QEvent::KeyRelease, Qt::Key_Escape);
             Key(w, QEvent::KeyPress, Qt::Key_Escape, false, true);
         }},
    };
    QWidget* main = WindowWidget(0);
    for (const auto& d : dialogs)
        for (const auto& r : repeats) {
            SCOPED_TRACE(std::string(d.name) + ", " + r.name);
            WhenModal([](QWidget* dialog) { QTest::keyPress(dialog, Qt::Key_Escape); });
            d.show();
            EXPECT_FALSE(IsKeyDown(KeyEscape));
            for (int i = 0; i < 4; ++i) {
                r.repeat(main);
                EXPECT_FALSE(IsKeyDown(KeyEscape)) << "repeat " << i;
            }
            Key(main, QEvent::KeyRelease, Qt::Key_Escape);
            Key(main, QEvent::KeyPress, Qt::Key_Escape);  // a later press: a fresh one
            EXPECT_TRUE(IsKeyDown(KeyEscape));
            Key(main, QEvent::KeyRelease, Qt::Key_Escape);
            EXPECT_FALSE(IsKeyDown(KeyEscape));
        }
}

// Keys let go while a dialog has the keyboard are let go for the program too: the O of the
// Ctrl+O that opened the dialog, and the Escape that closed it. The next press of each in the
// main window is a fresh one, not a key still down.
TEST_F(EscapeAndDialogs, KeysLetGoInADialogAreFreshWhenPressedAgainInTheWindow) {
    const struct {
        const char* name;
        std::function<void()> show;
    } dialogs[] = {
        {"message box", [] { ShowMessage("No file", "/tmp/x.fnt"); }},
        {"open dialog",
         [] {
             ShowOpenDialog("Open", "", {{"Font (*.fnt)", "*.fnt"}});
         }},
        {"colour dialog", [] { ShowColourDialog(); }},
    };
    QWidget* main = WindowWidget(0);
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        Key(main, QEvent::KeyPress, Qt::Key_O);  // opens the dialog, in the program
        ASSERT_TRUE(IsKeyDown(Qt::Key_O));
        WhenModal([](QWidget* dialog) {
            Key(dialog, QEvent::KeyRelease, Qt::Key_O);
            Key(dialog, QEvent::KeyPress, Qt::Key_Escape);
            Key(dialog, QEvent::KeyRelease, Qt::Key_Escape);
        });
        d.show();
        EXPECT_FALSE(IsKeyDown(Qt::Key_O));
        EXPECT_FALSE(IsKeyDown(KeyEscape));
        for (const Qt::Key key : {Qt::Key_O, Qt::Key_Escape}) {
            Key(main, QEvent::KeyPress, key);
            EXPECT_TRUE(IsKeyDown(VirtualKey(key))) << "a fresh press of " << key;
            Key(main, QEvent::KeyRelease, key);
            EXPECT_FALSE(IsKeyDown(VirtualKey(key)));
        }
    }
}

TEST_F(EscapeAndDialogs, EscapeThatClosesAMenuIsNotHeldForTheProgram) {
    // Under Wayland the keys pressed while a menu is open come to the window it opened from,
    // whose native window hands them on to the menu.
    ASSERT_TRUE(CreateMenuBar(10, 0));
    int file = AddSubmenu(10, "File");
    AddMenuItem(file, 1, "Quit");
    ASSERT_TRUE(CreatePopupMenu(11));
    AddMenuItem(11, 2, "Insert char");
    const struct {
        const char* name;
        int menu;
    } cases[] = {{"menu bar", file}, {"popup", 11}};
    QWindow* main = WindowWidget(0)->windowHandle();
    for (const auto& c : cases) {
        auto* menu = qobject_cast<QMenu*>(MenuWidget(c.menu));
        ASSERT_NE(menu, nullptr) << c.name;
        menu->popup(QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; })) << c.name;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(main, &press);
        EXPECT_FALSE(menu->isVisible()) << c.name;
        EXPECT_FALSE(IsKeyDown(KeyEscape)) << c.name;
        // Its release, and a repeat arriving after the menu has gone, change nothing.
        Key(WindowWidget(0), QEvent::KeyPress, Qt::Key_Escape, true);
        EXPECT_FALSE(IsKeyDown(KeyEscape)) << c.name;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(main, &release);
        EXPECT_FALSE(IsKeyDown(KeyEscape)) << c.name;
        // With no menu open a fresh Escape is the program's again.
        Key(WindowWidget(0), QEvent::KeyPress, Qt::Key_Escape);
        EXPECT_TRUE(IsKeyDown(KeyEscape)) << c.name;
        Key(WindowWidget(0), QEvent::KeyRelease, Qt::Key_Escape);
        EXPECT_FALSE(IsKeyDown(KeyEscape)) << c.name;
    }
}

TEST_F(EscapeAndDialogs, MessageBoxIsWideEnoughForItsTitle) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (const char* title : {"Pxmsa", "Save File", "Character Map not available at all"}) {
        int width = 0;
        WhenModal([&](QWidget* box) {
            width = box->width();
            QTest::keyClick(box, Qt::Key_Return);
        });
        ShowMessage(title, "x");
        EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 100) << title;
    }
}

TEST_F(EscapeAndDialogs, OpenDialogListsTheTypesAcceptsANewNameAndTellsTheTypeChosen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString wanted = dir.filePath("new.map");  // does not exist
    QStringList labels;
    QString startFilter, startDir;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->count(); ++i) labels << combo->itemText(i);
        startFilter = dialog->selectedNameFilter();
        startDir = dialog->directory().absolutePath();
        dialog->selectNameFilter(dialog->nameFilters()[1]);
        dialog->selectFile(wanted);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    OpenChoice choice =
        ShowOpenDialog("Open", dir.path().toStdString() + "/",
                       {{"Font (*.fnt)", "*.fnt"}, {"Character map (*.map)", "*.map"}, {"Anything", ""}});
    EXPECT_EQ(labels, (QStringList{"Font (*.fnt)", "Character map (*.map)", "Anything"}));
    EXPECT_EQ(startFilter, "Font (*.fnt)");  // the first type, preselected
    EXPECT_EQ(startDir, dir.path());
    EXPECT_EQ(choice.path, wanted.toStdString());
    EXPECT_EQ(choice.typeIndex, 1);
}

TEST_F(EscapeAndDialogs, FileNamesCrossIntoAndOutOfTheDialogsAsTheSystemNamesThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = QFile::encodeName(dir.path()).toStdString();
    const std::string named = base +
                              "/Gr\xc3\xbc\xc3\x9f"
                              "e \xd0\xb6";          // "Grüße ж", UTF-8
    const std::string invalid = named + "/bad\xff";  // no valid UTF-8
    ASSERT_EQ(mkdir(named.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(invalid.c_str(), 0700), 0);
    struct Case {
        std::string remembered;
        std::string opensAt;
    } cases[] = {
        {named + "/", named},
        {invalid + "/", named},
        {invalid + "/deeper/", named},
    };
    for (const Case& c : cases) {
        std::string shownDir;
        WhenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            shownDir = QFile::encodeName(dialog->directory().absolutePath()).toStdString();
            dialog->selectFile(QFile::decodeName(QByteArray::fromStdString(named + "/\xc3\xa9t\xc3\xa9.fnt")));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        OpenChoice choice = ShowOpenDialog("Open", c.remembered, {{"Font (*.fnt)", "*.fnt"}});
        EXPECT_EQ(shownDir, c.opensAt) << c.remembered;
        EXPECT_EQ(choice.path, named + "/\xc3\xa9t\xc3\xa9.fnt") << c.remembered;  // "été.fnt"
    }
}

TEST_F(EscapeAndDialogs, EscapeCancelsTheOpenDialogOnly) {
    WhenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    OpenChoice choice = ShowOpenDialog("Open", "", {{"Font (*.fnt)", "*.fnt"}});
    EXPECT_EQ(choice.path, "");
    EXPECT_FALSE(IsKeyDown(KeyEscape));
}

TEST_F(EscapeAndDialogs, SaveDialogReplacesWithoutAskingAndAddsNoExtension) {
    QTemporaryDir dir;
    QFile existing(dir.filePath("old"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QString suffix = "unset";
    bool confirms = true;
    QStringList filters;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        suffix = dialog->defaultSuffix();
        confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        filters = dialog->nameFilters();
        dialog->selectFile(existing.fileName());
        QMetaObject::invokeMethod(dialog, "accept");
    });
    std::string path = ShowSaveDialog("Please choose file to save", dir.path().toStdString() + "/", {{".bmp", ""}});
    EXPECT_EQ(path, existing.fileName().toStdString());
    EXPECT_EQ(suffix, "");
    EXPECT_FALSE(confirms);
    EXPECT_EQ(filters, QStringList{".bmp (*)"});  // a type without a pattern matches every file
}

TEST_F(EscapeAndDialogs, ColourDialogStartsAtBlackAndReturnsTheChoice) {
    QColor start;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        start = dialog->currentColor();
        dialog->setCurrentColor(QColor(1, 2, 3));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(ShowColourDialog(), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(start, QColor(Qt::black));
    WhenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(ShowColourDialog(), -1);
    EXPECT_FALSE(IsKeyDown(KeyEscape));
}

}  // namespace
