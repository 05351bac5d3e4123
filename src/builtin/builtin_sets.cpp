// SPDX-License-Identifier: MIT
// The nine sets of the Charset menu: copy a compiled table into the store from code 0,
// generate what the set derives from it and set the set's colours. The converter takes
// them by name.
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "builtin/builtin.h"
#include "builtin/tables.h"
#include "state/codepage.h"

static_assert(std::tuple_size_v<std::remove_cv_t<decltype(IbmCgaTable)>> == 2048);
static_assert(std::tuple_size_v<std::remove_cv_t<decltype(Ibm866Table)>> == 2048);
static_assert(std::tuple_size_v<std::remove_cv_t<decltype(ZxSpectrumTable)>> == 1152);
static_assert(std::tuple_size_v<std::remove_cv_t<decltype(Zx80Table)>> == 512);
static_assert(std::tuple_size_v<std::remove_cv_t<decltype(JupiterAceTable)>> == 1024);
static_assert(std::tuple_size_v<std::remove_cv_t<decltype(C64Table)>> == 2048);
static_assert(std::tuple_size_v<std::remove_cv_t<decltype(AtariXlTable)>> == 1024);
static_assert(std::tuple_size_v<std::remove_cv_t<decltype(MicroshaTable)>> == 1024);
static_assert(std::tuple_size_v<std::remove_cv_t<decltype(HexDigitTable)>> == 16 * 8);

namespace {

enum Generation { GenerateNothing, GenerateInverse, GenerateHexNumbers };

struct BuiltinTable {
    const char* name;
    const uint8_t* table;  // copied to the store from code 0; nullptr copies nothing
    size_t length;         // bytes of the table
    Generation generation;
    Colour ink;
    Colour paper;
    TextOrder order;  // which code shows which character: what typing onto the map writes
};

constexpr Colour White = Rgb(255, 255, 255);
constexpr Colour Black = Rgb(0, 0, 0);

const BuiltinTable BuiltinSets[SetCount] = {
    {"ibm-cga", IbmCgaTable.data(), IbmCgaTable.size(), GenerateNothing, White, Black, OrderAscii},
    {"c64", C64Table.data(), C64Table.size(), GenerateNothing, Rgb(112, 109, 235), Rgb(46, 44, 155), OrderC64Screen},
    {"atari-xl", AtariXlTable.data(), AtariXlTable.size(), GenerateInverse, Rgb(97, 174, 253), Rgb(1, 78, 157),
     OrderAtasciiInternal},
    {"ibm-866", Ibm866Table.data(), Ibm866Table.size(), GenerateNothing, White, Black, OrderIbm866},
    {"zx-spectrum", ZxSpectrumTable.data(), ZxSpectrumTable.size(), GenerateNothing, Black, Rgb(203, 203, 203),
     OrderZxSpectrum},
    {"zx80", Zx80Table.data(), Zx80Table.size(), GenerateInverse, Black, White, OrderZx80},
    {"microsha", MicroshaTable.data(), MicroshaTable.size(), GenerateInverse, White, Black, OrderMicrosha},
    {"jupiter-ace", JupiterAceTable.data(), JupiterAceTable.size(), GenerateInverse, White, Black, OrderZxSpectrum},
    {"hex-numbers", nullptr, 0, GenerateHexNumbers, White, Black, OrderAscii},
};

// Every code shows itself: the high digit in columns 0..2, the low digit in columns 4..6.
void FillHexNumbers(uint8_t* store) {
    for (int c = 0; c < 256; ++c) {
        const uint8_t* high = HexDigitTable.data() + 8 * (c / 16);
        const uint8_t* low = HexDigitTable.data() + 8 * (c % 16);
        for (int k = 0; k < 8; ++k) store[8 * c + k] = uint8_t(high[k] | low[k] >> 4);
    }
}

}  // namespace

void FillBuiltinSet(int set, uint8_t* store, Colour& ink, Colour& paper) {
    if (set < 0 || set >= SetCount) return;
    const BuiltinTable& b = BuiltinSets[set];
    if (b.table) std::memcpy(store, b.table, b.length);
    if (b.generation == GenerateInverse) {
        for (size_t i = 0; i < b.length; ++i) store[b.length + i] = uint8_t(b.table[i] ^ 0xFF);
    } else if (b.generation == GenerateHexNumbers) {
        FillHexNumbers(store);
    }
    ink = b.ink;
    paper = b.paper;
}

// The built-in sets are of 8 rows and 256 glyphs: a set of another shape takes theirs.
void LoadBuiltinSet(EditorState& s, int set) {
    if (!s.CharsetStore.IsPlain()) ReshapeGlyphs(s.CharsetStore, PlainGlyphHeight, PlainGlyphCount);
    s.ConsoleFontFile.clear();  // its table names other glyphs
    FillBuiltinSet(set, s.CharsetStore.data(), s.InkColour, s.PaperColour);
    if (set >= 0 && set < SetCount) s.CharacterOrder = BuiltinSets[set].order;
}

int BuiltinSetNamed(const std::string& name) {
    for (int set = 0; set < SetCount; ++set)
        if (name == BuiltinSets[set].name) return set;
    return -1;
}

const char* BuiltinSetName(int set) { return set >= 0 && set < SetCount ? BuiltinSets[set].name : ""; }
