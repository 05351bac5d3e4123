// SPDX-License-Identifier: MIT
// Screens read from pictures and from the Spectrum's .scr: the cells' patterns and colours
// found in the mode, one glyph per distinct pattern, and, past 256 of them, inverse patterns
// sharing a glyph (Spectrum) and the nearest patterns merged when asked.
#include <algorithm>
#include <bit>
#include <map>
#include <queue>
#include <tuple>
#include <unordered_map>

#include "files/screen.h"

// Coverage of the search for the nearest patterns tells a fuzzer nothing and would cost most
// of its time.
#if defined(__clang__)
#define SEARCH_LOOP __attribute__((no_sanitize("coverage")))
#else
#define SEARCH_LOOP
#endif

namespace {

constexpr size_t MostPictureWidth = ScreenMostColumns * 8, MostPictureHeight = ScreenMostRows * 8;

uint32_t PixelOf(Colour c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

// ---- Pictures of any size up to the largest screen -------------------------------------------

std::string SizeReason(size_t width, size_t height) {
    return "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; a screen's picture is a multiple of 8 pixels each way, at most 640 x 400";
}
bool SizeTaken(size_t width, size_t height) {
    return width && height && width % 8 == 0 && height % 8 == 0 && width <= MostPictureWidth &&
           height <= MostPictureHeight;
}

// ---- Colours -----------------------------------------------------------------------------

// The entry of a palette nearest to a pixel; of equal distances the lower entry.
int Nearest(uint32_t pixel, const Colour* palette, int size) {
    int best = 0;
    uint32_t bestDistance = UINT32_MAX;
    for (int i = 0; i < size; ++i) {
        const uint32_t d = ColourDistance(pixel, PixelOf(palette[i]));
        if (d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

// Values by how often they occur, most first; of equal counts the smaller value first.
std::vector<int> ByCount(const std::map<int, size_t>& counts) {
    std::vector<std::pair<int, size_t>> list(counts.begin(), counts.end());
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<int> values;
    for (const auto& entry : list) values.push_back(entry.first);
    return values;
}

// Of the values, the one nearest to the pixel's colour in a palette.
int NearestOf(int entry, const std::vector<int>& values, const Colour* palette) {
    int best = values[0];
    uint32_t bestDistance = UINT32_MAX;
    for (int v : values) {
        const uint32_t d = v == entry ? 0 : ColourDistance(PixelOf(palette[entry]), PixelOf(palette[v]));
        if (d < bestDistance) best = v, bestDistance = d;
    }
    return best;
}

// A cell as found: its glyph rows and its attribute.
struct CellPattern {
    std::array<uint8_t, 8> rows{};
    uint8_t attribute = 0;
};

using Cells = std::vector<CellPattern>;

// The picture's pixels as entries of the mode's palette, the nearest colour each.
struct EntryGrid {
    size_t columns = 0, rows = 0;
    std::vector<int> entries;  // width x height
    size_t width = 0;
    int At(size_t cx, size_t cy, size_t px, size_t py) const { return entries[(cy * 8 + py) * width + cx * 8 + px]; }
};

EntryGrid Entries(size_t width, size_t height, const std::vector<uint32_t>& pixels, const Colour* palette, int size) {
    EntryGrid g;
    g.columns = width / 8;
    g.rows = height / 8;
    g.width = width;
    g.entries.resize(pixels.size());
    uint32_t known = 0;
    int knownEntry = Nearest(0, palette, size);
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] != known) known = pixels[i], knownEntry = Nearest(known, palette, size);
        g.entries[i] = knownEntry;
    }
    return g;
}

Cells SpectrumCells(const EntryGrid& g) {
    const Colour* palette = SpectrumPalette();
    Cells cells;
    for (size_t cy = 0; cy < g.rows; ++cy)
        for (size_t cx = 0; cx < g.columns; ++cx) {
            std::map<int, size_t> counts;
            for (size_t py = 0; py < 8; ++py)
                for (size_t px = 0; px < 8; ++px) {
                    const int e = g.At(cx, cy, px, py);
                    ++counts[e == 8 ? 0 : e];  // black is black in both halves
                }
            // Bright: the half of the most common colour other than black.
            bool bright = false;
            for (int e : ByCount(counts))
                if (e != 0) {
                    bright = e >= 8;
                    break;
                }
            std::map<int, size_t> colours;  // 0-7 within the half
            for (const auto& [e, n] : counts) colours[e & 7] += n;
            std::vector<int> two = ByCount(colours);
            two.resize(std::min<size_t>(2, two.size()));
            const int paper = two[0], ink = two.size() > 1 ? two[1] : two[0] ^ 7;
            CellPattern c;
            for (size_t py = 0; py < 8; ++py)
                for (size_t px = 0; px < 8; ++px) {
                    const int e = g.At(cx, cy, px, py);
                    const int shown = NearestOf((e & 7) | (bright && e ? 8 : 0),
                                                {paper | (bright ? 8 : 0), ink | (bright ? 8 : 0)}, palette) &
                                      7;
                    if (two.size() > 1 && shown == ink) c.rows[py] |= uint8_t(0x80 >> px);
                }
            c.attribute = SpectrumAttribute(ink, paper, bright);
            cells.push_back(c);
        }
    return cells;
}

// C64 hi-res and multicolour: every cell over the one background $D021.
Cells C64Cells(const EntryGrid& g, bool multicolour, const ScreenReading& how, ModeRegisters& registers) {
    const Colour* palette = Mode(ModeC64Multicolour).palette;
    registers = how.registersGiven ? how.registers : Mode(ModeC64Multicolour).defaults;
    if (!how.registersGiven) {
        std::map<int, size_t> all;
        for (int e : g.entries) ++all[e];
        registers[0] = ByCount(all)[0];
    }
    const int background = registers[0];
    // A cell shows in hi-res when it holds the background and one colour the mode allows.
    const auto hiResColour = [&](size_t cx, size_t cy) {
        int other = -1;
        for (size_t py = 0; py < 8; ++py)
            for (size_t px = 0; px < 8; ++px) {
                const int e = g.At(cx, cy, px, py);
                if (e == background) continue;
                if (other >= 0 && e != other) return -2;
                other = e;
            }
        return other < 0 ? -1 : !multicolour || other < 8 ? other : -2;  // -1: background only
    };
    if (multicolour && !how.registersGiven) {
        // $D022 and $D023: the colours in most multicolour cells, those that no cell can
        // have as its own (8-15) first.
        std::map<int, size_t> cellsShowing;
        for (size_t cy = 0; cy < g.rows; ++cy)
            for (size_t cx = 0; cx < g.columns; ++cx) {
                if (hiResColour(cx, cy) != -2) continue;
                bool seen[16] = {};
                for (size_t py = 0; py < 8; ++py)
                    for (size_t px = 0; px < 8; px += 2) seen[g.At(cx, cy, px, py)] = true;
                for (int e = 0; e < 16; ++e)
                    if (seen[e] && e != background) ++cellsShowing[e];
            }
        std::vector<int> shared = ByCount(cellsShowing);
        std::stable_partition(shared.begin(), shared.end(), [](int e) { return e >= 8; });
        for (size_t r = 0; r < 2 && r < shared.size(); ++r) registers[r + 1] = shared[r];
    }
    Cells cells;
    for (size_t cy = 0; cy < g.rows; ++cy)
        for (size_t cx = 0; cx < g.columns; ++cx) {
            CellPattern c;
            const int single = hiResColour(cx, cy);
            if (single != -2) {
                const int ink = single >= 0 ? single : background == 1 ? 0 : 1;
                for (size_t py = 0; py < 8; ++py)
                    for (size_t px = 0; px < 8; ++px)
                        if (g.At(cx, cy, px, py) != background) c.rows[py] |= uint8_t(0x80 >> px);
                c.attribute = uint8_t(multicolour ? ink & 7 : ink);
                cells.push_back(c);
                continue;
            }
            if (!multicolour) {
                // Two colours or more in hi-res: the most common besides the background, each
                // pixel the nearer of the two.
                std::map<int, size_t> counts;
                for (size_t py = 0; py < 8; ++py)
                    for (size_t px = 0; px < 8; ++px)
                        if (g.At(cx, cy, px, py) != background) ++counts[g.At(cx, cy, px, py)];
                const int ink = ByCount(counts)[0];
                for (size_t py = 0; py < 8; ++py)
                    for (size_t px = 0; px < 8; ++px)
                        if (NearestOf(g.At(cx, cy, px, py), {background, ink}, palette) == ink)
                            c.rows[py] |= uint8_t(0x80 >> px);
                c.attribute = uint8_t(ink);
                cells.push_back(c);
                continue;
            }
            // Multicolour: each pixel pair (its left pixel) the nearest of the background, the
            // two shared colours and the cell's own (0-7): the most common other colour.
            std::map<int, size_t> own;
            for (size_t py = 0; py < 8; ++py)
                for (size_t px = 0; px < 8; px += 2) {
                    const int e = g.At(cx, cy, px, py);
                    if (e != registers[0] && e != registers[1] && e != registers[2]) ++own[e];
                }
            int colour = 0;
            if (!own.empty()) {
                const std::vector<int> byCount = ByCount(own);
                const auto fits = std::find_if(byCount.begin(), byCount.end(), [](int e) { return e < 8; });
                colour = fits != byCount.end() ? *fits : NearestOf(byCount[0], {0, 1, 2, 3, 4, 5, 6, 7}, palette);
            }
            const std::vector<int> four = {registers[0], registers[1], registers[2], colour};
            for (size_t py = 0; py < 8; ++py)
                for (size_t px = 0; px < 8; px += 2) {
                    const int shown = NearestOf(g.At(cx, cy, px, py), four, palette);
                    const int value = int(std::find(four.begin(), four.end(), shown) - four.begin());
                    c.rows[py] |= uint8_t(value << (6 - px));
                }
            c.attribute = uint8_t(8 | colour);
            cells.push_back(c);
        }
    return cells;
}

// Atari 4 colours: COLBK and COLPF0-2 the four most common colours of the pixel pairs (or as
// given); COLPF3 as COLPF2, so that every code shows the same.
Cells AtariCells(const EntryGrid& g, const ScreenReading& how, ModeRegisters& registers) {
    const Colour* palette = Mode(ModeAtari4Colour).palette;
    registers = how.registersGiven ? how.registers : Mode(ModeAtari4Colour).defaults;
    if (!how.registersGiven) {
        std::map<int, size_t> counts;
        for (size_t y = 0; y < g.rows * 8; ++y)
            for (size_t x = 0; x < g.width; x += 2) ++counts[g.entries[y * g.width + x]];
        const std::vector<int> common = ByCount(counts);
        for (size_t r = 0; r < 4 && r < common.size(); ++r) registers[r] = common[r];
    }
    registers[4] = registers[3];
    const std::vector<int> four = {registers[0], registers[1], registers[2], registers[3]};
    Cells cells;
    for (size_t cy = 0; cy < g.rows; ++cy)
        for (size_t cx = 0; cx < g.columns; ++cx) {
            CellPattern c;
            for (size_t py = 0; py < 8; ++py)
                for (size_t px = 0; px < 8; px += 2) {
                    const int shown = NearestOf(g.At(cx, cy, px, py), four, palette);
                    c.rows[py] |= uint8_t(int(std::find(four.begin(), four.end(), shown) - four.begin()) << (6 - px));
                }
            cells.push_back(c);
        }
    return cells;
}

// Hi-res: the picture's most common colour is paper, the next ink (or both as given).
Cells HiResCells(size_t width, size_t height, const std::vector<uint32_t>& pixels, const ScreenReading& how,
                 Colour& ink, Colour& paper) {
    uint32_t inkPixel = PixelOf(how.ink), paperPixel = PixelOf(how.paper);
    if (!how.coloursGiven) {
        std::unordered_map<uint32_t, size_t> counts;
        for (uint32_t p : pixels) ++counts[p];
        std::vector<std::pair<uint32_t, size_t>> list(counts.begin(), counts.end());
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        paperPixel = list[0].first;
        inkPixel = list.size() > 1 ? list[1].first : paperPixel ^ 0xFFFFFF;
    }
    ink = Rgb(int(inkPixel >> 16), int(inkPixel >> 8 & 255), int(inkPixel & 255));
    paper = Rgb(int(paperPixel >> 16), int(paperPixel >> 8 & 255), int(paperPixel & 255));
    Cells cells;
    for (size_t cy = 0; cy < height / 8; ++cy)
        for (size_t cx = 0; cx < width / 8; ++cx) {
            CellPattern c;
            for (size_t py = 0; py < 8; ++py)
                for (size_t px = 0; px < 8; ++px) {
                    const uint32_t p = pixels[(cy * 8 + py) * width + cx * 8 + px];
                    if (p != paperPixel &&
                        (p == inkPixel || ColourDistance(p, inkPixel) < ColourDistance(p, paperPixel)))
                        c.rows[py] |= uint8_t(0x80 >> px);
                }
            cells.push_back(c);
        }
    return cells;
}

// ---- Glyphs for the cells ---------------------------------------------------------------------

uint64_t Key(const std::array<uint8_t, 8>& rows) {
    uint64_t k = 0;
    for (uint8_t r : rows) k = k << 8 | r;
    return k;
}

std::array<uint8_t, 8> RowsOf(uint64_t key) {
    std::array<uint8_t, 8> rows{};
    for (int r = 7; r >= 0; --r, key >>= 8) rows[size_t(r)] = uint8_t(key);
    return rows;
}

uint8_t SwapInkAndPaper(uint8_t attribute) {
    return uint8_t((attribute & 0xC0) | (attribute & 7) << 3 | (attribute >> 3 & 7));
}

// The alive pattern nearest to pattern a: fewest pixels differ from it, or from its inverse
// where `inverses` (then `inverse` is set).
SEARCH_LOOP size_t NearestAlive(const std::vector<uint64_t>& patterns, const std::vector<bool>& alive, size_t a,
                                bool inverses, int& best, bool& inverse) {
    size_t found = a;
    best = 65;
    for (size_t b = 0; b < patterns.size(); ++b) {
        if (b == a || !alive[b]) continue;
        const int plain = std::popcount(patterns[a] ^ patterns[b]);
        const int flipped = inverses ? 64 - plain : 65;
        const int d = std::min(plain, flipped);
        if (d < best) best = d, found = b, inverse = flipped < plain;
    }
    return found;
}

// Merges the alive patterns into their nearest (by differing pixels, or differing from the
// inverse where `inverses`) until `count` are left alive, the nearest and least used first.
// Returns how many were merged.
SEARCH_LOOP int MergeNearest(const std::vector<uint64_t>& patterns, std::vector<size_t>& uses, std::vector<bool>& alive,
                             std::vector<size_t>& target, std::vector<bool>& inverted, size_t& count, bool inverses) {
    int merged = 0;
    // The nearest alive pattern of each: merged in order of distance, the less used first.
    const auto nearest = [&](size_t a, int& best, bool& inverse) {
        return NearestAlive(patterns, alive, a, inverses, best, inverse);
    };
    using Entry = std::tuple<int, size_t, size_t, size_t, bool>;  // distance, uses, pattern, to, inverse
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    for (size_t a = 0; a < patterns.size(); ++a)
        if (alive[a]) {
            int d = 0;
            bool inv = false;
            const size_t b = nearest(a, d, inv);
            queue.emplace(d, uses[a], a, b, inv);
        }
    while (count > ScreenGlyphCount && !queue.empty()) {
        auto [d, used, a, b, inv] = queue.top();
        queue.pop();
        if (!alive[a]) continue;
        if (!alive[b] || used != uses[a]) {  // its nearest is gone, or it has grown
            if (!alive[b]) b = nearest(a, d, inv);
            queue.emplace(d, uses[a], a, b, inv);
            continue;
        }
        alive[a] = false, target[a] = b, inverted[a] = inv;
        uses[b] += uses[a];
        --count;
        ++merged;
    }
    return merged;
}

// One glyph per distinct pattern, numbered in the order the cells first show them; the
// reason when more than 256 remain.
std::string AssignGlyphs(Cells& cells, int mode, bool merge, ScreenDecoded& out) {
    const bool inverses = mode == ScreenSpectrum;
    std::vector<uint64_t> patterns;  // in order of first appearance
    std::unordered_map<uint64_t, size_t> index;
    std::vector<size_t> uses;
    for (const CellPattern& c : cells) {
        const auto [at, added] = index.try_emplace(Key(c.rows), patterns.size());
        if (added) patterns.push_back(Key(c.rows)), uses.push_back(0);
        ++uses[at->second];
    }
    out.distinctCells = int(patterns.size());
    // Where each pattern goes: a pattern it is shown as, and whether inverted.
    std::vector<size_t> target(patterns.size());
    std::vector<bool> inverted(patterns.size(), false), alive(patterns.size(), true);
    for (size_t i = 0; i < patterns.size(); ++i) target[i] = i;
    size_t count = patterns.size();
    if (count > ScreenGlyphCount && inverses) {
        for (size_t i = 0; i < patterns.size(); ++i) {
            const auto found = index.find(~patterns[i]);
            if (found == index.end() || found->second >= i || !alive[found->second]) continue;
            target[i] = found->second, inverted[i] = true, alive[i] = false;
            uses[found->second] += uses[i];
            --count;
            out.inversesShared = true;
        }
    }
    if (count > ScreenGlyphCount && !merge)
        return std::to_string(count) + " distinct cells" +
               (out.inversesShared ? " (inverse cells sharing a glyph)" : std::string()) +
               "; at most 256 glyphs fit a set (merging the nearest cells would make them fit)";
    if (count > ScreenGlyphCount) out.merged = MergeNearest(patterns, uses, alive, target, inverted, count, inverses);
    // Follow each pattern to the glyph it ends in.
    std::vector<int> code(patterns.size(), -1);
    std::vector<uint8_t>& glyphs = out.screen.glyphs;
    glyphs.assign(StoreBytes, 0);
    int next = 0;
    for (size_t c = 0; c < cells.size(); ++c) {
        size_t p = index[Key(cells[c].rows)];
        bool inverse = false;
        while (target[p] != p) inverse = inverse != inverted[p], p = target[p];
        if (code[p] < 0) {
            code[p] = next++;
            const std::array<uint8_t, 8> rows = RowsOf(patterns[p]);
            std::copy(rows.begin(), rows.end(), glyphs.begin() + long(8 * code[p]));
        }
        out.screen.codes[c] = uint8_t(code[p]);
        out.screen.attributes[c] = inverse ? SwapInkAndPaper(cells[c].attribute) : cells[c].attribute;
    }
    return {};
}

ScreenDecoded FromCells(Cells cells, int columns, int rows, int mode, bool merge, ScreenDecoded out) {
    out.screen.width = columns;
    out.screen.height = rows;
    out.screen.mode = mode;
    out.screen.codes.assign(cells.size(), 0);
    out.screen.attributes.assign(cells.size(), 0);
    out.reason = AssignGlyphs(cells, mode, merge, out);
    return out;
}

}  // namespace

ScreenDecoded DecodeSpectrumScr(Bytes file, const ScreenReading& how) {
    ScreenDecoded out;
    if (file.size() != SpectrumScrSize) {
        out.reason = "a Spectrum screen (.scr) is 6912 bytes, not " + std::to_string(file.size());
        return out;
    }
    Cells cells(768);
    for (size_t y = 0; y < 24; ++y)
        for (size_t x = 0; x < 32; ++x) {
            CellPattern& c = cells[y * 32 + x];
            for (size_t r = 0; r < 8; ++r) c.rows[r] = file[SpectrumBitmapOffset(8 * y + r, x)];
            c.attribute = file[SpectrumBitmapSize + y * 32 + x];
        }
    return FromCells(std::move(cells), 32, 24, ScreenSpectrum, how.merge, {});
}

ScreenDecoded ScreenOfPixels(size_t width, size_t height, const std::vector<uint32_t>& pixels,
                             const ScreenReading& how) {
    ScreenDecoded out;
    if (!SizeTaken(width, height) || pixels.size() != width * height) {
        out.reason = SizeReason(width, height);
        return out;
    }
    const int mode = how.mode >= 0 && how.mode < ScreenModeCount ? how.mode : ScreenHiRes;
    Cells cells;
    switch (mode) {
    case ScreenSpectrum: cells = SpectrumCells(Entries(width, height, pixels, SpectrumPalette(), 16)); break;
    case ScreenC64HiRes:
    case ScreenC64Multicolour:
        cells = C64Cells(Entries(width, height, pixels, Mode(ModeC64Multicolour).palette, 16),
                         mode == ScreenC64Multicolour, how, out.screen.registers);
        break;
    case ScreenAtari4Colour:
        cells =
            AtariCells(Entries(width, height, pixels, Mode(ModeAtari4Colour).palette, 128), how, out.screen.registers);
        break;
    default: cells = HiResCells(width, height, pixels, how, out.screen.ink, out.screen.paper); break;
    }
    return FromCells(std::move(cells), int(width / 8), int(height / 8), mode, how.merge, std::move(out));
}

ScreenDecoded DecodeScreenPicture(Bytes file, const ScreenReading& how) {
    ScreenDecoded out;
    std::vector<uint32_t> pixels;
    PictureRead p{0, 0, pixels};
    out.reason = ReadPicturePixels(file, {SizeTaken, SizeReason}, p);
    if (!out.reason.empty()) return out;
    return ScreenOfPixels(p.width, p.height, pixels, how);
}
