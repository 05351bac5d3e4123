// SPDX-License-Identifier: MIT
// What undo and redo restore: the charset, the map cells and the two colours.
#pragma once

#include <array>
#include <cstdint>

#include "state/state.h"

struct Stores {
    std::array<uint8_t, 2048> charset;
    std::array<int32_t, MapColumns * MapRows> map;
    Colour ink, paper;
    bool operator==(const Stores&) const = default;
};

inline Stores Of(const EditorState& s) { return {s.CharsetStore, s.MapStore, s.InkColour, s.PaperColour}; }
