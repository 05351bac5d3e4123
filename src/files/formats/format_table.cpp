// SPDX-License-Identifier: MIT
// Every font format by name and by file name.
#include <cctype>

#include "files/formats/formats.h"
#include "state/ids.h"
#include "state/numbers.h"

namespace {

// Fits DecodePictureTall into the one-argument decodeTall slot of the png and bmp rows. It uses a
// default PictureReading (InkAuto, no multicolour mode) and height 0, so the glyph height comes
// from the picture's own record or else from its pixel height.
Decoded PictureOfAnyShape(Bytes file) { return DecodePictureTall(file, {}); }

// One row a format. Its Export item takes the next command of the Export range, so the
// menu lists the rows in this order: a new format with an Export item goes at the end.
constexpr FontFormat Formats[] = {
    {.name = "raw",
     .label = "Raw font (*.fnt *.bin *.rom *.chr)",
     .patterns = "*.fnt;*.bin;*.rom;*.chr",
     .extension = ".fnt",
     .suffixes = ".fnt;.bin;.rom;.chr",
     .decode = DecodeRaw,
     .encode = EncodeRaw,
     .options = FormatEndsInsideGlyph | FormatAnyHeight | FormatAnyCount,
     .decodeTall = DecodeRawBytes,
     .exportText = "Raw bytes (.fnt)...",
     .manual = "Raw bytes, eight a glyph (or \\-\\-height), no header (read and write).\n"},
    {.name = "64c",
     .label = "C64 charset (*.64c)",
     .patterns = "*.64c",
     .extension = ".64c",
     .suffixes = ".64c",
     .decode = DecodeC64,
     .encode = EncodeC64,
     .options = FormatEndsInsideGlyph,
     .exportText = "C64 charset with load address (.64c)...",
     .manual = "C64 charset: a two-byte little-endian load address, then raw bytes (read\nand write).\n"},
    {.name = "psf",
     .label = "Linux console font (*.psf *.psf.gz)",
     .patterns = "*.psf;*.psf.gz",
     .extension = ".psf",
     .suffixes = ".psf",
     .decode = DecodePsf,
     .encode = EncodePsf2,
     .options = FormatAnyHeight | FormatAnyCount,
     .exportText = "Linux console font PSF2 (.psf)...",
     .manual = "Linux console font, PSF1 or PSF2, glyphs 8 pixels wide and 1 to 32 high,\n"
               "256 or 512 of them (PSF2: 1 to 512); gzip compressed when the name ends in\n.IR .gz .\n"
               "From PSF to PSF the height, the glyph count, the version and the header's\n"
               "fields and the Unicode table are kept: the file written is the file read,\n"
               "byte for byte after gunzip, but for any bytes after the font's end.\n"
               "Other input is written as PSF2 without a table.\n",
     .exampleArguments = "Lat15-Fixed16.psf.gz font.fnt",
     .exampleNote = "8 x 16 glyphs as 4096 raw bytes"},
    {.name = "psf.gz",
     .patterns = "*.psf.gz",
     .extension = ".psf.gz",
     .suffixes = ".psf.gz",
     .decode = DecodePsf,
     .encode = EncodePsf2Gzip,
     .options = FormatAnyHeight | FormatAnyCount},
    {.name = "bdf",
     .label = "X11 bitmap font (*.bdf)",
     .patterns = "*.bdf",
     .extension = ".bdf",
     .suffixes = ".bdf;.bdf.gz",
     .decode = DecodeBdf,
     .encode = EncodeBdf,
     .options = FormatAnyHeight | FormatAnyCount,
     .decodeTall = DecodeBdfTall,
     .exportText = "X11 BDF font (.bdf)...",
     .manual = "X11 bitmap font (read and write), of 8 \\(mu 1 to 8 \\(mu 32 cells and codes up to 511.\n"},
    {.name = "c",
     .label = "C source (*.c *.h)",
     .patterns = "*.c;*.h",
     .extension = ".c",
     .suffixes = ".c;.h",
     .encode = EncodeCSource,
     .options = FormatTakesBase | FormatAnyHeight | FormatAnyCount,
     .exportText = "C array (.c)...",
     .manual = "C source: a\n.B const unsigned char\narray (write only).\n"},
    {.name = "ca65",
     .label = "Assembler source (*.s *.asm)",
     .patterns = "*.s;*.asm",
     .extension = ".s",
     .suffixes = ".s;.asm",
     .decode = DecodeAssembly,
     .encode = EncodeCa65,
     .options = FormatTakesBase | FormatAnyHeight | FormatAnyCount,
     .decodeTall = DecodeAssemblyBytes,
     .exportText = "Assembler .byte lines (.s)...",
     .manual = "Assembler source of\n.B .byte\nlines, as ca65 and most 6502 assemblers read (read and write).\n"},
    {.name = "acme",
     .label = "ACME source (*.a)",
     .patterns = "*.a",
     .extension = ".a",
     .suffixes = ".a",
     .decode = DecodeAssembly,
     .encode = EncodeAcme,
     .options = FormatTakesBase | FormatAnyHeight | FormatAnyCount,
     .decodeTall = DecodeAssemblyBytes,
     .exportText = "ACME !byte lines (.a)...",
     .manual = "Assembler source of\n.B !byte\nlines for ACME (read and write).\n"},
    {.name = "png",
     .label = "PNG picture (*.png)",
     .patterns = "*.png",
     .extension = ".png",
     .suffixes = ".png",
     .decode = DecodePicture,
     .encode = EncodePng,
     .options = FormatIsPicture | FormatAnyHeight | FormatAnyCount,
     .decodeTall = PictureOfAnyShape,
     .exportText = "PNG picture (.png)...",
     .manual = "The glyphs as a picture in the ink and paper colours, or in the mode's\n"
               "colours; read back from a 128 \\(mu 128 or 256 \\(mu 256 picture of\n"
               "16 \\(mu 16 glyphs in any depth (in hi\\-res). Glyphs of other heights and\n"
               "512 glyphs make a taller picture, 16 glyphs a row.\n",
     .exampleArguments = "--picture-ink darker drawing.png font.fnt",
     .exampleNote = "a 128 x 128 or 256 x 256 picture"},
    {.name = "bmp",
     .label = "BMP picture (*.bmp)",
     .patterns = "*.bmp",
     .extension = ".bmp",
     .suffixes = ".bmp",
     .decode = DecodePicture,
     .encode = EncodeBmp,
     .options = FormatIsPicture | FormatAnyHeight | FormatAnyCount,
     .decodeTall = PictureOfAnyShape,
     .manual = "The same picture as the editor's 24-bit BMP export; uncompressed BMP\n"
               "pictures of 1, 4, 8, 24 or 32 bits are read.\n"},
    {.name = "z80",
     .label = "Z80 source (*.z80)",
     .patterns = "*.z80",
     .extension = ".z80",
     .suffixes = ".z80",
     .decode = DecodeAssembly,
     .encode = EncodeZ80,
     .options = FormatTakesBase | FormatAnyHeight | FormatAnyCount,
     .decodeTall = DecodeAssemblyBytes,
     .exportText = "Z80 DEFB lines (.z80)...",
     .manual = "Z80 assembler source of\n.B DEFB\nlines, as pasmo and z80asm read (read and write).\n",
     .exampleArguments = "--base bin builtin:zx-spectrum font.z80",
     .exampleNote = "Z80 DEFB lines (pasmo, z80asm)"},
    {.name = "nasm",
     .label = "NASM source (*.nasm)",
     .patterns = "*.nasm",
     .extension = ".nasm",
     .suffixes = ".nasm",
     .decode = DecodeAssembly,
     .encode = EncodeNasm,
     .options = FormatTakesBase | FormatAnyHeight | FormatAnyCount,
     .decodeTall = DecodeAssemblyBytes,
     .exportText = "NASM db lines (.nasm)...",
     .manual = "NASM source of\n.B db\nlines (read and write).\n",
     .exampleArguments = "--base hex font.fnt font.nasm",
     .exampleNote = "NASM db lines"},
    {.name = "dasm",
     .label = "dasm source (*.dasm)",
     .patterns = "*.dasm",
     .extension = ".dasm",
     .suffixes = ".dasm",
     .decode = DecodeAssembly,
     .encode = EncodeDasm,
     .options = FormatTakesBase | FormatAnyHeight | FormatAnyCount,
     .decodeTall = DecodeAssemblyBytes,
     .exportText = "dasm dc.b lines (.dasm)...",
     .manual = "dasm source of\n.B dc.b\nlines after\n.BR \"org 0\" ,\nfor\n.B dasm \\-f3\n(read and write).\n",
     .exampleArguments = "font.fnt font.dasm",
     .exampleNote = "dasm dc.b lines"},
    {.name = "prg",
     .label = "C64 program file (*.prg)",
     .patterns = "*.prg",
     .extension = ".prg",
     .suffixes = ".prg",
     .decode = DecodePrg,
     .encode = EncodePrg,
     .options = FormatTakesLoadAddress | FormatEndsInsideGlyph | FormatAnyHeight | FormatAnyCount,
     .decodeTall = DecodePrgBytes,
     .exportText = "C64 program file (.prg)...",
     .manual = "C64 program file: a two-byte little-endian load address, then the bytes\n(read and write).\n",
     .exampleArguments = "--load-address 0x2000 font.fnt font.prg",
     .exampleNote = "C64 program file"},
    {.name = "hex",
     .label = "Intel HEX (*.hex *.ihx)",
     .patterns = "*.hex;*.ihx",
     .extension = ".hex",
     .suffixes = ".hex;.ihx",
     .decode = DecodeIntelHex,
     .encode = EncodeIntelHex,
     .options = FormatTakesStartAddress | FormatAnyHeight | FormatAnyCount,
     .decodeTall = DecodeIntelHexBytes,
     .exportText = "Intel HEX (.hex)...",
     .manual = "Intel HEX records for EPROM programmers (read and write).\n",
     .exampleArguments = "--address 0x8000 font.fnt font.hex",
     .exampleNote = "Intel HEX"},
    {.name = "srec",
     .label = "Motorola S-record (*.srec *.s19 *.mot)",
     .patterns = "*.srec;*.s19;*.mot",
     .extension = ".srec",
     .suffixes = ".srec;.s19;.mot",
     .decode = DecodeSrec,
     .encode = EncodeSrec,
     .options = FormatTakesStartAddress | FormatAnyHeight | FormatAnyCount,
     .decodeTall = DecodeSrecBytes,
     .exportText = "Motorola S-record (.srec)...",
     .manual = "Motorola S-records (read and write).\n",
     .exampleArguments = "--address 0x8000 font.fnt font.srec",
     .exampleNote = "Motorola S-record"},
    {.name = "mem",
     .label = "Verilog memory file (*.mem)",
     .patterns = "*.mem",
     .extension = ".mem",
     .suffixes = ".mem",
     .decode = DecodeMem,
     .encode = EncodeMem,
     .options = FormatAnyHeight | FormatAnyCount,
     .decodeTall = DecodeMemBytes,
     .exportText = "Verilog $readmemh file (.mem)...",
     .manual = "Verilog\n.B $readmemh\ntext, one hexadecimal byte a line (read and write).\n",
     .exampleArguments = "font.fnt font.mem",
     .exampleNote = "Verilog $readmemh file"},
    {.name = "coe",
     .label = "Xilinx COE file (*.coe)",
     .patterns = "*.coe",
     .extension = ".coe",
     .suffixes = ".coe",
     .encode = EncodeCoe,
     .options = FormatAnyHeight | FormatAnyCount,
     .exportText = "Xilinx COE file (.coe)...",
     .manual = "Xilinx memory initialisation file (write only).\n",
     .exampleArguments = "font.fnt font.coe",
     .exampleNote = "Xilinx COE file"},
    // Programs that show the set on a machine; a plain .rom stays a raw font.
    {.name = "com",
     .label = "DOS program (*.com)",
     .patterns = "*.com",
     .extension = ".com",
     .suffixes = ".com",
     .encode = EncodeDosCom,
     .exportText = "PC program showing the set (.com)...",
     .manual = "A DOS program that loads the set into a VGA card's text font, shows all\n"
               "256 glyphs in the 80 \\(mu 50 text mode until a key is pressed, and restores\n"
               "the card's font (write only; DOS names in any case).\n"},
    {.name = "tap",
     .label = "ZX Spectrum tape (*.tap)",
     .patterns = "*.tap",
     .extension = ".tap",
     .suffixes = ".tap",
     .encode = EncodeZxTap,
     .exportText = "ZX Spectrum tape showing the set (.tap)...",
     .manual = "A ZX Spectrum tape: a BASIC loader and a code block that shows the codes 32\n"
               "to 127 and points CHARS at them; load it with\n.B LOAD \\(dq\\(dq\n(write only).\n"},
    {.name = "msx",
     .label = "MSX cartridge (*.rom *.mx1)",
     .patterns = "*.rom;*.mx1",
     .extension = ".rom",
     .suffixes = ".msx.rom;.mx1",
     .encode = EncodeMsxRom,
     .exportText = "MSX cartridge showing the set (.rom)...",
     .manual = "A 16 KiB MSX cartridge that shows all 256 glyphs in SCREEN 1 (write only);\n"
               "a plain\n.I .rom\nstays a raw font (\n.B \\-\\-to msx\nfor any name).\n"},
};

// Counts the rows that carry an Export item. Being constexpr, it runs at compile time for the
// static_assert below. For the table as shown that is 19 rows: every row but psf.gz and bmp.
constexpr size_t ExportRows() {
    size_t rows = 0;
    for (const FontFormat& f : Formats) rows += f.exportText ? 1 : 0;  // every row with an Export item has a writer
    return rows;
}
// A new row with exportText that overflows the Export range stops the build here, instead of
// giving a menu item a command number outside that range.
static_assert(ExportRows() <= MostExportFormats, "the Export range of state/ids.h has room for every Export item");

// Takes its argument by value and folds it in place. Each char reaches std::tolower through
// unsigned char, because a negative char value, such as a byte of 0x80 or above in a UTF-8 path,
// is undefined input to tolower.
std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// The span views the static table itself, so row pointers taken from it stay valid for the whole
// run, and its order is the table's order.
std::span<const FontFormat> FontFormats() { return Formats; }

// Keeps only rows with both an Export text and a writer, in table order, so the menu's nth Export
// command maps to element n. In the table as shown every row with exportText also has encode, so
// the length equals ExportRows().
std::vector<const FontFormat*> ExportFormats() {
    std::vector<const FontFormat*> formats;
    for (const FontFormat& f : Formats)
        if (f.exportText && f.encode) formats.push_back(&f);
    return formats;
}

// An exact, case-sensitive match on the name given to --from and --to: "PSF" finds nothing, and
// "psf" and "psf.gz" are separate rows with separate writers. An unknown name gives nullptr.
const FontFormat* FormatNamed(const std::string& name) {
    for (const FontFormat& f : Formats)
        if (name == f.name) return &f;
    return nullptr;
}

// The whole path is lowered, so "FONT.PSF" matches ".psf", and only its end is compared, so
// directory names play no part. Every suffix of every row is tried and the longest match wins; on
// equal lengths the earlier row is kept, because the test is strictly greater. Example:
// "game.msx.rom" matches raw's ".rom" (4 letters) and msx's ".msx.rom" (8), so msx wins, while
// "font.rom" stays raw. "x.psf.gz" goes to the psf.gz row through ".psf.gz", and "x.bdf.gz" to the
// bdf row.
const FontFormat* FormatOfPath(const std::string& path) {
    const std::string name = Lower(path);
    const FontFormat* best = nullptr;
    size_t bestLength = 0;
    for (const FontFormat& f : Formats) {
        const std::string suffixes = f.suffixes;
        // Each piece ends at the next ';' or at the string's end, and start then jumps past that
        // ';'. After the last piece start is size() + 1, which ends the loop. A list ending in ';'
        // yields one more, empty piece, and that piece never wins because its length 0 is not
        // above bestLength.
        for (size_t start = 0; start <= suffixes.size();) {
            size_t end = suffixes.find(';', start);
            if (end == std::string::npos) end = suffixes.size();
            const std::string suffix = suffixes.substr(start, end - start);
            // The name must be longer than the suffix, so a file called just ".psf" matches no
            // row. Comparing with bestLength is what lets a longer suffix found later replace a
            // shorter one found earlier.
            if (suffix.size() > bestLength && name.size() > suffix.size() && name.ends_with(suffix)) {
                best = &f;
                bestLength = suffix.size();
            }
            start = end + 1;
        }
    }
    return best;
}

// Accepts $-prefixed and 0x-prefixed hexadecimal as well as plain decimal: "$3000", "0x3000" and
// "12288" all give 12288. The number is read into 64 bits and compared with maximum before
// narrowing. With maximum 0xFFFF, "$10000" (65536) is refused and value keeps its old contents.
bool ParseAddress(const std::string& text, uint32_t maximum, uint32_t& value) {
    uint64_t v = 0;
    if (!ReadNumber(text, NumberDollarHex | NumberZeroXHex, v) || v > maximum) return false;
    // The cast keeps every bit, since v is at most maximum, itself a uint32_t.
    value = uint32_t(v);
    return true;
}
