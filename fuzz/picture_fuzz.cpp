// SPDX-License-Identifier: MIT
// PNG and BMP pictures of any bytes. A picture the reader takes gives all 256 glyphs;
// anything else gets one reason. Input: a mode byte (bits 0-1: which colour is ink; bit 2:
// a BMP header of a 128 x 128 picture of the mode's depth is put before the rest), then
// the file's bytes.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    const uint8_t mode = in.Byte();
    std::vector<uint8_t> file;
    if (mode & 4) {
        // "BM", then the offset of the pixels, a 40-byte header, 128 x 128, one plane.
        const uint8_t depths[] = {1, 4, 8, 24, 32, 16, 1, 8};
        file = {'B',
                'M',
                0,
                0,
                0,
                0,
                0,
                0,
                0,
                0,
                54,
                4,
                0,
                0,
                40,
                0,
                0,
                0,
                128,
                0,
                0,
                0,
                128,
                0,
                0,
                0,
                1,
                0,
                depths[mode >> 5],
                0};
        file.resize(54, 0);
    }
    const std::vector<uint8_t> rest = in.Rest();
    file.insert(file.end(), rest.begin(), rest.end());
    PictureReading how;
    how.ink = PictureInk(mode & 3);
    const Decoded d = DecodePictureWith(file, how);
    RequireDecoded(d, "picture");
    if (d.reason.empty()) Require(d.rows.size() == StoreBytes, "all 256 glyphs");
    return 0;
}
