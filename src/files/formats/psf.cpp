// SPDX-License-Identifier: MIT
// Linux console fonts: PSF1 and PSF2 read (plain or gzip), PSF2 written. Only fonts of
// 8 x 8 glyphs are taken; of 512 glyphs the first 256; a Unicode table is skipped.
#include "files/formats/formats.h"

namespace {

constexpr uint8_t Psf1Magic[2] = {0x36, 0x04};
constexpr uint8_t Psf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr size_t Psf1HeaderSize = 4;
constexpr size_t Psf2HeaderSize = 32;
constexpr uint8_t Psf1Mode512 = 0x01;
constexpr size_t FontLimit = size_t(16) << 20;  // what a console font may inflate to

uint32_t Le32(Bytes b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

std::string Truncated(const char* what, size_t have, size_t need) {
    return std::string("truncated ") + what + ": " + std::to_string(have) + " of " + std::to_string(need) + " bytes";
}

Decoded FirstGlyphs(Bytes glyphData, size_t count) {
    const size_t taken = count < GlyphCount ? count : GlyphCount;
    return GlyphRows(std::vector<uint8_t>(glyphData.begin(), glyphData.begin() + long(8 * taken)));
}

Decoded DecodePsf1(Bytes f) {
    if (f.size() < Psf1HeaderSize) return Refused(Truncated("PSF1 header", f.size(), Psf1HeaderSize));
    const unsigned height = f[3];
    if (height != 8) return Refused("not an 8 x 8 font: its glyphs are 8 x " + std::to_string(height));
    const size_t count = f[2] & Psf1Mode512 ? 512 : 256;
    const size_t need = Psf1HeaderSize + 8 * count;
    if (f.size() < need) return Refused(Truncated("PSF1 font", f.size(), need));
    return FirstGlyphs(f.subspan(Psf1HeaderSize), count);
}

Decoded DecodePsf2(Bytes f) {
    if (f.size() < Psf2HeaderSize) return Refused(Truncated("PSF2 header", f.size(), Psf2HeaderSize));
    const uint32_t headerSize = Le32(f, 8), count = Le32(f, 16), glyphSize = Le32(f, 20);
    const uint32_t height = Le32(f, 24), width = Le32(f, 28);
    if (width != 8 || height != 8)
        return Refused("not an 8 x 8 font: its glyphs are " + std::to_string(width) + " x " + std::to_string(height));
    if (glyphSize != 8) return Refused("PSF2 header: " + std::to_string(glyphSize) + " bytes a glyph, not 8");
    if (headerSize < Psf2HeaderSize || headerSize > f.size())
        return Refused("PSF2 header: a header size of " + std::to_string(headerSize) + " bytes in a file of " +
                       std::to_string(f.size()));
    if (count == 0) return Refused("PSF2 header: the font holds no glyphs");
    const size_t taken = count < GlyphCount ? count : GlyphCount;
    const size_t need = headerSize + 8 * taken;
    if (f.size() < need) return Refused(Truncated("PSF2 font", f.size(), need));
    return FirstGlyphs(f.subspan(headerSize), taken);
}

bool StartsWith(Bytes f, const uint8_t* magic, size_t n) {
    if (f.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (f[i] != magic[i]) return false;
    return true;
}

}  // namespace

Decoded DecodePsf(Bytes file) {
    Decoded inflated;
    if (!UnwrapGzip(file, inflated, FontLimit)) return inflated;
    if (StartsWith(file, Psf2Magic, 4)) return DecodePsf2(file);
    if (StartsWith(file, Psf1Magic, 2)) return DecodePsf1(file);
    if (file.empty()) return Refused("an empty file is no console font");
    return Refused("not a console font: no PSF1 or PSF2 signature");
}

Encoded EncodePsf2(const GlyphRun& run) {
    Encoded out;
    out.bytes.assign(Psf2Magic, Psf2Magic + 4);
    const uint32_t fields[] = {0, uint32_t(Psf2HeaderSize), 0, uint32_t(run.rows.size() / 8), 8, 8, 8};
    for (uint32_t v : fields) PutLe32(out.bytes, v);  // version, header size, flags, count, glyph size, height, width
    out.bytes.insert(out.bytes.end(), run.rows.begin(), run.rows.end());
    return out;
}

Encoded EncodePsf2Gzip(const GlyphRun& run) {
    Encoded plain = EncodePsf2(run);
    Encoded out{Gzip(plain.bytes), {}};
    if (out.bytes.empty()) out.reason = "gzip compression failed";
    return out;
}
