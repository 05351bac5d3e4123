// SPDX-License-Identifier: MIT
// Pictures of a whole set back into glyph rows: 16 x 16 glyphs, 128 x 128 pixels (a pixel
// a glyph pixel) or 256 x 256 (the overview's scale, a 2 x 2 block a glyph pixel). PNG of
// any kind libpng reads, and uncompressed BMP. Each pixel takes the nearer of the picture's
// two most common colours; which of the two is ink, the reading says.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "files/formats/formats.h"

// Coverage of the pixel loops tells a fuzzer nothing and would cost most of its time.
#if defined(__clang__)
#define PIXEL_LOOP __attribute__((no_sanitize("coverage")))
#else
#define PIXEL_LOOP
#endif

namespace {

// The pixels of the picture being read, kept from one reading to the next: a picture of a
// set is large enough that allocating and clearing it anew would cost more than reading it.
std::vector<uint32_t>& PixelStore() {
    thread_local std::vector<uint32_t> pixels;
    return pixels;
}

struct Picture {
    size_t width = 0, height = 0;
    std::vector<uint32_t>& pixels = PixelStore();  // 0xRRGGBB, rows top first
    std::string reason;
};

bool SetSizeTaken(size_t width, size_t height) { return (width == 128 || width == OverviewSide) && height == width; }

// The glyphs a picture holds: 256 glyphs of 8 rows, or for a set of another shape glyphs of
// 1 to 32 rows, 16 a row.
struct Shape {
    size_t height = 8, count = GlyphCount;
};

// A picture's size as the reader takes it: square as a set of 8-row glyphs, or (tall) any
// whole number of glyph rows' worth of pixels up to 32 rows of 32-row glyphs.
bool TallSizeTaken(size_t width, size_t height) {
    const size_t scale = width / 128;
    return (width == 128 || width == OverviewSide) && height > 0 && height % scale == 0 && height / scale <= 32 * 32;
}

std::string TallSizeReason(size_t width, size_t height) {
    return "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; a set is 128 or 256 pixels wide (16 glyphs a row) and 16 or 32 glyphs high";
}

std::string SetSizeReason(size_t width, size_t height) {
    return "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; a set is 128 x 128 (16 x 16 glyphs) or 256 x 256 (the overview's scale)";
}

// Whether every chunk before the end fits in the file. libpng takes a chunk's buffer by the
// length the chunk declares before it reads the chunk, so a few bytes declaring a text of
// 2 GB had it ask for 2 GB; no chunk can be longer than what follows it.
bool ChunksFit(Bytes file) {
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 | uint32_t(file[at + 2]) << 8 |
                                uint32_t(file[at + 3]);
        if (length > file.size() - at - 12) return false;
        if (std::memcmp(file.data() + at + 4, "IEND", 4) == 0) break;
        at += 12 + size_t(length);
    }
    return true;
}

PIXEL_LOOP std::string ReadPng(Bytes file, const PictureSizes& sizes, PictureRead& p) {
    if (!ChunksFit(file)) return "a damaged PNG picture: a chunk runs past the end of the file";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return std::string("not a PNG picture libpng reads: ") + image.message;
    if (!sizes.taken(image.width, image.height)) {
        png_image_free(&image);
        return sizes.reason(image.width, image.height);
    }
    image.format = PNG_FORMAT_RGBA;
    p.pixels.resize(size_t(image.width) * image.height);
    uint8_t* rgba = reinterpret_cast<uint8_t*>(p.pixels.data());
    if (!png_image_finish_read(&image, nullptr, rgba, 0, nullptr)) {
        png_image_free(&image);
        return std::string("a damaged PNG picture: ") + image.message;
    }
    p.width = image.width;
    p.height = image.height;
    // In place, four bytes into one pixel; a transparent pixel shows what lies under it: black.
    for (size_t i = 0; i < p.pixels.size(); ++i) {
        const uint8_t* q = rgba + 4 * i;
        const unsigned a = q[3];
        p.pixels[i] = (q[0] * a / 255) << 16 | (q[1] * a / 255) << 8 | (q[2] * a / 255);
    }
    return {};
}

PIXEL_LOOP uint32_t Le(Bytes b, size_t at, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint32_t(b[at + i]) << (8 * i);
    return v;
}

// One channel of a pixel through its mask, scaled to 0..255.
PIXEL_LOOP uint32_t Channel(uint32_t pixel, uint32_t mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!(mask >> shift & 1)) ++shift;
    const uint64_t top = mask >> shift;
    return uint32_t(((pixel & mask) >> shift) * 255 / top);
}

PIXEL_LOOP bool BmpPixels(Bytes file, size_t offset, size_t stride, uint32_t bits, bool topDown, const uint32_t* masks,
                          const std::vector<uint32_t>& palette, PictureRead& p) {
    p.pixels.resize(p.width * p.height);
    for (size_t y = 0; y < p.height; ++y) {
        const size_t row = offset + stride * (topDown ? y : p.height - 1 - y);
        for (size_t x = 0; x < p.width; ++x) {
            uint32_t v;
            if (bits == 24) {
                v = Le(file, row + 3 * x, 3);
            } else if (bits == 32) {
                const uint32_t raw = Le(file, row + 4 * x, 4);
                v = Channel(raw, masks[0]) << 16 | Channel(raw, masks[1]) << 8 | Channel(raw, masks[2]);
            } else {
                const size_t bit = x * bits;
                const uint32_t index = file[row + bit / 8] >> (8 - bits - bit % 8) & ((1u << bits) - 1);
                if (index >= palette.size()) return false;
                v = palette[index];
            }
            p.pixels[y * p.width + x] = v & 0xFFFFFF;
        }
    }
    return true;
}

std::string ReadBmp(Bytes file, const PictureSizes& sizes, PictureRead& p) {
    const auto fail = [](const std::string& reason) { return "a BMP picture " + reason; };
    if (file.size() < 54) return fail("shorter than its headers");
    const uint32_t offset = Le(file, 10, 4), info = Le(file, 14, 4);
    if (info < 40 || info > file.size() - 14)
        return fail("with an information header of " + std::to_string(info) + " bytes");
    const int32_t w = int32_t(Le(file, 18, 4)), h = int32_t(Le(file, 22, 4));
    const uint32_t bits = Le(file, 28, 2), compression = Le(file, 30, 4);
    const size_t width = size_t(std::abs(int64_t(w))), height = size_t(std::abs(int64_t(h)));
    if (!sizes.taken(width, height)) return sizes.reason(width, height);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return fail("of " + std::to_string(bits) + " bits a pixel; 1, 4, 8, 24 or 32 are read");
    uint32_t masks[3] = {0xFF0000, 0xFF00, 0xFF};
    if (compression == 3 && bits == 32) {
        const size_t at = 54;  // after the first 40 bytes of the header, in it or past it
        if (file.size() < at + 12) return fail("without its colour masks");
        for (int i = 0; i < 3; ++i) masks[i] = Le(file, at + 4 * size_t(i), 4);
    } else if (compression != 0) {
        return fail("compressed (method " + std::to_string(compression) + "); only uncompressed ones are read");
    }
    std::vector<uint32_t> palette;
    if (bits <= 8) {
        size_t colours = Le(file, 46, 4);
        if (colours == 0 || colours > (size_t(1) << bits)) colours = size_t(1) << bits;
        const size_t at = 14 + info;
        if (at + 4 * colours > file.size()) return fail("whose palette runs past its end");
        for (size_t i = 0; i < colours; ++i) palette.push_back(Le(file, at + 4 * i, 3));
    }
    const size_t stride = (width * bits + 31) / 32 * 4;
    if (offset > file.size() || file.size() - offset < stride * height) return fail("whose pixels run past its end");
    p.width = width;
    p.height = height;
    if (!BmpPixels(file, offset, stride, bits, h < 0, masks, palette, p))
        return fail("with a pixel outside its palette");
    return {};
}

uint32_t Lightness(uint32_t c) { return 299 * (c >> 16 & 255) + 587 * (c >> 8 & 255) + 114 * (c & 255); }

uint32_t PixelOf(Colour c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

// Colours by how many pixels show them, most first.
PIXEL_LOOP std::vector<std::pair<uint32_t, size_t>> ColourCounts(const std::vector<uint32_t>& pixels) {
    std::vector<std::pair<uint32_t, size_t>> counts;
    // Most pictures of a set hold two colours: a short list, searched, until there are many.
    size_t last = 0;  // neighbours mostly share their colour
    for (uint32_t p : pixels) {
        if (!counts.empty() && counts[last].first == p) {
            ++counts[last].second;
            continue;
        }
        size_t found = 0;
        while (found < counts.size() && counts[found].first != p) ++found;
        if (found < counts.size()) ++counts[found].second, last = found;
        else if (counts.size() < 16) counts.push_back({p, 1}), last = counts.size() - 1;
        else {
            // Many colours: every one counted in a hash table (colours are 24-bit, so an
            // all-ones key marks a free slot).
            size_t size = 1;
            while (size < 2 * pixels.size()) size *= 2;
            std::vector<std::pair<uint32_t, uint32_t>> table(size, {UINT32_MAX, 0});
            for (uint32_t q : pixels) {
                size_t slot = (q * 2654435761u) & (size - 1);
                while (table[slot].first != UINT32_MAX && table[slot].first != q) slot = (slot + 1) & (size - 1);
                table[slot].first = q;
                ++table[slot].second;
            }
            counts.clear();
            for (const auto& entry : table)
                if (entry.second) counts.push_back(entry);
            break;
        }
    }
    // Only the two most common matter; of equal counts the smaller colour first.
    const auto more = [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    };
    std::partial_sort(counts.begin(), counts.begin() + long(std::min<size_t>(2, counts.size())), counts.end(), more);
    return counts;
}

// Each glyph pixel set when at least half of its block of picture pixels is nearer the ink:
// a 2 x 2 block with two ink pixels of four is ink.
PIXEL_LOOP void SetNearerInk(const Picture& p, uint32_t ink, uint32_t paper, Shape shape, std::vector<uint8_t>& rows) {
    const size_t scale = p.width / 128;
    uint32_t known = ink;  // the last colour decided, and its decision
    bool knownInk = true;
    for (size_t y = 0; y < p.height; y += scale)
        for (size_t x = 0; x < p.width; x += scale) {
            size_t votes = 0;  // of the block's pixels, how many are nearer the ink
            for (size_t dy = 0; dy < scale; ++dy)
                for (size_t dx = 0; dx < scale; ++dx) {
                    const uint32_t c = p.pixels[(y + dy) * p.width + x + dx];
                    if (c != known) {
                        known = c;
                        knownInk = ColourDistance(c, ink) < ColourDistance(c, paper);
                    }
                    votes += knownInk;
                }
            if (2 * votes < scale * scale) continue;
            const size_t gx = x / scale, gy = y / scale;
            const size_t h = shape.height;
            rows[h * (16 * (gy / h) + gx / 8) + gy % h] |= uint8_t(0x80 >> (gx % 8));
        }
}

// The text of the PNG's tEXt chunk with our key, its CRC checked; empty when there is none.
std::string RecordText(Bytes file) {
    size_t at = 8;
    while (file.size() - at >= 12) {
        const uint32_t length =
            uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 | uint32_t(file[at + 2]) << 8 | file[at + 3];
        if (length > file.size() - at - 12) return {};
        const uint8_t* type = file.data() + at + 4;
        const uint8_t* data = type + 4;
        const uint8_t* crc = data + length;
        if (std::memcmp(type, "IEND", 4) == 0) return {};
        const size_t keySize = std::strlen(PictureRecordKey);
        if (std::memcmp(type, "tEXt", 4) == 0 && length > keySize &&
            std::memcmp(data, PictureRecordKey, keySize) == 0 && data[keySize] == 0) {
            const uint32_t want = uint32_t(crc[0]) << 24 | uint32_t(crc[1]) << 16 | uint32_t(crc[2]) << 8 | crc[3];
            if (uint32_t(crc32(0, type, uInt(length + 4))) != want) return {};
            return std::string(reinterpret_cast<const char*>(data) + keySize + 1, length - keySize - 1);
        }
        at += 12 + size_t(length);
    }
    return {};
}

// What a picture's record says; `valid` false when it says nothing this reader can use.
struct Record {
    bool valid = false;
    uint32_t ink = 0, paper = 0;  // 0xRRGGBB
    int mode = ModeHiRes;
    ModeRegisters registers{};
    size_t height = 0, glyphs = 0;  // the set's shape where the record names it (a tall set), else 0
};

bool HexColourValue(const std::string& text, uint32_t& value) {
    if (text.size() != 6) return false;
    value = 0;
    for (char c : text) {
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        value = value << 4 | uint32_t(d);
    }
    return true;
}

Record ParseRecord(const std::string& text) {
    Record r;
    bool ink = false, paper = false, mode = false, colours = false;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        start = end + 1;
        const size_t eq = item.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
        if (key == "ink") ink = HexColourValue(value, r.ink);
        else if (key == "paper") paper = HexColourValue(value, r.paper);
        else if (key == "mode") {
            const int named = ModeNamed(value);
            mode = named >= 0;
            r.mode = mode ? named : ModeHiRes;
        } else if (key == "colours") colours = ParseMachineValues(r.mode, value, r.registers);
        else if (key == "height" || key == "glyphs") {
            const long v =
                value.size() <= 3 && !value.empty() && value.find_first_not_of("0123456789") == std::string::npos
                    ? std::stol(value)
                    : 0;
            (key == "height" ? r.height : r.glyphs) = size_t(v);
        }
    }
    if (!mode) r.mode = ModeHiRes;
    r.valid = Mode(r.mode).registerCount == 0 ? ink && paper && r.ink != r.paper : mode && colours;
    return r;
}

// The looks of codes 0-127 and 128-255 of a recorded mode, pixel values by colour.
void RecordLooks(const Record& r, RowLook looks[2]) {
    for (int half = 0; half < 2; ++half) {
        looks[half] = ModeLook(r.mode, r.registers, 0, 0, 128 * half);
        for (uint32_t& c : looks[half].colours) c = PixelOf(Colour(c));
    }
}

// A picture in a recorded mode of bit pairs: each pair takes the look colour most of its
// block shows. Refused unless every pixel is one of its look's colours and the four differ.
PIXEL_LOOP Decoded ReadInMode(const Picture& p, const Record& r, Shape shape) {
    RowLook looks[2];
    RecordLooks(r, looks);
    for (const RowLook& look : looks)
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                if (look.colours[a] == look.colours[b])
                    return Refused("its record names " + std::string(Mode(r.mode).title) +
                                   " colours of which two are the same, so their pixels cannot be told apart");
    const size_t h = shape.height;
    std::vector<uint8_t> rows(h * shape.count, 0);
    const size_t scale = p.width / 128;
    for (size_t code = 0; code < shape.count; ++code) {
        const RowLook& look = looks[code % GlyphCount >= 128];
        const size_t left = (code % 16) * 8 * scale, top = (code / 16) * h * scale;
        for (size_t row = 0; row < h; ++row)
            for (size_t pair = 0; pair < 4; ++pair) {
                size_t votes[4] = {};
                for (size_t dy = 0; dy < scale; ++dy)
                    for (size_t dx = 0; dx < 2 * scale; ++dx) {
                        const uint32_t c = p.pixels[(top + row * scale + dy) * p.width + left + pair * 2 * scale + dx];
                        int v = 0;
                        while (v < 4 && look.colours[v] != c) ++v;
                        if (v == 4) return Refused("a pixel in a colour its record does not name");
                        ++votes[v];
                    }
                int best = 0;
                for (int v = 1; v < 4; ++v)
                    if (votes[v] > votes[best]) best = v;
                rows[h * code + row] |= uint8_t(best << (6 - 2 * pair));
            }
    }
    return GlyphRows(std::move(rows));
}

// The glyphs of a tall picture: as its record says where that fits the picture, else 256
// glyphs where 16 rows of whole glyphs of 1 to 32 rows make its height, else 512; `hint`
// chooses where both fit. Height 0 when none fits.
Shape TallShape(const Picture& p, const Record& record, size_t hint) {
    const size_t rows = p.height / (p.width / 128);  // glyph pixel rows
    if (record.height >= 1 && record.height <= 32 && (record.glyphs == 256 || record.glyphs == 512) &&
        record.height * record.glyphs / 16 == rows)
        return {record.height, record.glyphs};
    const bool as256 = rows % 16 == 0 && rows / 16 <= 32, as512 = rows % 32 == 0;
    if (as256 && as512 && hint == rows / 32) return {hint, 512};
    if (as256) return {rows / 16, 256};
    if (as512) return {rows / 32, 512};
    return {0, 0};
}

Decoded ReadPicture(Bytes file, const PictureReading& how, bool tall, size_t hint) {
    const bool png = IsPng(file);
    Picture p;
    PictureRead read{0, 0, p.pixels};
    p.reason = tall ? ReadPicturePixels(file, {TallSizeTaken, TallSizeReason}, read)
                    : ReadPicturePixels(file, {SetSizeTaken, SetSizeReason}, read);
    if (!p.reason.empty()) return Refused(p.reason);
    p.width = read.width;
    p.height = read.height;
    // Only a record that the picture's pixels agree with is trusted.
    const Record record = png ? ParseRecord(RecordText(file)) : Record{};
    Shape shape;
    if (tall) {
        shape = TallShape(p, record, hint);
        if (shape.height == 0) return Refused(TallSizeReason(p.width, p.height));
    }
    const size_t bytes = shape.height * shape.count;
    auto withShape = [&](Decoded d) {
        if (tall && d.reason.empty()) d.height = int(shape.height);
        return d;
    };
    if (record.valid && Mode(record.mode).registerCount > 0) {
        Decoded inMode = ReadInMode(p, record, shape);
        if (inMode.reason.empty() || inMode.reason.rfind("its record names", 0) == 0) return withShape(inMode);
    } else if (!record.valid && Mode(how.mode).registerCount > 0) {
        Record given;
        given.mode = how.mode;
        given.registers = how.registers;
        Decoded inMode = ReadInMode(p, given, shape);
        if (inMode.reason.empty()) return withShape(inMode);
    }
    const auto counts = ColourCounts(p.pixels);
    std::vector<uint8_t> rows(bytes, 0);
    const bool hiResRecord = record.valid && Mode(record.mode).registerCount == 0;
    if (counts.size() == 1) {
        // One colour: every glyph blank, or every pixel set where the record names it ink.
        if (hiResRecord && counts[0].first == record.ink && how.ink == InkAuto) rows.assign(bytes, 0xFF);
        return withShape(GlyphRows(std::move(rows)));
    }
    if (4 * (counts[0].second + counts[1].second) < 3 * p.pixels.size())
        return Refused("no clear two colours: the two most common cover less than 3/4 of the picture");
    const uint32_t first = counts[0].first, second = counts[1].first;
    uint32_t ink = second;  // the minority colour; on a tie the lighter one
    if (counts[0].second == counts[1].second && Lightness(first) > Lightness(second)) ink = first;
    if (how.ink == InkAuto) {
        if (hiResRecord &&
            ((first == record.ink && second == record.paper) || (first == record.paper && second == record.ink)))
            ink = record.ink;
    } else if (how.ink != InkMinority) {
        if (Lightness(first) == Lightness(second))
            return Refused("the two most common colours are equally light: neither is the lighter");
        const bool firstLighter = Lightness(first) > Lightness(second);
        ink = (how.ink == InkLighter) == firstLighter ? first : second;
    }
    const uint32_t paper = ink == first ? second : first;
    SetNearerInk(p, ink, paper, shape, rows);
    return withShape(GlyphRows(std::move(rows)));
}

}  // namespace

bool IsPng(Bytes file) { return file.size() >= 8 && png_sig_cmp(file.data(), 0, 8) == 0; }

std::string ReadPicturePixels(Bytes file, const PictureSizes& sizes, PictureRead& picture) {
    if (IsPng(file)) return ReadPng(file, sizes, picture);
    if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M') return ReadBmp(file, sizes, picture);
    return "not a PNG or BMP picture";
}

Decoded DecodePictureWith(Bytes file, const PictureReading& how) { return ReadPicture(file, how, false, 0); }

Decoded DecodePictureTall(Bytes file, const PictureReading& how, int height) {
    return ReadPicture(file, how, true, size_t(std::max(height, 0)));
}

Decoded DecodePicture(Bytes file) { return DecodePictureWith(file, {}); }
