// SPDX-License-Identifier: MIT
// PSF1 console fonts of any bytes after the signature. The decoder must give the first 256
// glyphs of an 8-pixel-high font whose glyphs are all there, and a reason otherwise.
// Input: the font's bytes after 36 04 (mode, height, glyphs, table).
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file = {0x36, 0x04};
    file.insert(file.end(), data, data + size);
    const Decoded d = DecodePsf(file);
    RequireDecoded(d, "PSF1");
    const size_t count = size >= 1 && (data[0] & 1) ? 512 : 256;
    const bool whole = size >= 2 && data[1] == 8 && file.size() >= 4 + 8 * count;
    Require(d.reason.empty() == whole, "a PSF1 font is taken exactly when it is 8 high and complete");
    if (whole)
        Require(std::equal(d.rows.begin(), d.rows.end(), file.begin() + 4) && d.rows.size() == 2048,
                "the first 256 glyphs");
    return 0;
}
