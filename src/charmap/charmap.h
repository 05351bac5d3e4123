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
// The map's cell height in pixels of its picture: twice the glyph height.
int MapCellHeight(const EditorState& s);

// Zoom (map_zoom.cpp): the map window shows the map's picture scaled, at one of a row of
// steps, at the size that shows the whole map in the window, or as it is.
void ZoomMapIn(EditorState& s);
void ZoomMapOut(EditorState& s);
void ZoomMapToFit(EditorState& s);
void ZoomMapToActualSize(EditorState& s);
void ZoomMapTo(EditorState& s, int percent);  // 10..1600
// Ctrl+wheel: the next step in (direction > 0) or out, with the picture's pixel (x, y) kept
// where it shows in the view.
int NextZoomStep(int percent, int direction);
void ZoomMapAround(EditorState& s, int percent, int x, int y);
// The scroll area's inner size for the map's size at the zoom.
void FitMapScrollArea(const EditorState& s);

// Typing onto the map (map_typing.cpp). The command turns typing on at the popup cell (when
// the popup chose it), else where the cursor last was, and off again.
void ToggleMapTyping(EditorState& s);
// While typing: a key typed on the map (printable characters, arrows, Backspace, Return).
void TypeOnMap(EditorState& s, const ControlEventInfo& e);
// Turns typing off: the cursor goes, the keys go back to their shortcuts.
void EndMapTyping(EditorState& s);
// Gives the cell the map colour where the left button paints colour (typed cells too).
void PaintMapColour(EditorState& s, int column, int row);
// The code a character typed onto the map writes in the set's order, or -1 for none.
int TypedCode(const EditorState& s, int character);

// Edits at the popup cell; nothing happens without one.
void InsertMapCell(EditorState& s);
void DeleteMapCell(EditorState& s);
void InsertMapRow(EditorState& s);
void DeleteMapRow(EditorState& s);
void InsertMapColumn(EditorState& s);
void DeleteMapColumn(EditorState& s);
