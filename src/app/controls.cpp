// SPDX-License-Identifier: MIT
// The windows' controls, as the tables Startup creates them from.
#include "app/controls.h"

#include <algorithm>

namespace {

constexpr unsigned Sunken = OptSunkenBorder;

// Each row: the control, then where it is and what it shows.
// clang-format off
// Created before the command-line file is loaded and the overview first drawn.
const ControlLayout FirstControls[] = {
    {.id = OverviewCanvas, .window = MainWindow, .kind = ControlKind::Canvas,
     .x = 0, .y = 0, .w = 260, .h = 260, .options = Sunken | OptTakesFocus, .border = 2},
    {.id = RangeBeginLabel, .window = MainWindow, .kind = ControlKind::Label,
     .x = 20, .y = 260, .w = 255, .h = 20, .text = "Begin range:0", .options = OptCentred | OptLiteralAmpersand},
    {.id = RangeBeginSlider, .window = MainWindow, .kind = ControlKind::Slider,
     .x = 20, .y = 280, .w = 255, .h = 30, .options = OptTickEveryValue, .maximum = 255},
    {.id = RangeEndLabel, .window = MainWindow, .kind = ControlKind::Label,
     .x = 20, .y = 310, .w = 255, .h = 20, .text = "End range:0", .options = OptCentred | OptLiteralAmpersand},
    {.id = RangeEndSlider, .window = MainWindow, .kind = ControlKind::Slider,
     .x = 20, .y = 330, .w = 255, .h = 30, .options = OptTickEveryValue, .maximum = 255},
    {.id = RangeCheckBox, .window = MainWindow, .kind = ControlKind::CheckBox,
     .x = 0, .y = 310, .w = 20, .h = 20, .tooltip = "Enable range"},
};

// Created after the overview is first drawn.
const ControlLayout SecondControls[] = {
    {.id = ShiftLeftButton, .window = MainWindow, .kind = ControlKind::PushButton,
     .x = 262, .y = 128, .w = 32, .h = 20, .text = "<", .tooltip = "shift left"},
    {.id = ShiftUpButton, .window = MainWindow, .kind = ControlKind::PushButton,
     .x = 294, .y = 128, .w = 32, .h = 20, .text = "^", .tooltip = "shift up"},
    {.id = ShiftDownButton, .window = MainWindow, .kind = ControlKind::PushButton,
     .x = 326, .y = 128, .w = 32, .h = 20, .text = "v", .tooltip = "shift down"},
    {.id = ShiftRightButton, .window = MainWindow, .kind = ControlKind::PushButton,
     .x = 358, .y = 128, .w = 32, .h = 20, .text = ">", .tooltip = "shift right"},
    // Both alignments are asked for; the toolkit honours one of them.
    {.id = GlyphDataField, .window = MainWindow, .kind = ControlKind::TextField,
     .x = 262, .y = 148, .w = 128, .h = 40, .tooltip = "Data for char",
     .options = Sunken | OptCentred | OptRightAligned | OptMultiLine | OptAutoHScroll},
    {.id = GlyphCanvas, .window = MainWindow, .kind = ControlKind::Canvas,
     .x = 262, .y = 0, .w = 128, .h = 128},
};

const ControlLayout MapControls[] = {
    {.id = MapScrollArea, .window = MapWindow, .kind = ControlKind::ScrollArea,
     .x = 0, .y = 0, .w = 522, .h = 394, .options = Sunken},
    {.id = MapCanvas, .window = MapWindow, .parent = MapScrollArea, .kind = ControlKind::Canvas,
     .x = 0, .y = 0, .w = 1280, .h = 800},
};
// clang-format on

// How a control follows the glyph height: the overview and the map by 16 x 2 height
// pixels a cell, the editor by 16 x 16 a pixel, and what lies below each moves down with it.
enum Follows { Below, OverviewSize, BelowOverview, EditorSize, BelowEditor, FieldSize, MapSize };
struct Following {
    int id;
    Follows how;
};
const Following HeightFollowers[] = {
    {OverviewCanvas, OverviewSize},
    {RangeBeginLabel, BelowOverview},
    {RangeBeginSlider, BelowOverview},
    {RangeEndLabel, BelowOverview},
    {RangeEndSlider, BelowOverview},
    {RangeCheckBox, BelowOverview},
    {ShiftLeftButton, BelowEditor},
    {ShiftUpButton, BelowEditor},
    {ShiftDownButton, BelowEditor},
    {ShiftRightButton, BelowEditor},
    {GlyphDataField, FieldSize},
    {GlyphCanvas, EditorSize},
    {MapCanvas, MapSize},
};

template <size_t N>
const ControlLayout* Find(const ControlLayout (&layouts)[N], int id) {
    for (const ControlLayout& l : layouts)
        if (l.id == id) return &l;
    return nullptr;
}

const ControlLayout* LayoutOf(int id) {
    if (const ControlLayout* l = Find(FirstControls, id)) return l;
    if (const ControlLayout* l = Find(SecondControls, id)) return l;
    return Find(MapControls, id);
}

template <size_t N>
bool CreateAll(const ControlLayout (&layouts)[N]) {
    bool ok = true;
    for (const ControlLayout& layout : layouts) ok = CreateControl(layout) && ok;
    return ok;
}

}  // namespace

bool CreateFirstMainControls() { return CreateAll(FirstControls); }
bool CreateSecondMainControls() { return CreateAll(SecondControls); }
bool CreateMapControls() { return CreateAll(MapControls); }

int PlaceControlsForHeight(int height) {
    // Nothing moves up for glyphs under 8 rows: only the views shrink. Past 16 rows the
    // overview shows glyph pixels 1 x 1, in the middle of its place.
    const int scale = OverviewScaleOf(height), overview = 16 * scale * height, editor = 16 * height;
    const int belowOverview = std::max(0, overview - 256), belowEditor = std::max(0, editor - 128);
    for (const Following& f : HeightFollowers) {
        const ControlLayout* l = LayoutOf(f.id);
        if (!l) continue;
        int x = l->x, y = l->y, w = l->w, h = l->h;
        switch (f.how) {
        case OverviewSize:
            h = overview + 2 * l->border;
            w = 16 * 8 * scale + 2 * l->border;
            x += (l->w - w) / 2;
            break;
        case BelowOverview:
            // Past 16 rows the editor's column reaches down beside these: they end before it.
            y += belowOverview;
            if (scale == 1) w = std::min(w, LayoutOf(GlyphCanvas)->x - 4 - x);
            break;
        case EditorSize: h = editor; break;
        case BelowEditor: y += belowEditor; break;
        case FieldSize:  // more than eight numbers take more lines
            y += belowEditor;
            h = height > 16 ? 3 * l->h : height > 8 ? 2 * l->h : l->h;
            break;
        case MapSize: h = 50 * 2 * height; break;
        case Below: break;
        }
        PlaceControl(f.id, x, y, w, h);
    }
    return std::max(MainClientHeight, 360 + belowOverview + 40);
}
