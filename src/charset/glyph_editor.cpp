// The magnified editor of the current glyph and its row bytes as text.
#include <cstring>
#include <string>

#include "charmap/charmap.h"
#include "charset/charset.h"

namespace {

const Colour GridWhite = Rgb(255, 255, 255), GridBlack = Rgb(0, 0, 0);

// Cell (c, r) as the whole redraw leaves it: paper, the ink block of a set bit, and the
// dotted grid along its top row and left column (white at even, black at odd positions).
void DrawEditorCell(const EditorState& s, int c, int r, bool set) {
    FillBox(16 * c, 16 * r, 16, 16, s.PaperColour);
    if (set) FillBox(16 * c, 16 * r, 15, 15, s.InkColour);
    for (int k = 0; k < 16; k += 2) {
        FillBox(16 * c + k, 16 * r, 1, 1, GridWhite);
        FillBox(16 * c + k + 1, 16 * r, 1, 1, GridBlack);
        FillBox(16 * c, 16 * r + k, 1, 1, GridWhite);
        FillBox(16 * c, 16 * r + k + 1, 1, 1, GridBlack);
    }
}

void DrawWholeEditor(const EditorState& s, const uint8_t* glyph) {
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) DrawEditorCell(s, c, r, glyph[r] & (0x80 >> c));
}

}  // namespace

void RedrawGlyphEditor(EditorState& s) {
    if (!BeginDrawing(GlyphCanvas)) {
        ShowMessage("pxmsa", "draw character error!");
        return;
    }
    const uint8_t* glyph = s.Glyph(s.CurrentCode);
    std::string text = GlyphLines(glyph, 1);
    text.pop_back();  // the line's end
    SetControlText(GlyphDataField, text);
    auto& drawn = s.Drawn.editor;
    if (!drawn.valid || drawn.ink != s.InkColour || drawn.paper != s.PaperColour) {
        DrawWholeEditor(s, glyph);
    } else {
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if ((glyph[r] ^ drawn.rows[size_t(r)]) & (0x80 >> c)) DrawEditorCell(s, c, r, glyph[r] & (0x80 >> c));
    }
    drawn.valid = true;
    drawn.ink = s.InkColour;
    drawn.paper = s.PaperColour;
    std::memcpy(drawn.rows.data(), glyph, 8);
    EndDrawing();
    RedrawMap(s);
}

void HandleGlyphCanvasEvent(EditorState& s, const ControlEventInfo& e) {
    enum { Ignore, Set, Clear } op = Ignore;
    const bool move = e.type == ControlEventType::Move;
    if (e.type == ControlEventType::LeftDown || (move && (e.buttons & ButtonLeft))) op = Set;
    else if (e.type == ControlEventType::RightDown || (move && (e.buttons & ButtonRight))) op = Clear;
    if (op == Ignore) return;
    const int c = CellOf(e.x), r = CellOf(e.y);
    if (c < 0 || c > 7 || r < 0 || r > 7) return;
    uint8_t& row = s.Glyph(s.CurrentCode)[r];
    const uint8_t bit = uint8_t(0x80 >> c);
    row = op == Set ? uint8_t(row | bit) : uint8_t(row & ~bit);
    RedrawCharset(s);
}
