// SPDX-License-Identifier: MIT
// The character map window: drawing, sizes, pointer, fill and grid.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "charmap/charmap.h"

namespace {

constexpr Colour HighlightColour = Rgb(255, 0, 0);
constexpr Colour TypingCursorColour = Rgb(255, 208, 0);

bool InVisibleMap(const EditorState& s, int c, int r) { return c >= 0 && c < s.MapWidth && r >= 0 && r < s.MapHeight; }

int MapRowOf(const EditorState& s, int y) { return y / MapCellHeight(s); }
// The glyph a cell shows: its code within the set's glyphs.
int CodeShown(const EditorState& s, int32_t cell) { return cell & (s.GlyphCount() - 1); }

// The mode whose cell looks the map shows its attributes in, or -1 where it shows the codes'
// looks: a map no one coloured, and the modes without attributes.
int AttributeMode(const EditorState& s) { return s.MapColoured && Mode(s.CurrentMode).cellLook ? s.CurrentMode : -1; }

// Every attribute's look in that mode, attribute a at a & lookMask; made again only when
// the mode or its registers change.
const RowLook* AttributeLooks(const EditorState& s) {
    static std::array<RowLook, 256> looks;
    static int madeMode = -1;
    static ModeRegisters madeRegisters{};
    const int mode = AttributeMode(s);
    const ModeRegisters& registers = RegistersShown(mode, s.Registers);
    if (mode != madeMode || registers != madeRegisters) {
        for (int a = 0; a <= Mode(mode).lookMask; ++a) looks[size_t(a)] = AttributeLook(mode, registers, uint8_t(a));
        madeMode = mode;
        madeRegisters = registers;
    }
    return looks.data();
}

// The dotted grid of one cell, plotted in its order into the cell's 16 x (2 x height) overlay:
// the corner's paper plot comes after its ink plot, so the corner ends as paper.
struct CellGrid {
    uint8_t px[2 * MostGlyphHeight][CellSize] = {};
    explicit CellGrid(int height) {
        for (int l = 0; l < CellSize; l += 2) {
            px[0][l] = OverlayInk;
            px[0][l + 1] = OverlayPaper;
        }
        for (int l = 0; l < height; l += 2) {
            px[l][0] = OverlayPaper;
            px[l + 1][0] = OverlayInk;
        }
    }
};

std::string HoverTitle(int c, int r, int code) {
    return "Character map (" + std::to_string(c) + "," + std::to_string(r) + "):" + std::to_string(code) + "[" +
           HexCode(code) + "]";
}

void DrawHighlight(EditorState& s, int c, int r) {
    if (!BeginDrawing(MapCanvas)) return;  // a transient frame: skipped silently
    SetOutlineMode();
    FillBox(CellSize * c, MapCellHeight(s) * r, CellSize, MapCellHeight(s), HighlightColour);
    EndDrawing();
    s.Drawn.map.highlight = c * MapRows + r;
}

// The text cursor while typing: the backend's marker over the cursor's cell, so the map's
// picture stays what the drawing rules draw.
void ShowTypingCursor(const EditorState& s) {
    if (s.MapTyping && InVisibleMap(s, s.TypingColumn, s.TypingRow))
        SetCanvasMarker(MapCanvas, CellSize * s.TypingColumn, MapCellHeight(s) * s.TypingRow, CellSize,
                        MapCellHeight(s), TypingCursorColour);
    else SetCanvasMarker(MapCanvas, 0, 0, 0, 0, TypingCursorColour);
}

// The grid's overlay for the set's height.
const uint8_t* GridOverlay(const EditorState& s) {
    static const CellGrid Plain(CellSize);
    static CellGrid tall(CellSize);
    static int tallHeight = CellSize;
    if (!s.MapGridShown) return nullptr;
    const int h = MapCellHeight(s);
    if (h == CellSize) return &Plain.px[0][0];
    if (h != tallHeight) {
        tall = CellGrid(h);
        tallHeight = h;
    }
    return &tall.px[0][0];
}

void DrawWholeMap(const EditorState& s) {
    // The paper box, every glyph's ink and then the grid plots come to the same pixels as each
    // cell's glyph, paper and ink, with its own grid plots after it: the grid of a cell touches
    // only that cell's top row and left column.
    static const uint8_t* glyphs[MapColumns * MapRows];
    static uint8_t lookOf[MapColumns * MapRows];
    const CodeLooks looks = CurrentLooks(s);
    const uint8_t* grid = GridOverlay(s);
    const int height = s.GlyphHeight();
    for (int r = 0; r < s.MapHeight; ++r)
        for (int c = 0; c < s.MapWidth; ++c) glyphs[r * s.MapWidth + c] = s.Glyph(CodeShown(s, s.MapCell(c, r)));
    if (AttributeMode(s) >= 0) {
        const uint8_t mask = uint8_t(Mode(s.CurrentMode).lookMask);
        for (int c = 0; c < s.MapWidth; ++c) {  // the store's columns read straight through
            const uint8_t* column = s.MapAttributes.data() + size_t(c) * MapRows;
            for (int r = 0; r < s.MapHeight; ++r) lookOf[r * s.MapWidth + c] = column[r] & mask;
        }
        DrawBitmapScreen(0, 0, s.MapWidth, s.MapHeight, glyphs, height, 2, AttributeLooks(s), lookOf, s.InkColour,
                         s.PaperColour, grid);
        return;
    }
    if (looks[0] == looks[1]) {
        DrawBitmapScreen(0, 0, s.MapWidth, s.MapHeight, glyphs, height, 2, looks.data(), nullptr, s.InkColour,
                         s.PaperColour, grid);
        return;
    }
    for (int r = 0; r < s.MapHeight; ++r)
        for (int c = 0; c < s.MapWidth; ++c) lookOf[r * s.MapWidth + c] = uint8_t((s.MapCell(c, r) & 255) >= 128);
    DrawBitmapScreen(0, 0, s.MapWidth, s.MapHeight, glyphs, height, 2, looks.data(), lookOf, s.InkColour, s.PaperColour,
                     grid);
}

// Cell `i` of the store (column i / MapRows, row i % MapRows) alone, as the whole map draws it.
void DrawMapCell(const EditorState& s, int i) {
    const int c = i / MapRows, r = i % MapRows;
    const int code = CodeShown(s, s.MapStore[size_t(i)]);
    const uint8_t* glyph = s.Glyph(code);
    if (AttributeMode(s) >= 0) {
        const uint8_t lookOf = s.MapAttributes[size_t(i)] & uint8_t(Mode(s.CurrentMode).lookMask);
        DrawBitmapScreen(CellSize * c, MapCellHeight(s) * r, 1, 1, &glyph, s.GlyphHeight(), 2, AttributeLooks(s),
                         &lookOf, s.InkColour, s.PaperColour, GridOverlay(s));
        return;
    }
    const CodeLooks looks = CurrentLooks(s);
    const uint8_t lookOf = (code & 255) >= 128;  // as the whole map draws it, so the same tables serve both
    DrawBitmapScreen(CellSize * c, MapCellHeight(s) * r, 1, 1, &glyph, s.GlyphHeight(), 2, looks.data(),
                     looks[0] == looks[1] ? nullptr : &lookOf, s.InkColour, s.PaperColour, GridOverlay(s));
}

// Sorts the visible cells of the map as drawn by their codes.
void IndexCellsByCode(EditorState& s) {
    auto& drawn = s.Drawn.map;
    std::array<uint16_t, MostGlyphCount + 1> first{};
    for (int c = 0; c < s.MapWidth; ++c)
        for (int i = c * MapRows, end = i + s.MapHeight; i < end; ++i)
            ++first[size_t(CodeShown(s, drawn.cells[size_t(i)])) + 1];
    for (size_t k = 1; k < first.size(); ++k) first[k] = uint16_t(first[k] + first[k - 1]);
    drawn.firstOfCode = first;
    for (int c = 0; c < s.MapWidth; ++c)
        for (int i = c * MapRows, end = i + s.MapHeight; i < end; ++i)
            drawn.byCode[first[size_t(CodeShown(s, drawn.cells[size_t(i)]))]++] = uint16_t(i);
    drawn.indexed = true;
}

// Draws the cells whose code, glyph or highlight changed since the map was drawn; false when
// the whole map has to be drawn, or so much changed that drawing it whole is cheaper.
bool DrawChangedMapCells(EditorState& s, bool glyphs, bool cells) {
    auto& drawn = s.Drawn.map;
    if (!drawn.valid || drawn.ink != s.InkColour || drawn.paper != s.PaperColour || drawn.looks != CurrentLooks(s) ||
        drawn.grid != s.MapGridShown || drawn.width != s.MapWidth || drawn.height != s.MapHeight ||
        drawn.glyphs.height != s.GlyphHeight() || drawn.glyphs.count != s.GlyphCount())
        return false;
    const int attributeMode = AttributeMode(s);
    if (drawn.attributeMode != attributeMode ||
        (attributeMode >= 0 && drawn.registers != RegistersShown(attributeMode, s.Registers)))
        return false;
    int changedCodes[MostGlyphCount], codes = 0;
    bool glyphChanged[MostGlyphCount] = {};
    const size_t height = size_t(s.GlyphHeight());
    if (glyphs)
        for (int code = 0; code < s.GlyphCount(); ++code)
            if (!SameRows(drawn.glyphs.data() + height * size_t(code), s.Glyph(code), height)) {
                glyphChanged[code] = true;
                changedCodes[codes++] = code;
            }
    static int changed[80 * 50];
    int count = 0;
    if (cells) {
        const int* store = s.MapStore.data();
        const uint8_t* attributes = s.MapAttributes.data();
        const bool coloured = attributeMode >= 0;
        for (int c = 0; c < s.MapWidth; ++c)  // in the store's order: a column after another
            for (int i = c * MapRows, end = i + s.MapHeight; i < end; ++i)
                if (glyphChanged[CodeShown(s, store[i])] || store[i] != drawn.cells[size_t(i)] ||
                    (coloured && attributes[i] != drawn.attributes[size_t(i)]))
                    changed[count++] = i;
    } else if (codes > 0) {  // a glyph edit: the cells that show a changed code
        if (!drawn.indexed) IndexCellsByCode(s);
        for (int n = 0; n < codes; ++n)
            for (int k = drawn.firstOfCode[size_t(changedCodes[n])]; k < drawn.firstOfCode[size_t(changedCodes[n]) + 1];
                 ++k)
                changed[count++] = drawn.byCode[size_t(k)];
    }
    // A cell alone costs about three times its share of the whole map.
    if (3 * count > s.MapWidth * s.MapHeight) return false;
    for (int n = 0; n < count; ++n) DrawMapCell(s, changed[n]);
    if (drawn.highlight >= 0) DrawMapCell(s, drawn.highlight);
    return true;
}

// Whether the left button paints the code, and the colour (only in a mode whose cells have one).
bool PaintsCode(const EditorState& s) { return s.MapPaint != MapPaintColour || !Mode(s.CurrentMode).cellLook; }
bool PaintsColour(const EditorState& s) { return s.MapPaint != MapPaintCode && Mode(s.CurrentMode).cellLook; }

// The first colour: every cell, the spare column and row too, takes the attribute that shows
// as the mode showed the map, so only the painted cells change.
void ColourMap(EditorState& s) {
    if (s.MapColoured) return;
    const ModeInfo& m = Mode(s.CurrentMode);
    s.MapAttributes.fill(m.plainAttribute(RegistersShown(s.CurrentMode, s.Registers), s.InkColour, s.PaperColour));
    s.MapColoured = 1;
}

void PaintMapCell(EditorState& s, int c, int r) {
    if (PaintsCode(s)) s.MapCell(c, r) = s.CurrentCode;
    PaintMapColour(s, c, r);
}

}  // namespace

void PaintMapColour(EditorState& s, int column, int row) {
    if (!PaintsColour(s)) return;
    ColourMap(s);
    s.MapAttribute(column, row) = s.MapPaintAttributes[size_t(s.CurrentMode)];
}

bool MapCellAt(const EditorState& s, int x, int y, int& column, int& row) {
    if (x < 0 || y < 0) return false;
    column = CellOf(x);
    row = MapRowOf(s, y);
    return InVisibleMap(s, column, row);
}

void RedrawMap(EditorState& s) {
    if (!s.MapWindowAvailable) return;
    if (!BeginDrawing(MapCanvas)) {
        ShowMessage("pxmsa", "draw char map error!");
        return;
    }
    auto& drawn = s.Drawn.map;
    const bool glyphs = !drawn.valid || drawn.glyphs != s.CharsetStore;
    const int attributeMode = AttributeMode(s);
    const bool cells = !drawn.valid || std::memcmp(drawn.cells.data(), s.MapStore.data(), sizeof s.MapStore) != 0 ||
                       (attributeMode >= 0 &&
                        std::memcmp(drawn.attributes.data(), s.MapAttributes.data(), sizeof s.MapAttributes) != 0);
    const bool whole = !DrawChangedMapCells(s, glyphs, cells);
    if (whole) {
        DrawWholeMap(s);
        drawn.indexed = false;  // the size may have changed
    }
    if (attributeMode >= 0 && (cells || whole)) drawn.attributes = s.MapAttributes;
    drawn.attributeMode = attributeMode;
    drawn.registers = RegistersShown(attributeMode >= 0 ? attributeMode : 0, s.Registers);
    drawn.valid = true;
    drawn.ink = s.InkColour;
    drawn.paper = s.PaperColour;
    drawn.looks = CurrentLooks(s);
    drawn.grid = s.MapGridShown;
    drawn.width = s.MapWidth;
    drawn.height = s.MapHeight;
    if (glyphs) drawn.glyphs = s.CharsetStore;
    if (cells) {
        drawn.cells = s.MapStore;
        drawn.indexed = false;
    }
    drawn.highlight = -1;
    EndDrawing();
    ShowTypingCursor(s);
}

// A map cell is 16 pixels wide and twice the glyph height tall.
int MapCellHeight(const EditorState& s) { return 2 * s.GlyphHeight(); }

void SetMapSize(EditorState& s, int width, int height) {
    s.MapWidth = width;
    s.MapHeight = height;
    s.TypingColumn = std::min(s.TypingColumn, width - 1);
    s.TypingRow = std::min(s.TypingRow, height - 1);
    if (!s.MapWindowAvailable) return;
    FitMapScrollArea(s);
    RedrawMap(s);
    ShowWindow(MapWindow, true);
}

void HandleMapCanvasEvent(EditorState& s, const ControlEventInfo& e) {
    if (e.type == ControlEventType::KeyDown) {
        TypeOnMap(s, e);
        return;
    }
    if (e.type == ControlEventType::Wheel && (e.modifiers & ModifierCtrl) && e.wheel != 0) {
        ZoomMapAround(s, NextZoomStep(s.MapZoom, e.wheel), e.x, e.y);
        return;
    }
    // A left press while typing ends the typing and paints nothing up to its release.
    if (e.type == ControlEventType::LeftDown && s.MapTyping) {
        EndMapTyping(s);
        s.PressEndedTyping = 1;
    }
    if (s.PressEndedTyping && !(e.buttons & ButtonLeft) && e.type != ControlEventType::LeftDown) s.PressEndedTyping = 0;
    const bool move = e.type == ControlEventType::Move;
    // A right click counts only inside the canvas rectangle, so the popup cell always
    // lies in the store whatever position a backend reports.
    const bool onCanvas = e.x >= 0 && e.y >= 0 && e.x < PictureWidth(MapCanvas) && e.y < PictureHeight(MapCanvas);
    if (e.type == ControlEventType::RightClick && onCanvas && MenuExists(MapPopup)) {
        s.PopupCellColumn = CellOf(e.x);
        s.PopupCellRow = MapRowOf(s, e.y);
        ShowPopupMenu(MapPopup, MapWindow);
    }
    if (move) {
        const int c = CellOf(e.x), r = MapRowOf(s, e.y);
        if (InVisibleMap(s, c, r)) {
            RedrawMap(s);
            DrawHighlight(s, c, r);
            SetWindowTitle(MapWindow, HoverTitle(c, r, s.MapCell(c, r)));
        }
    }
    // Ctrl with the left button picks a cell (app/) instead of painting it.
    const bool picks = e.modifiers & ModifierCtrl;
    if (!picks && !s.PressEndedTyping && (e.type == ControlEventType::LeftDown || (move && (e.buttons & ButtonLeft)))) {
        const int c = CellOf(e.x), r = MapRowOf(s, e.y);
        if (InVisibleMap(s, c, r)) {
            PaintMapCell(s, c, r);
            RedrawMap(s);
        }
    }
}

void FillMap(EditorState& s) {
    for (int r = 0; r < s.MapHeight; ++r)
        for (int c = 0; c < s.MapWidth; ++c) PaintMapCell(s, c, r);
    RedrawMap(s);
}

int MapColourMode(const EditorState& s) { return AttributeMode(s); }

void ToggleMapGrid(EditorState& s) {
    s.MapGridShown = 1 - s.MapGridShown;
    SetMenuCheck(MainMenu, CmdMapGrid, s.MapGridShown != 0);
    RedrawMap(s);
}
