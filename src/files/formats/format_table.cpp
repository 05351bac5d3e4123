// Every font format by name and by file name.
#include <cctype>

#include "files/formats/formats.h"

namespace {

const FontFormat Formats[] = {
    {"raw", "Raw font (*.fnt *.bin *.rom *.chr)", "*.fnt;*.bin;*.rom;*.chr", ".fnt", ".fnt;.bin;.rom;.chr", DecodeRaw,
     EncodeRaw},
    {"64c", "C64 charset (*.64c)", "*.64c", ".64c", ".64c", DecodeC64, EncodeC64},
    {"psf", "Linux console font (*.psf *.psf.gz)", "*.psf;*.psf.gz", ".psf", ".psf", DecodePsf, EncodePsf2},
    {"psf.gz", nullptr, "*.psf.gz", ".psf.gz", ".psf.gz", DecodePsf, EncodePsf2Gzip},
    {"bdf", "X11 bitmap font (*.bdf)", "*.bdf", ".bdf", ".bdf;.bdf.gz", DecodeBdf, EncodeBdf},
    {"c", "C source (*.c *.h)", "*.c;*.h", ".c", ".c;.h", nullptr, EncodeCSource},
    {"ca65", "Assembler source (*.s *.asm)", "*.s;*.asm", ".s", ".s;.asm", nullptr, EncodeCa65},
    {"acme", "ACME source (*.a)", "*.a", ".a", ".a", nullptr, EncodeAcme},
    {"png", "PNG picture (*.png)", "*.png", ".png", ".png", nullptr, EncodePng},
    {"bmp", nullptr, "*.bmp", ".bmp", ".bmp", nullptr, EncodeBmp},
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
