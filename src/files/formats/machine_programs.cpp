// SPDX-License-Identifier: MIT
// Programs that show the set on a machine: a DOS .com file for the PC's VGA card, a ZX
// Spectrum tape (.tap) and an MSX cartridge (.rom). Each is a short machine program, kept as
// assembler source in src/files/machines/ and as its assembled bytes here, followed by data
// laid out below: the set's glyphs and a screen that names the codes to show where.
#include <algorithm>
#include <string>

#include "files/formats/formats.h"

namespace {

// nasm -f bin src/files/machines/pc_show.asm; its data follows at the end.
const uint8_t PcShow[] = {
    0xB4, 0x0F, 0xCD, 0x10, 0xA2, 0x51, 0x01, 0xB8, 0x03, 0x00, 0xCD, 0x10, 0xB8, 0x10, 0x11, 0x8A, 0x3E,
    0x52, 0x01, 0x30, 0xDB, 0x8B, 0x0E, 0x53, 0x01, 0x31, 0xD2, 0x8B, 0x2E, 0x55, 0x01, 0xD1, 0xE5, 0x81,
    0xC5, 0x57, 0x01, 0xCD, 0x10, 0xB4, 0x01, 0xB9, 0x00, 0x20, 0xCD, 0x10, 0x06, 0xB8, 0x00, 0xB8, 0x8E,
    0xC0, 0x31, 0xFF, 0xBE, 0x57, 0x01, 0x8B, 0x0E, 0x55, 0x01, 0xFC, 0xF3, 0xA5, 0x07, 0x30, 0xE4, 0xCD,
    0x16, 0x30, 0xE4, 0xA0, 0x51, 0x01, 0xCD, 0x10, 0xB8, 0x00, 0x4C, 0xCD, 0x21, 0x00,
};
// pasmo src/files/machines/zx_show.asm, at 32768; its data follows at the end.
const uint8_t ZxShow[] = {
    0x21, 0x74, 0x82, 0x22, 0x36, 0x5C, 0x21, 0x00, 0x58, 0x11, 0x01, 0x58, 0x01, 0xFF, 0x02, 0x36, 0x38,
    0xED, 0xB0, 0xDD, 0x21, 0x74, 0x80, 0x0E, 0x00, 0x06, 0x00, 0x79, 0xE6, 0x18, 0xF6, 0x40, 0x57, 0x79,
    0xE6, 0x07, 0x0F, 0x0F, 0x0F, 0xB0, 0x5F, 0xDD, 0x7E, 0x00, 0xDD, 0x23, 0x21, 0x6C, 0x80, 0xD6, 0x20,
    0x38, 0x0C, 0x6F, 0x26, 0x00, 0x29, 0x29, 0x29, 0xD5, 0x11, 0x74, 0x83, 0x19, 0xD1, 0xC5, 0x06, 0x08,
    0x7E, 0x12, 0x23, 0x14, 0x10, 0xFA, 0xC1, 0x04, 0x78, 0xFE, 0x20, 0x20, 0xCA, 0x0C, 0x79, 0xFE, 0x18,
    0x20, 0xC2, 0x3E, 0x01, 0xD3, 0xFE, 0xAF, 0xDB, 0xFE, 0x2F, 0xE6, 0x1F, 0x20, 0xF8, 0xAF, 0xDB, 0xFE,
    0x2F, 0xE6, 0x1F, 0x28, 0xF8, 0xC9, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};
// pasmo src/files/machines/msx_show.asm, at 4000h; its data follows at the end.
const uint8_t MsxShow[] = {
    0x41, 0x42, 0x10, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3E, 0x0F, 0x32,
    0xE9, 0xF3, 0x3E, 0x01, 0x32, 0xEA, 0xF3, 0x32, 0xEB, 0xF3, 0xCD, 0x6F, 0x00, 0x21, 0x69, 0x43, 0xED, 0x5B, 0xC1,
    0xF3, 0x01, 0x00, 0x08, 0xCD, 0x5C, 0x00, 0x21, 0x49, 0x43, 0xED, 0x5B, 0xBF, 0xF3, 0x01, 0x20, 0x00, 0xCD, 0x5C,
    0x00, 0x21, 0x49, 0x40, 0xED, 0x5B, 0xBD, 0xF3, 0x01, 0x00, 0x03, 0xCD, 0x5C, 0x00, 0x18, 0xFE,
};
static_assert(sizeof(PcShow) == 82 && sizeof(ZxShow) == 116 && sizeof(MsxShow) == 73);

void Put16(std::vector<uint8_t>& out, size_t value) {
    out.push_back(uint8_t(value & 0xFF));
    out.push_back(uint8_t(value >> 8 & 0xFF));
}

// A tape block: length, flag byte, data, and the XOR of flag and data.
void PutTapeBlock(std::vector<uint8_t>& tape, uint8_t flag, const std::vector<uint8_t>& data) {
    Put16(tape, data.size() + 2);
    uint8_t check = flag;
    tape.push_back(flag);
    for (uint8_t b : data) {
        tape.push_back(b);
        check ^= b;
    }
    tape.push_back(check);
}

// A tape header: type (0 a BASIC program, 3 bytes), ten characters of name, length and two
// parameters (a program's start line and length; a code block's address).
std::vector<uint8_t> TapeHeader(uint8_t type, size_t length, size_t first, size_t second) {
    std::vector<uint8_t> header = {type, 'p', 'i', 'x', 'm', 'o', 's', 'a', ' ', ' ', ' '};
    Put16(header, length);
    Put16(header, first);
    Put16(header, second);
    return header;
}

}  // namespace

MachineScreen PcScreen(int height) {
    const int rows = 400 / std::clamp(height, 1, 32);
    return {80, rows, rows >= 18 ? 16 : 32, 0, 256, "pixmosa: the set's 256 glyphs - any key returns to DOS"};
}

MachineScreen ZxScreen() { return {32, 24, 16, 32, 96, "pixmosa: codes 32 to 127"}; }

MachineScreen MsxScreen() { return {32, 24, 16, 0, 256, "pixmosa: the set's 256 glyphs"}; }

// Row 0 the title, centred; the glyphs from row 2 on, perLine a row with a blank column
// between them (and a blank row, where the screen has the rows), the block centred.
std::vector<int> MachineScreenCells(const MachineScreen& m) {
    std::vector<int> cells(size_t(m.columns * m.rows), -1);
    const size_t titleLength = std::min(m.title.size(), size_t(m.columns));
    for (size_t i = 0; i < titleLength; ++i)
        cells[(size_t(m.columns) - titleLength) / 2 + i] = static_cast<unsigned char>(m.title[i]);
    const int left = (m.columns - (2 * m.perLine - 1)) / 2;
    const int lines = (m.count + m.perLine - 1) / m.perLine;
    const int step = 2 + 2 * lines <= m.rows ? 2 : 1;  // a blank row between glyph rows where they fit
    for (int i = 0; i < m.count; ++i) {
        const int row = 2 + step * (i / m.perLine), column = left + 2 * (i % m.perLine);
        if (row < m.rows) cells[size_t(row * m.columns + column)] = m.firstCode + i;
    }
    return cells;
}

Encoded EncodeDosCom(const GlyphRun& run) {
    const int height = 8;  // lines a glyph
    const std::vector<uint8_t> store = StoreOfRun(run);
    const std::vector<int> cells = MachineScreenCells(PcScreen(height));
    std::vector<uint8_t> file(std::begin(PcShow), std::end(PcShow));
    file.push_back(uint8_t(height));
    Put16(file, GlyphCount);
    Put16(file, cells.size());
    // Bright white on black; a blank cell black on black, so it shows nothing whatever glyph 0 is.
    for (int cell : cells) {
        file.push_back(uint8_t(std::max(cell, 0)));
        file.push_back(cell < 0 ? 0x00 : 0x0F);
    }
    for (size_t code = 0; code < GlyphCount; ++code)
        file.insert(file.end(), store.begin() + long(8 * code), store.begin() + long(8 * code + height));
    return {file, {}};
}

Encoded EncodeZxTap(const GlyphRun& run) {
    const std::vector<uint8_t> store = StoreOfRun(run);
    const MachineScreen m = ZxScreen();
    std::vector<uint8_t> code(std::begin(ZxShow), std::end(ZxShow));
    // A code below 32 draws nothing; the title is ASCII, 32 to 126.
    for (int cell : MachineScreenCells(m)) code.push_back(uint8_t(std::max(cell, 0)));
    code.insert(code.end(), store.begin() + 8 * m.firstCode, store.begin() + 8 * (m.firstCode + m.count));

    // 10 CLEAR VAL "32767": LOAD ""CODE : RANDOMIZE USR VAL "32768"
    // (VAL "..." keeps numbers as text, without the five-byte form that follows a number.)
    const uint8_t Clear = 0xFD, Val = 0xB0, Load = 0xEF, Code = 0xAF, Randomize = 0xF9, Usr = 0xC0;
    std::vector<uint8_t> line = {Clear, Val, '"',       '3', '2', '7', '6', '7', '"', ':', Load, '"', '"',
                                 Code,  ':', Randomize, Usr, Val, '"', '3', '2', '7', '6', '8',  '"', 0x0D};
    std::vector<uint8_t> basic = {0, 10};  // the line number, high byte first
    Put16(basic, line.size());
    basic.insert(basic.end(), line.begin(), line.end());

    std::vector<uint8_t> tape;
    PutTapeBlock(tape, 0x00, TapeHeader(0, basic.size(), 10, basic.size()));
    PutTapeBlock(tape, 0xFF, basic);
    PutTapeBlock(tape, 0x00, TapeHeader(3, code.size(), ZxCodeAddress, 32768));
    PutTapeBlock(tape, 0xFF, code);
    return {tape, {}};
}

Encoded EncodeMsxRom(const GlyphRun& run) {
    const std::vector<uint8_t> store = StoreOfRun(run);
    // Cells between the glyphs show the first empty glyph, as SCREEN 1 shows a glyph in
    // every cell; the space when the set has none.
    uint8_t blank = ' ';
    for (size_t code = 0; code < GlyphCount; ++code)
        if (std::all_of(store.begin() + long(8 * code), store.begin() + long(8 * code + 8),
                        [](uint8_t b) { return b == 0; })) {
            blank = uint8_t(code);
            break;
        }
    std::vector<uint8_t> rom(std::begin(MsxShow), std::end(MsxShow));
    for (int cell : MachineScreenCells(MsxScreen())) rom.push_back(cell < 0 ? blank : uint8_t(cell));
    rom.insert(rom.end(), 32, 0xF1);  // white (15) on black (1) for every code
    rom.insert(rom.end(), store.begin(), store.end());
    rom.resize(MsxRomSize, 0xFF);
    return {rom, {}};
}
