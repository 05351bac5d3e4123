// SPDX-License-Identifier: MIT
// The bottom of the program above the platform: the one state record, the ids, and the
// few helpers every view shares.
#pragma once

#include <cstring>
#include <string>

#include "state/editor_state.h"
#include "state/ids.h"

// Every canvas works in cells of 16 x 16 pixels.
constexpr int CellSize = 16;
// The cell of a pointer position: division as a real number, truncated toward zero, so
// -15..-1 give 0.
constexpr int CellOf(int position) { return position / CellSize; }
// The overview draws each glyph pixel as a square of this side: 2, or 1 for glyphs taller
// than 16 rows, so that 16 rows of them stay within a 768-pixel-high screen.
constexpr int OverviewScaleOf(int glyphHeight) { return glyphHeight > 16 ? 1 : 2; }

// The look of code `code`'s rows in the current mode, and the looks of both halves of the set.
RowLook LookOfCode(const EditorState& s, int code);
CodeLooks CurrentLooks(const EditorState& s);

// The two upper-case hexadecimal digits of a code 0..255: "0A" for 10.
std::string HexByte(int value);
// A code's upper-case hexadecimal digits: two below 256 ("0A"), three from 256 on ("12C").
std::string HexCode(int value);

// Gives the store a new shape (height 1..32, count 256 or 512; anything else changes
// nothing and gives false): each glyph keeps its top rows and is padded with 0 rows or cut
// at the bottom; glyphs past a smaller count are dropped, new ones are empty.
bool ReshapeGlyphs(GlyphStore& store, int height, int count);
bool IsGlyphShape(int height, int count);

// Whether two glyphs of `height` rows are alike; a glyph of 8 rows in one comparison.
inline bool SameRows(const uint8_t* a, const uint8_t* b, size_t height) {
    if (height == 8) return std::memcmp(a, b, 8) == 0;
    return std::memcmp(a, b, height) == 0;
}

// The undo history (undo_history.cpp): what each user action changed in the charset, the
// map and the two colours, recorded around the events of the loop. Stepping back and
// forth changes the state only; the commands that do it redraw.
//
// Begins the history at the end of start-up, from the cleared charset that start-up loads
// the command-line file into, so that such a load is the first step.
void StartUndoHistory(EditorState& s);
// Around each event of the loop: before it, records what an open stroke changed unless
// this event continues it; after it, records what changed since the newest step, unless the
// event opened or continued a painting stroke, whose events make one step up to the
// button's release. Keys typed onto one row of the map (History.typedLine, set by the typing)
// make one step up to the line's end.
void RecordBeforeEvent(EditorState& s, const Event& ev);
void RecordAfterEvent(EditorState& s, const Event& ev);
// Records everything changed since the newest step as one step; nothing if nothing changed.
void CloseUndoStep(EditorState& s);
// Restores the stores as they were before the newest step that can be undone, or after the
// oldest that can be redone; each needs such a step (UndoSteps, RedoSteps).
void StepBack(EditorState& s);
void StepForward(EditorState& s);
size_t UndoSteps(const EditorState& s);  // steps that can be undone now
size_t RedoSteps(const EditorState& s);  // steps that can be redone now
// Memory the history holds: its steps, its copy of the recorded stores and its buffer.
size_t UndoHistoryBytes(const EditorState& s);
