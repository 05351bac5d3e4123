// SPDX-License-Identifier: MIT
// Selection, keys, hover and drag on the overview.
#include <cstring>

#include "charset/charset.h"

namespace {

using T = ControlEventType;

// The overview's row and column under a pointer position: cells are twice the glyph height
// tall and 16 pixels wide (for glyphs taller than 16 rows, once and 8).
int RowOf(const EditorState& s, int y) { return y / OverviewCellHeight(s); }
int ColumnOf(const EditorState& s, int x) { return x / OverviewCellWidth(s); }

// The code of cell (column, row) of the page shown; both taken modulo 16, so that a position
// on the canvas's frame gives a code of the page, as the click after it selects.
int CodeOfCell(const EditorState& s, int column, int row) {
    return 256 * s.OverviewPage + 16 * (row & 15) + (column & 15);
}

void SelectByPointer(EditorState& s, const ControlEventInfo& e) {
    s.CursorRow = RowOf(s, e.y);
    s.CursorColumn = ColumnOf(s, e.x);
    s.CurrentCode = CodeOfCell(s, s.CursorColumn, s.CursorRow);  // low bits; no overflow far out
    RedrawGlyphEditor(s);
    MoveCursor(s, 0, 0);  // brings a computed 16 back to 0
}

void InsertGlyph(EditorState& s) {
    uint8_t* store = s.CharsetStore.data();
    const size_t height = size_t(s.GlyphHeight()), first = height * size_t(s.CurrentCode);
    const size_t last = height * (size_t(s.GlyphCount()) - 1);  // the last glyph is lost
    std::memmove(store + first + height, store + first, last - first);
    std::memset(store + first, 0, height);
    RedrawCharset(s);
}

void DeleteGlyph(EditorState& s) {
    uint8_t* store = s.CharsetStore.data();
    const size_t height = size_t(s.GlyphHeight()), first = height * size_t(s.CurrentCode);
    const size_t last = height * (size_t(s.GlyphCount()) - 1);  // the last glyph becomes empty
    std::memmove(store + first, store + first + height, last - first);
    std::memset(store + last, 0, height);
    RedrawCharset(s);
}

struct KeyAction {
    int key;
    void (*act)(EditorState&);
};

const KeyAction KeyActions[] = {
    {KeyLeft, [](EditorState& s) { MoveCursor(s, -1, 0); }},
    {KeyUp, [](EditorState& s) { MoveCursor(s, 0, -1); }},
    {KeyRight, [](EditorState& s) { MoveCursor(s, 1, 0); }},
    {KeyDown, [](EditorState& s) { MoveCursor(s, 0, 1); }},
    {KeyInsert, InsertGlyph},
    {KeyDelete, DeleteGlyph},
    {KeyPageUp, [](EditorState& s) { ShowOverviewPage(s, s.OverviewPage - 1); }},
    {KeyPageDown, [](EditorState& s) { ShowOverviewPage(s, s.OverviewPage + 1); }},
};

void KeyReleased(EditorState& s, const ControlEventInfo& e) {
    for (const KeyAction& k : KeyActions)
        if (k.key == e.key) {
            k.act(s);
            return;
        }
}

void HoverFrame(EditorState& s, const ControlEventInfo& e) {
    if (!BeginDrawing(OverviewCanvas)) return;
    const int cell = OverviewCellHeight(s), w = OverviewCellWidth(s);
    ShowOverviewImage(s);
    SetOutlineMode();
    FillBox(w * ColumnOf(s, e.x), cell * RowOf(s, e.y), w, cell, Rgb(0, 255, 0));
    EndDrawing();
    MarkOverviewCovered(s, w * ColumnOf(s, e.x), cell * RowOf(s, e.y), w, cell);
}

void DragFrame(EditorState& s, const ControlEventInfo& e) {
    const int cell = OverviewCellHeight(s), w = OverviewCellWidth(s), source = s.DragSource & 255;
    const int floating = CopyPictureRect(s.OverviewImage, w * (source % 16), cell * (source / 16), w, cell);
    if (BeginDrawing(OverviewCanvas)) {
        ShowOverviewImage(s);
        DrawPicture(floating, e.x, e.y);
        SetOutlineMode();
        FillBox(w * ColumnOf(s, e.x), cell * RowOf(s, e.y), w, cell, Rgb(255, 0, 0));
        EndDrawing();
        MarkOverviewCovered(s, e.x, e.y, w, cell);
        MarkOverviewCovered(s, w * ColumnOf(s, e.x), cell * RowOf(s, e.y), w, cell);
    }
    ReleasePicture(floating);
}

void PointerMoved(EditorState& s, const ControlEventInfo& e) {
    if (s.DragActive) DragFrame(s, e);
    else HoverFrame(s, e);
}

void RightClick(EditorState& s, const ControlEventInfo& e) {
    SelectByPointer(s, e);
    if (MenuExists(RangePopup)) ShowPopupMenu(RangePopup, MainWindow);
}

void LeftDown(EditorState& s, const ControlEventInfo& e) {
    if (s.DragActive) return;
    s.DragActive = 1;
    // A press on the canvas's frame can compute column or row 16; take it as 0, the cell
    // the click that follows selects, so the source is always a glyph of the store.
    s.DragSource = CodeOfCell(s, ColumnOf(s, e.x), RowOf(s, e.y));
}

void Drop(EditorState& s, const ControlEventInfo& e) {
    if (!s.DragActive) return;
    s.DragActive = 0;
    const int row = RowOf(s, e.y), column = ColumnOf(s, e.x);
    // Far outside, 16 * row overflows int.
    const int64_t target = 256 * int64_t(s.OverviewPage) + 16 * int64_t(row) + column;
    if (target == s.DragSource) return;
    const bool swap = IsMenuChecked(MainMenu, CmdDragSwap);
    if (column < 0 || column > 15 || row < 0 || row > 15) return;
    uint8_t* from = s.Glyph(s.DragSource);
    uint8_t* to = s.Glyph(int(target));
    for (int k = 0; k < s.GlyphHeight(); ++k) {
        const uint8_t sv = from[k], tv = to[k];
        to[k] = sv;
        if (swap) from[k] = tv;
    }
    RedrawCharset(s);
}

struct OverviewRoute {
    ControlEventType type;
    void (*handle)(EditorState&, const ControlEventInfo&);
};

const OverviewRoute OverviewRoutes[] = {
    {T::RightClick, RightClick},     {T::KeyUp, KeyReleased}, {T::Move, PointerMoved},
    {T::LeftClick, SelectByPointer}, {T::LeftDown, LeftDown}, {T::LeftUp, Drop},
};

}  // namespace

void HandleOverviewEvent(EditorState& s, const ControlEventInfo& e) {
    for (const OverviewRoute& r : OverviewRoutes)
        if (r.type == e.type) {
            r.handle(s, e);
            return;
        }
}
