// SPDX-License-Identifier: MIT
// The pixels of a 256 x 256 PNG (the size of the overview), read back through libpng.
#pragma once

#include <png.h>

#include <cstdint>
#include <vector>

// 0xRRGGBB, rows top first; empty when the file is no PNG or has another size.
inline std::vector<uint32_t> PngPixels(const std::vector<uint8_t>& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) || image.width != 256 || image.height != 256)
        return {};
    std::vector<uint32_t> pixels;
    for (size_t i = 0; i < rgb.size(); i += 3)
        pixels.push_back(uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]);
    return pixels;
}
