// SPDX-License-Identifier: MIT
// Screens: the cells' colours in each mode, the files written for the machines, pictures and
// .scr files read back into a set plus a screen, and the screen project file.
#include <gtest/gtest.h>

#include <png.h>

#include <random>

#include "files/screen.h"

namespace {

// Swaps the lowest and third bytes so a palette Colour can be compared with ScreenPixels output,
// and drops any top byte; 0x112233 becomes 0x332211.
uint32_t PixelOf(Colour c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }
// Turns the bytes of a text export into a string so whole listings can be compared with EXPECT_EQ.
std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// A screen of random cells: `patterns` distinct glyphs (0 and FF among them), each cell one of
// them with a random attribute the mode takes.
Screen RandomScreen(int width, int height, int mode, int patterns, uint32_t seed) {
    // A fixed seed gives the same screen on every run, so a failure repeats and the seeds quoted
    // in messages identify it.
    std::mt19937 random(seed);
    Screen s = BlankScreen(width, height, mode);
    // Glyph g takes bytes 8g to 8g+7, so this fills exactly the first `patterns` glyphs; with 256
    // patterns that is 2048 bytes, the whole store.
    for (size_t i = 0; i < size_t(patterns) * 8; ++i) s.glyphs[i] = uint8_t(random());
    // Glyph 0 is forced all clear and glyph 1 all set, over the random bytes, so all-paper and
    // all-ink cells exist whose colours come from the attribute alone.
    std::fill_n(s.glyphs.begin(), 8, 0x00);
    std::fill_n(s.glyphs.begin() + 8, 8, 0xFF);
    // A limit of 0 marks a mode that takes no attribute, and such cells keep attribute 0.
    const int limit = ScreenModeOf(mode).attributeLimit;
    for (size_t i = 0; i < s.codes.size(); ++i) {
        // The first `patterns` cells take codes 0, 1, 2 and so on, so every glyph is used at least
        // once when there are that many cells; the rest pick randomly among them.
        s.codes[i] = uint8_t(i < size_t(patterns) ? i : random() % uint32_t(patterns));
        // The modulo keeps each attribute below the mode's limit, so a random screen is never one
        // that ScreenProblem would refuse for its attributes.
        s.attributes[i] = limit ? uint8_t(random() % uint32_t(limit)) : 0;
    }
    return s;
}

// ---- The cells' colours -----------------------------------------------------------------------

TEST(ScreenLook, EachModeGivesACellItsColours) {
    // The expected pixels are named by palette entry, not by RGB value, so the table stays right
    // if a palette changes.
    const Colour* c64 = Mode(ModeC64Multicolour).palette;
    const Colour* zx = SpectrumPalette();
    struct Case {
        const char* what;
        int mode;
        uint8_t attribute;
        uint8_t row;
        std::vector<Colour> pixels;  // the row's first pixels, left to right
    } cases[] = {
        {"C64 hi-res: the nibble over $D021", ScreenC64HiRes, 2, 0x80, {c64[2], c64[6]}},
        {"C64 hi-res: light grey, nibble 15", ScreenC64HiRes, 15, 0x40, {c64[6], c64[15]}},
        {"C64 multicolour, bit 3 clear: hi-res in the nibble", ScreenC64Multicolour, 5, 0x80, {c64[5], c64[6]}},
        {"C64 multicolour, bit 3 set: bit pairs, 11 in nibble & 7",
         ScreenC64Multicolour,
         0x0A,
         0x1B,
         {c64[6], c64[6], c64[1], c64[1], c64[2], c64[2], c64[2], c64[2]}},
        {"Spectrum: ink 2, paper 1", ScreenSpectrum, SpectrumAttribute(2, 1, false), 0x80, {zx[2], zx[1]}},
        {"Spectrum: bright", ScreenSpectrum, SpectrumAttribute(2, 1, true), 0x80, {zx[10], zx[9]}},
        {"Spectrum: flash is shown still", ScreenSpectrum, SpectrumAttribute(6, 0, false, true), 0x80, {zx[6], zx[0]}},
    };
    // Each case is a one-cell screen showing glyph 0, whose first row is the case's bit pattern,
    // so pixel row 0 shows that pattern in the attribute's colours.
    for (const Case& c : cases) {
        Screen s = BlankScreen(1, 1, c.mode);
        s.codes[0] = 0;
        s.attributes[0] = c.attribute;
        s.glyphs[0] = c.row;
        // One 8 by 8 cell gives 64 pixels, read row by row.
        const std::vector<uint32_t> pixels = ScreenPixels(s);
        ASSERT_EQ(pixels.size(), 64u) << c.what;
        // Only the leading pixels listed are checked; in the multicolour case 0x1B splits into
        // pairs 00, 01, 10, 11, each two pixels wide, so eight entries cover the row, and pair 11
        // takes 0x0A & 7 = 2.
        for (size_t i = 0; i < c.pixels.size(); ++i) EXPECT_EQ(pixels[i], PixelOf(c.pixels[i])) << c.what << " " << i;
    }
}

TEST(ScreenLook, TheSpectrumHasFifteenColours) {
    const Colour* zx = SpectrumPalette();
    // The Spectrum palette has SpectrumPaletteSize entries: eight colours, then their bright
    // forms.
    std::vector<Colour> colours(zx, zx + SpectrumPaletteSize);
    EXPECT_EQ(zx[0], zx[8]);  // black in both halves
    std::sort(colours.begin(), colours.end());
    // After sorting, std::unique moves repeats past its result, so the distance counts distinct
    // colours: 16 entries with black twice give 15.
    EXPECT_EQ(std::unique(colours.begin(), colours.end()) - colours.begin(), 15);
    // For each colour 1 to 7, a channel that is non-zero in the normal colour is exactly the one
    // at 255 in its bright form, and a dark channel stays dark.
    for (int i = 1; i < 8; ++i)  // bright: the same colour, each gun lit fully
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_EQ((zx[i] >> shift & 255) != 0, (zx[i + 8] >> shift & 255) == 255) << i;
}

TEST(ScreenLook, HiResAndAtariTakeNoAttribute) {
    // Hi-res ignores attributes; its two colours come from the screen's ink and paper.
    Screen s = BlankScreen(2, 1, ScreenHiRes);
    s.ink = Rgb(1, 2, 3);
    s.paper = Rgb(4, 5, 6);
    // The blank screen's cells show glyph 32, so the top bit of that glyph's first row lights
    // pixel 0 with ink while pixel 1 stays paper.
    s.glyphs[32 * 8] = 0x80;
    EXPECT_EQ(ScreenPixels(s)[0], 0x010203u);
    EXPECT_EQ(ScreenPixels(s)[1], 0x040506u);
    // Atari: bit pair 11 shows COLPF2 below code 128 and COLPF3 from it.
    Screen a = BlankScreen(2, 1, ScreenAtari4Colour);
    // 0xC0 sets the leftmost bit pair to 11 in both glyph 0 and glyph 128, so the two cells differ
    // only in their code.
    a.glyphs[0] = a.glyphs[128 * 8] = 0xC0;
    a.codes = {0, 128};
    const Colour* atari = Mode(ModeAtari4Colour).palette;
    EXPECT_EQ(ScreenPixels(a)[0], PixelOf(atari[a.registers[3]]));
    // Pixel 8 is the first pixel of the second cell, whose code 128 selects register 4 instead of
    // register 3.
    EXPECT_EQ(ScreenPixels(a)[8], PixelOf(atari[a.registers[4]]));
    // Atari four-colour takes no attribute, so any non-zero attribute is a problem ScreenProblem
    // reports.
    a.attributes[0] = 1;
    EXPECT_NE(ScreenProblem(a), "");
}

// ---- Screens out --------------------------------------------------------------------------------

TEST(ScreenOut, SpectrumBitmapLayout) {
    // The expected offsets follow the Spectrum layout: 2048 bytes per third of 64 lines, 256 per
    // pixel row within a cell, 32 per cell row; (9, 3) gives 0 + 1·256 + 1·32 + 3 = 291, and (128,
    // 5) gives 2·2048 + 5 = 4101.
    const struct {
        size_t y, x, offset;
    } cases[] = {{0, 0, 0},      {1, 0, 256},   {7, 0, 1792},   {8, 0, 32},     {9, 3, 291},
                 {63, 31, 2047}, {64, 0, 2048}, {128, 5, 4101}, {191, 31, 6143}};
    for (const auto& c : cases) EXPECT_EQ(SpectrumBitmapOffset(c.y, c.x), c.offset) << c.y << "," << c.x;
}

TEST(ScreenOut, ScrPlacesEachCellsRowsAndAttribute) {
    Screen s = BlankScreen(32, 24, ScreenSpectrum);
    // Glyph 65's rows hold 1 to 8, so each row can be found in the file by its value.
    for (int r = 0; r < 8; ++r) s.glyphs[size_t(65 * 8 + r)] = uint8_t(r + 1);
    s.codes[s.Cell(3, 9)] = 65;
    s.attributes[s.Cell(3, 9)] = 0x4E;
    const Encoded e = EncodeSpectrumScr(s);
    ASSERT_EQ(e.reason, "");
    ASSERT_EQ(e.bytes.size(), SpectrumScrSize);
    for (size_t r = 0; r < 8; ++r) EXPECT_EQ(e.bytes[2048 + r * 256 + 32 + 3], r + 1);  // third 1, row 1
    // The attribute block follows the 6144-byte bitmap, one byte per cell, row by row: 6144 + 9·32
    // + 3.
    EXPECT_EQ(e.bytes[6144 + 9 * 32 + 3], 0x4E);
    // Cell (0, 0) was not touched and keeps the blank screen's attribute 0x38.
    EXPECT_EQ(e.bytes[6144], 0x38);
    EXPECT_EQ(e.bytes[0], 0);

    const struct {
        int width, height, mode;
        const char* reason;
    } refused[] = {{40, 25, ScreenSpectrum, "32 x 24"}, {32, 24, ScreenC64HiRes, "ZX Spectrum"}};
    for (const auto& r : refused)
        EXPECT_NE(EncodeSpectrumScr(BlankScreen(r.width, r.height, r.mode)).reason.find(r.reason), std::string::npos);
}

TEST(ScreenOut, ColourRamAndPrg) {
    Screen s = BlankScreen(3, 2, ScreenC64Multicolour);
    s.codes = {1, 2, 3, 4, 5, 6};
    s.attributes = {0, 9, 15, 1, 2, 3};
    // Colour RAM is the attributes byte for byte, in cell order.
    EXPECT_EQ(EncodeColourRam(s).bytes, s.attributes);
    EXPECT_EQ(EncodeScreenPrg(s, 0x0400).bytes,
              (std::vector<uint8_t>{0x00, 0x04, 1, 2, 3, 4, 5, 6, 0, 9, 15, 1, 2, 3}));
    // The 12 data bytes from 0xFFF4 end exactly at 0xFFFF; from 0xFFF5 the last byte would go past
    // 64 KiB, so that address is refused.
    EXPECT_EQ(EncodeScreenPrg(s, 0xFFF4).reason, "");
    EXPECT_NE(EncodeScreenPrg(s, 0xFFF5).reason, "");
    // Without attributes: no colour RAM, and a .prg of the codes alone.
    Screen plain = BlankScreen(3, 2, ScreenHiRes);
    EXPECT_NE(EncodeColourRam(plain).reason, "");
    // A mode without attributes gives the 2-byte address and the 6 codes only.
    EXPECT_EQ(EncodeScreenPrg(plain, 0x3000).bytes.size(), 8u);
}

TEST(ScreenOut, SourceDataInEachDialect) {
    Screen s = BlankScreen(3, 2, ScreenC64HiRes);
    s.codes = {1, 2, 255, 4, 5, 6};
    s.attributes = {0, 9, 15, 1, 2, 3};
    const struct {
        const char* dialect;
        NumberBase base;
        std::string text;
    } cases[] = {
        {"ca65", BaseDefault,
         "; title: the screen's codes, 3 x 2 cells, a row a line\ntitle_codes:\n    .byte $01,$02,$FF ; row 0\n"
         "    .byte $04,$05,$06 ; row 1\n; title: the screen's colours (C64 hi-res), 3 x 2 cells, a row a line\n"
         "title_colours:\n    .byte $00,$09,$0F ; row 0\n    .byte $01,$02,$03 ; row 1\n"},
        {"c", BaseDec,
         "/* title: the screen's codes, 3 x 2 cells, a row a line */\nconst unsigned char title_codes[6] = {\n"
         "    1, 2, 255, /* row 0 */\n    4, 5, 6, /* row 1 */\n};\n"
         "/* title: the screen's colours (C64 hi-res), 3 x 2 cells, a row a line */\n"
         "const unsigned char title_colours[6] = {\n    0, 9, 15, /* row 0 */\n    1, 2, 3, /* row 1 */\n};\n"},
    };
    // ca65 writes $-hex by default, while C with BaseDec writes decimal; each block carries a
    // comment line, a label made from the given name, and one line per screen row.
    for (const auto& c : cases) EXPECT_EQ(Text(EncodeScreenSource(s, c.dialect, "title", c.base).bytes), c.text);
    const struct {
        const char* dialect;
        const char* line;  // the first data line, in the dialect's default base
    } lines[] = {{"acme", "    !byte $01,$02,$FF ; row 0\n"},
                 {"z80", "    DEFB 1,2,255 ; row 0\n"},
                 {"nasm", "    db 1,2,255 ; row 0\n"},
                 {"dasm", "    dc.b 1,2,255 ; row 0\n"}};
    // Each dialect's default base shows in its first row: acme writes hex, and z80, nasm and dasm
    // write decimal.
    for (const auto& l : lines) {
        const std::string t = Text(EncodeScreenSource(s, l.dialect, "title", BaseDefault).bytes);
        EXPECT_NE(t.find(l.line), std::string::npos) << l.dialect << ":\n" << t;
    }
    // A name starting with a digit cannot be a label, so it is refused.
    EXPECT_NE(EncodeScreenSource(s, "ca65", "2title").reason, "");
    // bdf is a font format, not a source dialect, so screen source export refuses it.
    EXPECT_NE(EncodeScreenSource(s, "bdf", "title").reason, "");
    // "__x" is reserved in NASM, and the refusal names NASM.
    EXPECT_NE(EncodeScreenSource(s, "nasm", "__x").reason.find("NASM"), std::string::npos);  // reserved
    // Hi-res has no colours: the codes alone.
    EXPECT_EQ(Text(EncodeScreenSource(BlankScreen(1, 1, ScreenHiRes), "ca65", "t").bytes).find("colours"),
              std::string::npos);
}

// ---- Screens in -------------------------------------------------------------------------------

// The picture a .scr shows, worked out here from its bytes: a set bit in the cell's ink.
std::vector<uint32_t> ScrPixels(const std::vector<uint8_t>& file) {
    std::vector<uint32_t> pixels(256 * 192);
    for (size_t y = 0; y < 192; ++y)
        for (size_t x = 0; x < 256; ++x) {
            // Reads the attribute of the cell holding (x, y) from the block after the bitmap: cell
            // row y / 8, cell column x / 8.
            const uint8_t a = file[SpectrumBitmapSize + y / 8 * 32 + x / 8];
            // Bit 7 of a bitmap byte is the leftmost of its eight pixels.
            const bool set = file[SpectrumBitmapOffset(y, x / 8)] >> (7 - x % 8) & 1;
            // Ink is bits 0 to 2, paper bits 3 to 5, and bit 6 picks the bright half of the
            // palette; bit 7 is ignored, so flash shows still. With 0x4E, a set pixel is entry 14
            // and a clear one entry 9.
            const int entry = (set ? a & 7 : a >> 3 & 7) + (a & 0x40 ? 8 : 0);
            pixels[y * 256 + x] = PixelOf(SpectrumPalette()[entry]);
        }
    return pixels;
}

TEST(ScreenIn, ScrReadAndWrittenIsTheSameFile) {
    // All-paper and all-ink cells in many attributes, whose attribute alone carries the colours,
    // and flash and bright bits: every byte back as it was.
    for (uint32_t seed : {1u, 2u, 3u}) {
        // 768 cells over 256 patterns use every glyph, so a file at the 256-glyph limit must come
        // back whole.
        const Screen s = RandomScreen(32, 24, ScreenSpectrum, 256, seed);
        const std::vector<uint8_t> scr = EncodeSpectrumScr(s).bytes;
        const ScreenDecoded d = DecodeSpectrumScr(scr, {});
        ASSERT_EQ(d.reason, "");
        EXPECT_EQ(d.distinctCells, 256);
        // With exactly 256 distinct cells, the decoder fits them without sharing inverses.
        EXPECT_FALSE(d.inversesShared);
        // The decoded screen may number its glyphs differently, but writing it again must give the
        // very same 6912 bytes.
        EXPECT_EQ(EncodeSpectrumScr(d.screen).bytes, scr) << seed;
        EXPECT_EQ(ScreenPixels(d.screen), ScrPixels(scr));
    }
    // A file one byte short is refused, and the reason states the size a .scr must have.
    EXPECT_NE(DecodeSpectrumScr(std::vector<uint8_t>(6911, 0), {}).reason.find("6912"), std::string::npos);
}

// A .scr file of 768 cells, each 8 rows and an attribute.
std::vector<uint8_t> ScrOf(const std::vector<std::array<uint8_t, 8>>& cells, const std::vector<uint8_t>& attributes) {
    // Bytes the loop does not reach stay zero.
    std::vector<uint8_t> file(SpectrumScrSize, 0);
    for (size_t c = 0; c < 768; ++c) {
        // Cell c is at cell row c / 32, column c % 32; its eight rows go through the Spectrum
        // offset of pixel lines c / 32 · 8 + r.
        for (size_t r = 0; r < 8; ++r) file[SpectrumBitmapOffset(c / 32 * 8 + r, c % 32)] = cells[c][r];
        file[SpectrumBitmapSize + c] = attributes[c];
    }
    return file;
}

TEST(ScreenIn, MoreThan256CellsShareInversesOrMergeWhenAsked) {
    // 200 patterns and the inverses of 100 of them: 300 distinct cells, 200 glyphs.
    std::mt19937 random(7);
    std::vector<std::array<uint8_t, 8>> cells(768);
    std::vector<uint8_t> attributes(768);
    for (size_t c = 0; c < 768; ++c) {
        // Cells 0 to 199 get random patterns, cells 200 to 299 the inverses of cells 0 to 99, and
        // the rest repeat one of the first 300.
        if (c < 200)
            for (uint8_t& r : cells[c]) r = uint8_t(random());
        else if (c < 300)
            for (size_t r = 0; r < 8; ++r) cells[c][r] = uint8_t(~cells[c - 200][r]);
        else cells[c] = cells[random() % 300];
        // Random attributes mean the inverse cells' colours are arbitrary too, so the decoder must
        // fold the inversion into each cell's attribute to keep the picture.
        attributes[c] = uint8_t(random());
    }
    const std::vector<uint8_t> scr = ScrOf(cells, attributes);
    const ScreenDecoded shared = DecodeSpectrumScr(scr, {});
    ASSERT_EQ(shared.reason, "");
    EXPECT_EQ(shared.distinctCells, 300);
    EXPECT_TRUE(shared.inversesShared);
    // The inverse cells reuse glyphs 0 to 99, so 200 glyphs suffice and codes top out at 199.
    EXPECT_EQ(*std::max_element(shared.screen.codes.begin(), shared.screen.codes.end()), 199);
    EXPECT_EQ(ScreenPixels(shared.screen), ScrPixels(scr));  // the same picture, in other bytes

    // 768 distinct cells: refused with their number, or merged to 256 glyphs.
    std::vector<uint8_t> file = scr;
    // A random bitmap makes all 768 cells distinct, far beyond 256 even with inverses shared.
    for (size_t i = 0; i < SpectrumBitmapSize; ++i) file[i] = uint8_t(random());
    const ScreenDecoded refused = DecodeSpectrumScr(file, {});
    // "768 distinct cells" is 18 characters, so the reason must start with the count.
    EXPECT_EQ(refused.reason.substr(0, 18), "768 distinct cells") << refused.reason;
    ScreenReading merge;
    merge.merge = true;
    const ScreenDecoded merged = DecodeSpectrumScr(file, merge);
    ASSERT_EQ(merged.reason, "");
    // 768 distinct cells folded into 256 glyphs means 512 cells were merged into others.
    EXPECT_EQ(merged.merged, 768 - 256);
    EXPECT_EQ(*std::max_element(merged.screen.codes.begin(), merged.screen.codes.end()), 255);
    // The merged screen stays within the limit, so it can be written as a .scr again.
    EXPECT_EQ(EncodeSpectrumScr(merged.screen).reason, "");
}

TEST(ScreenIn, PictureToScreenToPictureInEachMode) {
    const struct {
        int mode;
        bool registersGiven;
    } cases[] = {{ScreenSpectrum, false},      {ScreenC64HiRes, false},    {ScreenC64HiRes, true},
                 {ScreenC64Multicolour, true}, {ScreenAtari4Colour, true}, {ScreenHiRes, false}};
    for (const auto& c : cases) {
        // Seeds differ by mode; 120 patterns over 1000 cells leave room for the decoder's own
        // numbering.
        Screen s = RandomScreen(40, 25, c.mode, 120, uint32_t(c.mode) + 20);
        if (c.mode == ScreenAtari4Colour) {
            // Registers 3 and 4 are equal, so bit pair 11 looks the same below and above code 128
            // and the picture never decides between them.
            s.registers = {0x00, 0x14, 0x65, 0x4A, 0x4A};  // COLPF3 as COLPF2: every code alike
        }
        // The comma operator sets both colours in one statement, making the two hi-res colours
        // distinct.
        if (c.mode == ScreenHiRes) s.ink = Rgb(200, 100, 0), s.paper = Rgb(0, 30, 60);
        if (!c.registersGiven && c.mode == ScreenC64HiRes)  // the background the most common colour
            std::fill_n(s.glyphs.begin() + 16, 120 * 8 - 16, 0x01);
        const std::vector<uint32_t> pixels = ScreenPixels(s);
        ScreenReading how;
        how.mode = c.mode;
        how.registersGiven = c.registersGiven;
        how.registers = s.registers;
        // 40 by 25 cells is 320 by 200 pixels.
        const ScreenDecoded d = ScreenOfPixels(40 * 8, 25 * 8, pixels, how);
        ASSERT_EQ(d.reason, "") << c.mode;
        EXPECT_EQ(ScreenProblem(d.screen), "");
        EXPECT_LE(d.distinctCells, 256);
        // The decoded screen need not match s byte for byte, but it must show exactly the same
        // pixels.
        EXPECT_EQ(ScreenPixels(d.screen), pixels) << ScreenModeOf(c.mode).title << " " << c.registersGiven;
        // Through the PNG file: the same again.
        const Encoded png = EncodeScreenPng(d.screen);
        // The PNG is read back with the same reading options, so the second trip must show the
        // same pixels again.
        const ScreenDecoded again = DecodeScreenPicture(png.bytes, how);
        ASSERT_EQ(again.reason, "");
        EXPECT_EQ(ScreenPixels(again.screen), pixels);
    }
}

TEST(ScreenIn, MulticolourRegistersFoundInThePicture) {
    // A background of black, and multicolour cells sharing light red (10) and grey (12): both
    // found, and the cells' own colours from the colour RAM.
    Screen s = BlankScreen(4, 2, ScreenC64Multicolour);
    // Registers 0 to 2 hold black, light red and grey; the test expects these three to be found
    // from the pixels alone.
    s.registers = {0, 10, 12, 7, 0};
    s.codes = {0, 1, 1, 0, 2, 2, 0, 0};
    // 8 | n sets bit 3, making a multicolour cell whose own colour is n & 7; attributes 0 and 1
    // leave cells hi-res.
    s.attributes = {8 | 3, 8 | 5, 8 | 6, 0, 1, 8 | 3, 0, 0};
    // Glyph 0 alternates 0x1B and 0xE4, which between them hold every bit pair in every position;
    // glyph 2 is a diagonal.
    const uint8_t rows[3][8] = {{0x1B, 0xE4, 0x1B, 0xE4, 0, 0, 0, 0},
                                {0x55, 0xAA, 0xFF, 0x00, 0x1B, 0x1B, 0, 0},
                                {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}};
    for (size_t g = 0; g < 3; ++g) std::copy_n(rows[g], 8, s.glyphs.begin() + long(8 * g));
    ScreenReading how;
    how.mode = ScreenC64Multicolour;
    // 4 by 2 cells is 32 by 16 pixels.
    const ScreenDecoded d = ScreenOfPixels(32, 16, ScreenPixels(s), how);
    ASSERT_EQ(d.reason, "");
    EXPECT_EQ(d.screen.registers[0], 0);
    EXPECT_EQ(d.screen.registers[1], 10);
    EXPECT_EQ(d.screen.registers[2], 12);
    EXPECT_EQ(ScreenPixels(d.screen), ScreenPixels(s));
}

TEST(ScreenIn, PicturesRefusedWithAReason) {
    // 12 is not a multiple of 8 and a height of 0 gives no cells; 648 and 408 do divide by 8, yet
    // they are refused with a reason that still contains the phrase.
    const struct { size_t width, height; } sizes[] = {{12, 8}, {8, 0}, {648, 8}, {8, 408}};
    for (const auto& z : sizes) {
        const ScreenDecoded d = ScreenOfPixels(z.width, z.height, std::vector<uint32_t>(z.width * z.height), {});
        EXPECT_NE(d.reason.find("multiple of 8"), std::string::npos) << d.reason;
    }
    // Three bytes that are neither PNG nor BMP give this exact reason.
    EXPECT_EQ(DecodeScreenPicture(std::vector<uint8_t>{'G', 'I', 'F'}, {}).reason, "not a PNG or BMP picture");
}

TEST(ScreenIn, BmpReadsAsThePng) {
    Screen s = RandomScreen(4, 3, ScreenSpectrum, 12, 31);
    const std::vector<uint32_t> pixels = ScreenPixels(s);
    // 4 by 3 cells is 32 by 24 pixels; 96 bytes per row is already a multiple of 4, so no row
    // padding is needed.
    const size_t w = 32, h = 24, stride = w * 3;
    // 54 bytes of headers, a 14-byte file header and a 40-byte info header, then the pixel rows.
    std::vector<uint8_t> bmp(54 + stride * h, 0);
    // Each field is {offset, byte count, value}: file size, pixel data offset, header size, width,
    // height, 1 plane, 24 bits per pixel.
    const uint32_t fields[][3] = {
        {2, 4, uint32_t(bmp.size())}, {10, 4, 54}, {14, 4, 40}, {18, 4, w}, {22, 4, h}, {26, 2, 1}, {28, 2, 24}};
    bmp[0] = 'B', bmp[1] = 'M';
    for (const auto& f : fields)
        for (size_t i = 0; i < f[1]; ++i) bmp[f[0] + i] = uint8_t(f[2] >> (8 * i));
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x)
            for (size_t c = 0; c < 3; ++c)
                bmp[54 + (h - 1 - y) * stride + 3 * x + c] = uint8_t(pixels[y * w + x] >> (8 * c));
    ScreenReading how;
    const ScreenDecoded d = DecodeScreenPicture(bmp, how);
    ASSERT_EQ(d.reason, "");
    EXPECT_EQ(ScreenPixels(d.screen), pixels);
}

// ---- The screen project file ------------------------------------------------------------------

TEST(ScreenProject, WrittenAndReadBackWhole) {
    for (int mode = 0; mode < ScreenModeCount; ++mode) {
        // The Spectrum screen is 32 x 24 cells; every other mode gets 80 x 50.
        Screen s =
            RandomScreen(mode == ScreenSpectrum ? 32 : 80, mode == ScreenSpectrum ? 24 : 50, mode, 256, uint32_t(mode));
        // Ink and paper are set away from their defaults, so the round trip shows they are saved
        // too.
        s.ink = Rgb(1, 2, 3);
        s.paper = Rgb(250, 251, 252);
        const std::vector<uint8_t> file = ScreenProjectBytes(s);
        // The project is a header, all 2048 glyph bytes, a code and an attribute byte per cell,
        // and a 4-byte check sum.
        EXPECT_EQ(file.size(), ScreenProjectHeaderSize + 2048 + 2 * s.codes.size() + 4);
        const ScreenDecoded d = ReadScreenProject(file);
        ASSERT_EQ(d.reason, "") << mode;
        // Comparing whole Screens covers glyphs, codes, attributes, registers and colours at once.
        EXPECT_EQ(d.screen, s) << mode;
    }
}

// Recomputes a project file's last four bytes as the CRC-32 of everything before them, low byte
// first, so a damaged field is checked after the sum has passed.
void SetCrc(std::vector<uint8_t>& file) {
    // The check sum covers every byte except its own four.
    const std::vector<uint8_t> body(file.begin(), file.end() - 4);
    // The writer's own check sum of a copy whose fields are the same: rewrite through it.
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : body) {
        c ^= b;
        // The reflected CRC-32 step: shift right and fold in polynomial 0xEDB88320 whenever the
        // bit shifted out is 1.
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    c ^= 0xFFFFFFFFu;
    for (size_t i = 0; i < 4; ++i) file[file.size() - 4 + i] = uint8_t(c >> (8 * i));
}

TEST(ScreenProject, DamagedFilesAreRefusedWithAReason) {
    Screen s = RandomScreen(40, 25, ScreenC64Multicolour, 100, 5);
    const std::vector<uint8_t> good = ScreenProjectBytes(s);
    {
        std::vector<uint8_t> check = good;
        SetCrc(check);
        // Rewriting the sum of an unchanged file must leave every byte as it was, which ties the
        // writer's sum to this CRC-32.
        ASSERT_EQ(check, good) << "the check sum is CRC-32";
    }
    const struct {
        const char* what;
        // Alters a copy of the good file in place.
        std::function<void(std::vector<uint8_t>&)> damage;
        // True for damage to fields the reader checks after the sum; without the rewrite the check
        // sum would be reported instead.
        bool fixCrc;
        const char* reason;  // a part of it
    } cases[] = {
        {"empty", [](auto& f) { f.clear(); }, false, "not a pixmosa screen project"},
        {"another magic", [](auto& f) { f[0] = 'Q'; }, false, "not a pixmosa screen project"},
        {"cut short", [](auto& f) { f.resize(f.size() - 100); }, false, "cut short"},
        {"header only", [](auto& f) { f.resize(20); }, false, "cut short"},
        {"bytes past the end", [](auto& f) { f.push_back(0); }, false, "past its end"},
        {"a flipped bit", [](auto& f) { f[3000] ^= 4; }, false, "check sum"},
        {"a newer version", [](auto& f) { f[8] = 2; }, true, "version 2"},
        {"an unknown mode", [](auto& f) { f[16] = 9; }, true, "mode 9"},
        {"reserved bytes in use", [](auto& f) { f[34] = 1; }, true, "reserved"},
        {"tall glyphs", [](auto& f) { f[17] = 16; }, true, "8 rows high"},
        {"512 glyphs", [](auto& f) { f[19] = 2; }, true, "512 glyphs"},
        {"a size the length does not match", [](auto& f) { f[20] = 41; }, true, "not"},
        {"a register outside the palette", [](auto& f) { f[23] = 16; }, true, "register 1"},
        {"an attribute outside the colour RAM", [](auto& f) { f[f.size() - 5] = 16; }, true, "attribute 16"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> file = good;
        c.damage(file);
        if (c.fixCrc) SetCrc(file);
        const ScreenDecoded d = ReadScreenProject(file);
        EXPECT_NE(d.reason.find(c.reason), std::string::npos) << c.what << ": " << d.reason;
        // A refused file gives back an empty Screen, so nothing half-read reaches the caller.
        EXPECT_EQ(d.screen, Screen{}) << c.what;
    }
}

}  // namespace
