// SPDX-License-Identifier: MIT
// Map files of any bytes at a preset size: the load's size rule and its step into the
// visible cells. Input: a byte choosing the size, then the file's bytes.
#include "fuzz_support.h"

namespace {

EditorState s;

struct Preset {
    int w, h;
};
const Preset Presets[] = {{32, 24}, {40, 24}, {40, 25}, {80, 50}, {64, 30}};

int Before(int x, int y) { return (x * 7 + y * 13 + 5) & 255; }

// Cells are reached without MapCell: it would not be inlined into an untraced function.
NOT_TRACED void FillBefore() {
    for (int y = 0; y < MapRows; ++y)
        for (int x = 0; x < MapColumns; ++x) s.MapStore[size_t(x) * MapRows + size_t(y)] = Before(x, y);
}

NOT_TRACED void RequireCells(const std::vector<uint8_t>& bytes, const Preset& p, bool tooBig) {
    for (int y = 0; y < MapRows; ++y)
        for (int x = 0; x < MapColumns; ++x) {
            const size_t i = size_t(y) * size_t(p.w) + size_t(x);
            const bool loaded = !tooBig && x < p.w && y < p.h && i < bytes.size();
            const int want = loaded ? bytes[i] : Before(x, y);
            if (s.MapStore[size_t(x) * MapRows + size_t(y)] != want)
                Require(false, "map cell " + std::to_string(x) + "," + std::to_string(y) + " after loading " +
                                   std::to_string(bytes.size()) + " bytes at " + std::to_string(p.w) + "x" +
                                   std::to_string(p.h));
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    const Preset& p = Presets[in.Byte() % 5];
    const std::vector<uint8_t> bytes = in.Rest();
    s.MapWidth = p.w;
    s.MapHeight = p.h;
    FillBefore();
    const bool tooBig = bytes.size() > size_t(p.w) * size_t(p.h);  // the load refuses it with "to big map:"
    if (!tooBig) PutMapFileBytes(s, bytes);
    RequireCells(bytes, p, tooBig);
    return 0;
}
