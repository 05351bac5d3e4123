// SPDX-License-Identifier: MIT
// The screen project file (docs/screen-project.md): a header of fixed fields, the set, the
// codes and the attributes, and a CRC-32 over everything before it. A reader checks every
// length and field before it takes anything.
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "files/screen.h"

namespace {

// The reader refuses any file whose first eight bytes differ from these.
constexpr char Magic[8] = {'P', 'X', 'M', 'S', 'C', 'R', 'N', '\x1A'};
// Written at offset 8; a reader refuses any other value, so a change of layout must raise it.
constexpr uint32_t Version = 1;

// Feeds zlib in slices of 2^30 bytes, each of which fits its uInt length; the result equals a
// single pass over all the bytes.
uint32_t Crc32(const uint8_t* data, size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {  // zlib takes a length of at most 4 GiB at a time
        const uInt n = uInt(std::min<size_t>(size, 1u << 30));
        crc = crc32(crc, data, n);
        data += n;
        size -= n;
    }
    return uint32_t(crc);
}

// Appends the low `bytes` bytes of v, least significant first: Put(out, 0x123456, 3) appends 56 34
// 12.
void Put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Reads little-endian, the inverse of Put; only up to four bytes fit the result.
uint32_t Get(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
    return v;
}

}  // namespace

// Layout: magic, version at 8, total length at 12, mode at 16, glyph height at 17, glyph count at
// 18-19, width and height at 20 and 21, registers from 22, ink at 27 and paper at 30, three zero
// bytes at 33-35, then glyphs, codes and attributes, and the CRC.
std::vector<uint8_t> ScreenProjectBytes(const Screen& s) {
    std::vector<uint8_t> out(Magic, Magic + 8);
    Put(out, Version, 4);
    Put(out, 0, 4);  // the length, set below
    Put(out, uint64_t(s.mode), 1);
    Put(out, ScreenGlyphHeight, 1);
    Put(out, ScreenGlyphCount, 2);
    Put(out, uint64_t(s.width), 1);
    Put(out, uint64_t(s.height), 1);
    for (int r : s.registers) Put(out, uint64_t(r), 1);
    for (Colour c : {s.ink, s.paper}) Put(out, c, 3);  // red, green, blue
    Put(out, 0, 3);
    out.insert(out.end(), s.glyphs.begin(), s.glyphs.end());
    out.insert(out.end(), s.codes.begin(), s.codes.end());
    out.insert(out.end(), s.attributes.begin(), s.attributes.end());
    // The length counts the four CRC bytes still to come, and is patched in at offset 12 before
    // the CRC so that the CRC covers it.
    const size_t length = out.size() + 4;
    for (int i = 0; i < 4; ++i) out[12 + size_t(i)] = uint8_t(length >> (8 * i));
    Put(out, Crc32(out.data(), out.size()), 4);
    return out;
}

ScreenDecoded ReadScreenProject(Bytes file) {
    ScreenDecoded out;
    // Clears the screen as well as setting the reason, so a refused file never hands back fields
    // already read.
    auto refuse = [&](std::string reason) {
        out.reason = std::move(reason);
        out.screen = Screen{};
        return out;
    };
    const uint8_t* p = file.data();
    if (file.size() < 8 || std::memcmp(p, Magic, 8) != 0) return refuse("not a pixmosa screen project");
    // From here on every fixed header offset and the trailing CRC lie inside the file.
    if (file.size() < ScreenProjectHeaderSize + 4) return refuse("the screen project is cut short");
    const uint32_t version = Get(p + 8, 4);
    if (version != Version)
        return refuse("a screen project of version " + std::to_string(version) + "; this pixmosa reads version 1");
    const uint32_t length = Get(p + 12, 4);
    if (length != file.size())
        return refuse(length > file.size()
                          ? "the screen project is cut short (" + std::to_string(file.size()) + " of " +
                                std::to_string(length) + " bytes)"
                          : "the screen project has " + std::to_string(file.size() - length) + " bytes past its end");
    // The CRC is checked before any field past the length is trusted or used.
    if (Get(p + file.size() - 4, 4) != Crc32(p, file.size() - 4))
        return refuse("the screen project is damaged: its check sum does not match");
    Screen& s = out.screen;
    s.mode = p[16];
    const int glyphHeight = p[17], glyphCount = int(Get(p + 18, 2));
    s.width = p[20];
    s.height = p[21];
    if (s.mode >= ScreenModeCount) return refuse("an unknown screen mode " + std::to_string(s.mode));
    if (glyphHeight != ScreenGlyphHeight || glyphCount != ScreenGlyphCount)
        return refuse("a set of " + std::to_string(glyphCount) + " glyphs " + std::to_string(glyphHeight) +
                      " rows high; this pixmosa reads 256 glyphs 8 rows high");
    const size_t cells = size_t(s.width) * size_t(s.height);
    // For example, 32 x 24 cells with 256 glyphs of 8 rows: the header, 2048 glyph bytes, 768
    // codes, 768 attributes and 4 CRC bytes.
    const size_t expected = ScreenProjectHeaderSize + size_t(glyphCount) * size_t(glyphHeight) + 2 * cells + 4;
    if (file.size() != expected)
        return refuse("a screen project of " + std::to_string(s.width) + " x " + std::to_string(s.height) +
                      " cells is " + std::to_string(expected) + " bytes, not " + std::to_string(file.size()));
    if (p[33] || p[34] || p[35]) return refuse("the screen project's reserved bytes 33-35 are not zero");
    for (size_t r = 0; r < s.registers.size(); ++r) s.registers[r] = p[22 + r];
    // Stored as three bytes, low byte first, as ScreenProjectBytes wrote them.
    s.ink = Get(p + 27, 3);
    s.paper = Get(p + 30, 3);
    const uint8_t* glyphs = p + ScreenProjectHeaderSize;
    s.glyphs.assign(glyphs, glyphs + StoreBytes);
    s.codes.assign(glyphs + StoreBytes, glyphs + StoreBytes + cells);
    s.attributes.assign(glyphs + StoreBytes + cells, glyphs + StoreBytes + 2 * cells);
    // Every field is in place before this whole-screen check; any problem it reports refuses the
    // file.
    const std::string problem = ScreenProblem(s);
    if (!problem.empty()) return refuse("the screen project holds " + problem);
    return out;
}
