// SPDX-License-Identifier: MIT
// .64c files of any bytes: the load address, then at most 256 glyphs of raw rows.
#include <algorithm>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Decoded d = DecodeC64({data, size});
    RequireDecoded(d, ".64c");
    Require(d.reason.empty() == (size > 2), "a file is taken exactly when it holds a glyph row after the address");
    if (size > 2)
        Require(d.rows.size() == std::min<size_t>(size - 2, 2048) && std::equal(d.rows.begin(), d.rows.end(), data + 2),
                "the rows after the address");
    GlyphRun run;
    run.rows = d.rows;
    run.rows.resize((d.rows.size() + 7) / 8 * 8);
    const Decoded again = DecodeC64(EncodeC64(run).bytes);
    Require(again.rows == run.rows || d.rows.empty(), "the glyphs come back through the encoder");
    return 0;
}
