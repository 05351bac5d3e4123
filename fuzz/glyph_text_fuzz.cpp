// SPDX-License-Identifier: MIT
// Clipboard text read as glyph lines, straight through the parser that "Paste char" uses;
// the paste itself (its message, its undo step) is covered by the undo tests.
// Input: the text.
#include "charset/charset.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    const std::vector<uint8_t> rest = in.Rest();
    const std::string text(rest.begin(), rest.end());

    std::vector<uint8_t> glyphs;
    std::string error;
    const bool ok = ParseGlyphLines(text, glyphs, error);
    if (ok) {
        Require(error.empty() && !glyphs.empty() && glyphs.size() % 8 == 0,
                "good text gives whole glyphs and no error");
        std::vector<uint8_t> again;
        std::string none;
        Require(ParseGlyphLines(GlyphLines(glyphs.data(), glyphs.size() / 8), again, none) && again == glyphs,
                "the text of the glyphs read gives them back");
    } else {
        Require(glyphs.empty() && !error.empty() && error.find('\n') == std::string::npos,
                "bad text gives no glyphs and a one-line reason");
    }
    // Any bytes, padded to whole glyphs, come back from their own text.
    std::vector<uint8_t> padded = rest;
    padded.resize((padded.size() + 8) / 8 * 8);
    std::vector<uint8_t> back;
    std::string none;
    Require(ParseGlyphLines(GlyphLines(padded.data(), padded.size() / 8), back, none) && back == padded,
            "glyphs written as text read back the same");

    return 0;
}
