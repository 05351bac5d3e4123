// SPDX-License-Identifier: MIT
#include "support/fixture.h"

// ASSERT_TRUE only returns from this helper, so the calling test goes on after a failed Startup,
// marked as failed.
void StartEditor(EditorState& s, const std::vector<std::string>& args) {
    HeadlessReset();
    SetArguments(args);
    ASSERT_TRUE(Startup(s, 0, nullptr));
}

// Ends when WaitMessage reports no more events. An Escape key held down, or a false from
// HandleEvent, counts as the program ending.
bool RunPostedEvents(EditorState& s) {
    Event ev;
    while (WaitMessage(ev)) {
        if (IsKeyDown(KeyEscape)) return false;
        if (!HandleEvent(s, ev)) return false;
    }
    return true;
}

std::vector<int> Rows(const EditorState& s, int code) {
    std::vector<int> rows;
    for (int r = 0; r < 8; ++r) rows.push_back(s.CharsetStore[size_t(8 * code + r)]);
    return rows;
}

// Writes at most eight rows, truncating each value to a byte. Rows beyond eight are ignored; a
// shorter vector leaves the glyph's later rows as they were.
void SetRows(EditorState& s, int code, const std::vector<int>& rows) {
    for (size_t r = 0; r < 8 && r < rows.size(); ++r) s.CharsetStore[8 * size_t(code) + r] = uint8_t(rows[r]);
}
