// SPDX-License-Identifier: MIT
// What a file's first bytes say it is, whatever its name says: a name that promises raw
// glyph bytes must not read a picture or a compressed font as glyphs.
#include <cstring>

#include "files/formats/formats.h"

namespace {

uint32_t Le32(Bytes b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

bool StartsWith(Bytes file, const char* magic, size_t size) {
    return file.size() >= size && std::memcmp(file.data(), magic, size) == 0;
}

bool IsPng(Bytes f) { return StartsWith(f, "\x89PNG\r\n\x1a\n", 8); }
// "BM", the file's own size, and an information header of a size BMP files have.
bool IsBmp(Bytes f) {
    if (!StartsWith(f, "BM", 2) || f.size() < 18 || Le32(f, 2) != f.size()) return false;
    const uint32_t info = Le32(f, 14);
    return info == 12 || info == 40 || info == 52 || info == 56 || info == 108 || info == 124;
}
bool IsPsf2(Bytes f) { return StartsWith(f, "\x72\xb5\x4a\x86", 4) && f.size() >= 32 && Le32(f, 8) >= 32; }
// PSF1: the magic, a mode of 0-5 and glyphs of `height` bytes that fit in the file.
bool IsPsf1(Bytes f) {
    return StartsWith(f, "\x36\x04", 2) && f.size() >= 4 && f[2] <= 5 && f[3] > 0 &&
           4 + size_t(f[2] & 1 ? 512 : 256) * f[3] <= f.size();
}
bool IsBdf(Bytes f) { return StartsWith(f, "STARTFONT ", 10); }

struct Magic {
    const char* format;  // read as this format
    bool (*matches)(Bytes file);
};
const Magic Magics[] = {{"png", IsPng}, {"bmp", IsBmp}, {"psf", IsPsf2}, {"psf", IsPsf1}, {"bdf", IsBdf}};

const FontFormat* ByMagic(Bytes file) {
    for (const Magic& m : Magics)
        if (m.matches(file)) return FormatNamed(m.format);
    return nullptr;
}

}  // namespace

Sniffed FormatOfContents(Bytes file) {
    if (const FontFormat* f = ByMagic(file)) return {f, {}};
    if (!IsGzip(file)) return {};
    const Decoded inner = Gunzip(file, FontFileLimit);
    if (!inner.reason.empty()) return {nullptr, "a gzip-compressed file that does not inflate: " + inner.reason};
    const FontFormat* f = ByMagic(inner.rows);
    if (f && (std::strcmp(f->name, "psf") == 0 || std::strcmp(f->name, "bdf") == 0)) return {f, {}};
    return {nullptr, "a gzip-compressed file without a console or BDF font inside, not raw glyph bytes"};
}
