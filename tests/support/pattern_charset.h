// SPDX-License-Identifier: MIT
// A started editor whose charset holds a known pattern, with a folder for files: the fixture
// of the tests that load, import and export charsets.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/fixture.h"
#include "support/temp_dir.h"

class PatternCharsetTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        before = Pattern(2048, 1);
        std::copy(before.begin(), before.end(), s.CharsetStore.begin());
        ClearRecords();
    }
    std::vector<uint8_t> Store() const { return {s.CharsetStore.begin(), s.CharsetStore.end()}; }
    void SetCurrentCode(int code) {
        s.CurrentCode = uint8_t(code);
        s.CursorColumn = code % 16;
        s.CursorRow = code / 16;
    }
    TempDir dir;
    std::vector<uint8_t> before;  // the pattern the charset starts with
};
