// SPDX-License-Identifier: MIT
// PSF2 console fonts, plain and gzip-compressed, and any bytes that claim to be gzip.
// Input: a mode byte (bit 0: the rest is compressed before decoding; bit 1: the PSF2
// signature is put before it), then the bytes.
#include <zlib.h>

#include <algorithm>

#include "fuzz_support.h"

namespace {

// A gzip member of stored deflate blocks: made here without zlib's compressor, whose large
// state would cost more than the decoding under test.
std::vector<uint8_t> StoredGzip(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> z = {0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3};
    size_t at = 0;
    do {
        const size_t n = std::min<size_t>(data.size() - at, 65535);
        const bool last = at + n == data.size();
        z.insert(z.end(), {uint8_t(last), uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
        z.insert(z.end(), data.begin() + long(at), data.begin() + long(at + n));
        at += n;
    } while (at < data.size());
    const uint32_t crc = uint32_t(crc32(0, data.data(), uInt(data.size())));
    const uint32_t length = uint32_t(data.size());
    for (uint32_t v : {crc, length})
        for (int i = 0; i < 4; ++i) z.push_back(uint8_t(v >> (8 * i)));
    return z;
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    const uint8_t mode = in.Byte();
    std::vector<uint8_t> file;
    if (mode & 2) file = {0x72, 0xB5, 0x4A, 0x86};
    const std::vector<uint8_t> rest = in.Rest();
    file.insert(file.end(), rest.begin(), rest.end());

    const Decoded plain = DecodePsf(file);
    RequireDecoded(plain, "PSF");
    if (mode & 1 && !IsGzip(file)) {
        const Decoded zipped = DecodePsf(StoredGzip(file));
        Require(zipped.rows == plain.rows && zipped.reason == plain.reason,
                "a compressed font decodes as the plain one");
    }
    const bool psf2 = file.size() >= 4 && Le32(file, 0) == 0x864AB572;
    if (psf2 && plain.reason.empty()) {
        const uint32_t header = Le32(file, 8), count = Le32(file, 16);
        Require(Le32(file, 20) == 8 && Le32(file, 24) == 8 && Le32(file, 28) == 8,
                "only 8 x 8 glyphs of 8 bytes are taken");
        Require(plain.rows.size() == 8 * std::min<size_t>(count, 256), "the first 256 glyphs, or all of fewer");
        Require(std::equal(plain.rows.begin(), plain.rows.end(), file.begin() + header),
                "the glyphs follow the header");
    }
    return 0;
}
