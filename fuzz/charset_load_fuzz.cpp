// SPDX-License-Identifier: MIT
// Charset bytes of any length put at any current code: the raw load's step, cut at the end
// of the store, and the raw decoder that Import and pixmosa-convert use.
// Input: current code, then the file's bytes.
#include <algorithm>

#include "fuzz_support.h"

namespace {

EditorState s;

// The store before the load: every byte different from its neighbours.
uint8_t Before(size_t i) { return uint8_t(i * 7 + (i >> 8) + 1); }

NOT_TRACED void RequireStore(const std::vector<uint8_t>& bytes, int code) {
    const size_t start = 8 * size_t(code);
    const size_t used = std::min(bytes.size(), 2048 - start);
    for (size_t i = 0; i < s.CharsetStore.size(); ++i) {
        const uint8_t want = i >= start && i < start + used ? bytes[i - start] : Before(i);
        if (s.CharsetStore[i] != want)
            Require(false, "store byte " + std::to_string(i) + " after loading " + std::to_string(bytes.size()) +
                               " bytes at code " + std::to_string(code));
    }
}

NOT_TRACED void FillBefore() {
    for (size_t i = 0; i < s.CharsetStore.size(); ++i) s.CharsetStore[i] = Before(i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    const int code = in.Byte();
    const std::vector<uint8_t> bytes = in.Rest();
    FillBefore();
    s.CurrentCode = uint8_t(code);
    PutCharsetBytes(s, bytes);
    RequireStore(bytes, code);

    const Decoded raw = DecodeRaw(bytes);
    RequireDecoded(raw, "raw");
    if (bytes.empty() || bytes.size() > 2048)
        Require(!raw.reason.empty(), "an empty or too long raw font must be refused");
    else Require(raw.rows == bytes, "a raw font's rows are its bytes");
    return 0;
}
