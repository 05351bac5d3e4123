// SPDX-License-Identifier: MIT
// Screens read from pictures and from the Spectrum's .scr: the cells' patterns and colours
// found in the mode, one glyph per distinct pattern, and, past 256 of them, inverse patterns
// sharing a glyph (Spectrum) and the nearest patterns merged when asked.
#include <png.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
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

uint32_t Distance(uint32_t a, uint32_t b) {
    uint32_t d = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int e = int(a >> shift & 255) - int(b >> shift & 255);
        d += uint32_t(e * e);
    }
    return d;
}

// ---- Pictures of any size up to the largest screen -------------------------------------------

struct Picture {
    size_t width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB
    std::string reason;
};

std::string SizeReason(size_t width, size_t height) {
    return "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; a screen's picture is a multiple of 8 pixels each way, at most 640 x 400";
}
bool SizeTaken(size_t width, size_t height) {
    return width && height && width % 8 == 0 && height % 8 == 0 && width <= MostPictureWidth &&
           height <= MostPictureHeight;
}

Picture ReadPng(Bytes file) {
    Picture p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        p.reason = std::string("not a PNG picture libpng reads: ") + image.message;
        return p;
    }
    if (!SizeTaken(image.width, image.height)) {
        p.reason = SizeReason(image.width, image.height);
        png_image_free(&image);
        return p;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(size_t(image.width) * image.height * 4);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        p.reason = std::string("a damaged PNG picture: ") + image.message;
        png_image_free(&image);
        return p;
    }
    p.width = image.width;
    p.height = image.height;
    p.pixels.resize(p.width * p.height);
    // A transparent pixel shows what lies under it: black.
    for (size_t i = 0; i < p.pixels.size(); ++i) {
        const uint8_t* q = &rgba[4 * i];
        const unsigned a = q[3];
        p.pixels[i] = (q[0] * a / 255) << 16 | (q[1] * a / 255) << 8 | (q[2] * a / 255);
    }
    return p;
}

uint32_t Le(Bytes b, size_t at, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint32_t(b[at + i]) << (8 * i);
    return v;
}

uint32_t Channel(uint32_t pixel, uint32_t mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!(mask >> shift & 1)) ++shift;
    return uint32_t(uint64_t((pixel & mask) >> shift) * 255 / (mask >> shift));
}

// Uncompressed BMP of 1, 4, 8, 24 or 32 bits a pixel (32 also with colour masks).
Picture ReadBmp(Bytes file) {
    Picture p;
    auto fail = [&](std::string reason) {
        p.reason = "a BMP picture " + reason;
        return p;
    };
    if (file.size() < 54) return fail("shorter than its headers");
    const uint32_t offset = Le(file, 10, 4), info = Le(file, 14, 4);
    if (info < 40 || info > file.size() - 14)
        return fail("with an information header of " + std::to_string(info) + " bytes");
    const int32_t w = int32_t(Le(file, 18, 4)), h = int32_t(Le(file, 22, 4));
    const uint32_t bits = Le(file, 28, 2), compression = Le(file, 30, 4);
    const size_t width = size_t(std::abs(int64_t(w))), height = size_t(std::abs(int64_t(h)));
    if (!SizeTaken(width, height)) return fail(SizeReason(width, height).substr(2));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return fail("of " + std::to_string(bits) + " bits a pixel; 1, 4, 8, 24 or 32 are read");
    uint32_t masks[3] = {0xFF0000, 0xFF00, 0xFF};
    if (compression == 3 && bits == 32) {
        if (file.size() < 66) return fail("without its colour masks");
        for (size_t i = 0; i < 3; ++i) masks[i] = Le(file, 54 + 4 * i, 4);
    } else if (compression != 0) {
        return fail("compressed (method " + std::to_string(compression) + "); only uncompressed ones are read");
    }
    std::vector<uint32_t> palette;
    if (bits <= 8) {
        size_t colours = Le(file, 46, 4);
        if (colours == 0 || colours > (size_t(1) << bits)) colours = size_t(1) << bits;
        const size_t at = 14 + size_t(info);
        if (at + 4 * colours > file.size()) return fail("whose palette runs past its end");
        for (size_t i = 0; i < colours; ++i) palette.push_back(Le(file, at + 4 * i, 3));
    }
    const size_t stride = (width * bits + 31) / 32 * 4;
    if (offset > file.size() || file.size() - offset < stride * height) return fail("whose pixels run past its end");
    p.pixels.resize(width * height);
    for (size_t y = 0; y < height; ++y) {
        const size_t row = offset + stride * (h < 0 ? y : height - 1 - y);
        for (size_t x = 0; x < width; ++x) {
            uint32_t v;
            if (bits == 24) {
                v = Le(file, row + 3 * x, 3);
            } else if (bits == 32) {
                const uint32_t raw = Le(file, row + 4 * x, 4);
                v = Channel(raw, masks[0]) << 16 | Channel(raw, masks[1]) << 8 | Channel(raw, masks[2]);
            } else {
                const size_t bit = x * bits;
                const uint32_t index = file[row + bit / 8] >> (8 - bits - bit % 8) & ((1u << bits) - 1);
                if (index >= palette.size()) return fail("with a pixel outside its palette");
                v = palette[index];
            }
            p.pixels[y * width + x] = v & 0xFFFFFF;
        }
    }
    p.width = width;
    p.height = height;
    return p;
}

// ---- Colours -----------------------------------------------------------------------------

// The entry of a palette nearest to a pixel; of equal distances the lower entry.
int Nearest(uint32_t pixel, const Colour* palette, int size) {
    int best = 0;
    uint32_t bestDistance = UINT32_MAX;
    for (int i = 0; i < size; ++i) {
        const uint32_t d = Distance(pixel, PixelOf(palette[i]));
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
        const uint32_t d = v == entry ? 0 : Distance(PixelOf(palette[entry]), PixelOf(palette[v]));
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
                    if (p != paperPixel && (p == inkPixel || Distance(p, inkPixel) < Distance(p, paperPixel)))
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
    const bool png = file.size() >= 8 && png_sig_cmp(file.data(), 0, 8) == 0;
    ScreenDecoded out;
    if (!png && !(file.size() >= 2 && file[0] == 'B' && file[1] == 'M')) {
        out.reason = "not a PNG or BMP picture";
        return out;
    }
    const Picture p = png ? ReadPng(file) : ReadBmp(file);
    if (!p.reason.empty()) {
        out.reason = p.reason;
        return out;
    }
    return ScreenOfPixels(p.width, p.height, p.pixels, how);
}
