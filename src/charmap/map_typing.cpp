// SPDX-License-Identifier: MIT
// Typing onto the map: a text cursor in a cell, characters written as the codes that show
// them in the set's own order, the arrows, Backspace and Return. The keys typed onto one row
// make one undo step.
#include <algorithm>

#include "charmap/charmap.h"
#include "state/codepage.h"

namespace {

void ShowTypingChecks(bool on) {
    SetMenuCheck(MainMenu, CmdMapTyping, on);
    SetMenuCheck(MapPopup, CmdMapTyping, on);
}

// Moves the cursor within the visible map; leaving the row ends the typed line.
void MoveTypingCursor(EditorState& s, int column, int row) {
    column = std::clamp(column, 0, s.MapWidth - 1);
    row = std::clamp(row, 0, s.MapHeight - 1);
    if (row != s.TypingRow) s.History.typedLine = false;
    s.TypingColumn = column;
    s.TypingRow = row;
}

void WriteTypedCell(EditorState& s, int code) {
    s.MapCell(s.TypingColumn, s.TypingRow) = code;
    PaintMapColour(s, s.TypingColumn, s.TypingRow);
    s.History.typedLine = true;
}

// A character: written at the cursor, which moves right and, past the row's end, to the
// next row's start (it stays on the map's last cell).
void TypeCharacter(EditorState& s, int character) {
    const int code = TypedCode(s, character);
    if (code < 0) return;  // the set shows no such character
    WriteTypedCell(s, code);
    if (s.TypingColumn + 1 < s.MapWidth) MoveTypingCursor(s, s.TypingColumn + 1, s.TypingRow);
    else if (s.TypingRow + 1 < s.MapHeight) MoveTypingCursor(s, 0, s.TypingRow + 1);
}

// Backspace: the cell before the cursor becomes a space and the cursor goes there.
void DeleteBack(EditorState& s) {
    if (s.TypingColumn == 0) return;
    MoveTypingCursor(s, s.TypingColumn - 1, s.TypingRow);
    const int space = TypedCode(s, ' ');
    WriteTypedCell(s, space < 0 ? 0 : space);
}

struct TypingKey {
    int key;
    void (*act)(EditorState&);
};

const TypingKey TypingKeys[] = {
    {KeyLeft, [](EditorState& s) { MoveTypingCursor(s, s.TypingColumn - 1, s.TypingRow); }},
    {KeyRight, [](EditorState& s) { MoveTypingCursor(s, s.TypingColumn + 1, s.TypingRow); }},
    {KeyUp, [](EditorState& s) { MoveTypingCursor(s, s.TypingColumn, s.TypingRow - 1); }},
    {KeyDown, [](EditorState& s) { MoveTypingCursor(s, s.TypingColumn, s.TypingRow + 1); }},
    {KeyBackspace, DeleteBack},
    {KeyReturn,
     [](EditorState& s) {
         s.History.typedLine = false;  // the line ends here, also on the last row
         MoveTypingCursor(s, 0, s.TypingRow + 1);
     }},
};

}  // namespace

int TypedCode(const EditorState& s, int character) {
    return character > 0 ? CodeOfCharacter(s.CharacterOrder, char32_t(character)) : -1;
}

void ToggleMapTyping(EditorState& s) {
    if (s.MapTyping) {
        EndMapTyping(s);
        return;
    }
    if (!s.MapWindowAvailable) return;
    if (s.PopupCellColumn >= 0 && s.PopupCellRow >= 0) {  // chosen from the map's popup: at its cell
        s.TypingColumn = s.PopupCellColumn;
        s.TypingRow = s.PopupCellRow;
        s.PopupCellColumn = s.PopupCellRow = -1;
    }
    s.TypingColumn = std::clamp(s.TypingColumn, 0, s.MapWidth - 1);
    s.TypingRow = std::clamp(s.TypingRow, 0, s.MapHeight - 1);
    s.MapTyping = 1;
    ShowWindow(MapWindow, true);
    SetCanvasTakesText(MapCanvas, true);
    SetKeyboardFocus(MapCanvas);
    ShowTypingChecks(true);
    RedrawMap(s);
}

void EndMapTyping(EditorState& s) {
    if (!s.MapTyping) return;
    s.MapTyping = 0;
    s.History.typedLine = false;
    SetCanvasTakesText(MapCanvas, false);
    ShowTypingChecks(false);
    RedrawMap(s);
}

void TypeOnMap(EditorState& s, const ControlEventInfo& e) {
    if (!s.MapTyping || e.type != ControlEventType::KeyDown || (e.modifiers & ModifierCtrl)) return;
    bool acted = false;
    for (const TypingKey& k : TypingKeys)
        if (k.key == e.key) {
            k.act(s);
            acted = true;
        }
    if (!acted && e.character) TypeCharacter(s, e.character);
    RedrawMap(s);
}
