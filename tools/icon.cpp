// SPDX-License-Identifier: MIT
// Draws the program's icon, 8 x 8 pixels of pixel art, as an SVG and as PNGs of the sizes
// a desktop theme asks for; each pixel becomes a square block, never smoothed.
// Usage: pixmosa_icon OUTDIR   (writes OUTDIR/pixmosa.svg and OUTDIR/<N>x<N>/pixmosa.png)
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/formats/formats.h"

namespace {

struct Rgba {
    uint8_t r, g, b, a;
};

// '.' clear, 't' tile, 'i' ink, 'c' cursor: a letter P on a tile, with the green cross
// that marks the current glyph in the overview.
// clang-format off
constexpr std::array<const char*, 8> Pixels = {
    ".tttttt.",
    "tiiiittt",
    "titttitt",
    "titttitt",
    "tiiiittt",
    "tittttct",
    "titttccc",
    ".tttttc.",
};
// clang-format on

constexpr bool EightWide() {
    for (const char* row : Pixels) {
        int n = 0;
        while (row[n]) ++n;
        if (n != 8) return false;
    }
    return true;
}
static_assert(EightWide(), "every row of the icon is 8 pixels");

// The colours of the keys below, in order; the first is the clear one.
constexpr char Keys[] = ".tic";
constexpr Rgba Palette[] = {{0, 0, 0, 0}, {0x1b, 0x1f, 0x3b, 0xff}, {0xf4, 0xf4, 0xf4, 0xff}, {0x00, 0xff, 0x7f, 0xff}};

int Index(char p) {
    for (int i = 0; i < 4; ++i)
        if (Keys[i] == p) return i;
    return 0;
}

constexpr int Sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// One path of 32 x 32 squares per colour: squares of one path touch without a seam.
std::string Svg() {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\""
        " shape-rendering=\"crispEdges\" stroke=\"none\">\n";
    char text[64];
    for (int i = 1; i < 4; ++i) {
        std::snprintf(text, sizeof text, "  <path fill=\"#%02x%02x%02x\" d=\"", Palette[i].r, Palette[i].g,
                      Palette[i].b);
        svg += text;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (Index(Pixels[size_t(y)][x]) == i) {
                    std::snprintf(text, sizeof text, "M%d %dh32v32h-32z", 32 * x, 32 * y);
                    svg += text;
                }
        svg += "\"/>\n";
    }
    return svg + "</svg>\n";
}

// A size x size picture: the 8 x 8 pixels scaled by the largest whole factor that fits and
// centred, so 22 gets 16 pixels of art in a clear margin of 3.
Encoded Png(int size) {
    const int scale = size / 8, margin = (size - 8 * scale) / 2;
    std::vector<uint32_t> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int px = (x - margin) / scale, py = (y - margin) / scale;
            const bool inside = x >= margin && y >= margin && px < 8 && py < 8;
            const Rgba& c = Palette[inside ? Index(Pixels[size_t(py)][px]) : 0];
            pixels.push_back(uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    return EncodePngPixels(size_t(size), size_t(size), pixels.data(), true);
}

bool Write(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 1;
    }
    std::filesystem::path dir = argv[1];
    bool ok = Write(dir / "pixmosa.svg", Svg());
    for (int size : Sizes) {
        const Encoded png = Png(size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        ok = png.reason.empty() && Write(dir / name / "pixmosa.png", std::string(png.bytes.begin(), png.bytes.end())) &&
             ok;
    }
    if (!ok) std::fprintf(stderr, "pixmosa_icon: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
