// SPDX-License-Identifier: MIT
// Jupiter Ace: the ZX Spectrum glyphs with seven of its own. Codes 0..31 are the eight
// quarter-block graphics four times over (the Spectrum's 128..135: bits of code mod 8,
// 0 top right, 1 top left, 2 bottom right), 32..127 the Spectrum's ASCII set but for its
// own U a d u { } ~.
#include <cstring>

#include "builtin/tables.h"

namespace {

struct OwnGlyph {
    int code;
    uint8_t rows[8];
};

const OwnGlyph OwnGlyphs[] = {
    {85, {0x00, 0x42, 0x42, 0x42, 0x42, 0x42, 0x3E, 0x00}},   // U
    {97, {0x00, 0x00, 0x38, 0x04, 0x3C, 0x44, 0x3E, 0x00}},   // a
    {100, {0x00, 0x04, 0x04, 0x3C, 0x44, 0x44, 0x3E, 0x00}},  // d
    {117, {0x00, 0x00, 0x44, 0x44, 0x44, 0x44, 0x3C, 0x00}},  // u
    {123, {0x00, 0x0E, 0x08, 0x30, 0x30, 0x08, 0x0E, 0x00}},  // {
    {125, {0x00, 0x70, 0x10, 0x0C, 0x0C, 0x10, 0x70, 0x00}},  // }
    {126, {0x00, 0x32, 0x4C, 0x00, 0x00, 0x00, 0x00, 0x00}},  // ~
};

// The Spectrum's table has constant initialisation, so it is complete before this runs.
std::array<uint8_t, 1024> MakeJupiterAceTable() {
    std::array<uint8_t, 1024> table{};
    for (int code = 0; code < 32; ++code)
        std::memcpy(table.data() + 8 * code, ZxSpectrumTable.data() + 8 * (128 + code % 8), 8);
    std::memcpy(table.data() + 8 * 32, ZxSpectrumTable.data() + 8 * 32, 8 * 96);
    for (const OwnGlyph& g : OwnGlyphs) std::memcpy(table.data() + 8 * g.code, g.rows, 8);
    return table;
}

}  // namespace

const std::array<uint8_t, 1024> JupiterAceTable = MakeJupiterAceTable();
