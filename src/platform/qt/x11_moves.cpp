// SPDX-License-Identifier: MIT
// A stroke's pointer moves straight from the X server to the canvas that paints them.
//
// Through the toolkit, each move is queued, the main loop wakes itself to take it from the
// queue, and the move is then routed through the application and the window to the widget:
// as much CPU again as the painting itself. While a button is held down in a canvas,
// the canvas already has every move (the X server grabs the pointer for it), so a move can go
// to the canvas as the connection reads it. Only a plain move of the pointer in the canvas's
// window is taken so; anything else read in between (a release, a key, a wheel turn, any
// other event) goes the toolkit's way, and so do the moves after it until one of them has
// reached the canvas through the toolkit: nothing is ever handled out of its order. While any
// button is held, the toolkit drops no queued move, and the loop turns every 2 ms at most
// (PaceDirectMoves), taking the moves that came meanwhile together.
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/qt/qt_backend.h"

#if PIXMOSA_XINPUT
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace {

struct DirectMoves final : QObject, QAbstractNativeEventFilter {
    uint8_t inputOpcode = 0;  // the X input extension's, in its events
    QPointer<QWidget> canvas;
    xcb_window_t window = 0;  // the canvas's top-level window on the server
    DirectMoveHandler handler = nullptr;
    int held = 0;  // the button held down through the stroke, ButtonLeft or ButtonRight

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        auto* event = static_cast<xcb_generic_event_t*>(message);
        WatchButtons(event);
        if (!canvas) return false;
        const auto* move = Move(event);
        // The same move told of the physical device as well: the toolkit reads those only to
        // move windows, and hands none to a widget.
        if (move && move->deviceid == move->sourceid) return false;
        if (move && Takes(move)) {
            handler(canvas, QPointF(move->event_x / 65536.0, move->event_y / 65536.0), held);
            return true;
        }
        canvas = nullptr;  // until a move has come through the toolkit again
        return false;
    }

    // While a button is held, every move the server sends is handled: the toolkit would
    // otherwise drop the moves queued behind others, and a stroke painted from what is left
    // has gaps. Each button event carries the buttons held before it.
    void WatchButtons(const xcb_generic_event_t* event) {
        const int type = InputEventType(event);
        if (type != XCB_INPUT_BUTTON_PRESS && type != XCB_INPUT_BUTTON_RELEASE) return;
        auto* press = reinterpret_cast<const xcb_input_button_press_event_t*>(event);
        if (press->deviceid == press->sourceid) return;  // the physical device's copy
        auto* buttons = reinterpret_cast<const uint32_t*>(press + 1);
        bool othersHeld = false;
        for (int i = 0; i < press->buttons_len; ++i) {
            uint32_t word = buttons[i];
            if (press->detail / 32 == uint32_t(i)) word &= ~(1u << (press->detail % 32));
            othersHeld = othersHeld || word;
        }
        const bool down = type == XCB_INPUT_BUTTON_PRESS || othersHeld;
        QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, !down);
    }

    // The X input extension's type of the event, or -1 for any other event.
    int InputEventType(const xcb_generic_event_t* event) const {
        if ((event->response_type & 0x7F) != XCB_GE_GENERIC) return -1;
        auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        return generic->extension == inputOpcode ? generic->event_type : -1;
    }

    const xcb_input_motion_event_t* Move(const xcb_generic_event_t* event) const {
        if (InputEventType(event) != XCB_INPUT_MOTION) return nullptr;
        return reinterpret_cast<const xcb_input_motion_event_t*>(event);
    }

    bool Takes(const xcb_input_motion_event_t* move) const {
        if (move->event != window || (move->flags & XCB_INPUT_POINTER_EVENT_FLAGS_POINTER_EMULATED)) return false;
        // The stroke's button still down, and no other: a release or a press is the toolkit's.
        auto* buttons = reinterpret_cast<const uint32_t*>(move + 1);
        const uint32_t bit = held == ButtonLeft ? 1u << 1 : 1u << 3;  // X's buttons 1 and 3
        if (move->buttons_len < 1 || buttons[0] != bit) return false;
        for (int i = 1; i < move->buttons_len; ++i)
            if (buttons[i]) return false;
        // Only the position changed: a wheel or pen reports more axes, which the toolkit keeps
        // track of.
        const uint32_t* axes = buttons + move->buttons_len;
        for (int i = 0; i < move->valuators_len; ++i)
            if (axes[i] & (i == 0 ? ~3u : ~0u)) return false;
        return true;
    }
};

DirectMoves* directMoves = nullptr;

}  // namespace

void StartDirectMoves() {
    if (directMoves || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const char* off = std::getenv("PIXMOSA_NO_DIRECT_MOVES");
    if (off && *off && *off != '0') return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    static const char name[] = "XInputExtension";
    auto* reply = xcb_query_extension_reply(c, xcb_query_extension(c, uint16_t(std::strlen(name)), name), nullptr);
    const bool present = reply && reply->present;
    const uint8_t opcode = reply ? reply->major_opcode : 0;
    std::free(reply);
    if (!present) return;
    directMoves = new DirectMoves;
    directMoves->inputOpcode = opcode;
    QCoreApplication::instance()->installNativeEventFilter(directMoves);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, directMoves,
                     PaintHeldBack);
}

// While a stroke's moves come directly, the loop takes a turn every 2 ms at most, so that the
// moves that came meanwhile are handled one after another and shown together: a wake-up and a
// repaint for each of a mouse's thousand moves a second cost more than painting them, and 2 ms
// is far below what an eye tells. Every move is still handled, and in order.
void PaceDirectMoves() {
    static timespec lastTurn{};
    if (!TakingMovesDirectly()) {
        lastTurn = {};
        return;
    }
    timespec next = lastTurn;
    next.tv_nsec += 2000000;
    if (next.tv_nsec >= 1000000000) {
        next.tv_nsec -= 1000000000;
        next.tv_sec += 1;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    clock_gettime(CLOCK_MONOTONIC, &lastTurn);
}

void StopDirectMoves() {
    if (!directMoves) return;
    QCoreApplication::instance()->removeNativeEventFilter(directMoves);
    delete directMoves;
    directMoves = nullptr;
}

bool TakingMovesDirectly() { return directMoves && directMoves->canvas; }

void TakeMovesDirectly(QWidget* canvas, DirectMoveHandler handler, int held) {
    if (!directMoves) return;
    if (held != ButtonLeft && held != ButtonRight) canvas = nullptr;
    QWidget* top = canvas ? canvas->window() : nullptr;
    QWindow* handle = top ? top->windowHandle() : nullptr;
    // Positions come in the window's device pixels; where they are not the widgets' pixels,
    // or the canvas has a native window of its own, the toolkit maps them.
    if (!handle || canvas->internalWinId() || handle->devicePixelRatio() != 1.0) canvas = nullptr;
    directMoves->canvas = canvas;
    directMoves->window = canvas ? xcb_window_t(top->internalWinId()) : 0;
    directMoves->handler = handler;
    directMoves->held = held;
}

#else

void StartDirectMoves() {}
void StopDirectMoves() {}
void PaceDirectMoves() {}
void TakeMovesDirectly(QWidget*, DirectMoveHandler, int) {}
bool TakingMovesDirectly() { return false; }

#endif
