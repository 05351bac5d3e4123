// SPDX-License-Identifier: MIT
// What the undo history holds, as a field of the editor state: plain data, no procedures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// One user action: the byte runs it changed in the recorded stores. Each run is an offset
// and a length (4 bytes each, native order) followed by its bytes before and its bytes after.
// A step's runs lie in the history's log from byte `start` on (a count of every byte the log
// was given, so it never moves; the ring's index is that count modulo the log's size).
struct UndoStep {
    uint64_t start = 0;
    uint32_t length = 0;
};

// The steps' runs are kept one after another in a ring of bytes: recording a step writes where
// the newest ended and dropping the oldest only moves where the log begins, so neither touches
// the allocator nor the memory of old steps.
struct UndoHistory {
    std::deque<UndoStep> steps;     // oldest first
    size_t undoable = 0;            // steps[0..undoable) can be undone, the rest redone
    std::vector<uint8_t> log;       // the steps' runs, in a ring
    uint64_t logStart = 0;          // where the oldest step begins, as a count of bytes
    uint64_t logEnd = 0;            // where the newest ends
    std::vector<uint8_t> recorded;  // the recorded stores as the newest step left them
    std::vector<uint8_t> scratch;   // where the next step's runs are gathered
    int strokeCanvas = -1;          // canvas of a painting stroke not yet recorded, or -1
    bool typedLine = false;         // keys typed onto one map row not yet recorded: one step up to the line's end
    bool onlyCurrentGlyph = false;  // every event since the last step was one that changes only the current glyph
    uint64_t stepsRecorded = 0;     // since start-up
    uint64_t stepsDropped = 0;      // oldest steps given up for the limits below
};

// At least this many steps are kept unless their bytes pass the cap; the oldest go first.
constexpr size_t UndoStepLimit = 10000;
constexpr size_t UndoByteCap = size_t(64) << 20;
