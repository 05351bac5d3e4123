// SPDX-License-Identifier: MIT
// The editor's map as a screen and a screen put into the editor: the table between the map's
// display modes and the screen modes, and the two directions over the editor state.
#include <algorithm>

#include "files/screen_editor.h"

namespace {

struct ModePair {
    int display;  // a DisplayMode
    int screen;   // the ScreenMode it shows the map in
};

// One row a display mode whose cells have a screen mode. The C64 hi-res and ZX Spectrum
// attributes display modes get their rows here when they come.
constexpr ModePair ModePairs[] = {
    {ModeHiRes, ScreenHiRes},
    {ModeC64Multicolour, ScreenC64Multicolour},
    {ModeAtari4Colour, ScreenAtari4Colour},
    {ModeC64HiRes, ScreenC64HiRes},
    {ModeSpectrum, ScreenSpectrum},
};

}  // namespace

int ScreenModeOfDisplay(int displayMode) {
    for (const ModePair& p : ModePairs)
        if (p.display == displayMode) return p.screen;
    return ScreenHiRes;
}

int DisplayModeOfScreen(int screenMode) {
    for (const ModePair& p : ModePairs)
        if (p.screen == screenMode) return p.display;
    return ScreenModeOf(screenMode).displayMode;
}

int MapScreenModeOf(const EditorState& s) { return ScreenModeOfDisplay(s.CurrentMode); }

std::string ScreenSetProblem(const EditorState& s) {
    if (s.GlyphHeight() == ScreenGlyphHeight) return {};
    return "a screen is drawn with glyphs of 8 rows; the set's glyphs are " + std::to_string(s.GlyphHeight()) +
           " rows high (Char > Glyph height > 8)";
}

Screen ScreenOfEditor(const EditorState& s, int screenMode) {
    Screen screen;
    screen.mode = screenMode >= 0 && screenMode < ScreenModeCount ? screenMode : MapScreenModeOf(s);
    screen.width = s.MapWidth;
    screen.height = s.MapHeight;
    const ScreenModeInfo& m = ScreenModeOf(screen.mode);
    // Only what the mode keeps, so that equal maps give equal screens.
    if (m.registerCount)
        for (int r = 0; r < Mode(m.displayMode).registerCount; ++r)
            screen.registers[size_t(r)] = s.Registers[size_t(m.displayMode)][size_t(r)];
    if (screen.mode == ScreenHiRes) {
        screen.ink = s.InkColour;
        screen.paper = s.PaperColour;
    }
    screen.glyphs.assign(s.CharsetStore.begin(), s.CharsetStore.begin() + ScreenGlyphCount * ScreenGlyphHeight);
    const size_t cells = size_t(screen.width) * size_t(screen.height);
    screen.codes.resize(cells);
    screen.attributes.resize(cells);
    // A map no one coloured shows every cell as the mode shows the set: the attribute that looks so.
    const ModeInfo& shown = Mode(s.CurrentMode);
    const bool plain = !s.MapColoured && shown.plainAttribute && DisplayModeOfScreen(screen.mode) == s.CurrentMode;
    const uint8_t plainAttribute =
        plain ? shown.plainAttribute(RegistersShown(s.CurrentMode, s.Registers), s.InkColour, s.PaperColour) : 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const size_t i = screen.Cell(x, y);
            screen.codes[i] = uint8_t(s.MapCell(x, y) & 0xFF);
            const uint8_t attribute = plain ? plainAttribute : s.MapAttribute(x, y);
            screen.attributes[i] = m.attributeLimit ? uint8_t(attribute % m.attributeLimit) : 0;
        }
    return screen;
}

std::string ApplyScreen(EditorState& s, const Screen& screen) {
    if (const std::string problem = ScreenProblem(screen); !problem.empty()) return problem;
    if (!s.CharsetStore.IsPlain()) ReshapeGlyphs(s.CharsetStore, PlainGlyphHeight, PlainGlyphCount);
    std::copy(screen.glyphs.begin(), screen.glyphs.end(), s.CharsetStore.begin());
    s.ConsoleFontFile.clear();  // the set is no longer the console font last imported
    s.MapWidth = screen.width;
    s.MapHeight = screen.height;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            s.MapCell(x, y) = screen.codes[screen.Cell(x, y)];
            s.MapAttribute(x, y) = screen.attributes[screen.Cell(x, y)];
        }
    const int display = DisplayModeOfScreen(screen.mode);
    s.CurrentMode = display;
    // The registers the screen keeps, each within what the mode's register takes.
    const int owner = Mode(display).registersOf >= 0 ? Mode(display).registersOf : display;
    const ModeInfo& mode = Mode(owner);
    if (ScreenModeOf(screen.mode).registerCount)
        for (int r = 0; r < mode.registerCount; ++r)
            if (screen.registers[size_t(r)] >= 0 && screen.registers[size_t(r)] < mode.registerLimits[r])
                s.Registers[size_t(owner)][size_t(r)] = screen.registers[size_t(r)];
    // The cells show their own colours where the screen's mode gives them any.
    s.MapColoured = ScreenModeOf(screen.mode).attributeLimit > 0 ? 1 : 0;
    if (!s.MapColoured) s.MapAttributes.fill(0);
    if (screen.mode == ScreenHiRes) {
        s.InkColour = screen.ink;
        s.PaperColour = screen.paper;
    }
    return {};
}
