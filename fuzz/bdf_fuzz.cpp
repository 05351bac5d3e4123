// SPDX-License-Identifier: MIT
// BDF text of any bytes. A font the decoder takes must come back the same through the
// encoder; anything else gets one reason. Input: a mode byte (bit 0: a start line and an
// 8 x 8 bounding box are put before the text), then the text.
#include <algorithm>
#include <string_view>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    const uint8_t mode = in.Byte();
    std::vector<uint8_t> file;
    if (mode & 1) {
        const std::string_view head = "STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 -1\n";
        file.assign(head.begin(), head.end());
    }
    const std::vector<uint8_t> rest = in.Rest();
    file.insert(file.end(), rest.begin(), rest.end());
    const Decoded d = DecodeBdf(file);
    RequireDecoded(d, "BDF");
    if (!d.reason.empty()) return 0;
    Require(d.rows.size() % 8 == 0, "whole glyphs");
    Require(d.present.size() * 8 == d.rows.size() && d.present.back(), "a mark for each glyph, the last one held");
    for (size_t g = 0; g < d.present.size(); ++g)
        if (!d.present[g])
            Require(std::all_of(d.rows.begin() + long(8 * g), d.rows.begin() + long(8 * g + 8),
                                [](uint8_t r) { return r == 0; }),
                    "a code the font does not hold is blank");
    // Only from the first glyph that is not blank: the codes before it come back blank anyway.
    size_t first = 0;
    while (first + 8 < d.rows.size() && std::all_of(d.rows.begin() + long(first), d.rows.begin() + long(first + 8),
                                                    [](uint8_t r) { return r == 0; }))
        first += 8;
    GlyphRun run;
    run.rows.assign(d.rows.begin() + long(first), d.rows.end());
    run.firstCode = int(first / 8);
    const Decoded again = DecodeBdf(EncodeBdf(run).bytes);
    Require(again.reason.empty() && again.rows == d.rows, "the glyphs come back through the encoder");
    return 0;
}
