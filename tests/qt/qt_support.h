// SPDX-License-Identifier: MIT
// Helpers for tests of the Qt backend on Qt's offscreen platform.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <ostream>
#include <vector>

#include "app/app.h"
#include "builtin/builtin.h"
#include "charmap/charmap.h"
#include "charset/charset.h"
#include "files/files.h"
#include "platform/platform.h"
#include "qt_backend.h"

inline void PrintTo(ControlEventType t, std::ostream* os) {
    static const char* const names[] = {"None",       "LeftDown",    "LeftUp",  "LeftClick", "RightDown", "RightUp",
                                        "RightClick", "DoubleClick", "Move",    "Enter",     "Leave",     "Wheel",
                                        "KeyDown",    "KeyUp",       "Changed", "Clicked"};
    *os << names[int(t)];
}

// Points the settings and the state of the program at fresh folders for one test.
inline void UseFreshSettings() {
    static char templ[64];
    std::snprintf(templ, sizeof templ, "/tmp/pixmosa-qt-XXXXXX");
    if (!mkdtemp(templ)) return;
    setenv("XDG_CONFIG_HOME", (std::string(templ) + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (std::string(templ) + "/state").c_str(), 1);
}

// Starts the toolkit for one test and releases it afterwards.
class QtTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        UseFreshSettings();
        static char name[] = "pixmosa";
        char* argv[] = {name, nullptr};
        ASSERT_TRUE(PlatformInit(1, argv));
    }
    void TearDown() override { PlatformShutdown(); }
};

// Handles what is pending without waiting and returns the program events it produced.
inline std::vector<Event> TakeEvents() {
    QCoreApplication::processEvents();
    std::vector<Event> out;
    Event ev;
    while (QueuedEvents() > 0 && WaitMessage(ev)) out.push_back(ev);
    return out;
}

inline std::vector<ControlEventInfo> TakeControlEvents(int control) {
    std::vector<ControlEventInfo> out;
    for (const Event& ev : TakeEvents())
        if (ev.kind == EventKind::ControlEvent && ev.control == control) out.push_back(ev.info);
    return out;
}

inline std::vector<ControlEventType> Types(const std::vector<ControlEventInfo>& events) {
    std::vector<ControlEventType> out;
    for (const ControlEventInfo& e : events) out.push_back(e.type);
    return out;
}

// Shows a window and waits until the platform has exposed it.
inline QWindow* Exposed(int window) {
    QMainWindow* w = WindowWidget(window);
    if (!w) return nullptr;
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowExposed(w)) return nullptr;
    return w->windowHandle();
}

// What the screen shows of a widget's rectangle `area` (its own coordinates): its window's
// backing store as the repaints left it, unlike grab(), which paints the widget anew.
inline QImage OnScreen(QWidget* w, QRect area) {
    QWidget* window = w->window();
    const QPoint at = w->mapTo(window, area.topLeft());
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A point of a control in the coordinates of its top-level window.
inline QPoint InWindow(int control, QPoint p) {
    QWidget* c = ControlWidget(control);
    return c->mapTo(c->window(), p);
}

// The editor started as the program starts, with its main window active.
class RunningEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        UseFreshSettings();
        static char name[] = "pixmosa";
        char* argv[] = {name, nullptr};
        ASSERT_TRUE(Startup(s, 1, argv));
        win = WindowWidget(MainWindow)->windowHandle();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win));
        Handle();
    }
    void TearDown() override { PlatformShutdown(); }

    // Handles everything pending as the event loop would; false once the program is to end.
    bool Handle() {
        QCoreApplication::processEvents();
        Event ev;
        while (QueuedEvents() > 0 && WaitMessage(ev)) {
            if (IsKeyDown(KeyEscape) || !HandleEvent(s, ev)) return false;
        }
        return true;
    }

    // Shows the map through a size command and waits until it can take input.
    QWindow* ShowMap(int command) {
        DispatchCommand(s, command);
        QMainWindow* w = WindowWidget(MapWindow);
        w->activateWindow();
        if (!QTest::qWaitForWindowExposed(w)) return nullptr;
        return w->windowHandle();
    }
    // The map canvas's pixel as the window shows it.
    QColor MapShown(int x, int y) { return ControlWidget(MapCanvas)->grab().toImage().pixelColor(x, y); }

    EditorState s;
    QWindow* win = nullptr;
};
