// SPDX-License-Identifier: MIT
// The map's colour: the chooser of the colour the left button paints on the map, what it
// paints, and picking a cell's code and colour with Ctrl+click. The map draws and paints
// (charmap/); these commands set what it paints with.
#include <string>
#include <vector>

#include "app/app.h"
#include "charmap/charmap.h"
#include "charset/charset.h"

void ChooseMapColour(EditorState& s) {
    const int mode = s.CurrentMode;
    const ModeInfo& m = Mode(mode);
    if (!m.cellLook) {
        ShowMessage("Pixmosa", std::string(m.title) +
                                   " has no colour per map cell: C64 hi-res, C64 multicolour and ZX Spectrum "
                                   "attributes have one.");
        return;
    }
    PaletteDialog dialog;
    dialog.title = std::string("Map colour of ") + m.title;
    for (int r = 0; r < m.cellColourCount; ++r) {
        dialog.registers.push_back(m.cellColourNames[r]);
        dialog.limits.push_back(16);
    }
    for (int e = 0; e < 16; ++e) {  // a multicolour cell's nibble 8-15 shows colour 0-7
        dialog.palette.push_back(m.palette[e & m.swatchMask]);
        dialog.labels.push_back(std::to_string(e));
    }
    dialog.columns = m.paletteWidth;
    uint8_t& attribute = s.MapPaintAttributes[size_t(mode)];
    const std::array<int, 2> now = CellColourEntries(mode, attribute);
    std::vector<int> entries(now.begin(), now.begin() + m.cellColourCount);
    if (!ShowPaletteDialog(dialog, entries) || entries.size() != size_t(m.cellColourCount)) return;
    const std::array<int, 2> chosen{entries[0], m.cellColourCount > 1 ? entries[1] : 0};
    uint8_t made = 0;
    std::string why;
    if (!AttributeOfEntries(mode, chosen, attribute & 0x80, made, &why)) {
        if (!why.empty()) ShowMessage("Pixmosa", why);
        return;
    }
    attribute = made;
    // A colour chosen is a colour to paint: painting only chars goes on to paint both.
    if (s.MapPaint == MapPaintCode) SetMapPaint(s, MapPaintBoth);
}

void SetMapPaint(EditorState& s, int target) {
    if (target < MapPaintCode || target > MapPaintBoth) return;
    s.MapPaint = target;
    ShowModeChecks(s);
}

void ToggleMapFlash(EditorState& s) {
    s.MapPaintAttributes[ModeSpectrum] ^= 0x80;
    ShowModeChecks(s);
}

void HandleMapEvent(EditorState& s, const ControlEventInfo& e) {
    int c = 0, r = 0;
    if (e.type == ControlEventType::LeftDown && (e.modifiers & ModifierCtrl) && MapCellAt(s, e.x, e.y, c, r)) {
        const int mode = MapColourMode(s);
        if (mode >= 0) s.MapPaintAttributes[size_t(mode)] = s.MapAttribute(c, r);
        const int code = s.MapCell(c, r) & (s.GlyphCount() - 1);
        s.OverviewPage = code / 256;
        MoveCursor(s, code % 16 - s.CursorColumn, code / 16 % 16 - s.CursorRow);
        ShowModeChecks(s);
    }
    HandleMapCanvasEvent(s, e);
}
