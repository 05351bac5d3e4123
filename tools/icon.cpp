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

// The palette, in the order of the PNG's colour indices; index 0 is the clear one.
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

uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    PutBigEndian(png, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    PutBigEndian(png, Crc32(body.data(), body.size()));
}

// A PNG of size x size with 2-bit palette indices: the 8 x 8 pixels scaled by the largest
// whole factor that fits and centred, so 22 gets 16 pixels of art in a clear margin of 3.
std::vector<uint8_t> Png(int size) {
    int scale = size / 8, margin = (size - 8 * scale) / 2;
    size_t rowBytes = (size_t(size) * 2 + 7) / 8;
    std::vector<uint8_t> raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);  // filter type None
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < size; ++x) {
            int px = (x - margin) / scale, py = (y - margin) / scale;
            bool inside = x >= margin && y >= margin && px < 8 && py < 8;
            int index = inside ? Index(Pixels[size_t(py)][px]) : 0;
            row[size_t(x) / 4] |= uint8_t(index << (6 - 2 * (x % 4)));
        }
        raw.insert(raw.end(), row.begin(), row.end());
    }
    // zlib stream of stored deflate blocks: no compressor needed.
    std::vector<uint8_t> z = {0x78, 0x01};
    for (size_t at = 0; at < raw.size() || at == 0;) {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        bool last = at + n == raw.size();
        z.insert(z.end(), {uint8_t(last), uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
        z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        at += n;
        if (last) break;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(z, (b << 16) | a);

    std::vector<uint8_t> ihdr;
    PutBigEndian(ihdr, uint32_t(size));
    PutBigEndian(ihdr, uint32_t(size));
    ihdr.insert(ihdr.end(), {2, 3, 0, 0, 0});  // 2 bits, palette, deflate, no filter, no interlace
    std::vector<uint8_t> plte, trns;
    for (const Rgba& c : Palette) {
        plte.insert(plte.end(), {c.r, c.g, c.b});
        trns.push_back(c.a);
    }
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    PutChunk(png, "IHDR", ihdr);
    PutChunk(png, "PLTE", plte);
    PutChunk(png, "tRNS", trns);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    return png;
}

bool Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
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
        std::vector<uint8_t> png = Png(size);
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        ok = Write(dir / name / "pixmosa.png", std::string(png.begin(), png.end())) && ok;
    }
    if (!ok) std::fprintf(stderr, "pixmosa_icon: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
