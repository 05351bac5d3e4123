// SPDX-License-Identifier: MIT
// The pictures the three views must show, drawn straight from the state by the drawing
// rules, independently of the program's drawing code; and the checks of a whole state.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "state/state.h"
#include "platform/core/picture_store.h"
#include "platform/headless/headless.h"

// Pixels as the pictures hold them (0xFFRRGGBB), rows top first.
struct RefPicture {
    int w = 0, h = 0;
    // Pixels row-major, w * h of them; a pixel (x, y) is at y * w + x.
    std::vector<uint32_t> px;
    RefPicture(int width, int height, Colour fill);
    void Plot(int x, int y, Colour c);
    void Box(int x, int y, int bw, int bh, Colour c);
    void Outline(int x, int y, int bw, int bh, Colour c);
};

inline RefPicture::RefPicture(int width, int height, Colour fill)
    : w(width), h(height), px(size_t(width) * size_t(height), PixelOf(fill)) {}

// Points outside the picture are dropped, so callers may plot across its edges.
inline void RefPicture::Plot(int x, int y, Colour c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * size_t(w) + size_t(x)] = PixelOf(c);
}

inline void RefPicture::Box(int x, int y, int bw, int bh, Colour c) {
    const uint32_t v = PixelOf(c);
    // Starting at max(0, -y) skips rows above the picture. With y = -3 and bh = 5, only picture
    // rows 0 and 1 are filled; columns are clipped the same way.
    for (int j = std::max(0, -y); j < bh && y + j < h; ++j)
        for (int i = std::max(0, -x); i < bw && x + i < w; ++i) px[size_t(y + j) * size_t(w) + size_t(x + i)] = v;
}

// Built from Plot, so it clips. The corners are plotted twice, and a width or height of 1 gives a
// single line.
inline void RefPicture::Outline(int x, int y, int bw, int bh, Colour c) {
    for (int i = 0; i < bw; ++i) {
        Plot(x + i, y, c);
        Plot(x + i, y + bh - 1, c);
    }
    for (int j = 0; j < bh; ++j) {
        Plot(x, y + j, c);
        Plot(x + bw - 1, y + j, c);
    }
}

namespace refviews {

// Column 0 is the byte's highest bit: column 2 tests 0x20.
inline bool Bit(const EditorState& s, int code, int row, int column) {
    return (s.CharsetStore[size_t(8 * code + row)] & (0x80 >> column)) != 0;
}

// The colour of pixel `column` (0..7) of row `row` of a glyph in a look: one bit a pixel, its
// bit's colour (ink or paper in hi-res); in a multicolour look the pair holding it, in that
// pair's colour. Without a look, the code's look in the current mode.
inline Colour Pixel(const EditorState& s, int code, int row, int column, const RowLook& look) {
    if (look.bits == 1) return look.colours[Bit(s, code, row, column) ? 1 : 0];
    // The shift picks the bit pair holding the column. Columns 0-1 read bits 7-6 and 6-7 read bits
    // 1-0; for column 5 the shift is 2, so a row byte of 0x0C selects colours[3]. The shift binds
    // tighter than & 3.
    return look.colours[s.CharsetStore[size_t(8 * code + row)] >> (6 - 2 * (column / 2)) & 3];
}
inline Colour Pixel(const EditorState& s, int code, int row, int column) {
    return Pixel(s, code, row, column, LookOfCode(s, code));
}

// A glyph at twice its size with its top-left corner at (x, y).
inline void Glyph2x(RefPicture& p, const EditorState& s, int code, int x, int y, const RowLook& look) {
    // Each glyph pixel becomes a 2 x 2 box: row k, column l lands at (x + 2l, y + 2k).
    for (int k = 0; k < 8; ++k)
        for (int l = 0; l < 8; ++l) p.Box(x + 2 * l, y + 2 * k, 2, 2, refviews::Pixel(s, code, k, l, look));
}
inline void Glyph2x(RefPicture& p, const EditorState& s, int code, int x, int y) {
    Glyph2x(p, s, code, x, y, LookOfCode(s, code));
}

// The look of map cell (c, r): its colour attribute's in a coloured map of a mode that has
// them, else its code's.
inline RowLook MapCellLook(const EditorState& s, int c, int r) {
    // The attribute's look is taken only when the map is coloured and the mode has cell looks;
    // otherwise the cell's code decides.
    if (s.MapColoured && Mode(s.CurrentMode).cellLook)
        return AttributeLook(s.CurrentMode, RegistersShown(s.CurrentMode, s.Registers), s.MapAttribute(c, r));
    return LookOfCode(s, s.MapCell(c, r));
}

}  // namespace refviews

inline RefPicture RefOverviewImage(const EditorState& s) {
    RefPicture p(256, 256, s.PaperColour);
    // Sixteen glyphs of 16 pixels a row fill the 256 x 256 picture exactly; code 17 starts at (16,
    // 16).
    for (int code = 0; code < 256; ++code) refviews::Glyph2x(p, s, code, 16 * (code % 16), 16 * (code / 16));
    return p;
}

inline RefPicture RefOverviewCanvas(const EditorState& s, RefPicture p) {
    // A checkerboard over the cursor's cell: pixels whose row and column parity differ turn green,
    // and the others keep the image beneath. p is taken by value, so the caller's picture is
    // untouched.
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            if ((i ^ j) & 1) p.Plot(16 * s.CursorColumn + j, 16 * s.CursorRow + i, Rgb(0, 255, 127));
    return p;
}

inline RefPicture RefOverviewCanvas(const EditorState& s) { return RefOverviewCanvas(s, RefOverviewImage(s)); }

// In a multicolour mode a cell is a pixel pair, 32 pixels wide, with grid lines at its left
// edge only: the lines run at x = 0, 32, 64, 96.
inline RefPicture RefGlyphCanvas(const EditorState& s) {
    const RowLook look = LookOfCode(s, s.CurrentCode);
    // A drawn cell is 16 pixels wide in hi-res and 32 in multicolour, where one cell stands for a
    // pixel pair.
    const int w = 16 * look.bits;
    RefPicture p(128, 128, look.colours[0]);
    // A cell is boxed when its colour differs from the background, or in hi-res when its bit is
    // set. The box is w - 1 by 15, leaving each cell's last column and row in the background. The
    // colour is read at the pair's first column.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8 / look.bits; ++c)
            if (refviews::Pixel(s, s.CurrentCode, r, look.bits * c) != look.colours[0] ||
                (look.bits == 1 && refviews::Bit(s, s.CurrentCode, r, c)))
                p.Box(w * c, 16 * r, w - 1, 15, refviews::Pixel(s, s.CurrentCode, r, look.bits * c));
    // Dotted lines alternate white and black pixel by pixel. There are eight horizontal lines at y
    // = 16j and 8 / bits vertical ones, with none at the right or bottom edge.
    for (int j = 0; j < 8; ++j)
        for (int k = 0; k < 128; k += 2) {
            if (j < 8 / look.bits) {
                p.Plot(w * j, k, Rgb(255, 255, 255));
                p.Plot(w * j, k + 1, Rgb(0, 0, 0));
            }
            p.Plot(k, 16 * j, Rgb(255, 255, 255));
            p.Plot(k + 1, 16 * j, Rgb(0, 0, 0));
        }
    return p;
}

inline RefPicture RefMapCanvas(const EditorState& s) {
    RefPicture p(16 * s.MapWidth, 16 * s.MapHeight, s.PaperColour);
    for (int r = 0; r < s.MapHeight; ++r)
        for (int c = 0; c < s.MapWidth; ++c)
            refviews::Glyph2x(p, s, s.MapCell(c, r) & 255, 16 * c, 16 * r, refviews::MapCellLook(s, c, r));
    // The top edge starts in ink at even x and the left edge in paper. The left edge is plotted
    // last, so each cell's corner pixel ends up paper.
    if (s.MapGridShown)
        for (int r = 0; r < s.MapHeight; ++r)
            for (int c = 0; c < s.MapWidth; ++c)
                for (int l = 0; l < 16; l += 2) {
                    p.Plot(16 * c + l, 16 * r, s.InkColour);
                    p.Plot(16 * c + l + 1, 16 * r, s.PaperColour);
                    p.Plot(16 * c, 16 * r + l, s.PaperColour);
                    p.Plot(16 * c, 16 * r + l + 1, s.InkColour);
                }
    return p;
}

// Decimal bytes separated by commas without spaces, for example "0,24,60,102,126,102,102,0".
inline std::string RefGlyphDataText(const EditorState& s) {
    std::string text;
    for (int r = 0; r < 8; ++r) {
        if (r) text += ',';
        text += std::to_string(s.CharsetStore[size_t(8 * s.CurrentCode + r)]);
    }
    return text;
}

// Empty when the picture matches. Only the reference's area is compared, so a larger picture
// passes. The picture's pixel gets 0xFF alpha before comparing, since reference pixels carry it,
// and the first mismatch in row-major order is reported.
inline std::string FirstDifference(int picture, const RefPicture& ref) {
    const uint32_t* have = PicturePixels(picture);
    if (!have) return "no picture " + std::to_string(picture);
    if (PictureWidth(picture) < ref.w || PictureHeight(picture) < ref.h) return "picture smaller than its view";
    const int stride = PictureWidth(picture);
    for (int y = 0; y < ref.h; ++y)
        for (int x = 0; x < ref.w; ++x) {
            uint32_t a = have[size_t(y) * size_t(stride) + size_t(x)] | 0xFF000000u,
                     b = ref.px[size_t(y) * size_t(ref.w) + size_t(x)];
            if (a != b) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel %d,%d of picture %d: %06X, drawn by the rules %06X", x, y,
                              picture, unsigned(ColourOf(a)), unsigned(ColourOf(b)));
                return text;
            }
        }
    return {};
}

namespace refviews {

inline bool IsPreset(int w, int h) {
    const int presets[][2] = {{32, 24}, {40, 24}, {40, 25}, {80, 50}, {64, 30}, {80, 25}};
    for (const auto& p : presets)
        if (p[0] == w && p[1] == h) return true;
    return false;
}

}  // namespace refviews

// Returns the first broken rule in the order checked, or an empty string when all hold.
inline std::string BrokenStateRule(const EditorState& s) {
    if (s.CursorColumn < 0 || s.CursorColumn > 15 || s.CursorRow < 0 || s.CursorRow > 15)
        return "cursor outside 0..15: " + std::to_string(s.CursorColumn) + "," + std::to_string(s.CursorRow);
    // For example, cursor row 2, column 3 requires CurrentCode 35.
    if (s.CurrentCode != 16 * s.CursorRow + s.CursorColumn)
        return "CurrentCode " + std::to_string(s.CurrentCode) + " is not 16 * CursorRow + CursorColumn";
    if (s.DragActive != 0 && s.DragActive != 1) return "DragActive " + std::to_string(s.DragActive);
    if (s.DragSource < 0 || s.DragSource > 255) return "DragSource " + std::to_string(s.DragSource);
    if (!refviews::IsPreset(s.MapWidth, s.MapHeight))
        return "map size " + std::to_string(s.MapWidth) + "x" + std::to_string(s.MapHeight) + " is no preset";
    // The whole store is checked, not only the visible map. Index i is reported as column i /
    // MapRows, row i % MapRows.
    for (size_t i = 0; i < s.MapStore.size(); ++i)
        if (s.MapStore[i] < 0 || s.MapStore[i] > 255)
            return "map cell " + std::to_string(i / MapRows) + "," + std::to_string(i % MapRows) + " holds " +
                   std::to_string(s.MapStore[i]);
    if (s.MapColoured != 0 && s.MapColoured != 1) return "MapColoured " + std::to_string(s.MapColoured);
    if (!s.MapColoured)
        for (size_t i = 0; i < s.MapAttributes.size(); ++i)
            if (s.MapAttributes[i] != 0)
                return "map cell " + std::to_string(i / MapRows) + "," + std::to_string(i % MapRows) +
                       " of an uncoloured map has the colour " + std::to_string(s.MapAttributes[i]);
    // A popup cell is either (-1, -1), meaning none, or inside the store; a mixed pair such as
    // (-1, 3) fails.
    const bool none = s.PopupCellColumn == -1 && s.PopupCellRow == -1;
    const bool inStore =
        s.PopupCellColumn >= 0 && s.PopupCellColumn < MapColumns && s.PopupCellRow >= 0 && s.PopupCellRow < MapRows;
    if (!none && !inStore)
        return "popup cell " + std::to_string(s.PopupCellColumn) + "," + std::to_string(s.PopupCellRow) +
               " outside the store";
    if (s.MapGridShown != 0 && s.MapGridShown != 1) return "MapGridShown " + std::to_string(s.MapGridShown);
    if (MenuExists(MainMenu)) {
        if (IsMenuChecked(MainMenu, CmdMapGrid) != (s.MapGridShown == 1))
            return "check mark of \"Grid on map\" differs from MapGridShown";
        // Equal check marks mean both drag modes are checked or neither is.
        if (IsMenuChecked(MainMenu, CmdDragSwap) == IsMenuChecked(MainMenu, CmdDragCopy))
            return "not exactly one drag mode checked";
    }
    if (s.InkColour > 0xFFFFFFu || s.PaperColour > 0xFFFFFFu) return "colour beyond 24 bits";
    // Unless empty, LastDirectory must end with '/' or '\\'.
    if (!s.LastDirectory.empty() && s.LastDirectory.back() != '/' && s.LastDirectory.back() != '\\')
        return "LastDirectory \"" + s.LastDirectory + "\" ends without a separator";
    if (s.CurrentMode < 0 || s.CurrentMode >= ModeCount || s.Pen < 0 || s.Pen > 3)
        return "mode " + std::to_string(s.CurrentMode) + " pen " + std::to_string(s.Pen);
    if (MenuExists(MainMenu))
        for (int m = 0; m < ModeCount; ++m)
            if (IsMenuChecked(MainMenu, ModeCommand(m)) != (m == s.CurrentMode))
                return std::string("check mark of ") + Mode(m).title + " differs from the mode";
    std::string title = WindowTitle(MainWindow);
    // In a multicolour mode the title ends with the mode and the pen.
    const std::string note = Mode(s.CurrentMode).registerCount == 0
                                 ? std::string()
                                 : "  " + std::string(Mode(s.CurrentMode).title) + ", pen " + std::to_string(s.Pen);
    if (title.size() < note.size() || title.compare(title.size() - note.size(), note.size(), note) != 0)
        return "main title \"" + title + "\" does not end with \"" + note + "\"";
    title.resize(title.size() - note.size());
    // After the note is cut off, the title is either BaseTitle alone or starts with BaseTitle, a
    // space, the code and "($". For code 65 that is "<BaseTitle> 65($"; rfind at 0 tests a prefix.
    if (title != s.BaseTitle && title.rfind(s.BaseTitle + " " + std::to_string(s.CurrentCode) + "($", 0) != 0)
        return "main title \"" + title + "\" does not name CurrentCode " + std::to_string(s.CurrentCode);
    // The glyph data field must show the current glyph's bytes exactly as RefGlyphDataText formats
    // them.
    if (ControlText(GlyphDataField) != RefGlyphDataText(s))
        return "glyph data text \"" + ControlText(GlyphDataField) + "\", the glyph's bytes are " + RefGlyphDataText(s);
    return {};
}
