// SPDX-License-Identifier: MIT
// $readmemh text of any bytes. A file the reader takes gives at most 2048 bytes, which
// come back the same through the writer; anything else gets one reason.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Decoded d = DecodeMem({data, size});
    RequireDecoded(d, ".mem");
    if (!d.reason.empty()) return 0;
    GlyphRun run;
    run.rows = d.rows;
    const Decoded again = DecodeMem(EncodeMem(run).bytes);
    Require(again.reason.empty() && again.rows == d.rows, "the bytes come back through the writer");
    return 0;
}
