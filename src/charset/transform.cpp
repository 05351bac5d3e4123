// SPDX-License-Identifier: MIT
// Whole-glyph transformations on the current glyph or the enabled code range. In a mode of
// two bits a pixel (the multicolour modes) the left-right mirror and the left and right
// shifts move whole bit pairs, so every pixel keeps its colour; a quarter turn has no grid
// of pairs to turn, so both rotations turn such a glyph half a turn.
#include <algorithm>

#include "charset/charset.h"

namespace {

void Invert(EditorState&, uint8_t* g) {
    for (int i = 0; i < 8; ++i) g[i] = uint8_t(g[i] ^ 255);
}

void Clear(EditorState&, uint8_t* g) {
    for (int i = 0; i < 8; ++i) g[i] = 0;
}

void MirrorLeftRight(EditorState& s, uint8_t* g) {
    for (int i = 0; i < 8; ++i) g[i] = uint8_t(s.BitReverseTable[g[i]]);
}

// Pairs 7-6, 5-4, 3-2, 1-0 become 1-0, 3-2, 5-4, 7-6.
void MirrorPairsLeftRight(EditorState&, uint8_t* g) {
    for (int i = 0; i < 8; ++i)
        g[i] = uint8_t((g[i] & 0x03) << 6 | (g[i] & 0x0C) << 2 | (g[i] & 0x30) >> 2 | (g[i] & 0xC0) >> 6);
}

// Each row turns left or right by `bits`, one pixel of that width: what leaves one edge
// comes back at the other.
template <int bits>
void ShiftLeft(EditorState&, uint8_t* g) {
    for (int i = 0; i < 8; ++i) g[i] = uint8_t((g[i] << bits) | (g[i] >> (8 - bits)));
}

template <int bits>
void ShiftRight(EditorState&, uint8_t* g) {
    for (int i = 0; i < 8; ++i) g[i] = uint8_t((g[i] >> bits) | (g[i] << (8 - bits)));
}

void ShiftUp(EditorState&, uint8_t* g) {
    const uint8_t t = g[0];
    for (int j = 0; j < 7; ++j) g[j] = g[j + 1];
    g[7] = t;
}

void ShiftDown(EditorState&, uint8_t* g) {
    const uint8_t t = g[7];
    for (int j = 7; j > 0; --j) g[j] = g[j - 1];
    g[0] = t;
}

void MirrorUpDown(EditorState&, uint8_t* g) {
    for (int i = 0; i < 4; ++i) std::swap(g[i], g[7 - i]);
}

// In pass j, bit 0 of row k is the old pixel (k, 7-j); it becomes the new pixel (7-j, 7-k).
void RotateClockwise(EditorState& s, uint8_t* g) {
    auto& scratch = s.RotationScratch;
    for (int j = 0; j < 8; ++j) {
        scratch[size_t(7 - j)] = 0;
        for (int k = 0; k < 8; ++k) {
            if (g[k] & 1) scratch[size_t(7 - j)] = uint8_t(scratch[size_t(7 - j)] | (1 << k));
            g[k] = uint8_t(g[k] >> 1);
        }
    }
    std::copy(scratch.begin(), scratch.end(), g);
}

// The old pixel (k, 7-j) becomes the new pixel (j, k); eight shifts fill each entry anew.
void RotateAnticlockwise(EditorState& s, uint8_t* g) {
    auto& scratch = s.RotationScratch;
    for (int j = 0; j < 8; ++j)
        for (int k = 0; k < 8; ++k) {
            scratch[size_t(j)] = uint8_t((scratch[size_t(j)] << 1) | (g[k] & 1));
            g[k] = uint8_t(g[k] >> 1);
        }
    std::copy(scratch.begin(), scratch.end(), g);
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
