// SPDX-License-Identifier: MIT
// What the undo history costs: the edit chain of a click on the glyph editor (press and
// release, each pixel changed, so every click is a step) through the event loop's recording,
// against the same events routed without it. Before the table, the history's memory after
// 10^5 random painting events, which must stay within its cap.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "app/app.h"
#include "charmap/charmap.h"
#include "charset/charset.h"
#include "budget.h"
#include "noise.h"
#include "platform/headless/headless.h"

namespace {

// An editor with about half the charset's bits set and the largest map with its grid.
EditorState& BusyEditor() {
    static EditorState s;
    HeadlessReset();
    Startup(s, 0, nullptr);
    FillCharsetWithNoise(s, 4242);
    SetMapSize(s, 80, 50);
    RedrawCharset(s);
    CloseUndoStep(s);
    return s;
}

void BM_EditChainRecorded(benchmark::State& state) {
    EditorState& s = BusyEditor();
    Event down, up;
    int i = 0;
    for (auto _ : state) {
        ClickEvents(s, i++, down, up);
        HandleEvent(s, down);
        HandleEvent(s, up);
    }
    state.counters["steps"] = double(UndoSteps(s));
}
BENCHMARK(BM_EditChainRecorded);

void BM_EditChainUnrecorded(benchmark::State& state) {
    EditorState& s = BusyEditor();
    Event down, up;
    int i = 0;
    for (auto _ : state) {
        ClickEvents(s, i++, down, up);
        RouteControlEvent(s, down.control, down.info);
        RouteControlEvent(s, up.control, up.info);
    }
}
BENCHMARK(BM_EditChainUnrecorded);

// 10^5 random events of painting strokes on the editor and the map, with the cursor moving
// between them, through the loop's recording; the map window is left out to save time.
void CheckMemoryAfterPainting() {
    static EditorState s;
    HeadlessReset();
    FailWindow(MapWindow);
    Startup(s, 0, nullptr);
    std::mt19937 rng(100000);
    const int events = 100000;
    bool held = false;
    for (int n = 0; n < events; ++n) {
        Event ev;
        ev.kind = EventKind::ControlEvent;
        const int pick = int(rng() % 16);
        if (pick == 0) {
            ev.control = OverviewCanvas;
            ev.info = {ControlEventType::KeyUp, 0, 0, 0, int(KeyLeft + rng() % 4)};
        } else {
            ev.control = rng() % 4 ? GlyphCanvas : MapCanvas;
            const int x = int(rng() % 140), y = int(rng() % 140);
            const int button = rng() % 3 ? ButtonLeft : ButtonRight;
            ControlEventType type = ControlEventType::Move;
            if (!held && pick < 6)
                type = button == ButtonLeft ? ControlEventType::LeftDown : ControlEventType::RightDown;
            if (held && pick < 4) type = ControlEventType::LeftUp;
            held = type == ControlEventType::LeftUp ? false : held || type != ControlEventType::Move;
            ev.info = {type, x, y, held ? button : 0, 0};
        }
        HandleEvent(s, ev);
    }
    const size_t bytes = UndoHistoryBytes(s);
    std::printf("memory undo-history: %zu bytes after %d painting events, %zu steps (cap %zu bytes)\n", bytes, events,
                UndoSteps(s), UndoByteCap);
    if (bytes > UndoByteCap) {
        std::printf("the undo history is above its cap\n");
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CheckMemoryAfterPainting();
    return RunWithBudgets(argc, argv, {{"undo-recording", "BM_EditChainRecorded", "BM_EditChainUnrecorded", 1.1}});
}
