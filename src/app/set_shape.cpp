// SPDX-License-Identifier: MIT
// The set's shape: the glyph height and count commands, and the windows that follow them.
#include "app/app.h"
#include "app/controls.h"
#include "charmap/charmap.h"
#include "charset/charset.h"

namespace {

struct HeightItem {
    int command;
    int height;  // 0: "Other...", every height without an item of its own
};
const HeightItem HeightItems[] = {
    {CmdGlyphHeight8, 8}, {CmdGlyphHeight14, 14}, {CmdGlyphHeight16, 16}, {CmdGlyphHeightOther, 0}};

void Reshape(EditorState& s, int height, int count) {
    if (height == s.GlyphHeight() && count == s.GlyphCount()) return;
    if (!ReshapeGlyphs(s.CharsetStore, height, count)) return;
    FitViewsToSet(s);
}

}  // namespace

void SetGlyphHeight(EditorState& s, int height) { Reshape(s, height, s.GlyphCount()); }

void SetGlyphCount(EditorState& s, int count) { Reshape(s, s.GlyphHeight(), count); }

void AskGlyphHeight(EditorState& s) {
    const int height = AskNumber("Glyph height", "Rows a glyph (1-32):", s.GlyphHeight(), 1, MostGlyphHeight);
    if (height > 0) SetGlyphHeight(s, height);
    ShowShapeChecks(s);  // a cancelled dialog leaves the check where it was
}

void ShowShapeChecks(EditorState& s) {
    bool named = false;
    for (const HeightItem& item : HeightItems) named = named || item.height == s.GlyphHeight();
    for (const HeightItem& item : HeightItems)
        SetMenuCheck(MainMenu, item.command, item.height == s.GlyphHeight() || (item.height == 0 && !named));
    SetMenuCheck(MainMenu, CmdGlyphCount256, s.GlyphCount() == 256);
    SetMenuCheck(MainMenu, CmdGlyphCount512, s.GlyphCount() == 512);
    SetMenuCheck(MainMenu, CmdOverviewPage, s.OverviewPage == 1);
    s.LaidOutPage = s.OverviewPage;
}

void FitViewsToSet(EditorState& s) {
    // A set of 256 glyphs has no second page; a code past its last glyph falls back onto the first.
    const bool pageGone = 256 * s.OverviewPage >= s.GlyphCount();
    if (pageGone) s.OverviewPage = 0;
    if (s.CurrentCode >= s.GlyphCount()) s.CurrentCode &= 255;
    const bool shaped = s.LaidOutHeight == s.GlyphHeight() && s.LaidOutCount == s.GlyphCount();
    if (shaped && !pageGone) {
        if (s.LaidOutPage != s.OverviewPage) ShowShapeChecks(s);
        return;
    }
    if (s.LaidOutHeight != s.GlyphHeight()) {
        const int height = PlaceControlsForHeight(s.GlyphHeight());
        ResizeWindow(MainWindow, MainClientWidth, height);
        s.Drawn.image.valid = s.Drawn.overview.valid = s.Drawn.editor.valid = s.Drawn.map.valid = false;
        FitMapScrollArea(s);
    }
    s.LaidOutHeight = s.GlyphHeight();
    s.LaidOutCount = s.GlyphCount();
    FitRangeSliders(s);
    ShowShapeChecks(s);
    MoveCursor(s, 0, 0);  // the overview, the editor, the map and the title
}
