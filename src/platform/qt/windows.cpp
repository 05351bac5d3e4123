// SPDX-License-Identifier: MIT
// The program's top-level windows.
#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <map>

#include "platform/qt/qt_backend.h"

namespace {

constexpr Qt::WindowFlags Frame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

void PlaceFrame(int window);

// A client area and its frame's corner, cut down and moved in as far as they must be for
// the frame (the client area and `extra` around it) to lie whole in `area`.
QRect WholeIn(const QRect& area, QPoint corner, QSize client, QSize extra) {
    client = client.boundedTo(area.size() - extra);
    const QSize frame = client + extra;
    corner.setX(std::max(area.left(), std::min(corner.x(), area.right() + 1 - frame.width())));
    corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - frame.height())));
    return QRect(corner, client);
}

// A window whose close button asks the program instead of closing.
struct TopWindow final : QMainWindow {
    int number;
    int relativeTo = -1;  // the window whose frame it is placed from, or -1: centred on the screen
    QPoint offset;
    bool framePlaced = false;  // placed by its frame, known once a window manager has framed it
    bool everShown = false;
    int filling = -1;  // a control that keeps the client area's size, once the user may resize
    QSize opened;      // the client area it was opened with
    explicit TopWindow(int n) : QMainWindow(nullptr, Frame), number(n) {}
    void resizeEvent(QResizeEvent* e) override {
        QMainWindow::resizeEvent(e);
        FollowSize();
    }
    void FollowSize() {
        QWidget* content = centralWidget();
        if (QWidget* c = filling >= 0 ? ControlWidget(filling) : nullptr; c && content)
            c->setGeometry(0, 0, content->width(), content->height());
    }
    bool event(QEvent* e) override {
        bool done = QMainWindow::event(e);
        // The frame's size is known only after the window is shown and framed; it comes
        // with a move of the client area into the frame.
        if (!framePlaced && (e->type() == QEvent::Move || e->type() == QEvent::Show)) PlaceFrame(number);
        if (!fitted && (e->type() == QEvent::Move || e->type() == QEvent::Show)) FitOnScreen();
        return done;
    }
    // A size kept from an earlier run, on a smaller screen: once the frame is known, the
    // window shrinks and moves in as far as it must to show whole, frame and all.
    bool fitted = false;
    void FitOnScreen() {
        const QSize extra = frameGeometry().size() - size();
        QScreen* shown = screen();
        if (extra.isEmpty() || !shown || !isVisible()) return;  // no frame (yet)
        fitted = true;
        if (filling < 0 || size() == opened) return;
        const QRect fit = WholeIn(shown->availableGeometry(), pos(), size(), extra);
        if (fit.size() != size()) resize(fit.size());
        if (fit.topLeft() != pos()) move(fit.topLeft());
    }
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        Event ev;
        ev.kind = EventKind::CloseRequest;
        ev.window = number;
        QueueEvent(ev);
    }
};

std::map<int, TopWindow*> windows;

// Where the frame's top-left corner belongs, for a frame of this size.
QPoint FramePosition(const TopWindow* w, QSize frame) {
    QScreen* screen = QGuiApplication::primaryScreen();
    auto ref = windows.find(w->relativeTo);
    if (ref != windows.end()) {
        QPoint at = ref->second->pos() + w->offset;  // pos() is the frame's corner
        // A size kept from an earlier run (not the one it opened with) moves in as far as it
        // must to show whole.
        if (screen && w->filling >= 0 && w->size() != w->opened)
            at = WholeIn(screen->availableGeometry(), at, frame, QSize()).topLeft();
        return at;
    }
    if (!screen) return w->pos();
    QRect area = screen->availableGeometry();
    return QPoint(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}

// Centres a window by its frame once the frame is known, and places again the windows
// placed from it that have not been shown yet.
void PlaceFrame(int window) {
    TopWindow* w = windows.count(window) ? windows[window] : nullptr;
    if (!w || w->relativeTo >= 0) return;
    QSize frame = w->frameGeometry().size();
    if (frame == w->size()) return;  // no frame (yet)
    w->framePlaced = true;
    QPoint at = FramePosition(w, frame);
    if (w->pos() != at) w->move(at);
    for (auto& [number, other] : windows)
        if (other->relativeTo == window && !other->everShown) other->move(FramePosition(other, other->size()));
}

}  // namespace

bool WindowSystemIsWayland() { return QGuiApplication::platformName().startsWith("wayland"); }

QMainWindow* WindowWidget(int window) {
    auto it = windows.find(window);
    return it == windows.end() ? nullptr : it->second;
}

QWidget* WindowContent(int window) {
    QMainWindow* w = WindowWidget(window);
    return w ? w->centralWidget() : nullptr;
}

bool InProgramWindow(const QWidget* w) {
    if (!w) return false;
    const QWidget* top = w->window();
    for (const auto& [number, win] : windows)
        if (win == top) return true;
    return false;
}

bool InProgramWindow(const QWindow* handle) {
    for (const auto& [number, win] : windows)
        if (win->windowHandle() == handle) return true;
    return false;
}

QWidget* DialogOwner() {
    QWidget* active = QApplication::activeWindow();
    if (InProgramWindow(active)) return active->window();
    return WindowWidget(0);
}

void ReleaseWindows() {
    for (auto& [number, win] : windows) delete win;
    windows.clear();
}

bool OpenWindow(int window, const std::string& title, int w, int h, bool shown, int relativeTo, int dx, int dy) {
    if (!qApp || window < 0 || windows.count(window) || w <= 0 || h <= 0) return false;
    auto* win = new TopWindow(window);
    win->setWindowTitle(QString::fromStdString(title));
    win->setCentralWidget(new QWidget);
    // The client area keeps its size; a menu bar added later takes its height out of it.
    // A Wayland compositor ends a client whose window keeps its size when it is made
    // maximised, and Qt's own title bar there offers that even to a fixed-size window:
    // there the window may grow, and the content stays at its size in the top left corner.
    if (WindowSystemIsWayland()) {
        win->setMinimumSize(w, h);
        win->resize(w, h);
    } else {
        win->setFixedSize(w, h);
    }
    if (WindowWidget(relativeTo)) {
        win->relativeTo = relativeTo;
        win->offset = QPoint(dx, dy);
    }
    win->opened = QSize(w, h);
    windows[window] = win;
    win->move(FramePosition(win, win->size()));  // by the client area's size until a frame is known
    ShowWindow(window, shown);
    return true;
}

void ResizeWindow(int window, int w, int h) {
    QMainWindow* win = WindowWidget(window);
    if (!win || w <= 0 || h <= 0) return;
    if (static_cast<TopWindow*>(win)->filling >= 0) {  // the user may resize it: it stays so
        // A size kept from a larger screen is cut to this one's free area, frame and all.
        if (QScreen* screen = win->screen() ? win->screen() : QGuiApplication::primaryScreen()) {
            const QSize extra = win->frameGeometry().size() - win->size();  // none before a frame is known
            const QSize fit = WholeIn(screen->availableGeometry(), win->pos(), QSize(w, h), extra).size();
            w = fit.width();
            h = fit.height();
        }
        win->resize(w, h);
        auto* top = static_cast<TopWindow*>(win);
        if (!top->everShown) win->move(FramePosition(top, win->frameGeometry().size()));
        return;
    }
    if (WindowSystemIsWayland()) {
        win->setMinimumSize(w, h);
        win->resize(w, h);
        return;  // the compositor places windows
    }
    win->setFixedSize(w, h);
    // A window grown past the screen's bottom moves up as far as it must and can.
    QScreen* screen = win->screen() ? win->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = win->frameGeometry();
    const int extra = frame.height() - win->height();  // the title bar and borders, if any
    const int bottom = frame.y() + h + extra;
    if (bottom > area.bottom() + 1) win->move(frame.x(), std::max(area.y(), frame.y() - (bottom - area.bottom() - 1)));
}

void WindowSize(int window, int& w, int& h) {
    const QMainWindow* win = WindowWidget(window);
    w = win ? win->width() : 0;
    h = win ? win->height() : 0;
}

void AllowWindowResize(int window, int filling, int minW, int minH) {
    auto* win = static_cast<TopWindow*>(WindowWidget(window));
    if (!win || minW <= 0 || minH <= 0) return;
    const QSize now = win->size();
    win->setMinimumSize(std::min(minW, now.width()), std::min(minH, now.height()));
    win->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    win->resize(now);
    win->filling = filling;
    win->FollowSize();
}

void ShowWindow(int window, bool shown) {
    QMainWindow* w = WindowWidget(window);
    if (!w || w->isVisible() == shown) return;
    w->setVisible(shown);
    if (shown) {
        static_cast<TopWindow*>(w)->everShown = true;
        w->activateWindow();  // a window that appears takes the keyboard, also without a window manager
    }
}

bool IsWindowShown(int window) {
    QMainWindow* w = WindowWidget(window);
    return w && w->isVisible();
}

void SetWindowTitle(int window, const std::string& title) {
    if (QMainWindow* w = WindowWidget(window)) w->setWindowTitle(QString::fromStdString(title));
}

std::string WindowTitle(int window) {
    QMainWindow* w = WindowWidget(window);
    return w ? w->windowTitle().toStdString() : std::string();
}
