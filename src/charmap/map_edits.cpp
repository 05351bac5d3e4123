// SPDX-License-Identifier: MIT
// Inserting and deleting characters, rows and columns at the right-clicked map cell.
// W = MapWidth, H = MapHeight, (c0, r0) = the popup cell. Column W and row H are the spare
// column and row; the order of the copies decides which value survives.
#include "charmap/charmap.h"

namespace {

// A cell's code and colour attribute move together; a cleared cell gets code 0 and, in a
// coloured map, the map colour (an uncoloured map keeps every attribute 0).
void Copy(EditorState& s, int c, int r, int fromC, int fromR) {
    s.MapCell(c, r) = s.MapCell(fromC, fromR);
    s.MapAttribute(c, r) = s.MapAttribute(fromC, fromR);
}

void Clear(EditorState& s, int c, int r) {
    s.MapCell(c, r) = 0;
    s.MapAttribute(c, r) = s.MapColoured ? s.MapPaintAttributes[size_t(s.CurrentMode)] : 0;
}

void InsertCell(EditorState& s, int c0, int r0) {
    if (c0 < s.MapWidth)
        for (int c = s.MapWidth - 1; c >= c0; --c) Copy(s, c + 1, r0, c, r0);
    Clear(s, c0, r0);
}

void DeleteCell(EditorState& s, int c0, int r0) {
    if (c0 < s.MapWidth)
        for (int c = c0; c <= s.MapWidth - 1; ++c) Copy(s, c, r0, c + 1, r0);
    Clear(s, s.MapWidth - 1, r0);
}

// Rows carry the spare column along.
void InsertRow(EditorState& s, int, int r0) {
    for (int r = s.MapHeight; r >= r0; --r)
        for (int c = 0; c <= s.MapWidth; ++c) r == r0 ? Clear(s, c, r) : Copy(s, c, r, c, r - 1);
}

void DeleteRow(EditorState& s, int, int r0) {
    for (int r = r0; r <= s.MapHeight - 1; ++r)
        for (int c = 0; c <= s.MapWidth; ++c) r < s.MapHeight - 1 ? Copy(s, c, r, c, r + 1) : Clear(s, c, r);
}

// Columns leave the spare row alone.
void InsertColumn(EditorState& s, int c0, int) {
    for (int r = 0; r <= s.MapHeight - 1; ++r) {
        for (int c = s.MapWidth - 1; c >= c0; --c) Copy(s, c + 1, r, c, r);
        Clear(s, c0, r);
    }
}

void DeleteColumn(EditorState& s, int c0, int) {
    for (int r = 0; r <= s.MapHeight - 1; ++r) {
        for (int c = c0; c <= s.MapWidth - 1; ++c) Copy(s, c, r, c + 1, r);
        Clear(s, s.MapWidth - 1, r);
    }
}

// The frame every command runs: nothing at all without a popup cell; otherwise the edit,
// the redraw, and the popup cell back to none.
void EditAtPopupCell(EditorState& s, void (*edit)(EditorState&, int, int)) {
    const int c0 = s.PopupCellColumn, r0 = s.PopupCellRow;
    if (c0 < 0 || r0 < 0) return;
    // A right click gives at most column 79 and row 49; a cell beyond the store is never edited.
    if (c0 >= MapColumns || r0 >= MapRows) return;
    edit(s, c0, r0);
    RedrawMap(s);
    s.PopupCellColumn = s.PopupCellRow = -1;
}

}  // namespace

void InsertMapCell(EditorState& s) { EditAtPopupCell(s, InsertCell); }
void DeleteMapCell(EditorState& s) { EditAtPopupCell(s, DeleteCell); }
void InsertMapRow(EditorState& s) { EditAtPopupCell(s, InsertRow); }
void DeleteMapRow(EditorState& s) { EditAtPopupCell(s, DeleteRow); }
void InsertMapColumn(EditorState& s) { EditAtPopupCell(s, InsertColumn); }
void DeleteMapColumn(EditorState& s) { EditAtPopupCell(s, DeleteColumn); }
