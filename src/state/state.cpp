// SPDX-License-Identifier: MIT
#include "state/state.h"

#include <algorithm>
#include <cstring>

std::string HexByte(int value) {
    static const char Digits[] = "0123456789ABCDEF";
    // Only the low eight bits count: 300 gives "2C".
    return {Digits[(value >> 4) & 15], Digits[value & 15]};
}

// From 256 on, the high byte's lower digit leads: for 300, HexByte(1) is "01", cut to "1", then
// "2C", giving "12C".
std::string HexCode(int value) { return value < 256 ? HexByte(value) : HexByte(value >> 8).substr(1) + HexByte(value); }

RowLook LookOfCode(const EditorState& s, int code) {
    // A current mode outside the table shows as hi-res.
    const int mode = s.CurrentMode >= 0 && s.CurrentMode < ModeCount ? s.CurrentMode : int(ModeHiRes);
    // Codes 256..511 take the look of code - 256, so 300 looks as 44 does.
    return ModeLook(mode, RegistersShown(mode, s.Registers), s.InkColour, s.PaperColour, code & 255);
}

// Codes 0 and 128 stand for the two halves, 0..127 and 128..255.
CodeLooks CurrentLooks(const EditorState& s) { return {LookOfCode(s, 0), LookOfCode(s, 128)}; }

bool IsGlyphShape(int height, int count) {
    return height >= 1 && height <= MostGlyphHeight && (count == PlainGlyphCount || count == MostGlyphCount);
}

bool ReshapeGlyphs(GlyphStore& store, int height, int count) {
    if (!IsGlyphShape(height, count)) return false;
    const size_t oldHeight = size_t(store.height), newHeight = size_t(height);
    const size_t kept = std::min(size_t(store.count), size_t(count)), rows = std::min(oldHeight, newHeight);
    // Glyph by glyph towards the end that does not overlap what is still to be read: forwards
    // when glyphs get shorter, backwards when they get taller.
    auto move = [&](size_t g) {
        std::memmove(store.bytes.data() + newHeight * g, store.bytes.data() + oldHeight * g, rows);
        std::memset(store.bytes.data() + newHeight * g + rows, 0, newHeight - rows);
    };
    // Going from 8 rows to 16 moves glyph 1 from offset 8 to 16, over glyph 2's rows, so the
    // taller case starts from the last glyph and moves glyph 2 first.
    if (newHeight <= oldHeight)
        for (size_t g = 0; g < kept; ++g) move(g);
    else
        for (size_t g = kept; g-- > 0;) move(g);
    // Everything past the kept glyphs becomes 0, the dropped glyphs included.
    std::fill(store.bytes.begin() + long(newHeight * kept), store.bytes.end(), uint8_t(0));
    store.height = height;
    store.count = count;
    return true;
}
