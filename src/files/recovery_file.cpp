// SPDX-License-Identifier: MIT
// The recovery file's bytes: written field by field, read back with every field checked.
#include "files/recovery_file.h"

#include <cstring>

namespace {

constexpr char Magic[8] = {'P', 'X', 'M', 'S', 'R', 'E', 'C', 'V'};
// Magic (8), version (4), length (4) and the writing time (8) make the 24 bytes every version
// starts with.
constexpr size_t HeaderSize = 24;

// The common CRC-32 (reflected polynomial 0xEDB88320, start and final value all ones), with its
// 256-entry table built on the first call.
uint32_t Crc32(const uint8_t* data, size_t size) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

struct Writer {
    std::vector<uint8_t> out;
    // Little-endian, low byte first: Number(0x0102, 2) appends 02 then 01.
    void Number(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
    }
    void Text(const std::string& t) {
        // Text longer than RecoveryTextLimit is written clipped, after a 4-byte length.
        const size_t n = std::min(t.size(), RecoveryTextLimit);
        Number(n, 4);
        out.insert(out.end(), t.begin(), t.begin() + long(n));
    }
};

struct Reader {
    const uint8_t* p;
    const uint8_t* end;
    bool cut = false;
    // On too few bytes this sets cut, moves p to end and returns 0, so each later read fails the
    // same way and a caller can check cut once after a group of reads.
    uint64_t Number(int bytes) {
        if (end - p < bytes) {
            cut = true;
            p = end;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= uint64_t(p[i]) << (8 * i);
        p += bytes;
        return v;
    }
    bool Text(std::string& t) {
        const uint64_t n = Number(4);
        // A length over the limit is refused outright, apart from a text merely cut short.
        if (n > RecoveryTextLimit) return false;
        if (uint64_t(end - p) < n) {
            cut = true;
            p = end;
            return true;
        }
        t.assign(reinterpret_cast<const char*>(p), size_t(n));
        p += n;
        return true;
    }
};

bool IsMapSize(int64_t w, int64_t h) {
    const int64_t sizes[][2] = {{32, 24}, {40, 24}, {40, 25}, {80, 50}, {64, 30}, {80, 25}};
    for (const auto& size : sizes)
        if (size[0] == w && size[1] == h) return true;
    return false;
}

}  // namespace

namespace {

// Whether version 1 holds the work whole.
bool FitsVersion1(const RecoveredWork& work) {
    // Version 1 has no shape fields and one-byte codes, so it needs a plain set and every code and
    // map cell at most 255.
    if (!work.charset.IsPlain() || work.currentCode > 255 || work.rangeBegin > 255 || work.rangeEnd > 255) return false;
    for (int32_t cell : work.map)
        if (uint32_t(cell) > 255) return false;
    return true;
}

}  // namespace

std::vector<uint8_t> RecoveryFileBytes(const RecoveredWork& work) {
    // Coloured work is version 3; otherwise version 1 when it fits, else version 2.
    const bool first = !work.coloured && FitsVersion1(work);
    const int codeBytes = first ? 1 : 2;
    Writer w;
    w.out.insert(w.out.end(), Magic, Magic + 8);
    w.Number(first ? 1 : work.coloured ? 3 : 2, 4);
    w.Number(0, 4);  // the length, filled in below
    w.Number(uint64_t(work.writtenAt), 8);
    if (!first) {
        w.Number(uint32_t(work.charset.height), 4);
        w.Number(uint32_t(work.charset.count), 4);
    }
    w.out.insert(w.out.end(), work.charset.begin(), work.charset.end());
    for (int32_t cell : work.map) w.Number(uint32_t(cell), 4);
    w.Number(uint32_t(work.mapWidth), 4);
    w.Number(uint32_t(work.mapHeight), 4);
    w.Number(work.ink, 4);
    w.Number(work.paper, 4);
    for (uint16_t code : {work.currentCode, work.rangeBegin, work.rangeEnd}) w.Number(code, codeBytes);
    for (uint8_t b : {work.rangeEnabled, work.dragCopy, work.gridShown, work.mapShown}) w.out.push_back(b);
    w.Text(work.lastDirectory);
    w.Text(work.lastCharsetFile);
    w.Text(work.lastMapFile);
    if (work.coloured) w.out.insert(w.out.end(), work.attributes.begin(), work.attributes.end());
    // The total length, counting the 4-byte check sum still to come, is patched in at offset 12,
    // just after magic and version.
    const uint32_t length = uint32_t(w.out.size() + 4);
    for (int i = 0; i < 4; ++i) w.out[12 + size_t(i)] = uint8_t(length >> (8 * i));
    // The check sum covers every byte before it, length included.
    w.Number(Crc32(w.out.data(), w.out.size()), 4);
    return std::move(w.out);
}

std::string ReadRecoveryFile(const uint8_t* data, size_t size, RecoveredWork& work) {
    if (size > RecoveryFileLimit) return "it is larger than any recovery file";
    if (size < 8 || std::memcmp(data, Magic, 8) != 0) return "it is not a recovery file";
    Reader r{data + 8, data + size};
    const uint64_t version = r.Number(4);
    if (r.cut) return "it is cut short";
    if (version < 1 || version > RecoveryVersion)
        return "it is of version " + std::to_string(version) + ", this editor reads versions 1 to " +
               std::to_string(RecoveryVersion);
    const uint64_t length = r.Number(4);
    // The recorded length must equal the file's size exactly.
    if (r.cut || length > size) return "it is cut short";
    if (length < size) return "it has bytes after its end";
    // Anything shorter than the 24-byte header plus the sum is refused together with a sum
    // mismatch.
    if (length < HeaderSize + 4 ||
        Crc32(data, size - 4) != (uint32_t(data[size - 4]) | uint32_t(data[size - 3]) << 8 |
                                  uint32_t(data[size - 2]) << 16 | uint32_t(data[size - 1]) << 24))
        return "its check sum does not match its contents";
    // Ending the reader before the sum keeps field reads from consuming it.
    r.end = data + size - 4;

    // Filled apart from `work`, which is assigned only on success, so any refusal leaves the
    // caller's work untouched.
    RecoveredWork w;
    w.writtenAt = int64_t(r.Number(8));
    const int codeBytes = version == 1 ? 1 : 2;
    // Version 1 keeps the shape a RecoveredWork starts with.
    if (version != 1) {
        const uint64_t glyphHeight = r.Number(4), glyphCount = r.Number(4);
        if (r.cut) return "it is cut short";
        if (glyphHeight < 1 || glyphHeight > uint64_t(MostGlyphHeight) ||
            (glyphCount != uint64_t(PlainGlyphCount) && glyphCount != uint64_t(MostGlyphCount)))
            return "its glyphs are of no shape the editor has";
        w.charset.height = int32_t(glyphHeight);
        w.charset.count = int32_t(glyphCount);
    }
    // The set's rows are copied raw, so their length is checked here rather than through Number.
    if (r.end - r.p < long(w.charset.size())) return "it is cut short";
    std::memcpy(w.charset.data(), r.p, w.charset.size());
    r.p += w.charset.size();
    // Version 1 cells stop at 255; later ones at MostGlyphCount - 1, e.g. 511.
    const uint64_t lastCode = version == 1 ? 255 : uint64_t(MostGlyphCount) - 1;
    for (int32_t& cell : w.map) {
        const uint64_t v = r.Number(4);
        if (v > lastCode) return "a map cell holds no character code";
        cell = int32_t(v);
    }
    const uint64_t width = r.Number(4), height = r.Number(4), ink = r.Number(4), paper = r.Number(4);
    const uint64_t current = r.Number(codeBytes), begin = r.Number(codeBytes), end = r.Number(codeBytes);
    // Codes are checked against the count read above, so a set of 256 refuses a current code of
    // 300.
    if (current >= uint64_t(w.charset.count) || begin >= uint64_t(w.charset.count) || end >= uint64_t(w.charset.count))
        return "a code in it is past the set's last glyph";
    w.currentCode = uint16_t(current);
    w.rangeBegin = uint16_t(begin);
    w.rangeEnd = uint16_t(end);
    // Each setting is one byte, checked to be 0 or 1 only below.
    const uint64_t enabled = r.Number(1), drag = r.Number(1), grid = r.Number(1), shown = r.Number(1);
    if (!r.Text(w.lastDirectory) || !r.Text(w.lastCharsetFile) || !r.Text(w.lastMapFile))
        return "a file name in it is too long";
    // Only version 3 carries the attribute bytes and marks the work coloured.
    if (version == 3) {
        if (size_t(r.end - r.p) < w.attributes.size()) return "it is cut short";
        std::memcpy(w.attributes.data(), r.p, w.attributes.size());
        r.p += w.attributes.size();
        w.coloured = 1;
    }
    // Number returns 0 once cut, so this one check covers all of the reads above.
    if (r.cut) return "it is cut short";
    if (r.p != r.end) return "it has bytes after its end";
    if (!IsMapSize(int64_t(width), int64_t(height))) return "its map size is none of the editor's";
    if (ink > 0xFFFFFF || paper > 0xFFFFFF) return "a colour in it is no 24-bit colour";
    if (enabled > 1 || drag > 1 || grid > 1 || shown > 1) return "a setting in it is neither on nor off";
    w.mapWidth = int32_t(width);
    w.mapHeight = int32_t(height);
    w.ink = Colour(ink);
    w.paper = Colour(paper);
    w.rangeEnabled = uint8_t(enabled);
    w.dragCopy = uint8_t(drag);
    w.gridShown = uint8_t(grid);
    w.mapShown = uint8_t(shown);
    work = std::move(w);
    return "";
}
