// SPDX-License-Identifier: MIT
// The code range, range copy, erase and the drag mode.
#include <algorithm>
#include <cstring>
#include <string>

#include "charset/charset.h"
#include "state/codepage.h"

namespace {

// Sliders hold 0..count-1; the clamp keeps the set's bounds whatever a backend reports.
int RangePosition(const EditorState& s, int slider) {
    return std::clamp(SliderPosition(slider), 0, s.GlyphCount() - 1);
}

// "65:A" for 65; codes below 32 and from 256 on have no character part.
std::string RangeValueText(int v) {
    std::string t = std::to_string(v);
    if (v >= 32 && v < 256) {
        t += ':';
        t += CharacterOfCode(uint8_t(v));
    }
    return t;
}

}  // namespace

CodeRange SliderRange(const EditorState& s) {
    const int begin = RangePosition(s, RangeBeginSlider), end = RangePosition(s, RangeEndSlider);
    return {std::min(begin, end), std::max(begin, end)};
}

CodeRange SelectedCodes(const EditorState& s) {
    return IsCheckBoxChecked(RangeCheckBox) ? SliderRange(s) : CodeRange{s.CurrentCode, s.CurrentCode};
}

void UpdateRangeLabels(EditorState& s) {
    SetControlText(RangeBeginLabel, "BeginRange:" + RangeValueText(RangePosition(s, RangeBeginSlider)));
    SetControlText(RangeEndLabel, "End range:" + RangeValueText(RangePosition(s, RangeEndSlider)));
}

void FitRangeSliders(EditorState& s) {
    const int before[2] = {SliderPosition(RangeBeginSlider), SliderPosition(RangeEndSlider)};
    SetSliderRange(RangeBeginSlider, 0, s.GlyphCount() - 1);
    SetSliderRange(RangeEndSlider, 0, s.GlyphCount() - 1);
    if (SliderPosition(RangeBeginSlider) != before[0] || SliderPosition(RangeEndSlider) != before[1])
        UpdateRangeLabels(s);
}

void SetRangeBegin(EditorState& s) {
    SetSliderPosition(RangeBeginSlider, s.CurrentCode);
    UpdateRangeLabels(s);
}

void SetRangeEnd(EditorState& s) {
    SetSliderPosition(RangeEndSlider, s.CurrentCode);
    UpdateRangeLabels(s);
}

void CopyRange(EditorState& s) {
    const auto [lo, hi] = SliderRange(s);
    const int height = s.GlyphHeight();
    const int current = s.CurrentCode;
    if (lo <= current && current <= hi) {
        ShowMessage("Pxmsa", "Range Error!");
        return;
    }
    // Ascending, so a destination below an overlapping source reads each glyph before it is overwritten.
    for (int source = lo; source <= hi; ++source) {
        const int destination = current + (source - lo);
        if (destination >= s.GlyphCount()) break;  // the set's last glyph is the last one written
        std::memcpy(s.Glyph(destination), s.Glyph(source), size_t(height));
    }
    RedrawCharset(s);
}

void EraseAll(EditorState& s) {
    s.CharsetStore.fill(0);
    RedrawCharset(s);
}

void SetDragSwap(EditorState&) {
    SetMenuCheck(MainMenu, CmdDragSwap, true);
    SetMenuCheck(MainMenu, CmdDragCopy, false);
}

void SetDragCopy(EditorState&) {
    SetMenuCheck(MainMenu, CmdDragSwap, false);
    SetMenuCheck(MainMenu, CmdDragCopy, true);
}
