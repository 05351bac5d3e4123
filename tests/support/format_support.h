// SPDX-License-Identifier: MIT
// What the format tests share: byte lists, texts as bytes, a glyph run, a built-in set's
// store, and a decoder's case with the one check every case gets.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "builtin/builtin.h"
#include "files/formats/formats.h"

inline std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline std::vector<uint8_t> Text(const std::string& t) { return std::vector<uint8_t>(t.begin(), t.end()); }
inline std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

const std::vector<uint8_t> LetterA = {0x00, 0x18, 0x3C, 0x66, 0x7E, 0x66, 0x66, 0x00};

// Glyphs from `first`, named "letters" in sources.
inline GlyphRun RunOf(const std::vector<uint8_t>& rows, int first = 0, NumberBase base = BaseDefault) {
    GlyphRun run;
    run.rows = rows;
    run.firstCode = first;
    run.base = base;
    run.name = "letters";
    return run;
}

inline std::vector<uint8_t> Le32(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

inline std::vector<uint8_t> Psf2Header(uint32_t headerSize, uint32_t flags, uint32_t count, uint32_t glyphSize,
                                       uint32_t height, uint32_t width) {
    std::vector<uint8_t> h = Cat({{0x72, 0xB5, 0x4A, 0x86},
                                  Le32(0),
                                  Le32(headerSize),
                                  Le32(flags),
                                  Le32(count),
                                  Le32(glyphSize),
                                  Le32(height),
                                  Le32(width)});
    h.resize(headerSize, 0xEE);  // a longer header's extra bytes are not glyphs
    return h;
}

// The rows of a store from code 0 to `code`, blank but for `rows` at `code`.
inline std::vector<uint8_t> GlyphAt(int code, std::vector<uint8_t> rows) {
    std::vector<uint8_t> all(8 * size_t(code), 0);
    all.insert(all.end(), rows.begin(), rows.end());
    return all;
}

inline std::vector<uint8_t> BuiltinStore(int set) {
    std::vector<uint8_t> store(StoreBytes, 0);
    Colour ink, paper;
    FillBuiltinSet(set, store.data(), ink, paper);
    return store;
}

// A file a decoder reads: the glyph rows it gives, or the one line it refuses it with.
struct DecodeCase {
    const char* what;
    Decoded (*decode)(Bytes);
    std::vector<uint8_t> file;
    std::vector<uint8_t> rows;  // when reason is empty
    std::string reason;
};

inline void CheckDecode(const DecodeCase& c) {
    const Decoded d = c.decode(c.file);
    EXPECT_EQ(d.reason, c.reason) << c.what;
    if (c.reason.empty()) EXPECT_EQ(d.rows, c.rows) << c.what;
    else EXPECT_TRUE(d.rows.empty()) << c.what;
}
