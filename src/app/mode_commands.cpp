// SPDX-License-Identifier: MIT
// The Mode menu: the display mode, the pen of the multicolour modes and their colours. What
// they change is how rows show and what the left button paints, never the charset's bytes;
// the undo history records none of it. Every change is kept in the settings at once.
#include <string>
#include <vector>

#include "app/app.h"
#include "charset/charset.h"

namespace {

void RedrawAll(EditorState& s) {
    RedrawCharset(s);  // ends with the map
    SetMainTitle(s, s.MainTitle);
}

}  // namespace

void ShowModeChecks(EditorState& s) {
    for (int m = 0; m < ModeCount; ++m) SetMenuCheck(MainMenu, ModeCommand(m), m == s.CurrentMode);
    for (int pen = 0; pen < 4; ++pen) SetMenuCheck(MainMenu, CmdPen0 + pen, pen == s.Pen);
    for (int target = MapPaintCode; target <= MapPaintBoth; ++target)
        SetMenuCheck(MainMenu, CmdMapPaintCode + target, target == s.MapPaint);
    SetMenuCheck(MainMenu, CmdMapFlash, (s.MapPaintAttributes[ModeSpectrum] & 0x80) != 0);
}

void SetDisplayMode(EditorState& s, int mode) {
    if (mode < 0 || mode >= ModeCount) return;
    s.CurrentMode = mode;
    ShowModeChecks(s);
    RedrawAll(s);
    SaveSettings(s);
}

void ChoosePen(EditorState& s, int pen) {
    if (Mode(s.CurrentMode).registerCount == 0 || pen < 0 || pen > 3) return;  // hi-res has no pens
    s.Pen = pen;
    ShowModeChecks(s);
    SetMainTitle(s, s.MainTitle);
    SaveSettings(s);
}

void ChooseModeColours(EditorState& s) {
    // A mode that shows another's registers sets that mode's.
    const int owner = Mode(s.CurrentMode).registersOf >= 0 ? Mode(s.CurrentMode).registersOf : s.CurrentMode;
    const ModeInfo& mode = Mode(owner);
    if (mode.registerCount == 0) {
        ShowMessage("Pixmosa",
                    std::string(mode.title) + " has no registers: its colours are Color for bit=0 and bit=1 in Char.");
        return;
    }
    PaletteDialog dialog;
    dialog.title = std::string("Colours of ") + Mode(s.CurrentMode).title;
    for (int r = 0; r < mode.registerCount; ++r) {
        dialog.registers.push_back(mode.registerNames[r]);
        dialog.limits.push_back(mode.registerLimits[r]);
    }
    for (int i = 0; i < mode.paletteSize; ++i) {
        dialog.palette.push_back(mode.palette[i]);
        dialog.labels.push_back(MachineValue(owner, i));
    }
    dialog.columns = mode.paletteWidth;
    if (mode.limitReason) dialog.limitReason = mode.limitReason;
    ModeRegisters& registers = s.Registers[size_t(owner)];
    std::vector<int> entries(registers.begin(), registers.begin() + mode.registerCount);
    if (!ShowPaletteDialog(dialog, entries) || entries.size() != size_t(mode.registerCount)) return;
    for (int r = 0; r < mode.registerCount; ++r)  // a backend's answer out of range changes nothing
        if (entries[size_t(r)] < 0 || entries[size_t(r)] >= mode.registerLimits[r]) return;
    for (int r = 0; r < mode.registerCount; ++r) registers[size_t(r)] = entries[size_t(r)];
    RedrawAll(s);
    SaveSettings(s);
}
