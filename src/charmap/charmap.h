// SPDX-License-Identifier: MIT
// The character map window and the structural edits of its popup menu.
#pragma once

#include "state/state.h"

void RedrawMap(EditorState& s);  // the one procedure that paints MapCanvas
void SetMapSize(EditorState& s, int width, int height);
void HandleMapCanvasEvent(EditorState& s, const ControlEventInfo& e);
void FillMap(EditorState& s);
void ToggleMapGrid(EditorState& s);

// Edits at the popup cell; nothing happens without one.
void InsertMapCell(EditorState& s);
void DeleteMapCell(EditorState& s);
void InsertMapRow(EditorState& s);
void DeleteMapRow(EditorState& s);
void InsertMapColumn(EditorState& s);
void DeleteMapColumn(EditorState& s);
