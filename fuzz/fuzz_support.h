// SPDX-License-Identifier: MIT
// What every fuzz target shares: a directory of its own for the files the inputs become,
// a check that ends the run with a message, and input bytes taken one field at a time.
// The targets call the procedures that turn bytes into glyphs and cells directly, on a
// state record of their own, without starting an editor.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/files.h"
#include "platform/headless/headless.h"
#include "support/temp_dir.h"

// The target's own directory, made once and removed when the process ends.
inline const TempDir& FuzzDir() {
    // Saves sync their files; on a memory file system that costs nothing.
    static const bool memory =
        !std::getenv("TMPDIR") && access("/dev/shm", W_OK) == 0 && setenv("TMPDIR", "/dev/shm", 0) == 0;
    (void)memory;
    static TempDir dir;
    return dir;
}

// For the loops that check a result: their branches tell the fuzzer nothing about the code
// under test, and tracing them would cost most of its time.
#define NOT_TRACED __attribute__((no_sanitize("coverage")))

// Ends the run when a rule does not hold, so that libFuzzer keeps the input.
inline void Require(bool holds, const std::string& rule) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", rule.c_str());
    std::abort();
}

// A decoder's result: glyph rows and no reason, or a reason and no rows.
inline void RequireDecoded(const Decoded& d, const std::string& what) {
    Require(d.reason.empty() != d.rows.empty(), what + ": rows and a reason, or neither");
    Require(d.rows.size() <= StoreBytes, what + ": more than 256 glyphs");
    Require(d.reason.find('\n') == std::string::npos, what + ": a reason of more than one line");
}

// Input bytes taken one field at a time.
struct FuzzInput {
    const uint8_t* data;
    size_t size;
    uint8_t Byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    std::vector<uint8_t> Rest() {
        std::vector<uint8_t> rest(data, data + size);
        data += size;
        size = 0;
        return rest;
    }
};
