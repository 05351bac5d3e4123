// SPDX-License-Identifier: MIT
// Whole-glyph transformations on the current glyph or the enabled code range, over all the
// set's rows. In a mode of two bits a pixel (the multicolour modes) the left-right mirror and
// the left and right shifts move whole bit pairs, so every pixel keeps its colour; a quarter
// turn has no grid of pairs to turn, so both rotations turn such a glyph half a turn. A
// quarter turn needs a square: it turns the glyph's top-left square of 8 x 8 pixels (of
// h x h in a set of h < 8 rows) and leaves the rows below it as they are.
#include <algorithm>

#include "charset/charset.h"

namespace {

void Invert(EditorState& s, uint8_t* g) {
    for (int i = 0; i < s.GlyphHeight(); ++i) g[i] = uint8_t(g[i] ^ 255);
}

void Clear(EditorState& s, uint8_t* g) {
    for (int i = 0; i < s.GlyphHeight(); ++i) g[i] = 0;
}

void MirrorLeftRight(EditorState& s, uint8_t* g) {
    for (int i = 0; i < s.GlyphHeight(); ++i) g[i] = uint8_t(s.BitReverseTable[g[i]]);
}

// Pairs 7-6, 5-4, 3-2, 1-0 become 1-0, 3-2, 5-4, 7-6.
void MirrorPairsLeftRight(EditorState& s, uint8_t* g) {
    for (int i = 0; i < s.GlyphHeight(); ++i)
        g[i] = uint8_t((g[i] & 0x03) << 6 | (g[i] & 0x0C) << 2 | (g[i] & 0x30) >> 2 | (g[i] & 0xC0) >> 6);
}

// Each row turns left or right by `bits`, one pixel of that width: what leaves one edge
// comes back at the other.
template <int bits>
void ShiftLeft(EditorState& s, uint8_t* g) {
    for (int i = 0; i < s.GlyphHeight(); ++i) g[i] = uint8_t((g[i] << bits) | (g[i] >> (8 - bits)));
}

template <int bits>
void ShiftRight(EditorState& s, uint8_t* g) {
    for (int i = 0; i < s.GlyphHeight(); ++i) g[i] = uint8_t((g[i] >> bits) | (g[i] << (8 - bits)));
}

void ShiftUp(EditorState& s, uint8_t* g) {
    const int last = s.GlyphHeight() - 1;
    const uint8_t t = g[0];
    for (int j = 0; j < last; ++j) g[j] = g[j + 1];
    g[last] = t;
}

void ShiftDown(EditorState& s, uint8_t* g) {
    const int last = s.GlyphHeight() - 1;
    const uint8_t t = g[last];
    for (int j = last; j > 0; --j) g[j] = g[j - 1];
    g[0] = t;
}

void MirrorUpDown(EditorState& s, uint8_t* g) {
    const int h = s.GlyphHeight();
    for (int i = 0; i < h / 2; ++i) std::swap(g[i], g[h - 1 - i]);
}

// A quarter turn of the top-left n x n square of a glyph of fewer than 8 rows (n rows):
// pixel (r, c) of the result is (n-1-c, r) of the glyph clockwise, (c, n-1-r) anticlockwise.
void TurnSmallSquare(EditorState& s, uint8_t* g, bool clockwise) {
    const int n = s.GlyphHeight();
    auto& out = s.RotationScratch;
    const uint8_t outside = uint8_t(0xFF >> n);  // the columns right of the square stay
    for (int r = 0; r < n; ++r) {
        uint8_t row = uint8_t(g[r] & outside);
        for (int c = 0; c < n; ++c) {
            const int fr = clockwise ? n - 1 - c : c, fc = clockwise ? r : n - 1 - r;
            if (g[fr] >> (7 - fc) & 1) row = uint8_t(row | (0x80 >> c));
        }
        out[size_t(r)] = row;
    }
    std::copy(out.begin(), out.begin() + n, g);
}

// In pass j, bit 0 of row k is the old pixel (k, 7-j); it becomes the new pixel (7-j, 7-k).
void RotateClockwise(EditorState& s, uint8_t* g) {
    if (s.GlyphHeight() < 8) return TurnSmallSquare(s, g, true);
    auto& scratch = s.RotationScratch;
    for (int j = 0; j < 8; ++j) {
        scratch[size_t(7 - j)] = 0;
        for (int k = 0; k < 8; ++k) {
            if (g[k] & 1) scratch[size_t(7 - j)] = uint8_t(scratch[size_t(7 - j)] | (1 << k));
            g[k] = uint8_t(g[k] >> 1);
        }
    }
    std::copy(scratch.begin(), scratch.begin() + 8, g);
}

// The old pixel (k, 7-j) becomes the new pixel (j, k); eight shifts fill each entry anew.
void RotateAnticlockwise(EditorState& s, uint8_t* g) {
    if (s.GlyphHeight() < 8) return TurnSmallSquare(s, g, false);
    auto& scratch = s.RotationScratch;
    for (int j = 0; j < 8; ++j)
        for (int k = 0; k < 8; ++k) {
            scratch[size_t(j)] = uint8_t((scratch[size_t(j)] << 1) | (g[k] & 1));
            g[k] = uint8_t(g[k] >> 1);
        }
    std::copy(scratch.begin(), scratch.begin() + 8, g);
}

void HalfTurn(EditorState& s, uint8_t* g) {
    MirrorPairsLeftRight(s, g);
    MirrorUpDown(s, g);
}

using Transformation = void (*)(EditorState&, uint8_t*);

// Indexed by GlyphOp: the operation in a mode of one bit a pixel, and of two.
constexpr Transformation Transformations[][2] = {
    {Invert, Invert},
    {Clear, Clear},
    {MirrorLeftRight, MirrorPairsLeftRight},
    {ShiftLeft<1>, ShiftLeft<2>},
    {ShiftRight<1>, ShiftRight<2>},
    {ShiftUp, ShiftUp},
    {ShiftDown, ShiftDown},
    {MirrorUpDown, MirrorUpDown},
    {RotateClockwise, HalfTurn},
    {RotateAnticlockwise, HalfTurn},
};

}  // namespace

void TransformGlyphs(EditorState& s, int op) {
    if (op < 0 || op >= int(std::size(Transformations))) return;
    const Transformation transform = Transformations[op][Mode(s.CurrentMode).pixelBits == 2];
    const CodeRange range = SelectedCodes(s);
    for (int g = range.lo; g <= range.hi; ++g) transform(s, s.Glyph(g));
    RedrawCharset(s);
}
