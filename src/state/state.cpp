// SPDX-License-Identifier: MIT
#include "state/state.h"

std::string HexByte(int value) {
    static const char Digits[] = "0123456789ABCDEF";
    return {Digits[(value >> 4) & 15], Digits[value & 15]};
}

RowLook LookOfCode(const EditorState& s, int code) {
    const int mode = s.CurrentMode >= 0 && s.CurrentMode < ModeCount ? s.CurrentMode : int(ModeHiRes);
    return ModeLook(mode, s.Registers[size_t(mode)], s.InkColour, s.PaperColour, code);
}

CodeLooks CurrentLooks(const EditorState& s) { return {LookOfCode(s, 0), LookOfCode(s, 128)}; }
