// SPDX-License-Identifier: MIT
// The overview picture of a run of glyphs, as PNG (through libpng) and as the editor's BMP.
#include <png.h>

#include <algorithm>

#include "files/formats/formats.h"

namespace {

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

std::vector<uint32_t> OverviewPixels(const uint8_t* store, Colour ink, Colour paper, int mode,
                                     const ModeRegisters& registers) {
    std::vector<uint32_t> pixels(OverviewSide * OverviewSide);
    const RowLook looks[2] = {ModeLook(mode, registers, ink, paper, 0), ModeLook(mode, registers, ink, paper, 128)};
    for (size_t y = 0; y < OverviewSide; ++y)
        for (size_t x = 0; x < OverviewSide; ++x) {
            const size_t code = 16 * (y / 16) + x / 16;
            const uint8_t row = store[8 * code + (y % 16) / 2];
            pixels[y * OverviewSide + x] = PixelOf(RowPixel(looks[code >= 128], row, int(x % 16) / 2));
        }
    return pixels;
}

std::vector<uint8_t> StoreOfRun(const GlyphRun& run) {
    std::vector<uint8_t> store(StoreBytes, 0);
    const size_t start = 8 * size_t(run.firstCode);
    if (start < StoreBytes)
        std::copy_n(run.rows.begin(), std::min(run.rows.size(), StoreBytes - start), store.begin() + long(start));
    return store;
}

std::vector<uint8_t> OverviewBitmapFile(const uint32_t* pixels) {
    std::vector<uint8_t> file(BmpFileSize, 0);
    file[0] = 'B';
    file[1] = 'M';
    for (const HeaderField& f : BmpHeader)
        for (size_t i = 0; i < f.size; ++i) file[f.offset + i] = uint8_t(f.value >> (8 * i));
    uint8_t* out = file.data() + BmpHeaderSize;
    for (size_t y = BmpSide; y-- > 0;)
        for (size_t x = 0; x < BmpSide; ++x) {
            uint32_t p = pixels[y * BmpSide + x];
            *out++ = uint8_t(p);        // blue
            *out++ = uint8_t(p >> 8);   // green
            *out++ = uint8_t(p >> 16);  // red
        }
    return file;
}

Encoded EncodeBmp(const GlyphRun& run) {
    const std::vector<uint8_t> store = StoreOfRun(run);
    return {OverviewBitmapFile(OverviewPixels(store.data(), run.ink, run.paper, run.mode, run.registers).data()), {}};
}

Encoded EncodePngPixels(size_t width, size_t height, const uint32_t* pixels, bool alpha) {
    const size_t channels = alpha ? 4 : 3;
    std::vector<uint8_t> bytes;
    bytes.reserve(width * height * channels);
    for (size_t i = 0; i < width * height; ++i) {
        const uint32_t p = pixels[i];
        bytes.insert(bytes.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        if (alpha) bytes.push_back(uint8_t(p >> 24));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(width);
    image.height = uint32_t(height);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    Encoded out;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, bytes.data(), 0, nullptr)) {
        out.bytes.resize(size);
        if (png_image_write_to_memory(&image, out.bytes.data(), &size, 0, bytes.data(), 0, nullptr)) {
            out.bytes.resize(size);
            return out;
        }
    }
    png_image_free(&image);
    return {{}, std::string("PNG: ") + (image.message[0] ? image.message : "libpng failed")};
}

Encoded EncodePng(const GlyphRun& run) {
    const std::vector<uint8_t> store = StoreOfRun(run);
    return EncodePngPixels(OverviewSide, OverviewSide,
                           OverviewPixels(store.data(), run.ink, run.paper, run.mode, run.registers).data(), false);
}
