// SPDX-License-Identifier: MIT
// The overview picture of a run of glyphs, as PNG (through libpng) and as the editor's BMP.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include "files/formats/formats.h"

namespace {

// One little-endian header field: `size` bytes holding `value` at `offset`.
struct HeaderField {
    size_t offset;
    size_t size;
    uint32_t value;
};

// Both headers; the two signature bytes "BM" come first and every other byte is zero.
constexpr HeaderField BmpHeader[] = {
    {2, 4, uint32_t(BmpFileSize)},
    {10, 4, uint32_t(BmpHeaderSize)},  // where the pixels start
    {14, 4, 40},                       // size of the information header
    {18, 4, uint32_t(BmpSide)},        // width
    {22, 4, uint32_t(BmpSide)},        // height, positive: bottom row first
    {26, 2, 1},                        // colour planes
    {28, 2, 24},                       // bits per pixel
    {34, 4, uint32_t(BmpFileSize - BmpHeaderSize)},
};

// Colour is r + 256 g + 65536 b; pictures hold 0xRRGGBB.
uint32_t PixelOf(Colour c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

}  // namespace

// Each glyph takes a 16 x 16 square, a 2 x 2 block for each glyph pixel; codes 128 and up use the
// second look.
std::vector<uint32_t> OverviewPixels(const uint8_t* store, Colour ink, Colour paper, int mode,
                                     const ModeRegisters& registers) {
    std::vector<uint32_t> pixels(OverviewSide * OverviewSide);
    const RowLook looks[2] = {ModeLook(mode, registers, ink, paper, 0), ModeLook(mode, registers, ink, paper, 128)};
    for (size_t y = 0; y < OverviewSide; ++y)
        for (size_t x = 0; x < OverviewSide; ++x) {
            // At x 35, y 20 the code is 16 * 1 + 2 = 18, and its row byte is store[8 * 18 + (20 %
            // 16) / 2] = store[146].
            const size_t code = 16 * (y / 16) + x / 16;
            const uint8_t row = store[8 * code + (y % 16) / 2];
            pixels[y * OverviewSide + x] = PixelOf(RowPixel(looks[code >= 128], row, int(x % 16) / 2));
        }
    return pixels;
}

// Puts the run's rows at byte 8 * firstCode of a zeroed store and cuts what runs past its end, so
// firstCode 32 starts at byte 256, and a start past the store leaves it all zero.
std::vector<uint8_t> StoreOfRun(const GlyphRun& run) {
    std::vector<uint8_t> store(StoreBytes, 0);
    const size_t start = 8 * size_t(run.firstCode);
    if (start < StoreBytes)
        std::copy_n(run.rows.begin(), std::min(run.rows.size(), StoreBytes - start), store.begin() + long(start));
    return store;
}

std::vector<uint8_t> OverviewBitmapFile(const uint32_t* pixels) { return BitmapFile(BmpSide, BmpSide, pixels); }

// Each BMP row is padded to a multiple of four bytes: 10 pixels take 30 bytes and a stride of 32.
std::vector<uint8_t> BitmapFile(size_t width, size_t height, const uint32_t* pixels) {
    const size_t rowSize = (3 * width + 3) / 4 * 4, size = BmpHeaderSize + height * rowSize;
    std::vector<uint8_t> file(size, 0);
    file[0] = 'B';
    file[1] = 'M';
    // `f` is a copy, so setting the size fields leaves the shared table as it is.
    for (HeaderField f : BmpHeader) {
        // The fields of the size come from the picture; at 256 x 256 they are the table's.
        if (f.offset == 2) f.value = uint32_t(size);
        if (f.offset == 18) f.value = uint32_t(width);
        if (f.offset == 22) f.value = uint32_t(height);
        if (f.offset == 34) f.value = uint32_t(size - BmpHeaderSize);
        for (size_t i = 0; i < f.size; ++i) file[f.offset + i] = uint8_t(f.value >> (8 * i));
    }
    // Counts y down from the last row, so the picture's bottom row is written first, as the
    // positive height tells a BMP reader; each 0xRRGGBB pixel goes out blue, green, red.
    for (size_t y = height; y-- > 0;) {
        uint8_t* out = file.data() + BmpHeaderSize + (height - 1 - y) * rowSize;
        for (size_t x = 0; x < width; ++x) {
            uint32_t p = pixels[y * width + x];
            *out++ = uint8_t(p);        // blue
            *out++ = uint8_t(p >> 8);   // green
            *out++ = uint8_t(p >> 16);  // red
        }
    }
    return file;
}

// Tall means any glyph height but 8, or a run reaching past GlyphCount codes.
bool IsTallRun(const GlyphRun& run) { return run.height != 8 || TallRunCount(run) > GlyphCount; }

size_t TallRunCount(const GlyphRun& run) {
    const size_t h = size_t(std::clamp(run.height, 1, 32));
    // The glyph count is firstCode plus whole glyphs, with the height clamped to 1..32; a run
    // ending exactly at GlyphCount keeps that count, and one glyph more doubles it.
    return size_t(run.firstCode) + run.rows.size() / h > GlyphCount ? 2 * GlyphCount : GlyphCount;
}

// Each band of 16 glyphs is 2 * h pixels high, so the picture is 2 * h * count / 16 rows; codes
// below firstCode or past the run's rows show blank rows.
std::vector<uint32_t> TallOverviewPixels(const GlyphRun& run) {
    const size_t h = size_t(std::clamp(run.height, 1, 32)), count = TallRunCount(run);
    const size_t width = OverviewSide, height = 2 * h * count / 16, first = size_t(run.firstCode);
    std::vector<uint32_t> pixels(width * height);
    const RowLook looks[2] = {ModeLook(run.mode, run.registers, run.ink, run.paper, 0),
                              ModeLook(run.mode, run.registers, run.ink, run.paper, 128)};
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x) {
            const size_t code = 16 * (y / (2 * h)) + x / 16, at = h * (code - first) + (y % (2 * h)) / 2;
            const uint8_t row = code >= first && at < run.rows.size() ? run.rows[at] : 0;
            // `code % GlyphCount` gives the second 256 codes of a 512 set the same two looks as
            // the first.
            pixels[y * width + x] = PixelOf(RowPixel(looks[code % GlyphCount >= 128], row, int(x % 16) / 2));
        }
    return pixels;
}

Encoded EncodeBmp(const GlyphRun& run) {
    if (IsTallRun(run)) {
        const std::vector<uint32_t> pixels = TallOverviewPixels(run);
        // The picture's height follows from the pixel count, since a tall picture has the
        // overview's width.
        return {BitmapFile(OverviewSide, pixels.size() / OverviewSide, pixels.data()), {}};
    }
    const std::vector<uint8_t> store = StoreOfRun(run);
    return {OverviewBitmapFile(OverviewPixels(store.data(), run.ink, run.paper, run.mode, run.registers).data()), {}};
}

namespace {

// libpng reports a failure by a jump back to the call; the reason goes in `message`.
struct PngWriting {
    std::vector<uint8_t> bytes;
    std::string message;
};

void PngAppend(png_structp png, png_bytep data, png_size_t size) {
    auto* w = static_cast<PngWriting*>(png_get_io_ptr(png));
    w->bytes.insert(w->bytes.end(), data, data + size);
}

void PngFlush(png_structp) {}

// Keeps libpng's message and jumps back to the setjmp in WritePng; it must not return to libpng.
void PngError(png_structp png, png_const_charp message) {
    static_cast<PngWriting*>(png_get_error_ptr(png))->message = message ? message : "libpng failed";
    png_longjmp(png, 1);
}

// Warnings are dropped; only errors stop the writing.
void PngWarning(png_structp, png_const_charp) {}

// Written apart from any C++ object that a jump back would skip: the rows are prepared by the caller.
bool WritePng(PngWriting& w, size_t width, size_t height, bool alpha, const std::vector<png_bytep>& rows,
              const std::string& record) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // The jump target is set before any call that can fail, so a failure lands here with a nonzero
    // value, frees both structs and returns false.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &w, PngAppend, PngFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_text text{};
    // The record goes in uncompressed under PictureRecordKey, as a tEXt chunk, the form that
    // RecordText in the reader looks for.
    if (!record.empty()) {
        text.compression = PNG_TEXT_COMPRESSION_NONE;
        text.key = const_cast<png_charp>(PictureRecordKey);
        text.text = const_cast<png_charp>(record.c_str());
        text.text_length = record.size();
        png_set_text(png, info, &text, 1);
    }
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Six lowercase hex digits of 0xRRGGBB, the form HexColourValue in the reader accepts.
std::string HexColour(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "%06x", unsigned(PixelOf(c)));
    return text;
}

}  // namespace

// Unpacks each pixel to R, G, B, and A from the top byte when asked, and points one row pointer
// into each row before WritePng; the buffers are built outside the jump region, so no destructor
// is skipped. A failure gives no bytes and a message starting "PNG: ".
Encoded EncodePngPixels(size_t width, size_t height, const uint32_t* pixels, bool alpha, const std::string& record) {
    const size_t channels = alpha ? 4 : 3;
    std::vector<uint8_t> bytes;
    bytes.reserve(width * height * channels);
    for (size_t i = 0; i < width * height; ++i) {
        const uint32_t p = pixels[i];
        bytes.insert(bytes.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        if (alpha) bytes.push_back(uint8_t(p >> 24));
    }
    std::vector<png_bytep> rows(height);
    for (size_t y = 0; y < height; ++y) rows[y] = bytes.data() + y * width * channels;
    PngWriting w;
    if (!WritePng(w, width, height, alpha, rows, record))
        return {{}, "PNG: " + (w.message.empty() ? std::string("libpng failed") : w.message)};
    return {std::move(w.bytes), {}};
}

// Space-separated key=value items that ParseRecord reads back; "colours" lists the mode's register
// values only for modes that have registers.
std::string PictureRecord(const GlyphRun& run) {
    const ModeInfo& m = Mode(run.mode);
    std::string record = "ink=" + HexColour(run.ink) + " paper=" + HexColour(run.paper) + " mode=" + m.optionName;
    if (m.registerCount > 0) {
        record += " colours=";
        for (int r = 0; r < m.registerCount; ++r) {
            if (r) record += ',';
            record += MachineValue(run.mode, run.registers[size_t(r)]);
        }
    }
    // A tall set's shape, which a picture's size alone may leave open (256 x 16 or 512 x 8).
    if (IsTallRun(run))
        record += " height=" + std::to_string(run.height) + " glyphs=" + std::to_string(TallRunCount(run));
    return record;
}

// Chooses the picture as EncodeBmp does, but also stores the record of colours, mode and a tall
// set's shape.
Encoded EncodePng(const GlyphRun& run) {
    if (IsTallRun(run)) {
        const std::vector<uint32_t> pixels = TallOverviewPixels(run);
        return EncodePngPixels(OverviewSide, pixels.size() / OverviewSide, pixels.data(), false, PictureRecord(run));
    }
    const std::vector<uint8_t> store = StoreOfRun(run);
    return EncodePngPixels(OverviewSide, OverviewSide,
                           OverviewPixels(store.data(), run.ink, run.paper, run.mode, run.registers).data(), false,
                           PictureRecord(run));
}
