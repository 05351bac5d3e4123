// SPDX-License-Identifier: MIT
// Writes one PNG of all nine built-in sets, each loaded into a freshly started editor on
// the headless backend and shown as its overview picture, with the set's name above it.
// Usage: contact_sheet [--mode MODE] OUTPUT.png  (MODE as pixmosa --mode takes it; default hi-res)
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "builtin/builtin.h"
#include "charmap/charmap.h"
#include "charset/charset.h"
#include "files/files.h"
#include "files/formats/formats.h"
#include "builtin/tables.h"
#include "platform/headless/headless.h"

namespace {

struct SheetEntry {
    const char* name;
    int command;
};

const SheetEntry Entries[] = {
    {"IBM PC CGA", CmdSetIbmCga},       {"C64 CAPS", CmdSetC64},           {"Atari XL", CmdSetAtariXl},
    {"IBM PC 866", CmdSetIbm866},       {"ZX Spectrum", CmdSetZxSpectrum}, {"ZX80", CmdSetZx80},
    {"Microsha(USSR)", CmdSetMicrosha}, {"Jupiter Ace", CmdSetJupiterAce}, {"Hex numbers", CmdSetHexNumbers},
};

constexpr int Columns = 3;
constexpr int Margin = 16;
constexpr int LabelHeight = 24;  // a 16-pixel line of text and a gap under it
constexpr int PanelWidth = 256 + Margin;
constexpr int PanelHeight = LabelHeight + 256 + Margin;
constexpr uint32_t Background = 0x303030;
constexpr uint32_t LabelInk = 0xFFFFFF;

struct Image {
    int w, h;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, rows top first
    void Set(int x, int y, uint32_t c) { rgb[size_t(y) * size_t(w) + size_t(x)] = c; }
};

// Names in the Spectrum glyphs, each pixel doubled.
void DrawLabel(Image& img, int x, int y, const std::string& text) {
    for (char ch : text) {
        int code = (unsigned char)ch;
        if (code < 32 || code > 127) code = '?';
        const uint8_t* glyph = ZxSpectrumTable.data() + 8 * code;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (glyph[r] & (0x80 >> c))
                    for (int d = 0; d < 4; ++d) img.Set(x + 2 * c + d % 2, y + 2 * r + d / 2, LabelInk);
        x += 16;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool moded = argc == 4 && std::string(argv[1]) == "--mode";
    const int mode = moded ? ModeNamed(argv[2]) : ModeHiRes;
    if ((argc != 2 && !moded) || mode < 0) {
        std::fprintf(stderr, "usage: %s [--mode %s] OUTPUT.png\n", argv[0], ModeNames().c_str());
        return 2;
    }
    const char* output = argv[argc - 1];
    constexpr int count = int(sizeof Entries / sizeof Entries[0]);
    const int rows = (count + Columns - 1) / Columns;
    Image sheet{Margin + Columns * PanelWidth, Margin + rows * PanelHeight, {}};
    sheet.rgb.assign(size_t(sheet.w) * size_t(sheet.h), Background);

    for (int i = 0; i < count; ++i) {
        HeadlessReset();
        SetArguments({});
        EditorState s;
        if (!Startup(s, 0, nullptr, "", mode)) {
            std::fprintf(stderr, "the editor did not start\n");
            return 1;
        }
        DispatchCommand(s, Entries[i].command);
        const int left = Margin + (i % Columns) * PanelWidth;
        const int top = Margin + (i / Columns) * PanelHeight;
        DrawLabel(sheet, left, top, Entries[i].name);
        const uint32_t* pixels = PicturePixels(s.OverviewImage);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) sheet.Set(left + x, top + LabelHeight + y, pixels[y * 256 + x] & 0xFFFFFF);
    }
    HeadlessReset();

    const Encoded png = EncodePngPixels(size_t(sheet.w), size_t(sheet.h), sheet.rgb.data(), false);
    FILE* f = std::fopen(output, "wb");
    if (!png.reason.empty() || !f || std::fwrite(png.bytes.data(), 1, png.bytes.size(), f) != png.bytes.size() ||
        std::fclose(f) != 0) {
        std::fprintf(stderr, "cannot write %s\n", output);
        return 1;
    }
    return 0;
}
