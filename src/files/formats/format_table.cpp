// SPDX-License-Identifier: MIT
// Every font format by name and by file name.
#include <cctype>

#include "files/formats/formats.h"

namespace {

const FontFormat Formats[] = {
    {"raw", "Raw font (*.fnt *.bin *.rom *.chr)", "*.fnt;*.bin;*.rom;*.chr", ".fnt", ".fnt;.bin;.rom;.chr", DecodeRaw,
     EncodeRaw, FormatEndsInsideGlyph},
    {"64c", "C64 charset (*.64c)", "*.64c", ".64c", ".64c", DecodeC64, EncodeC64, FormatEndsInsideGlyph},
    {"psf", "Linux console font (*.psf *.psf.gz)", "*.psf;*.psf.gz", ".psf", ".psf", DecodePsf, EncodePsf2},
    {"psf.gz", nullptr, "*.psf.gz", ".psf.gz", ".psf.gz", DecodePsf, EncodePsf2Gzip},
    {"bdf", "X11 bitmap font (*.bdf)", "*.bdf", ".bdf", ".bdf;.bdf.gz", DecodeBdf, EncodeBdf},
    {"c", "C source (*.c *.h)", "*.c;*.h", ".c", ".c;.h", nullptr, EncodeCSource, FormatTakesBase},
    {"ca65", "Assembler source (*.s *.asm)", "*.s;*.asm", ".s", ".s;.asm", DecodeAssembly, EncodeCa65, FormatTakesBase},
    {"acme", "ACME source (*.a)", "*.a", ".a", ".a", DecodeAssembly, EncodeAcme, FormatTakesBase},
    {"png", "PNG picture (*.png)", "*.png", ".png", ".png", DecodePicture, EncodePng, FormatIsPicture},
    {"bmp", "BMP picture (*.bmp)", "*.bmp", ".bmp", ".bmp", DecodePicture, EncodeBmp, FormatIsPicture},
    {"z80", "Z80 source (*.z80)", "*.z80", ".z80", ".z80", DecodeAssembly, EncodeZ80, FormatTakesBase},
    {"nasm", "NASM source (*.nasm)", "*.nasm", ".nasm", ".nasm", DecodeAssembly, EncodeNasm, FormatTakesBase},
    {"dasm", "dasm source (*.dasm)", "*.dasm", ".dasm", ".dasm", DecodeAssembly, EncodeDasm, FormatTakesBase},
    {"prg", "C64 program file (*.prg)", "*.prg", ".prg", ".prg", DecodePrg, EncodePrg,
     FormatTakesLoadAddress | FormatEndsInsideGlyph},
    {"hex", "Intel HEX (*.hex *.ihx)", "*.hex;*.ihx", ".hex", ".hex;.ihx", DecodeIntelHex, EncodeIntelHex,
     FormatTakesStartAddress},
    {"srec", "Motorola S-record (*.srec *.s19 *.mot)", "*.srec;*.s19;*.mot", ".srec", ".srec;.s19;.mot", DecodeSrec,
     EncodeSrec, FormatTakesStartAddress},
    {"mem", "Verilog memory file (*.mem)", "*.mem", ".mem", ".mem", DecodeMem, EncodeMem},
    {"coe", "Xilinx COE file (*.coe)", "*.coe", ".coe", ".coe", nullptr, EncodeCoe},
    // Programs that show the set on a machine; a plain .rom stays a raw font.
    {"com", "DOS program (*.com)", "*.com", ".com", ".com", nullptr, EncodeDosCom},
    {"tap", "ZX Spectrum tape (*.tap)", "*.tap", ".tap", ".tap", nullptr, EncodeZxTap},
    {"msx", "MSX cartridge (*.rom *.mx1)", "*.rom;*.mx1", ".rom", ".msx.rom;.mx1", nullptr, EncodeMsxRom},
};

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::span<const FontFormat> FontFormats() { return Formats; }

const FontFormat* FormatNamed(const std::string& name) {
    for (const FontFormat& f : Formats)
        if (name == f.name) return &f;
    return nullptr;
}

const FontFormat* FormatOfPath(const std::string& path) {
    const std::string name = Lower(path);
    const FontFormat* best = nullptr;
    size_t bestLength = 0;
    for (const FontFormat& f : Formats) {
        const std::string suffixes = f.suffixes;
        for (size_t start = 0; start <= suffixes.size();) {
            size_t end = suffixes.find(';', start);
            if (end == std::string::npos) end = suffixes.size();
            const std::string suffix = suffixes.substr(start, end - start);
            if (suffix.size() > bestLength && name.size() > suffix.size() && name.ends_with(suffix)) {
                best = &f;
                bestLength = suffix.size();
            }
            start = end + 1;
        }
    }
    return best;
}

bool ParseAddress(const std::string& text, uint32_t maximum, uint32_t& value) {
    size_t from = 0;
    int radix = 10;
    if (text.size() > 1 && text[0] == '$') from = 1, radix = 16;
    else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) from = 2, radix = 16;
    if (text.size() <= from || text.size() - from > 10) return false;
    uint64_t v = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const int c = std::tolower(static_cast<unsigned char>(text[i]));
        const int d = c >= '0' && c <= '9' ? c - '0' : radix == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        v = v * uint64_t(radix) + uint64_t(d);
    }
    if (v > maximum) return false;
    value = uint32_t(v);
    return true;
}
