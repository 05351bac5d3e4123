// SPDX-License-Identifier: MIT
// Codes 128..255 in the title and the range labels: every code against Windows-1252 as
// written out in support/windows_1252.h.
#include <cstdio>

#include "state/codepage.h"
#include "support/fixture.h"
#include "support/windows_1252.h"

namespace {

// All 256 codes are compared, control codes included.
TEST(CodePage, EveryCodeIsItsWindows1252Character) {
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(CharacterOfCode(uint8_t(code)), Windows1252Utf8(uint8_t(code))) << "code " << code;
}

TEST_F(EditorTest, TitleAndRangeLabelShowEveryCodesCharacter) {
    for (int code = 32; code < 256; ++code) {
        // MoveCursor takes a step from the current cell: column code % 16 and row code / 16. Code
        // 65 is column 1, row 4.
        MoveCursor(s, code % 16 - s.CursorColumn, code / 16 - s.CursorRow);
        ASSERT_EQ(s.CurrentCode, code);
        char number[16];
        // "%d($%02X)" gives "65($41)" for code 65.
        std::snprintf(number, sizeof number, "%d($%02X)", code, code);
        const std::string character = Windows1252Utf8(uint8_t(code));
        EXPECT_EQ(WindowTitle(MainWindow), "pixmosa v2 0.9d " + std::string(number) + "'" + character + "'");
        // The slider is moved through the event queue, so the label comes from the editor's own
        // handling.
        PostSliderMove(RangeEndSlider, code);
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_EQ(ControlText(RangeEndLabel), "End range:" + std::to_string(code) + ":" + character);
    }
}

}  // namespace
