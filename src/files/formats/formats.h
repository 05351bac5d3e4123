// SPDX-License-Identifier: MIT
// Font file formats as pure functions over byte buffers: decoders turn file bytes into glyph
// rows or a reason, encoders turn glyph rows into file bytes. Nothing here touches the disk,
// the editor's state or the window toolkit; the editor and pixmosa-convert share all of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "state/modes.h"

using Bytes = std::span<const uint8_t>;

// The largest font file read whole, and the most a compressed BDF font may inflate to.
constexpr size_t FontFileLimit = size_t(64) << 20;

// Glyph rows as in the charset store: 8 bytes a glyph, row 0 on top, bit 7 the leftmost
// pixel; a raw file may end inside its last glyph. An empty reason means success.
struct Decoded {
    std::vector<uint8_t> rows;
    std::string reason;
    // For formats that name each glyph's code (BDF): which of the glyphs the file holds;
    // the others are blank in rows. Empty when the file holds every glyph of rows.
    std::vector<bool> present;
    // Rows a glyph where the file says it (a BDF font's box, a picture's size or record):
    // rows then holds glyphs of that height. 0: glyphs of 8 rows, or bytes with no height.
    int height = 0;
};

inline Decoded Refused(std::string reason) {
    Decoded d;
    d.reason = std::move(reason);
    return d;
}
inline Decoded GlyphRows(std::vector<uint8_t> rows) {
    Decoded d;
    d.rows = std::move(rows);
    return d;
}

// How source writers spell each byte. BaseDefault keeps the writer's first output: the
// ca65, ACME and C writers' hex lines with the code alone in the comment, decimal for the others.
enum NumberBase : int { BaseDefault = 0, BaseDec, BaseHex, BaseBin };

// What an encoder writes: whole glyphs for the codes firstCode, firstCode + 1, ... Source
// comments name a code's character as state/codepage.h's CommentCharacter gives it.
struct GlyphRun {
    std::vector<uint8_t> rows;  // whole glyphs of `height` bytes, at most 256 glyphs from firstCode
    int firstCode = 0;
    Colour ink = Rgb(255, 255, 255);
    Colour paper = Rgb(0, 0, 0);
    std::string name = "font";  // a C identifier: the array or label name
    // The name was given as such (--name), not made from a file name: where the dialect
    // reserves it, the writer refuses it instead of adding a suffix.
    bool nameGiven = false;
    int mode = ModeHiRes;       // how pictures show the rows: a DisplayMode
    ModeRegisters registers{};  // that mode's registers as palette entries
    NumberBase base = BaseDefault;
    uint32_t loadAddress = 0x3000;  // of a .prg: where its first byte goes
    uint32_t startAddress = 0;      // of Intel HEX and S-record files: the first byte's address
    int height = 8;                 // rows a glyph: 8, or 1..32 for the writers that take it (raw, the source writers)
};

struct Encoded {
    std::vector<uint8_t> bytes;
    std::string reason;
};

constexpr size_t StoreBytes = 2048;
constexpr size_t GlyphCount = 256;
// The bytes of the largest set: 512 glyphs of 32 rows.
constexpr size_t MostSetBytes = 512 * 32;

Decoded DecodeRaw(Bytes file);
// The readers of the formats without a height, for a set of another shape: up to
// MostSetBytes bytes, which the caller cuts into glyphs of the set's height.
Decoded DecodeRawBytes(Bytes file);
Decoded DecodePrgBytes(Bytes file);
Decoded DecodeIntelHexBytes(Bytes file);
Decoded DecodeSrecBytes(Bytes file);
Decoded DecodeMemBytes(Bytes file);
Decoded DecodeAssemblyBytes(Bytes file);
// BDF fonts of 8 x 1 to 8 x 32 cells and codes 0..511, the height the font's box.
Decoded DecodeBdfTall(Bytes file);
Encoded EncodeRaw(const GlyphRun& run);
Decoded DecodeC64(Bytes file);  // .64c: 2-byte little-endian load address, then raw rows
Encoded EncodeC64(const GlyphRun& run);
Decoded DecodePsf(Bytes file);  // PSF1 or PSF2, plain or gzip-compressed
Encoded EncodePsf2(const GlyphRun& run);
Encoded EncodePsf2Gzip(const GlyphRun& run);
Decoded DecodeBdf(Bytes file);
Encoded EncodeBdf(const GlyphRun& run);
Encoded EncodeCSource(const GlyphRun& run);
Encoded EncodeCa65(const GlyphRun& run);  // ".byte $xx,..." lines
Encoded EncodeAcme(const GlyphRun& run);  // "!byte $xx,..." lines
Encoded EncodeZ80(const GlyphRun& run);   // "DEFB ..." lines (pasmo, z80asm)
Encoded EncodeNasm(const GlyphRun& run);  // "db ..." lines
Encoded EncodeDasm(const GlyphRun& run);  // "dc.b ..." lines after "org 0"
// Data lines of any of the assembler dialects above, in any base; comments, labels and
// placement directives are passed over.
Decoded DecodeAssembly(Bytes file);
// Data of other kinds than glyphs (a screen's codes and colours) as source: each block under
// its own label, `perLine` bytes a line, in the dialect of a source format ("c", "ca65",
// "acme", "z80", "nasm", "dasm") and its default base as for glyphs.
struct SourceBlock {
    std::string name;   // the label or array name: a C identifier
    std::string about;  // a comment line above it
    std::vector<uint8_t> bytes;
    size_t perLine = 8;
};
Encoded EncodeSourceBlocks(const std::string& dialect, const std::vector<SourceBlock>& blocks, NumberBase base);
Decoded DecodePrg(Bytes file);  // .prg: 2-byte little-endian load address, then the bytes
Encoded EncodePrg(const GlyphRun& run);
Decoded DecodeIntelHex(Bytes file);  // the bytes from the lowest address a file gives
Encoded EncodeIntelHex(const GlyphRun& run);
Decoded DecodeSrec(Bytes file);
Encoded EncodeSrec(const GlyphRun& run);
Decoded DecodeMem(Bytes file);  // Verilog $readmemh text
Encoded EncodeMem(const GlyphRun& run);
Encoded EncodeCoe(const GlyphRun& run);  // Xilinx memory initialisation file
// Pictures of 16 x 16 glyphs, 128 x 128 or 256 x 256 pixels (PNG of any depth, or BMP).
// Which colour of a two-colour picture is ink: InkAuto takes what the picture's own record
// says (a PNG written here, in the colours it names), else the less common colour; the
// others are the user's choice and decide whatever the record says.
enum PictureInk : int { InkAuto = 0, InkMinority, InkLighter, InkDarker };
struct PictureReading {
    PictureInk ink = InkAuto;
    // A multicolour mode to read a picture without a record in (the converter's --mode), when
    // every pixel shows one of its colours; ModeHiRes: none.
    int mode = ModeHiRes;
    ModeRegisters registers{};
};
Decoded DecodePictureWith(Bytes file, const PictureReading& how);
// The pixels of a PNG (any kind libpng reads) or an uncompressed BMP (1, 4, 8, 24 or 32 bits a
// pixel), for every reader of pictures: the sizes a reader takes, and why it takes no other.
struct PictureSizes {
    bool (*taken)(size_t width, size_t height);
    std::string (*reason)(size_t width, size_t height);
};
struct PictureRead {
    size_t width = 0, height = 0;
    std::vector<uint32_t>& pixels;  // 0xRRGGBB, rows top first; a transparent pixel is black
};
bool IsPng(Bytes file);
// The squared distance of two colours of 8 bits a channel: 0xRRGGBB pixels or Colour values
// alike, as long as both are of one kind.
inline uint32_t ColourDistance(uint32_t a, uint32_t b) {
    uint32_t d = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int e = int(a >> shift & 255) - int(b >> shift & 255);
        d += uint32_t(e * e);
    }
    return d;
}
// Empty when read, else why not ("not a PNG or BMP picture", a size the reader does not take...).
std::string ReadPicturePixels(Bytes file, const PictureSizes& sizes, PictureRead& picture);
Decoded DecodePicture(Bytes file);  // InkAuto
// Pictures of 16 glyphs a row of 8 x 1 to 8 x 32, 256 or 512 glyphs, 128 or 256 pixels
// wide (a 2 x 2 block a glyph pixel). The height comes from the record of a PNG written
// here, else from the picture's height: 256 glyphs when that is 16 whole glyphs of 1 to 32
// rows, else 512; `height`, when not 0, settles which where both fit.
Decoded DecodePictureTall(Bytes file, const PictureReading& how, int height = 0);
Encoded EncodePng(const GlyphRun& run);  // the overview picture, with its record
Encoded EncodeBmp(const GlyphRun& run);  // the overview picture, as the editor's export
// Any picture as PNG: pixels 0xAARRGGBB, rows top first; the alpha byte is kept only with `alpha`.
// A record, when given, goes into a tEXt chunk with the key PictureRecordKey.
Encoded EncodePngPixels(size_t width, size_t height, const uint32_t* pixels, bool alpha,
                        const std::string& record = {});
// The record of the PNG pictures written here: how the glyphs were drawn, so that a reader
// can take them back byte for byte ("ink=ffffff paper=000000 mode=hi-res", and in a mode
// with registers " colours=6,1,2,7" in the machine's numbers).
constexpr const char* PictureRecordKey = "pixmosa";
std::string PictureRecord(const GlyphRun& run);

// gzip: the inflated bytes, or a reason; inflation stops with a reason past `limit` bytes.
bool IsGzip(Bytes file);
Decoded Gunzip(Bytes file, size_t limit);
// For decoders that take a file plain or gzip-compressed: a gzip file is inflated into
// `holder` and `file` pointed at its bytes; false, with the reason in `holder`, when it fails.
bool UnwrapGzip(Bytes& file, Decoded& holder, size_t limit);
std::vector<uint8_t> Gzip(Bytes data);

// The 256 x 256 overview of a whole store: glyph c in the 16 x 16 cell at column c mod 16,
// row c div 16, each glyph pixel a 2 x 2 block; pixels 0x00RRGGBB, rows top first.
constexpr size_t OverviewSide = 256;
std::vector<uint32_t> OverviewPixels(const uint8_t* store, Colour ink, Colour paper, int mode = ModeHiRes,
                                     const ModeRegisters& registers = {});
// The store a run paints: its glyphs at their codes, every other code blank.
std::vector<uint8_t> StoreOfRun(const GlyphRun& run);
// A run of another height than 8 or past code 255: glyphs of run.height rows, 256 codes
// (512 when the run reaches past 255), 16 a row, each glyph pixel a 2 x 2 block.
bool IsTallRun(const GlyphRun& run);
size_t TallRunCount(const GlyphRun& run);
std::vector<uint32_t> TallOverviewPixels(const GlyphRun& run);

// The 256 x 256 overview as a 24-bit bottom-up BMP file.
constexpr size_t BmpSide = 256;
constexpr size_t BmpHeaderSize = 54;
constexpr size_t BmpRowSize = BmpSide * 3;  // a multiple of 4: rows need no padding
constexpr size_t BmpFileSize = BmpHeaderSize + BmpSide * BmpRowSize;
static_assert(BmpRowSize % 4 == 0);
static_assert(BmpFileSize == 196662);
// pixels: BmpSide rows top first, 0x..RRGGBB each.
std::vector<uint8_t> OverviewBitmapFile(const uint32_t* pixels);
// Any picture (pixels 0x00RRGGBB, rows top first) as a 24-bit bottom-up BMP file, its rows
// padded to whole 4 bytes; at 256 x 256 the bytes of OverviewBitmapFile.
std::vector<uint8_t> BitmapFile(size_t width, size_t height, const uint32_t* pixels);

// The formats by name and file name: one row each in format_table.cpp. Import, Export, the
// converter, its --help and man page, the fuzzers and the round-trip tests walk the rows.
struct FontFormat {
    const char* name = "";                             // for --from and --to: "psf"
    const char* label = nullptr;                       // a dialog's type entry, or nullptr when dialogs do not list it
    const char* patterns = "";                         // "*.psf;*.psf.gz"
    const char* extension = "";                        // appended to a save name that lacks it: ".psf"
    const char* suffixes = "";                         // every file name ending it is known by, ';'-separated
    Decoded (*decode)(Bytes file) = nullptr;           // nullptr: not read
    Encoded (*encode)(const GlyphRun& run) = nullptr;  // nullptr: not written
    unsigned options = 0;                              // FormatTakes... bits: what the writer asks for
    // The reader for sets of another shape than 8 rows and 256 glyphs: its result has the
    // height the file says, or bytes; nullptr when the format holds 8-row glyphs only.
    Decoded (*decodeTall)(Bytes file) = nullptr;
    const char* exportText = nullptr;  // its item in File > Export, or nullptr when it has none
    // The man page's entry of the converter (roff, after the `.TP` line of the patterns), or
    // nullptr when the row before describes this one too.
    const char* manual = nullptr;
    // An example of the converter's for --help and the man page: its arguments and what it
    // writes, or nullptr.
    const char* exampleArguments = nullptr;
    const char* exampleNote = nullptr;
};
enum : unsigned {
    FormatTakesBase = 1,          // a source writer: the number base
    FormatTakesLoadAddress = 2,   // .prg
    FormatTakesStartAddress = 4,  // Intel HEX, S-record
    FormatIsPicture = 8,          // read with a PictureReading
    FormatEndsInsideGlyph = 16,   // a reader that may end inside its last glyph (raw, .64c)
    FormatAnyHeight = 32,         // the writer takes glyphs of 1 to 32 rows
    FormatAnyCount = 64,          // the writer takes codes up to 511
};
std::span<const FontFormat> FontFormats();
// The rows with an Export item, in the order of the table and of the menu.
std::vector<const FontFormat*> ExportFormats();
const FontFormat* FormatNamed(const std::string& name);
// By the longest suffix the file name ends with, in any letter case; nullptr if none.
const FontFormat* FormatOfPath(const std::string& path);
// What a file's first bytes say it is: a PNG or BMP picture, a PSF or BDF font, plain or
// gzip-compressed. No format when they say nothing certain; a reason instead when they name
// a kind of file that holds no font read here (another gzip file).
struct Sniffed {
    const FontFormat* format = nullptr;
    std::string reason;
};
Sniffed FormatOfContents(Bytes file);
// A C identifier from a file name's stem: "my-font.c" gives "my_font"; "font" when none.
std::string IdentifierFromPath(const std::string& path);
bool IsIdentifier(const std::string& text);
// An address written $3000, 0x3000 or 12288, at most `maximum`; false leaves value as it was.
bool ParseAddress(const std::string& text, uint32_t maximum, uint32_t& value);

// Programs that show the set on a machine (machine_programs.cpp; their assembler sources
// are in src/files/machines/). Each shows a text screen: a title on row 0 and the glyphs
// from row 2 on, perLine a row with a blank column between them.
struct MachineScreen {
    int columns = 0, rows = 0;  // the text screen
    int perLine = 16;           // glyphs a row
    int firstCode = 0, count = 0;
    std::string title;  // ASCII
};
MachineScreen PcScreen(int height);  // 80 columns, as many rows as the card's 400 lines hold
MachineScreen ZxScreen();            // 32 x 24, the codes 32 to 127
MachineScreen MsxScreen();           // SCREEN 1, 32 x 24
// The code each cell of the screen shows, row after row; -1 for a blank cell.
std::vector<int> MachineScreenCells(const MachineScreen& screen);
constexpr uint32_t ZxCodeAddress = 32768;  // where the tape's code block loads and starts
constexpr size_t MsxRomSize = 16384;
Encoded EncodeDosCom(const GlyphRun& run);  // a DOS .com program for a VGA card
Encoded EncodeZxTap(const GlyphRun& run);   // a ZX Spectrum tape: BASIC loader and code
Encoded EncodeMsxRom(const GlyphRun& run);  // an MSX cartridge of 16 KiB
