// SPDX-License-Identifier: MIT
// The record files EPROM programmers read: Intel HEX (.hex) and Motorola S-records (.srec),
// 16 data bytes a record from a chosen start address. Readers take the bytes from the
// lowest address a file gives; every record's length and checksum are checked.
#include <algorithm>
#include <cctype>
#include <map>

#include "files/formats/formats.h"
#include "state/numbers.h"

namespace {

constexpr size_t RecordBytes = 16;

void AppendHex(std::string& out, uint32_t value, int digits) {
    const char* hex = "0123456789ABCDEF";
    for (int d = digits - 1; d >= 0; --d) out += hex[value >> (4 * d) & 15];
}

// One record: the bytes given, then the checksum of `sumOf` applied to them.
std::string Record(const char* start, const std::vector<uint8_t>& fields, uint8_t (*sumOf)(unsigned)) {
    std::string line = start;
    unsigned sum = 0;
    for (uint8_t b : fields) {
        AppendHex(line, b, 2);
        sum += b;
    }
    AppendHex(line, sumOf(sum), 2);
    return line + "\n";
}

uint8_t IntelSum(unsigned sum) { return uint8_t(-sum); }
uint8_t MotorolaSum(unsigned sum) { return uint8_t(~sum); }

std::string RangeReason(const GlyphRun& run) {
    if (uint64_t(run.startAddress) + run.rows.size() > (uint64_t(1) << 32))
        return "the start address " + std::to_string(run.startAddress) + " leaves no room for " +
               std::to_string(run.rows.size()) + " bytes below 4 GiB";
    return {};
}

// The bytes written by pairs of hex digits from `text`; false when a character is not a digit.
bool HexPairs(const std::string& text, std::vector<uint8_t>& bytes) {
    if (text.size() % 2) return false;
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = DigitValue(text[i]), lo = DigitValue(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes.push_back(uint8_t(16 * hi + lo));
    }
    return true;
}

// Bytes at their addresses, at most `most` (2048, or MostSetBytes for a set of any shape)
// from the lowest; a later record's byte at an address replaces an earlier one's.
struct Placed {
    std::map<uint32_t, uint8_t> bytes;
    uint32_t low = UINT32_MAX, high = 0;
    size_t most = StoreBytes;
    bool Put(uint64_t address, uint8_t value) {
        if (address > UINT32_MAX) return false;
        low = std::min(low, uint32_t(address));
        high = std::max(high, uint32_t(address));
        if (high - low >= most) return false;
        bytes[uint32_t(address)] = value;
        return true;
    }
    Decoded Rows() const {
        if (bytes.empty()) return Refused("no data records");
        std::vector<uint8_t> rows(high - low + 1, 0);
        for (const auto& [address, value] : bytes) rows[address - low] = value;
        return GlyphRows(std::move(rows));
    }
};

std::string TooWide(size_t most) {
    return "the data spans more than " + std::to_string(most) +
           (most == StoreBytes ? " bytes (256 glyphs)" : " bytes (512 glyphs of 8 x 32)") + " of addresses";
}

// Lines without their ends; a line of spaces alone is passed over by the callers.
template <typename Each>
Decoded ForEachLine(Bytes file, Each each) {
    size_t number = 0;
    for (const std::string_view text : TextLines({reinterpret_cast<const char*>(file.data()), file.size()})) {
        std::string line(text);
        ++number;
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (line.empty()) continue;
        std::string reason;
        if (!each(line, reason)) return Refused("line " + std::to_string(number) + ": " + reason);
    }
    return {};
}

}  // namespace

Encoded EncodeIntelHex(const GlyphRun& run) {
    if (std::string reason = RangeReason(run); !reason.empty()) return {{}, reason};
    std::string t;
    uint32_t upper = 0;  // the upper 16 address bits the records stand in
    for (size_t at = 0; at < run.rows.size();) {
        const uint32_t address = run.startAddress + uint32_t(at);
        if (address >> 16 != upper) {
            upper = address >> 16;
            t += Record(":", {2, 0, 0, 4, uint8_t(upper >> 8), uint8_t(upper)}, IntelSum);
        }
        // A record stays inside its 64 KiB.
        const size_t n = std::min({RecordBytes, run.rows.size() - at, size_t(0x10000 - (address & 0xFFFF))});
        std::vector<uint8_t> fields = {uint8_t(n), uint8_t(address >> 8), uint8_t(address), 0};
        fields.insert(fields.end(), run.rows.begin() + long(at), run.rows.begin() + long(at + n));
        t += Record(":", fields, IntelSum);
        at += n;
    }
    t += ":00000001FF\n";
    return {std::vector<uint8_t>(t.begin(), t.end()), {}};
}

namespace {

Decoded IntelHex(Bytes file, size_t most) {
    Placed placed;
    placed.most = most;
    uint32_t base = 0;
    bool linear = false;  // the last address record was an extended linear one (type 4)
    bool ended = false;
    std::vector<uint8_t> b;
    Decoded failed = ForEachLine(file, [&](const std::string& line, std::string& reason) {
        if (ended) return reason = "a record after the end-of-file record", false;
        if (line[0] != ':' || !HexPairs(line.substr(1), b) || b.size() < 5)
            return reason = "expected a record: ':' and pairs of hex digits", false;
        if (b.size() != size_t(b[0]) + 5)
            return reason = "the record's length " + std::to_string(b[0]) + " does not match its digits", false;
        unsigned sum = 0;
        for (uint8_t v : b) sum += v;
        if (sum & 0xFF) return reason = "checksum error", false;
        const uint32_t offset = uint32_t(b[1]) << 8 | b[2];
        switch (b[3]) {
        case 0:
            // A linear address runs on past $FFFF into the next 64 KiB; a segment's offset,
            // and a file's 16-bit address before any address record, wrap within theirs.
            for (size_t i = 0; i < b[0]; ++i)
                if (!placed.Put(
                        linear ? (uint64_t(base) + offset + i) & 0xFFFFFFFF : uint64_t(base) + ((offset + i) & 0xFFFF),
                        b[4 + i]))
                    return reason = TooWide(placed.most), false;
            return true;
        case 1: return ended = true;
        case 2:
        case 4:
            if (b[0] != 2) return reason = "an address record of " + std::to_string(b[0]) + " bytes, not 2", false;
            base = b[3] == 2 ? (uint32_t(b[4]) << 8 | b[5]) << 4 : (uint32_t(b[4]) << 8 | b[5]) << 16;
            linear = b[3] == 4;
            return true;
        case 3:
        case 5: return true;  // where a program starts
        default: return reason = "record type " + std::to_string(b[3]) + ", not one of 0 to 5", false;
        }
    });
    if (!failed.reason.empty()) return failed;
    if (!ended) return Refused("truncated: no end-of-file record");
    return placed.Rows();
}

}  // namespace

Decoded DecodeIntelHex(Bytes file) { return IntelHex(file, StoreBytes); }
Decoded DecodeIntelHexBytes(Bytes file) { return IntelHex(file, MostSetBytes); }

Encoded EncodeSrec(const GlyphRun& run) {
    if (std::string reason = RangeReason(run); !reason.empty()) return {{}, reason};
    const uint64_t last = uint64_t(run.startAddress) + std::max<size_t>(run.rows.size(), 1) - 1;
    const int width = last <= 0xFFFF ? 2 : last <= 0xFFFFFF ? 3 : 4;  // address bytes of S1, S2, S3
    const char* data[] = {"S1", "S2", "S3"};
    const char* ends[] = {"S9", "S8", "S7"};
    auto fields = [&](size_t count, uint32_t address) {
        std::vector<uint8_t> f = {uint8_t(count + size_t(width) + 1)};
        for (int i = width - 1; i >= 0; --i) f.push_back(uint8_t(address >> (8 * i)));
        return f;
    };
    // The header record names the set, in as much of its name as a record holds.
    const size_t named = std::min<size_t>(run.name.size(), 200);
    std::vector<uint8_t> header = {uint8_t(3 + named), 0, 0};
    header.insert(header.end(), run.name.begin(), run.name.begin() + long(named));
    std::string t = Record("S0", header, MotorolaSum);
    size_t records = 0;
    for (size_t at = 0; at < run.rows.size(); at += RecordBytes, ++records) {
        const size_t n = std::min(RecordBytes, run.rows.size() - at);
        std::vector<uint8_t> f = fields(n, run.startAddress + uint32_t(at));
        f.insert(f.end(), run.rows.begin() + long(at), run.rows.begin() + long(at + n));
        t += Record(data[width - 2], f, MotorolaSum);
    }
    if (records <= 0xFFFF) t += Record("S5", {3, uint8_t(records >> 8), uint8_t(records)}, MotorolaSum);
    t += Record(ends[width - 2], fields(0, run.startAddress), MotorolaSum);
    return {std::vector<uint8_t>(t.begin(), t.end()), {}};
}

namespace {

Decoded Srec(Bytes file, size_t most) {
    Placed placed;
    placed.most = most;
    bool ended = false;
    uint32_t dataRecords = 0;  // S1, S2 and S3 records so far
    std::vector<uint8_t> b;
    Decoded failed = ForEachLine(file, [&](const std::string& line, std::string& reason) {
        if (ended) return reason = "a record after the termination record", false;
        if (line.size() < 2 || line[0] != 'S' || line[1] < '0' || line[1] > '9' || !HexPairs(line.substr(2), b) ||
            b.size() < 3)
            return reason = "expected an S-record: 'S', its type digit and pairs of hex digits", false;
        if (b.size() != size_t(b[0]) + 1)
            return reason = "the record's count " + std::to_string(b[0]) + " does not match its digits", false;
        unsigned sum = 0;
        for (uint8_t v : b) sum += v;
        if ((sum & 0xFF) != 0xFF) return reason = "checksum error", false;
        const int type = line[1] - '0';
        const size_t width = type == 0 || type == 1 || type == 9 || type == 5 ? 2
                             : type == 2 || type == 8 || type == 6            ? 3
                                                                              : 4;
        if (type == 4) return reason = "record type S4, not one of S0 to S3 and S5 to S9", false;
        if (b.size() < width + 2) return reason = "a record too short for its address", false;
        uint32_t address = 0;
        for (size_t i = 0; i < width; ++i) address = address << 8 | b[1 + i];
        if (type >= 1 && type <= 3) {
            ++dataRecords;
            for (size_t i = 1 + width; i + 1 < b.size(); ++i)
                if (!placed.Put(uint64_t(address) + (i - 1 - width), b[i])) return reason = TooWide(placed.most), false;
        }
        if ((type == 5 || type == 6) && address != dataRecords)
            return reason = "the S" + std::to_string(type) + " record counts " + std::to_string(address) +
                            " data records, but " + std::to_string(dataRecords) + " come before it",
                   false;
        if (type >= 7) ended = true;
        return true;
    });
    // A file may end without a termination record (srec_cat writes none after an S5): every
    // record it holds has been checked.
    if (!failed.reason.empty()) return failed;
    return placed.Rows();
}

}  // namespace

Decoded DecodeSrec(Bytes file) { return Srec(file, StoreBytes); }
Decoded DecodeSrecBytes(Bytes file) { return Srec(file, MostSetBytes); }
