// SPDX-License-Identifier: MIT
// The magnified editor of the current glyph and its row bytes as text.
#include <cstring>
#include <string>

#include "charmap/charmap.h"
#include "charset/charset.h"

namespace {

const Colour GridWhite = Rgb(255, 255, 255), GridBlack = Rgb(0, 0, 0);

// Cell (c, r) as the whole redraw leaves it: paper (the colour of value 0), the block of
// its pixel's value unless that is 0, and the dotted grid along its top row and left column
// (white at even, black at odd positions). A cell is one pixel of the mode: 16 pixels wide
// in hi-res, 32 where a pixel is two bits.
void DrawEditorCell(const RowLook& look, int c, int r, uint8_t row) {
    const int w = 16 * look.bits, x = w * c, y = 16 * r;
    const int value = RowPixelValue(look, row, look.bits * c);
    FillBox(x, y, w, 16, look.colours[0]);
    if (value) FillBox(x, y, w - 1, 15, look.colours[value]);
    for (int k = 0; k < w; k += 2) {
        FillBox(x + k, y, 1, 1, GridWhite);
        FillBox(x + k + 1, y, 1, 1, GridBlack);
    }
    for (int k = 0; k < 16; k += 2) {
        FillBox(x, y + k, 1, 1, GridWhite);
        FillBox(x, y + k + 1, 1, 1, GridBlack);
    }
}

// The bits of row byte that cell c stands for.
uint8_t CellMask(const RowLook& look, int c) { return uint8_t(((1 << look.bits) - 1) << (8 - look.bits * (c + 1))); }

}  // namespace

void RedrawGlyphEditor(EditorState& s) {
    if (!BeginDrawing(GlyphCanvas)) {
        ShowMessage("pxmsa", "draw character error!");
        return;
    }
    const uint8_t* glyph = s.Glyph(s.CurrentCode);
    const int height = s.GlyphHeight();
    std::string text = GlyphLines(glyph, 1, height);
    text.pop_back();  // the line's end
    SetControlText(GlyphDataField, text);
    auto& drawn = s.Drawn.editor;
    const RowLook look = LookOfCode(s, s.CurrentCode);
    const bool all = !drawn.valid || drawn.ink != s.InkColour || drawn.paper != s.PaperColour || drawn.look != look ||
                     drawn.height != height;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < 8 / look.bits; ++c)
            if (all || ((glyph[r] ^ drawn.rows[size_t(r)]) & CellMask(look, c))) DrawEditorCell(look, c, r, glyph[r]);
    drawn.valid = true;
    drawn.ink = s.InkColour;
    drawn.paper = s.PaperColour;
    drawn.look = look;
    drawn.height = height;
    std::memcpy(drawn.rows.data(), glyph, size_t(height));
    EndDrawing();
    RedrawMap(s);
}

void HandleGlyphCanvasEvent(EditorState& s, const ControlEventInfo& e) {
    enum { Ignore, Set, Clear } op = Ignore;
    const bool move = e.type == ControlEventType::Move;
    if (e.type == ControlEventType::LeftDown || (move && (e.buttons & ButtonLeft))) op = Set;
    else if (e.type == ControlEventType::RightDown || (move && (e.buttons & ButtonRight))) op = Clear;
    if (op == Ignore) return;
    // A cell is one pixel of the mode: in a multicolour mode 32 pixels wide, for a bit pair.
    const RowLook look = LookOfCode(s, s.CurrentCode);
    const int c = e.x / (CellSize * look.bits), r = CellOf(e.y);
    if (c < 0 || c >= 8 / look.bits || r < 0 || r >= s.GlyphHeight()) return;
    uint8_t& row = s.Glyph(s.CurrentCode)[r];
    const int value = op == Clear ? 0 : look.bits == 1 ? 1 : s.Pen & 3;
    const uint8_t mask = CellMask(look, c);
    const uint8_t painted = uint8_t((row & ~mask) | (value << (8 - look.bits * (c + 1))));
    // Most moves of a stroke stay inside a cell already painted: nothing to draw.
    if (move && painted == row) return;
    row = painted;
    RedrawCharset(s);
}
