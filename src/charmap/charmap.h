// SPDX-License-Identifier: MIT
// The character map window and the structural edits of its popup menu.
#pragma once

#include "state/state.h"

void RedrawMap(EditorState& s);  // the one procedure that paints MapCanvas
void SetMapSize(EditorState& s, int width, int height);
void HandleMapCanvasEvent(EditorState& s, const ControlEventInfo& e);
void FillMap(EditorState& s);  // with what the left button paints (EditorState::MapPaint)
// The visible cell under (x, y) on the map canvas; false where there is none.
bool MapCellAt(const EditorState& s, int x, int y, int& column, int& row);
// The mode whose cell looks the map shows its attributes in, or -1 (uncoloured, or no attributes).
int MapColourMode(const EditorState& s);
void ToggleMapGrid(EditorState& s);

// Edits at the popup cell; nothing happens without one.
void InsertMapCell(EditorState& s);
void DeleteMapCell(EditorState& s);
void InsertMapRow(EditorState& s);
void DeleteMapRow(EditorState& s);
void InsertMapColumn(EditorState& s);
void DeleteMapColumn(EditorState& s);
