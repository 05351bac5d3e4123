// SPDX-License-Identifier: MIT
// One pointer event on the glyph editor through the Qt backend on the offscreen platform:
// delivered to the canvas widget, handled by the program (the whole redraw chain), and
// every widget it touched repainted; against the floor of writing every pixel of the chain.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstdint>
#include <cstdlib>

#include "app/app.h"
#include "builtin/builtin.h"
#include "charmap/charmap.h"
#include "charset/charset.h"
#include "files/files.h"
#include "budget.h"
#include "noise.h"
#include "platform/qt/qt_backend.h"

namespace {

// Counts the paint events that reach widgets, to show that the repaints really happen.
struct PaintCounter final : QObject {
    long paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
} paintCounter;

// The editor with about half the charset's bits set, the largest map with its grid shown.
EditorState& BusyEditor() {
    static EditorState s;
    static bool started = false;
    if (started) return s;
    started = true;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static char name[] = "pixmosa";
    char* argv[] = {name, nullptr};
    if (!Startup(s, 1, argv)) std::abort();
    FillCharsetWithNoise(s, 12345);
    SetMapSize(s, 80, 50);  // also shows the map window
    MoveCursor(s, 0, 3);    // '0', which shows on the map in the window's first columns
    RedrawCharset(s);
    QCoreApplication::processEvents();
    qApp->installEventFilter(&paintCounter);
    return s;
}

// Handles every message pending, as the event loop does, then the repaints they asked for.
void HandlePending(EditorState& s) {
    Event ev;
    do {
        WaitMessage(ev);
        HandleEvent(s, ev);
    } while (QueuedEvents() > 0);
    QCoreApplication::sendPostedEvents();  // the repaints: update() posts them
}

// Handles `events` pointer moves on the glyph canvas with the map at width x height, shown.
// The current glyph, '0', shows on the map in one cell of every row, also in the part the
// window shows at first.
template <class Move>
void PointerEvents(benchmark::State& state, int width, int height, Move move, int mode = ModeHiRes) {
    EditorState& s = BusyEditor();
    if (s.MapWidth != width || s.MapHeight != height) {
        SetMapSize(s, width, height);
        QCoreApplication::processEvents();
    }
    if (s.CurrentMode != mode) {
        s.CurrentMode = mode;
        RedrawCharset(s);
        QCoreApplication::processEvents();
    }
    QWidget* canvas = ControlWidget(GlyphCanvas);
    long paintsBefore = paintCounter.paints;
    int i = 0;
    for (auto _ : state) {
        ++i;
        Qt::MouseButtons held;
        QPointF at;
        move(i, held, at);
        QCoreApplication::postEvent(canvas, new QMouseEvent(QEvent::MouseMove, at, canvas->mapToGlobal(at),
                                                            Qt::NoButton, held, Qt::NoModifier));
        HandlePending(s);
    }
    state.counters["paints"] = benchmark::Counter(double(paintCounter.paints - paintsBefore) / double(i));
}

// A stroke as a hand draws it: one pixel per move across a row of cells, setting with the left
// button on one pass and clearing with the right on the next, so the byte changes at cell edges.
void Stroke(int i, Qt::MouseButtons& held, QPointF& at) {
    held = (i / 128) & 1 ? Qt::RightButton : Qt::LeftButton;
    at = QPointF(i & 127, 40);
}

// Every move sets or clears a pixel in turn, so the byte changes on every event.
void Toggle(int i, Qt::MouseButtons& held, QPointF& at) {
    held = i & 1 ? Qt::LeftButton : Qt::RightButton;
    at = QPointF(16 * ((i >> 1) & 7) + 5, 40);
}

void BM_QtPointer80x50(benchmark::State& state) { PointerEvents(state, 80, 50, Stroke); }
BENCHMARK(BM_QtPointer80x50);

void BM_QtPointerNewByte80x50(benchmark::State& state) { PointerEvents(state, 80, 50, Toggle); }
BENCHMARK(BM_QtPointerNewByte80x50);

// The same in the Atari's 4 colours, whose map cells show in two looks; in a multicolour mode
// the left button paints pen 1's pair, the right one clears it, so the byte still changes.
void BM_QtPointerNewByte80x50Multicolour(benchmark::State& state) {
    PointerEvents(state, 80, 50, Toggle, ModeAtari4Colour);
}
BENCHMARK(BM_QtPointerNewByte80x50Multicolour);

// The floor: writing the pixels of the whole chain once, the overview picture and canvas, the
// editor and the visible map.
void ChainFloor(benchmark::State& state, int width, int height) {
    size_t pixels = 256 * 256 + 256 * 256 + 128 * 128 + size_t(16 * width) * size_t(16 * height);
    MemsetFloor(state, pixels * 4);
}

void BM_QtPointerFloor80x50(benchmark::State& state) { ChainFloor(state, 80, 50); }
BENCHMARK(BM_QtPointerFloor80x50);

void BM_QtPointer40x24(benchmark::State& state) { PointerEvents(state, 40, 24, Stroke); }
BENCHMARK(BM_QtPointer40x24);

void BM_QtPointerFloor40x24(benchmark::State& state) { ChainFloor(state, 40, 24); }
BENCHMARK(BM_QtPointerFloor40x24);

}  // namespace

int main(int argc, char** argv) {
    return RunWithBudgets(argc, argv,
                          {{"qt-pointer-80x50", "BM_QtPointer80x50", "BM_QtPointerFloor80x50", 1.0},
                           {"qt-pointer-new-byte-80x50", "BM_QtPointerNewByte80x50", "BM_QtPointerFloor80x50", 1.0},
                           {"qt-pointer-new-byte-80x50-multicolour", "BM_QtPointerNewByte80x50Multicolour",
                            "BM_QtPointerFloor80x50", 1.0},
                           {"qt-pointer-40x24", "BM_QtPointer40x24", "BM_QtPointerFloor40x24", 3.0}});
}
