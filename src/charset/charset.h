// Character set editing: the glyph editor, the overview, the transformations and the code
// range. Every change to the store or the colours ends with RedrawCharset.
#pragma once

#include "state/state.h"

// Glyph editor.
void RedrawGlyphEditor(EditorState& s);  // ends with RedrawMap
void HandleGlyphCanvasEvent(EditorState& s, const ControlEventInfo& e);

// Overview.
void RedrawOverview(EditorState& s);
void DrawCursorPattern(EditorState& s);
// Within drawing on OverviewCanvas: brings it to OverviewImage with the cursor pattern,
// restoring only the cells that differ from that.
void ShowOverviewImage(EditorState& s);
// Notes that a frame drew over this box of OverviewCanvas.
void MarkOverviewCovered(EditorState& s, int x, int y, int w, int h);
void MoveCursor(EditorState& s, int dx, int dy);
void RedrawCharset(EditorState& s);  // the overview, then the glyph editor
void HandleOverviewEvent(EditorState& s, const ControlEventInfo& e);

// Transformations.
void TransformGlyphs(EditorState& s, int op);  // op: a GlyphOp

// Code range and charset-wide commands.
struct CodeRange {
    int lo, hi;  // lo <= hi, both 0..255
};
CodeRange SliderRange();  // the range the two sliders set, in order
void UpdateRangeLabels(EditorState& s);
void SetRangeBegin(EditorState& s);
void SetRangeEnd(EditorState& s);
void CopyRange(EditorState& s);
void EraseAll(EditorState& s);
void SetDragSwap(EditorState& s);
void SetDragCopy(EditorState& s);
