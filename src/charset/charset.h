// SPDX-License-Identifier: MIT
// Character set editing: the glyph editor, the overview, the transformations and the code
// range. Every change to the store or the colours ends with RedrawCharset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "state/state.h"

// Glyph editor.
void RedrawGlyphEditor(EditorState& s);  // ends with RedrawMap
void HandleGlyphCanvasEvent(EditorState& s, const ControlEventInfo& e);

// Overview: 16 x 16 cells of 16 x 2 * height pixels, the glyphs of one page of 256.
int OverviewCellHeight(const EditorState& s);
int OverviewCellWidth(const EditorState& s);  // 16, or 8 for glyphs taller than 16 rows
void RedrawOverview(EditorState& s);
// Shows glyphs 256 * page on (a page the set has) with the cursor at the same cell.
void ShowOverviewPage(EditorState& s, int page);
// The main window's title for a code: "pixmosa v2 0.9d 65($41)'A'".
std::string CodeTitle(const EditorState& s, int code);
// Within drawing on OverviewCanvas: brings it to OverviewImage with the cursor pattern,
// restoring only the cells that differ from that.
void ShowOverviewImage(EditorState& s);
// Notes that a frame drew over this box of OverviewCanvas.
void MarkOverviewCovered(EditorState& s, int x, int y, int w, int h);
void MoveCursor(EditorState& s, int dx, int dy);
// Sets the main window's title: `title`, and in a multicolour mode the mode and the pen after it.
void SetMainTitle(EditorState& s, const std::string& title);
void RedrawCharset(EditorState& s);  // the overview, then the glyph editor
void HandleOverviewEvent(EditorState& s, const ControlEventInfo& e);

// Transformations.
void TransformGlyphs(EditorState& s, int op);  // op: a GlyphOp

// Code range and charset-wide commands.
struct CodeRange {
    int lo, hi;  // lo <= hi, both 0..count-1
};
CodeRange SliderRange(const EditorState& s);  // the range the two sliders set, in order
// The glyphs a transformation or a copy works on: the range while it is enabled, else the current glyph.
CodeRange SelectedCodes(const EditorState& s);
void UpdateRangeLabels(EditorState& s);
// The sliders' scale: 0..255, or 0..511 in a set of 512 glyphs.
void FitRangeSliders(EditorState& s);
void SetRangeBegin(EditorState& s);
void SetRangeEnd(EditorState& s);
void CopyRange(EditorState& s);
void EraseAll(EditorState& s);
void SetDragSwap(EditorState& s);
void SetDragCopy(EditorState& s);

// The glyph clipboard: "Copy char" and "Paste char" through the system clipboard.
void CopyGlyphs(EditorState& s);   // the current glyph, or the glyphs of the enabled range
void PasteGlyphs(EditorState& s);  // from CurrentCode on, up to the last glyph

// The text form of glyphs on the clipboard: one glyph a line, its `height` row bytes as the
// glyph data field shows them ("24,60,102,126,102,102,102,0" at 8 rows), each line ending
// with a line feed.
std::string GlyphLines(const uint8_t* glyphs, size_t count, int height = 8);
// Reads text lines of `height` numbers each (decimal, 0x41 or $41, up to 255; separated by
// commas or spaces, a comma after the last allowed; blank lines skipped) into `height` bytes
// a line. On text that is not such lines: false, `glyphs` empty, and `error` one sentence
// that names the line and what is wrong with it.
bool ParseGlyphLines(const std::string& text, std::vector<uint8_t>& glyphs, std::string& error, int height = 8);
