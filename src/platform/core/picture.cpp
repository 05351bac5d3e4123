// SPDX-License-Identifier: MIT
// Retained pictures in plain memory and the drawing primitives over them.
#include "platform/core/picture_store.h"
#include "platform/platform.h"

#include <sys/mman.h>

#include <algorithm>
#include <bitset>
#include <cstring>
#include <map>
#include <memory>
#include <new>

namespace {

std::map<int, std::unique_ptr<Picture>> pictures;
std::map<int, int> failures;  // picture -> BeginDrawing calls left to fail
int nextOffscreen = 100;

// Index of pixel (x, y), both inside the picture.
size_t At(const Picture& p, int x, int y) { return size_t(y) * size_t(p.w) + size_t(x); }

// The parts of a canvas that drawing touched since BeginDrawing: a few rectangles, for the
// backend to show only those. Two are merged when their bounding box adds at most one cell's
// worth of pixels (16 x 16) to what they cover: the plots within a cell, neighbouring cells.
struct Damage {
    static constexpr int Most = 16;
    PictureRect rects[Most];
    int count = 0;

    static int64_t Area(const PictureRect& r) { return int64_t(r.w) * r.h; }
    static PictureRect Union(const PictureRect& a, const PictureRect& b) {
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static bool Contains(const PictureRect& a, const PictureRect& b) {
        return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
    }

    void Add(const PictureRect& r) {
        if (count > 0 && Contains(rects[count - 1], r)) return;  // the common case: plots in the last box
        for (int i = 0; i < count; ++i) {
            const PictureRect u = Union(rects[i], r);
            if (Area(u) <= Area(rects[i]) + Area(r) + 256) {
                rects[i] = u;
                std::swap(rects[i], rects[count - 1]);
                return;
            }
        }
        if (count < Most) {
            rects[count++] = r;
            return;
        }
        int best = 0;  // full: grow the one that grows least
        for (int i = 1; i < count; ++i)
            if (Area(Union(rects[i], r)) - Area(rects[i]) < Area(Union(rects[best], r)) - Area(rects[best])) best = i;
        rects[best] = Union(rects[best], r);
    }
};

struct Target {
    Picture* pic = nullptr;
    int number = -1;
    bool outline = false;
    bool canvas = false;  // a canvas's picture: its damage is reported at EndDrawing
    Damage damage;
} target;

// Notes that drawing touched this box of the target (clipped here).
inline void Touch(int64_t x, int64_t y, int64_t w, int64_t h) {
    if (!target.canvas) return;
    const Picture& p = *target.pic;
    const int x0 = int(std::max<int64_t>(x, 0)), y0 = int(std::max<int64_t>(y, 0));
    const int x1 = int(std::min<int64_t>(x + w, p.w)), y1 = int(std::min<int64_t>(y + h, p.h));
    if (x0 < x1 && y0 < y1) target.damage.Add({x0, y0, x1 - x0, y1 - y0});
}

// Clipped in 64 bits: a position near the ends of int plus a size does not overflow.
void Fill(Picture& p, int64_t x, int64_t y, int64_t w, int64_t h, uint32_t px) {
    const int x0 = int(std::max<int64_t>(x, 0)), y0 = int(std::max<int64_t>(y, 0));
    const int x1 = int(std::min<int64_t>(x + w, p.w)), y1 = int(std::min<int64_t>(y + h, p.h));
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row) {
        uint32_t* d = p.pixels.data() + At(p, 0, row);
        std::fill(d + x0, d + x1, px);
    }
}

// The pixels of a look's four possible values.
struct LookPixels {
    uint32_t px[4];
    explicit LookPixels(const RowLook& look) {
        for (int v = 0; v < 4; ++v) px[v] = PixelOf(look.colours[v]);
    }
    uint32_t Of(const RowLook& look, uint8_t row, int x) const { return px[RowPixelValue(look, row, x)]; }
};

// The eight pixels of each nibble at scale 2 in a look, kept until the look changes. A pair
// of bits never straddles a nibble, so the two halves of a byte are drawn alike.
const uint32_t (&NibblePixels(const RowLook& look))[16][8] {
    static uint32_t pixels[16][8];
    static RowLook made;
    static bool valid = false;
    if (!valid || look != made) {
        const LookPixels px(look);
        for (int n = 0; n < 16; ++n)
            for (int j = 0; j < 4; ++j) pixels[n][2 * j] = pixels[n][2 * j + 1] = px.Of(look, uint8_t(n), 4 + j);
        made = look;
        valid = true;
    }
    return pixels;
}

// Below this a buffer shares the heap's pages: a glyph's offscreen picture, a small canvas.
constexpr size_t OwnPagesFrom = 64 * 1024;

}  // namespace

void* AllocatePixels(size_t bytes) {
    if (bytes < OwnPagesFrom) return ::operator new(bytes);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_NOHUGEPAGE
    madvise(memory, bytes, MADV_NOHUGEPAGE);  // before the first write faults the pages in
#endif
    return memory;
}

void ReleasePixels(void* memory, size_t bytes) {
    if (bytes < OwnPagesFrom) ::operator delete(memory);
    else munmap(memory, bytes);
}

Picture* FindPicture(int picture) {
    auto it = pictures.find(picture);
    return it == pictures.end() ? nullptr : it->second.get();
}

Picture* MakePicture(int picture, int w, int h) {
    auto p = std::make_unique<Picture>();
    p->w = w;
    p->h = h;
    p->pixels.assign(size_t(w) * size_t(h), PixelOf(0));
    Picture* raw = p.get();
    pictures[picture] = std::move(p);
    return raw;
}

void ReleaseAllPictures() {
    pictures.clear();
    failures.clear();
    nextOffscreen = 100;
    target = Target{};
}

void FailBeginDrawing(int picture, int times) { failures[picture] = times; }

int CreatePicture(int w, int h) {
    while (FindPicture(nextOffscreen)) ++nextOffscreen;
    int number = nextOffscreen++;
    MakePicture(number, w, h);
    return number;
}

void ReleasePicture(int picture) {
    if (picture < 100) return;  // canvases live until shutdown
    if (target.number == picture) target = Target{};
    pictures.erase(picture);
    if (picture < nextOffscreen) nextOffscreen = picture;
}

int PictureWidth(int picture) {
    Picture* p = FindPicture(picture);
    return p ? p->w : 0;
}

int PictureHeight(int picture) {
    Picture* p = FindPicture(picture);
    return p ? p->h : 0;
}

Colour PixelAt(int picture, int x, int y) {
    Picture* p = FindPicture(picture);
    if (!p || x < 0 || y < 0 || x >= p->w || y >= p->h) return 0;
    return ColourOf(p->pixels[At(*p, x, y)]);
}

const uint32_t* PicturePixels(int picture) {
    Picture* p = FindPicture(picture);
    return p ? p->pixels.data() : nullptr;
}

bool BeginDrawing(int picture) {
    auto f = failures.find(picture);
    if (f != failures.end() && f->second > 0) {
        if (--f->second == 0) failures.erase(f);
        return false;
    }
    Picture* p = FindPicture(picture);
    if (!p) return false;
    target.pic = p;
    target.number = picture;
    target.outline = false;
    target.canvas = picture >= 0 && picture < 100;
    target.damage.count = 0;
    return true;
}

void EndDrawing() {
    const int number = target.number;
    const bool canvas = target.canvas;
    target.pic = nullptr;
    target.number = -1;
    target.canvas = false;
    if (canvas && target.damage.count > 0) BackendPictureChanged(number, target.damage.rects, target.damage.count);
    target.damage.count = 0;
}

void SetOutlineMode() { target.outline = true; }

void FillBox(int x, int y, int w, int h, Colour c) {
    Picture* p = target.pic;
    if (!p || w <= 0 || h <= 0) return;
    uint32_t px = PixelOf(c);
    if (w == 1 && h == 1) {  // single plots are the commonest call: keep them cheap
        if (unsigned(x) < unsigned(p->w) && unsigned(y) < unsigned(p->h)) {
            p->pixels[At(*p, x, y)] = px;
            if (target.canvas) target.damage.Add({x, y, 1, 1});
        }
        return;
    }
    Touch(x, y, w, h);
    if (!target.outline) {
        Fill(*p, x, y, w, h, px);
        return;
    }
    Fill(*p, x, y, w, 1, px);
    Fill(*p, x, int64_t(y) + h - 1, w, 1, px);
    Fill(*p, x, y, 1, h, px);
    Fill(*p, int64_t(x) + w - 1, y, 1, h, px);
}

void DrawPicture(int picture, int x, int y) {
    Picture* d = target.pic;
    Picture* s = FindPicture(picture);
    if (!d || !s) return;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = int(std::min<int64_t>(int64_t(x) + s->w, d->w)),
              y1 = int(std::min<int64_t>(int64_t(y) + s->h, d->h));
    if (x0 >= x1 || y0 >= y1) return;
    Touch(x0, y0, x1 - x0, y1 - y0);
    if (x == 0 && s->w == d->w) {  // whole rows on both sides: one block, much cheaper than row by row
        std::memcpy(d->pixels.data() + At(*d, 0, y0), s->pixels.data() + At(*s, 0, y0 - y),
                    size_t(y1 - y0) * size_t(d->w) * 4);
        return;
    }
    for (int row = y0; row < y1; ++row) {
        const uint32_t* from = s->pixels.data() + At(*s, x0 - x, row - y);
        std::memcpy(d->pixels.data() + At(*d, x0, row), from, size_t(x1 - x0) * 4);
    }
}

void DrawPicturePart(int picture, int sx, int sy, int w, int h, int x, int y) {
    Picture* d = target.pic;
    Picture* s = FindPicture(picture);
    if (!d || !s || w <= 0 || h <= 0) return;
    // Clipped to the part's source inside its picture and to the target, in 64 bits.
    const int64_t left = std::max<int64_t>({0, -int64_t(sx), -int64_t(x)});
    const int64_t top = std::max<int64_t>({0, -int64_t(sy), -int64_t(y)});
    const int64_t right = std::min<int64_t>({int64_t(w), int64_t(s->w) - sx, int64_t(d->w) - x});
    const int64_t bottom = std::min<int64_t>({int64_t(h), int64_t(s->h) - sy, int64_t(d->h) - y});
    if (left >= right || top >= bottom) return;
    Touch(x + left, y + top, right - left, bottom - top);
    for (int64_t row = top; row < bottom; ++row)
        std::memcpy(d->pixels.data() + At(*d, int(x + left), int(y + row)),
                    s->pixels.data() + At(*s, int(sx + left), int(sy + row)), size_t(right - left) * 4);
}

int CopyPictureRect(int picture, int x, int y, int w, int h) {
    Picture* s = FindPicture(picture);
    if (!s || w <= 0 || h <= 0) return -1;
    int number = CreatePicture(w, h);
    Picture* d = FindPicture(number);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const int64_t sx = int64_t(x) + col, sy = int64_t(y) + row;
            if (sx >= 0 && sy >= 0 && sx < s->w && sy < s->h)
                d->pixels[At(*d, col, row)] = s->pixels[At(*s, int(sx), int(sy))];
        }
    return number;
}

void DrawBitmap8(int x, int y, const uint8_t rows[8], int scale, Colour ink, Colour paper) {
    DrawBitmap8(x, y, rows, scale, InkAndPaper(ink, paper));
}

namespace {

// A bitmap of `height` rows; FixedHeight, when not 0, is that height known when compiling,
// which keeps the common 8 x 8 glyph as cheap as it was before any other height existed.
template <int FixedHeight>
void DrawRows(int x, int y, const uint8_t* rows, int anyHeight, int scale, const RowLook& look) {
    const int height = FixedHeight ? FixedHeight : anyHeight;
    Picture* p = target.pic;
    if (!p || scale <= 0) return;
    const LookPixels px(look);
    const int size = 8 * scale, tall = height * scale;
    Touch(x, y, size, tall);
    if (x >= 0 && y >= 0 && int64_t(x) + size <= p->w && int64_t(y) + tall <= p->h) {
        if (scale == 2) {
            const auto& nibble = NibblePixels(look);
            for (int k = 0; k < height; ++k) {
                uint32_t* out = p->pixels.data() + At(*p, x, y + 2 * k);
                std::memcpy(out, nibble[rows[k] >> 4], 32);
                std::memcpy(out + 8, nibble[rows[k] & 15], 32);
                std::memcpy(out + p->w, out, 64);
            }
            return;
        }
        // Whole bitmap inside: write each pixel once, a line at a time.
        uint32_t line[8 * 16];
        uint32_t* wide = size <= 128 ? line : nullptr;
        for (int k = 0; k < height; ++k) {
            uint8_t b = rows[k];
            uint32_t* out = p->pixels.data() + At(*p, x, y + k * scale);
            if (wide) {
                for (int j = 0; j < 8; ++j) {
                    uint32_t v = px.Of(look, b, j);
                    for (int s = 0; s < scale; ++s) wide[j * scale + s] = v;
                }
                for (int s = 0; s < scale; ++s) std::memcpy(out + size_t(s) * size_t(p->w), wide, size_t(size) * 4);
            } else {
                for (int s = 0; s < scale; ++s)
                    for (int j = 0; j < size; ++j)
                        out[size_t(s) * size_t(p->w) + size_t(j)] = px.Of(look, b, j / scale);
            }
        }
        return;
    }
    for (int k = 0; k < height; ++k)
        for (int j = 0; j < 8; ++j)
            Fill(*p, int64_t(x) + j * scale, int64_t(y) + k * scale, scale, scale, px.Of(look, rows[k], j));
}

}  // namespace

void DrawBitmap8(int x, int y, const uint8_t rows[8], int scale, const RowLook& look) {
    DrawRows<8>(x, y, rows, 8, scale, look);
}

void DrawBitmap(int x, int y, const uint8_t* rows, int height, int scale, const RowLook& look) {
    if (height == 8) DrawRows<8>(x, y, rows, 8, scale, look);
    else if (height > 0) DrawRows<0>(x, y, rows, height, scale, look);
}

// ---- Screens of bitmaps ----------------------------------------------------------------------
// At scale 2, inside the picture, every pixel row of a cell is one 64-byte copy from a table
// indexed by the bitmap's row byte, with the overlay's pixels of that row laid over it in a
// register. The tables pay: a whole map was about 1.7 x floor with them against 14 to 23
// cell by cell.

namespace {

// Table rows on a cache line each: map-redraw-80x50 1.7-2.0 x floor against 2.2 unaligned.
struct alignas(64) CellRow {
    uint32_t px[16];
};

using Whole = uint32_t __attribute__((vector_size(64)));  // a pixel row of a cell
using EightBytes = uint8_t __attribute__((vector_size(8)));
using EightIndices = uint16_t __attribute__((vector_size(16)));

// An overlay row as two masks: a table row's pixels where `keep` is all ones, `over` where
// it is zero. One table with the overlay laid on in a register, rather than a table per
// overlay row, keeps the table within the first-level cache: with the indices below,
// map-redraw-80x50 went from about 1.6 to 1.4 x floor, and its multicolour case from 1.9 to 1.5.
struct OverlayRow {
    Whole keep, over;
};

// AVX-512 stores pay on the map: map-redraw-80x50 about 1.8 x floor against 2.2 without (AVX2 gained nothing).
#if defined(__x86_64__) && defined(__GNUC__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define WIDEST_STORES __attribute__((target_clones("avx512f", "default")))
#endif
#endif
#ifndef WIDEST_STORES
#define WIDEST_STORES
#endif

// One row of cells, 16 pixel rows of `columns` cells each. Cell c's rows are table entries
// 256 lookOf[c] + its bytes (look 0 for every cell without `lookOf`).
WIDEST_STORES void ComposeCellRow(uint32_t* out, size_t stride, const uint8_t* const* cells, const uint8_t* lookOf,
                                  int columns, const CellRow* table, const OverlayRow* overlays) {
    // First each cell's eight indices side by side, so that the pixel rows below read neither
    // the cell's bitmap pointer nor its look: reading the look there cost the multicolour map
    // about 0.2 x floor.
    static std::vector<EightIndices> indices;
    indices.resize(size_t(columns));
    for (int c = 0; c < columns; ++c) {
        EightBytes bytes;
        std::memcpy(&bytes, cells[c], sizeof bytes);
        const uint16_t look = lookOf ? uint16_t(lookOf[c] << 8) : 0;
        indices[size_t(c)] = __builtin_convertvector(bytes, EightIndices) | look;
    }
    for (int o = 0; o < 16; ++o) {
        const Whole keep = overlays[o].keep, over = overlays[o].over;
        const unsigned k = unsigned(o) >> 1;
        uint32_t* row = out + size_t(o) * stride;
        for (int c = 0; c < columns; ++c) {
            Whole px;
            std::memcpy(&px, table[indices[size_t(c)][k]].px, sizeof px);
            px = (px & keep) | over;
            std::memcpy(row + 16 * c, &px, sizeof px);
        }
    }
}

// The same for cells of any other height: `rows` bitmap rows, 2 rows pixel rows each. The
// indices come first here too, row by row, so that each pixel row reads its own in order.
WIDEST_STORES void ComposeTallCellRow(uint32_t* out, size_t stride, const uint8_t* const* cells, const uint8_t* lookOf,
                                      int columns, int rows, const CellRow* table, const OverlayRow* overlays) {
    static std::vector<uint16_t> indices;
    indices.resize(size_t(columns) * size_t(rows));
    for (int c = 0; c < columns; ++c) {
        const unsigned look = lookOf ? unsigned(lookOf[c]) << 8 : 0u;
        for (int k = 0; k < rows; ++k) indices[size_t(k) * size_t(columns) + size_t(c)] = uint16_t(cells[c][k] | look);
    }
    for (int o = 0; o < 2 * rows; ++o) {
        const Whole keep = overlays[o].keep, over = overlays[o].over;
        const uint16_t* index = indices.data() + size_t(o >> 1) * size_t(columns);
        uint32_t* row = out + size_t(o) * stride;
        for (int c = 0; c < columns; ++c) {
            Whole px;
            std::memcpy(&px, table[index[c]].px, sizeof px);
            px = (px & keep) | over;
            std::memcpy(row + 16 * c, &px, sizeof px);
        }
    }
}

constexpr int MostLooks = 256;        // a cell's look is a byte
constexpr int MostCellRows = 2 * 32;  // pixel rows of the tallest cell

void DrawScreenAtScale2(Picture& p, int x, int y, int columns, int rows, const uint8_t* const bitmaps[], int height,
                        const RowLook looks[], int lookCount, const uint8_t* lookOfCell, uint32_t on, uint32_t off,
                        const uint8_t* overlay) {
    const int cellRows = 2 * height;
    const size_t overlaySize = size_t(16 * cellRows);
    // The table's 256 rows of each look and the overlay's masks, kept while the looks, the
    // overlay and its colours stay the same, so that a few cells at a time cost no more than
    // their own pixels. A look's rows are made again only when that look changed.
    static std::vector<CellRow> table(256 * MostLooks);
    static struct {
        bool made = false, overlaid = false;
        int cellRows = 0;
        std::bitset<MostLooks> madeLook;
        RowLook looks[MostLooks];
        uint32_t on = 0, off = 0;
        uint8_t overlay[16 * MostCellRows] = {};
        OverlayRow overlays[MostCellRows];
    } kept;
    const bool same = kept.made && kept.on == on && kept.off == off && kept.cellRows == cellRows &&
                      kept.overlaid == (overlay != nullptr) &&
                      (!overlay || std::memcmp(kept.overlay, overlay, overlaySize) == 0);
    for (int l = 0; l < lookCount; ++l) {
        if (kept.madeLook[size_t(l)] && kept.looks[l] == looks[l]) continue;
        kept.madeLook[size_t(l)] = true;
        kept.looks[l] = looks[l];
        const auto& nibble = NibblePixels(looks[l]);
        for (int b = 0; b < 256; ++b) {
            std::memcpy(table[size_t(256 * l + b)].px, nibble[b >> 4], 32);
            std::memcpy(table[size_t(256 * l + b)].px + 8, nibble[b & 15], 32);
        }
    }
    if (!same) {
        kept.made = true;
        kept.on = on;
        kept.off = off;
        kept.cellRows = cellRows;
        kept.overlaid = overlay != nullptr;
        if (overlay) std::memcpy(kept.overlay, overlay, overlaySize);
        for (int o = 0; o < cellRows; ++o)
            for (int i = 0; i < 16; ++i) {
                const uint8_t v = overlay ? overlay[16 * o + i] : uint8_t(OverlayKeep);
                kept.overlays[o].keep[i] = v == OverlayKeep ? ~0u : 0u;
                kept.overlays[o].over[i] = v == OverlayKeep ? 0u : v == OverlayInk ? on : off;
            }
    }
    for (int r = 0; r < rows; ++r) {
        uint32_t* out = p.pixels.data() + At(p, x, y + cellRows * r);
        const size_t first = size_t(r) * size_t(columns);
        if (height == 8)
            ComposeCellRow(out, size_t(p.w), bitmaps + first, lookOfCell ? lookOfCell + first : nullptr, columns,
                           table.data(), kept.overlays);
        else
            ComposeTallCellRow(out, size_t(p.w), bitmaps + first, lookOfCell ? lookOfCell + first : nullptr, columns,
                               height, table.data(), kept.overlays);
    }
}

}  // namespace

void DrawBitmapScreen(int x, int y, int columns, int rows, const uint8_t* const bitmaps[], int scale, Colour ink,
                      Colour paper, const uint8_t* overlay) {
    const RowLook look = InkAndPaper(ink, paper);
    DrawBitmapScreen(x, y, columns, rows, bitmaps, scale, &look, nullptr, ink, paper, overlay);
}

void DrawBitmapScreen(int x, int y, int columns, int rows, const uint8_t* const bitmaps[], int scale,
                      const RowLook looks[], const uint8_t* lookOfCell, Colour overlayInk, Colour overlayPaper,
                      const uint8_t* overlay) {
    DrawBitmapScreen(x, y, columns, rows, bitmaps, 8, scale, looks, lookOfCell, overlayInk, overlayPaper, overlay);
}

void DrawBitmapScreen(int x, int y, int columns, int rows, const uint8_t* const bitmaps[], int height, int scale,
                      const RowLook looks[], const uint8_t* lookOfCell, Colour overlayInk, Colour overlayPaper,
                      const uint8_t* overlay) {
    Picture* p = target.pic;
    if (!p || scale <= 0 || columns <= 0 || rows <= 0 || height <= 0 || height > 32) return;
    const int size = 8 * scale, tall = height * scale;
    Touch(x, y, int64_t(size) * columns, int64_t(tall) * rows);
    const uint32_t on = PixelOf(overlayInk), off = PixelOf(overlayPaper);
    if (scale == 2 && x >= 0 && y >= 0 && x + size * columns <= p->w && y + tall * rows <= p->h) {
        uint8_t highest = 0;  // the looks the cells use: up to the highest they name
        for (size_t i = 0, n = size_t(columns) * size_t(rows); lookOfCell && i < n; ++i)
            highest = std::max(highest, lookOfCell[i]);
        const int lookCount = highest + 1;
        DrawScreenAtScale2(*p, x, y, columns, rows, bitmaps, height, looks, lookCount, lookOfCell, on, off, overlay);
        return;
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int cx = x + size * c, cy = y + tall * r;
            const size_t i = size_t(r) * size_t(columns) + size_t(c);
            DrawBitmap(cx, cy, bitmaps[i], height, scale, looks[lookOfCell ? lookOfCell[i] : 0]);
            for (int k = 0; overlay && k < size * tall; ++k)
                if (overlay[k] != OverlayKeep)
                    Fill(*p, cx + k % size, cy + k / size, 1, 1, overlay[k] == OverlayInk ? on : off);
        }
}
