// SPDX-License-Identifier: MIT
// The overview of the glyphs, 256 at a time: its picture, the cursor and the main window's title.
#include <algorithm>
#include <cstring>

#include "charset/charset.h"
#include "state/codepage.h"

namespace {

// Draws the glyphs whose bytes or colours differ from what the picture shows.
void RenderOverviewImage(EditorState& s) {
    auto& drawn = s.Drawn.image;
    const CodeLooks looks = CurrentLooks(s);
    const int height = s.GlyphHeight(), first = 256 * s.OverviewPage, cell = OverviewCellHeight(s);
    const int width = OverviewCellWidth(s), scale = OverviewScaleOf(height);
    const bool all = !drawn.valid || drawn.ink != s.InkColour || drawn.paper != s.PaperColour || drawn.looks != looks ||
                     drawn.glyphs.height != height || drawn.glyphs.count != s.GlyphCount() ||
                     s.Drawn.overview.page != s.OverviewPage;
    for (int i = 0; i < 256; ++i) {
        const int code = first + i;
        const size_t at = size_t(height) * size_t(code);
        if (!all && SameRows(drawn.glyphs.data() + at, s.Glyph(code), size_t(height))) continue;
        // Each glyph pixel a 2 x 2 block (in hi-res: paper with ink blocks for its set bits).
        DrawBitmap(width * (i % 16), cell * (i / 16), s.Glyph(code), height, scale, looks[(code & 255) >= 128]);
        s.Drawn.overview.stale.set(size_t(i));
    }
    if (all) s.Drawn.overview.valid = false;
    drawn.valid = true;
    drawn.ink = s.InkColour;
    drawn.paper = s.PaperColour;
    drawn.looks = looks;
    drawn.glyphs = s.CharsetStore;
    s.Drawn.overview.page = s.OverviewPage;
}

void DrawCursorPattern(EditorState& s) {
    const Colour dot = Rgb(0, 255, 127);
    const int cell = OverviewCellHeight(s), width = OverviewCellWidth(s);
    for (int i = 0; i < cell; ++i)
        for (int j = 0; j < width; ++j)
            if ((i ^ j) & 1) FillBox(width * s.CursorColumn + j, cell * s.CursorRow + i, 1, 1, dot);
}

// The overview's picture at the size the set's shape needs: made anew when that changes.
void FitOverviewImage(EditorState& s) {
    const int w = 16 * OverviewCellWidth(s), h = 16 * OverviewCellHeight(s);
    if (s.OverviewImage >= 0 && PictureWidth(s.OverviewImage) == w && PictureHeight(s.OverviewImage) == h) return;
    if (s.OverviewImage >= 0) ReleasePicture(s.OverviewImage);
    s.OverviewImage = CreatePicture(w, h);
    s.Drawn.image.valid = false;
    s.Drawn.overview.valid = false;
}

}  // namespace

int OverviewCellHeight(const EditorState& s) { return OverviewScaleOf(s.GlyphHeight()) * s.GlyphHeight(); }
int OverviewCellWidth(const EditorState& s) { return 8 * OverviewScaleOf(s.GlyphHeight()); }

void RedrawOverview(EditorState& s) {
    FitOverviewImage(s);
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
    const int cursor = 16 * s.CursorRow + s.CursorColumn, cell = OverviewCellHeight(s), width = OverviewCellWidth(s);
    if (drawn.valid && drawn.cursor != cursor) drawn.stale.set(size_t(drawn.cursor));
    if (drawn.valid && drawn.cursor == cursor && drawn.stale.none()) return;  // it shows them already
    if (!drawn.valid || drawn.stale.count() > 64) {
        DrawPicture(s.OverviewImage, 0, 0);
    } else {
        for (int i = 0; i < 256; ++i)
            if (drawn.stale.test(size_t(i))) {
                const int x = width * (i % 16), y = cell * (i / 16);
                DrawPicturePart(s.OverviewImage, x, y, width, cell, x, y);
            }
    }
    DrawCursorPattern(s);
    drawn.valid = true;
    drawn.cursor = cursor;
    drawn.stale.reset();
}

void MarkOverviewCovered(EditorState& s, int x, int y, int w, int h) {
    // Cells are 16 pixels wide and twice the glyph height tall (8 and once for glyphs taller
    // than 16 rows); clipped to the 16 x 16 of them, in 64 bits.
    const int64_t cell = OverviewCellHeight(s), width = OverviewCellWidth(s);
    const int64_t c0 = std::max<int64_t>(0, int64_t(x) / width), r0 = std::max<int64_t>(0, int64_t(y) / cell);
    const int64_t c1 = std::min<int64_t>(15, (int64_t(x) + w - 1) / width),
                  r1 = std::min<int64_t>(15, (int64_t(y) + h - 1) / cell);
    if (int64_t(x) + w <= 0 || int64_t(y) + h <= 0) return;
    for (int64_t r = r0; r <= r1; ++r)
        for (int64_t c = c0; c <= c1; ++c) s.Drawn.overview.stale.set(size_t(16 * r + c));
}

std::string CodeTitle(const EditorState& s, int code) {
    std::string title = s.BaseTitle + " " + std::to_string(code) + "($" + HexCode(code) + ")";
    if (code >= 32 && code < 256) {
        title += '\'';
        title += CharacterOfCode(uint8_t(code));
        title += '\'';
    }
    return title;
}

void MoveCursor(EditorState& s, int dx, int dy) {
    s.CursorColumn = (s.CursorColumn + dx) & 15;
    s.CursorRow = (s.CursorRow + dy) & 15;
    if (s.OverviewPage < 0 || 256 * s.OverviewPage >= s.GlyphCount()) s.OverviewPage = 0;
    s.CurrentCode = 256 * s.OverviewPage + 16 * s.CursorRow + s.CursorColumn;
    RedrawOverview(s);
    RedrawGlyphEditor(s);
    SetMainTitle(s, CodeTitle(s, s.CurrentCode));
}

void ShowOverviewPage(EditorState& s, int page) {
    if (page < 0 || 256 * page >= s.GlyphCount() || page == s.OverviewPage) return;
    s.OverviewPage = page;
    MoveCursor(s, 0, 0);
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
