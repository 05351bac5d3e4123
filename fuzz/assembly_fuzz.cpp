// SPDX-License-Identifier: MIT
// Assembler source of any bytes, in every dialect the editor writes. A source the reader
// takes comes back the same through each writer in each base; anything else gets one
// reason. Input: a mode byte (bit 0: a ".byte" is put before the text), then the text.
#include <string_view>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    const uint8_t mode = in.Byte();
    std::vector<uint8_t> file;
    if (mode & 1) {
        const std::string_view head = "    .byte ";
        file.assign(head.begin(), head.end());
    }
    const std::vector<uint8_t> rest = in.Rest();
    file.insert(file.end(), rest.begin(), rest.end());
    const Decoded d = DecodeAssembly(file);
    RequireDecoded(d, "assembler source");
    if (!d.reason.empty()) return 0;
    GlyphRun run;
    run.rows = d.rows;
    run.rows.resize((d.rows.size() + 7) / 8 * 8);
    // One writer and base a run, chosen by the mode, keeps the run fast.
    Encoded (*const writers[])(const GlyphRun&) = {EncodeCa65, EncodeAcme, EncodeZ80, EncodeNasm, EncodeDasm};
    run.base = NumberBase(mode >> 1 & 3);
    const Decoded again = DecodeAssembly(writers[(mode >> 3) % 5](run).bytes);
    Require(again.reason.empty() && again.rows == run.rows, "the bytes come back through the writer");
    return 0;
}
