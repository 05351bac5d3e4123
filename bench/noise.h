// SPDX-License-Identifier: MIT
// The input of the benchmarks: a charset with about half of its bits set, the same for a
// seed every run, and the clicks that flip its pixels.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "state/state.h"

inline void FillCharsetWithNoise(EditorState& s, uint32_t seed) {
    for (auto& b : s.CharsetStore) {
        seed = seed * 1103515245u + 12345u;
        b = uint8_t(seed >> 16);
    }
}

// The press and release that flip pixel i of the current glyph.
inline void ClickEvents(const EditorState& s, int i, Event& down, Event& up) {
    const int column = i % 8, row = (i / 8) % 8;
    const bool set = (s.CharsetStore[size_t(8 * s.CurrentCode + row)] & (0x80 >> column)) != 0;
    down.kind = up.kind = EventKind::ControlEvent;
    down.control = up.control = GlyphCanvas;
    down.info = {set ? ControlEventType::RightDown : ControlEventType::LeftDown, 16 * column + 5, 16 * row + 5,
                 set ? ButtonRight : ButtonLeft, 0};
    up.info = {set ? ControlEventType::RightUp : ControlEventType::LeftUp, 16 * column + 5, 16 * row + 5, 0, 0};
}
