// SPDX-License-Identifier: MIT
// The editor's map as a screen and back (screen_editor.cpp), and the commands that read and
// write screens through the dialogs (screen_files.cpp). The caller redraws.
#pragma once

#include <string>

#include "files/screen.h"
#include "state/state.h"

// The screen mode a display mode shows the map in, and the display mode that shows a screen mode.
int ScreenModeOfDisplay(int displayMode);
int DisplayModeOfScreen(int screenMode);
// The screen mode the map is in: that of the display mode.
int MapScreenModeOf(const EditorState& s);

// Empty when the set can be a screen's (glyphs of 8 rows), else why not.
std::string ScreenSetProblem(const EditorState& s);
// The map as a screen in its screen mode, or in `screenMode` when given: the set's first 256
// glyphs, the visible cells' codes and attributes (kept to the mode's range, 0 in modes
// without them), the mode's registers and, in hi-res, the ink and paper.
Screen ScreenOfEditor(const EditorState& s, int screenMode = -1);
// Puts a screen into the editor: the set (a set of another shape becomes 8 rows and 256
// glyphs), the map's size, codes and attributes, the display mode, its registers and, in
// hi-res, the ink and paper. Empty when done; else why not, and nothing changed.
std::string ApplyScreen(EditorState& s, const Screen& screen);

// File > Import picture as screen...: a PNG or BMP picture read in the mode chosen in the
// dialog, or a Spectrum .scr, as a charset plus a screen. Past 256 distinct cells a question
// offers to merge the nearest. True when the screen was applied.
bool ImportScreenFile(EditorState& s);
// File > Open screen project...: true when applied; the set and map are then held by the file.
bool OpenScreenProject(EditorState& s);
// The screen writers of File > Export, after the font formats.
enum ScreenExport : int {
    ScreenExportProject,    // the screen project (.pxs); the set and map are then held by it
    ScreenExportColourRam,  // one byte a cell
    ScreenExportScr,        // a Spectrum .scr
    ScreenExportPrg,        // a C64 .prg: codes, then colour RAM
    ScreenExportSource,     // codes and colours as source, in the dialect chosen
    ScreenExportPng,        // the screen's picture
    ScreenExportCount
};
void ExportScreenFile(EditorState& s, int kind);
