// SPDX-License-Identifier: MIT
// Raw glyph rows (.fnt, .bin, .rom, .chr), and the C64 charset (.64c) and program file
// (.prg), both with a load address.
#include <algorithm>

#include "files/formats/formats.h"

namespace {

constexpr uint16_t C64LoadAddress = 0x3000;  // where C64 programs commonly keep a charset

// At most `most` bytes: 2048 for a set of 256 glyphs of 8 rows, MostSetBytes for any set.
Decoded RawRows(Bytes rows, const char* what, size_t most = StoreBytes) {
    if (rows.empty()) return Refused(std::string(what) + " holds no glyph rows");
    if (rows.size() > most)
        return Refused(std::string(what) + " of " + std::to_string(rows.size()) + " bytes: at most " +
                       std::to_string(most) + (most == StoreBytes ? " (256 glyphs)" : " (512 glyphs of 8 x 32)") +
                       " fit");
    return GlyphRows(std::vector<uint8_t>(rows.begin(), rows.end()));
}

}  // namespace

Decoded DecodeRaw(Bytes file) { return RawRows(file, "a raw font"); }
Decoded DecodeRawBytes(Bytes file) { return RawRows(file, "a raw font", MostSetBytes); }

Encoded EncodeRaw(const GlyphRun& run) { return {run.rows, {}}; }

namespace {

Decoded AfterLoadAddress(Bytes file, const char* what, size_t most = StoreBytes) {
    if (file.size() < 2)
        return Refused("truncated header: " + std::to_string(file.size()) + " of the 2 bytes of the load address");
    Bytes rows = file.subspan(2);
    // A file may hold both of the machine's sets (4096 bytes), or more: the first 256 glyphs are taken.
    if (rows.size() > most) rows = rows.first(most);
    return RawRows(rows, what, most);
}

std::string Hex4(uint32_t v) {
    const char* digits = "0123456789ABCDEF";
    return {'$', digits[v >> 12 & 15], digits[v >> 8 & 15], digits[v >> 4 & 15], digits[v & 15]};
}

}  // namespace

Decoded DecodeC64(Bytes file) { return AfterLoadAddress(file, "a .64c file"); }
Decoded DecodePrg(Bytes file) { return AfterLoadAddress(file, "a .prg file"); }
Decoded DecodePrgBytes(Bytes file) { return AfterLoadAddress(file, "a .prg file", MostSetBytes); }

Encoded EncodePrg(const GlyphRun& run) {
    if (run.loadAddress > 0xFFFF)
        return {{}, "the load address " + std::to_string(run.loadAddress) + " is not one of 0 to 65535"};
    if (run.loadAddress + run.rows.size() > 0x10000)
        return {{},
                std::to_string(run.rows.size()) + " bytes loaded at " + Hex4(run.loadAddress) +
                    " would run past $FFFF, the end of the 64 KiB"};
    Encoded out;
    out.bytes.resize(2 + run.rows.size());
    out.bytes[0] = uint8_t(run.loadAddress & 0xFF);
    out.bytes[1] = uint8_t(run.loadAddress >> 8);
    std::copy(run.rows.begin(), run.rows.end(), out.bytes.begin() + 2);
    return out;
}

Encoded EncodeC64(const GlyphRun& run) {
    Encoded out;
    out.bytes.resize(2 + run.rows.size());
    out.bytes[0] = uint8_t(C64LoadAddress & 0xFF);
    out.bytes[1] = uint8_t(C64LoadAddress >> 8);
    std::copy(run.rows.begin(), run.rows.end(), out.bytes.begin() + 2);
    return out;
}
