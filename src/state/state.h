// SPDX-License-Identifier: MIT
// The bottom of the program above the platform: the one state record, the ids, and the
// few helpers every view shares.
#pragma once

#include <string>

#include "state/editor_state.h"
#include "state/ids.h"

// Every canvas works in cells of 16 x 16 pixels.
constexpr int CellSize = 16;
// The cell of a pointer position: division as a real number, truncated toward zero, so
// -15..-1 give 0.
constexpr int CellOf(int position) { return position / CellSize; }

// The look of code `code`'s rows in the current mode, and the looks of both halves of the set.
RowLook LookOfCode(const EditorState& s, int code);
CodeLooks CurrentLooks(const EditorState& s);

// The two upper-case hexadecimal digits of a code 0..255: "0A" for 10.
std::string HexByte(int value);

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
// button's release.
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
