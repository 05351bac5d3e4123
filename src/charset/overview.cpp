// SPDX-License-Identifier: MIT
// The overview of all 256 glyphs: its picture, the cursor and the main window's title.
#include <algorithm>
#include <cstring>

#include "charset/charset.h"
#include "state/codepage.h"

namespace {

// Draws the glyphs whose bytes or colours differ from what the picture shows.
void RenderOverviewImage(EditorState& s) {
    auto& drawn = s.Drawn.image;
    const CodeLooks looks = CurrentLooks(s);
    const bool all = !drawn.valid || drawn.ink != s.InkColour || drawn.paper != s.PaperColour || drawn.looks != looks;
    for (int code = 0; code < 256; ++code) {
        if (!all && std::memcmp(drawn.glyphs.data() + 8 * code, s.Glyph(code), 8) == 0) continue;
        // Each glyph pixel a 2 x 2 block (in hi-res: paper with ink blocks for its set bits).
        DrawBitmap8(16 * (code % 16), 16 * (code / 16), s.Glyph(code), 2, looks[code >= 128]);
        s.Drawn.overview.stale.set(size_t(code));
    }
    if (all) s.Drawn.overview.valid = false;
    drawn = {true, s.InkColour, s.PaperColour, looks, s.CharsetStore};
}

void DrawCursorPattern(EditorState& s) {
    const Colour dot = Rgb(0, 255, 127);
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            if ((i ^ j) & 1) FillBox(16 * s.CursorColumn + j, 16 * s.CursorRow + i, 1, 1, dot);
}

}  // namespace

void RedrawOverview(EditorState& s) {
    if (BeginDrawing(s.OverviewImage)) {
        RenderOverviewImage(s);
        EndDrawing();
    } else {
        ShowMessage("pxmsa", "draw image char error!");
    }
    if (!BeginDrawing(OverviewCanvas)) {
        ShowMessage("pxmsa", "draw cursor error!");
        return;
    }
    ShowOverviewImage(s);
    EndDrawing();
}

void ShowOverviewImage(EditorState& s) {
    auto& drawn = s.Drawn.overview;
    const int cursor = 16 * s.CursorRow + s.CursorColumn;
    if (drawn.valid && drawn.cursor != cursor) drawn.stale.set(size_t(drawn.cursor));
    if (drawn.valid && drawn.cursor == cursor && drawn.stale.none()) return;  // it shows them already
    if (!drawn.valid || drawn.stale.count() > 64) {
        DrawPicture(s.OverviewImage, 0, 0);
    } else {
        for (int code = 0; code < 256; ++code)
            if (drawn.stale.test(size_t(code))) {
                const int x = 16 * (code % 16), y = 16 * (code / 16);
                DrawPicturePart(s.OverviewImage, x, y, 16, 16, x, y);
            }
    }
    DrawCursorPattern(s);
    drawn.valid = true;
    drawn.cursor = cursor;
    drawn.stale.reset();
}

void MarkOverviewCovered(EditorState& s, int x, int y, int w, int h) {
    // Cells are 16 pixels square; clipped to the 16 x 16 of them, in 64 bits.
    const int64_t c0 = std::max<int64_t>(0, int64_t(x) / 16), r0 = std::max<int64_t>(0, int64_t(y) / 16);
    const int64_t c1 = std::min<int64_t>(15, (int64_t(x) + w - 1) / 16),
                  r1 = std::min<int64_t>(15, (int64_t(y) + h - 1) / 16);
    if (int64_t(x) + w <= 0 || int64_t(y) + h <= 0) return;
    for (int64_t r = r0; r <= r1; ++r)
        for (int64_t c = c0; c <= c1; ++c) s.Drawn.overview.stale.set(size_t(16 * r + c));
}

void MoveCursor(EditorState& s, int dx, int dy) {
    s.CursorColumn = (s.CursorColumn + dx) & 15;
    s.CursorRow = (s.CursorRow + dy) & 15;
    s.CurrentCode = uint8_t(16 * s.CursorRow + s.CursorColumn);
    RedrawOverview(s);
    RedrawGlyphEditor(s);
    const int code = s.CurrentCode;
    std::string title = s.BaseTitle + " " + std::to_string(code) + "($" + HexByte(code) + ")";
    if (code >= 32) {
        title += '\'';
        title += CharacterOfCode(uint8_t(code));
        title += '\'';
    }
    SetMainTitle(s, title);
}

void SetMainTitle(EditorState& s, const std::string& title) {
    s.MainTitle = title;
    const ModeInfo& mode = Mode(s.CurrentMode);
    // In a multicolour mode the title also names the mode and the pen the left button paints.
    SetWindowTitle(MainWindow,
                   mode.registerCount == 0 ? title : title + "  " + mode.title + ", pen " + std::to_string(s.Pen));
}

void RedrawCharset(EditorState& s) {
    RedrawOverview(s);
    RedrawGlyphEditor(s);
}
