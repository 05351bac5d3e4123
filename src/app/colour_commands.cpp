// SPDX-License-Identifier: MIT
// The two colour commands: choose the colour of set bits or of clear bits.
#include "app/app.h"
#include "charmap/charmap.h"
#include "charset/charset.h"

namespace {

void ChooseColour(EditorState& s, Colour EditorState::*field) {
    int64_t chosen = ShowColourDialog();
    if (chosen < 0) return;
    s.*field = Colour(chosen) & 0xFFFFFFu;
    RedrawCharset(s);
    RedrawMap(s);
}

}  // namespace

void ChooseInkColour(EditorState& s) { ChooseColour(s, &EditorState::InkColour); }
void ChoosePaperColour(EditorState& s) { ChooseColour(s, &EditorState::PaperColour); }
