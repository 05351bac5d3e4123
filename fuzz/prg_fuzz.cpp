// SPDX-License-Identifier: MIT
// .prg files of any bytes: the load address, then at most 256 glyphs of raw rows, which
// come back the same through the writer at the file's own load address when they fit.
#include <algorithm>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Decoded d = DecodePrg({data, size});
    RequireDecoded(d, ".prg");
    Require(d.reason.empty() == (size > 2), "a file is taken exactly when it holds a byte after the address");
    if (size <= 2) return 0;
    Require(d.rows.size() == std::min<size_t>(size - 2, 2048) && std::equal(d.rows.begin(), d.rows.end(), data + 2),
            "the rows after the address");
    GlyphRun run;
    run.rows = d.rows;
    run.loadAddress = uint32_t(data[0] | data[1] << 8);
    const Encoded e = EncodePrg(run);
    Require(e.reason.empty() == (run.loadAddress + run.rows.size() <= 0x10000), "refused exactly past 64 KiB");
    if (e.reason.empty()) Require(std::equal(e.bytes.begin(), e.bytes.end(), data), "the same file back");
    return 0;
}
