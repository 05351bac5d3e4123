// Raw glyph rows (.fnt, .bin, .rom, .chr) and the C64 charset with its load address (.64c).
#include <algorithm>

#include "files/formats/formats.h"

namespace {

constexpr uint16_t C64LoadAddress = 0x3000;  // where C64 programs commonly keep a charset

Decoded RawRows(Bytes rows, const char* what) {
    if (rows.empty()) return Refused(std::string(what) + " holds no glyph rows");
    if (rows.size() > StoreBytes)
        return Refused(std::string(what) + " of " + std::to_string(rows.size()) +
                       " bytes: at most 2048 (256 glyphs) fit");
    return GlyphRows(std::vector<uint8_t>(rows.begin(), rows.end()));
}

}  // namespace

Decoded DecodeRaw(Bytes file) { return RawRows(file, "a raw font"); }

Encoded EncodeRaw(const GlyphRun& run) { return {run.rows, {}}; }

Decoded DecodeC64(Bytes file) {
    if (file.size() < 2)
        return Refused("truncated header: " + std::to_string(file.size()) + " of the 2 bytes of the load address");
    Bytes rows = file.subspan(2);
    // A file may hold both of the machine's sets (4096 bytes), or more: the first 256 glyphs are taken.
    if (rows.size() > StoreBytes) rows = rows.first(StoreBytes);
    return RawRows(rows, "a .64c file");
}

Encoded EncodeC64(const GlyphRun& run) {
    Encoded out;
    out.bytes.resize(2 + run.rows.size());
    out.bytes[0] = uint8_t(C64LoadAddress & 0xFF);
    out.bytes[1] = uint8_t(C64LoadAddress >> 8);
    std::copy(run.rows.begin(), run.rows.end(), out.bytes.begin() + 2);
    return out;
}
