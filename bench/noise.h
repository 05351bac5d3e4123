// SPDX-License-Identifier: MIT
// The charset of the benchmarks: about half of its bits set, the same for a seed every run.
#pragma once

#include <cstdint>

#include "state/state.h"

inline void FillCharsetWithNoise(EditorState& s, uint32_t seed) {
    for (auto& b : s.CharsetStore) {
        seed = seed * 1103515245u + 12345u;
        b = uint8_t(seed >> 16);
    }
}
