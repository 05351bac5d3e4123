// SPDX-License-Identifier: MIT
// Intel HEX and S-record text of any bytes. A file a reader takes gives at most 2048
// bytes, which come back the same through its writer at any start address; anything else
// gets one reason. Input: a mode byte (bit 0: S-record, else Intel HEX), then the text.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    const uint8_t mode = in.Byte();
    const bool srec = mode & 1;
    const std::vector<uint8_t> file = in.Rest();
    const Decoded d = srec ? DecodeSrec(file) : DecodeIntelHex(file);
    RequireDecoded(d, srec ? "S-record" : "Intel HEX");
    if (!d.reason.empty()) return 0;
    GlyphRun run;
    run.rows = d.rows;
    run.startAddress = uint32_t(mode) << 24 | uint32_t(mode) << 9;  // across 64 KiB and 16 MiB lines too
    const Encoded e = srec ? EncodeSrec(run) : EncodeIntelHex(run);
    if (!e.reason.empty()) return 0;  // no room below 4 GiB
    const Decoded again = srec ? DecodeSrec(e.bytes) : DecodeIntelHex(e.bytes);
    Require(again.reason.empty() && again.rows == d.rows, "the bytes come back through the writer");
    return 0;
}
