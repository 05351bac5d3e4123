// SPDX-License-Identifier: MIT
// The screen commands of the File menu: a screen read in (a picture, a .scr, a project) takes
// over the set, the map and the mode, and every view follows; the writers need no redraw.
#include "app/app.h"
#include "charmap/charmap.h"
#include "charset/charset.h"
#include "files/screen_editor.h"

namespace {

// The views after a screen was applied: the map at its size (its window shown), the mode's
// checks, every picture, and the settings that keep the mode and registers.
void ShowAppliedScreen(EditorState& s) {
    SetDisplayMode(s, s.CurrentMode);
    SetMapSize(s, s.MapWidth, s.MapHeight);
    FitViewsToSet(s);
}

}  // namespace

void ImportScreen(EditorState& s) {
    if (ImportScreenFile(s)) ShowAppliedScreen(s);
}

void OpenScreen(EditorState& s) {
    if (OpenScreenProject(s)) ShowAppliedScreen(s);
}
