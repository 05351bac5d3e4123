// SPDX-License-Identifier: MIT
// Screens through the dialogs: a picture or a Spectrum .scr read in as a charset plus a
// screen, the screen project opened and saved, and the map written as the machines' screens.
// Every refusal is a message box that changes nothing; every save is all or nothing.
#include <algorithm>

#include "files/files.h"
#include "files/screen_editor.h"

namespace {

const char* const ImportTypes = "PNG picture (*.png)|*.png|BMP picture (*.bmp)|*.bmp|ZX Spectrum screen (*.scr)|*.scr";
constexpr int ScrTypeIndex = 2;  // the entry of ImportTypes that reads a .scr
constexpr const char* ProjectTypes = "Screen project (*.pxs)|*.pxs";

struct ScreenWriter {
    const char* patternText;  // the save dialog's type
    const char* extension;    // "" where the dialect chosen decides it
};
constexpr ScreenWriter Writers[ScreenExportCount] = {
    {ProjectTypes, ".pxs"},
    {"Colour RAM (*.col)|*.col", ".col"},
    {"ZX Spectrum screen (*.scr)|*.scr", ".scr"},
    {"C64 program file (*.prg)|*.prg", ".prg"},
    {"Source (*.c *.s *.a *.z80 *.nasm *.dasm)|*.c;*.s;*.a;*.z80;*.nasm;*.dasm", ""},
    {"PNG picture (*.png)|*.png", ".png"},
};

// The dialects of the screen's source data, in the order the dialog lists them.
const char* const Dialects[] = {"c", "ca65", "acme", "z80", "nasm", "dasm"};
const char* const BaseEntries[] = {"Default", "Decimal", "Hexadecimal", "Binary"};

// The entry of the Spectrum's palette nearest a colour, among entries first..first+7.
int NearestSpectrum(Colour c, int first) {
    int best = first;
    for (int e = first; e < first + 8; ++e)
        if (ColourDistance(c, SpectrumPalette()[e]) < ColourDistance(c, SpectrumPalette()[best])) best = e;
    return best;
}

// The map as a Spectrum screen. In hi-res, which has no colour per cell, the map's
// attributes are taken as the Spectrum's; a map no one coloured (every attribute 0) gets the
// Spectrum colours nearest the ink and paper, so that the .scr shows what the map shows.
Screen SpectrumScreenOf(const EditorState& s) {
    Screen screen = ScreenOfEditor(s);
    if (screen.mode != ScreenHiRes) return screen;  // the Spectrum's, or refused by the writer
    screen = ScreenOfEditor(s, ScreenSpectrum);
    if (std::all_of(screen.attributes.begin(), screen.attributes.end(), [](uint8_t a) { return a == 0; })) {
        const int ink = NearestSpectrum(s.InkColour, 0), brightInk = NearestSpectrum(s.InkColour, 8);
        const bool bright = ColourDistance(s.InkColour, SpectrumPalette()[brightInk]) <
                            ColourDistance(s.InkColour, SpectrumPalette()[ink]);
        const int paper = NearestSpectrum(s.PaperColour, bright ? 8 : 0);
        std::fill(screen.attributes.begin(), screen.attributes.end(),
                  SpectrumAttribute(bright ? brightInk : ink, paper, bright));
    }
    return screen;
}

// Notes that a file now holds the set and the map as they are.
void NoteScreenHeld(EditorState& s) {
    s.Held.charset = s.CharsetStore;
    s.Held.attributes = s.MapAttributes;  // the project file keeps them
    NoteMapHeld(s);
}

// The chosen file's bytes read as a screen by `read`; the reason when it is not one.
template <typename Read>
std::string ReadScreenFile(const std::string& path, Read read, ScreenDecoded& decoded) {
    std::vector<uint8_t> bytes;
    if (std::string reason = ReadWholeFile(path, bytes); !reason.empty()) return reason;
    decoded = read(bytes);
    return decoded.reason;
}

}  // namespace

bool ImportScreenFile(EditorState& s) {
    std::vector<std::string> modes;
    for (int m = 0; m < ScreenModeCount; ++m) modes.push_back(ScreenModeOf(m).title);
    std::vector<DialogOption> options = {{"Picture read in:", modes, MapScreenModeOf(s), ""}};
    const OpenChoice choice = ShowOpenDialog("Please choose picture to import as a screen", s.LastDirectory,
                                             FileTypesFromPattern(ImportTypes), &options);
    if (choice.path.empty()) return false;
    s.LastDirectory = DirectoryPart(choice.path);
    ScreenReading how;
    how.mode = std::clamp(options[0].chosen, 0, ScreenModeCount - 1);
    const bool scr = choice.typeIndex == ScrTypeIndex || WithSuffix(choice.path, ".scr") == choice.path;
    const auto read = [&](Bytes bytes) {
        return scr ? DecodeSpectrumScr(bytes, how) : DecodeScreenPicture(bytes, how);
    };
    ScreenDecoded decoded;
    std::string reason = ReadScreenFile(choice.path, read, decoded);
    if (!reason.empty() && decoded.distinctCells > ScreenGlyphCount) {
        const int answer = AskQuestion("Import", choice.path + ": " + reason + ".\nMerge the nearest cells to fit?",
                                       "Merge the nearest", "Cancel");
        if (answer != 0) return false;
        how.merge = true;
        reason = ReadScreenFile(choice.path, read, decoded);
    }
    if (reason.empty()) reason = ApplyScreen(s, decoded.screen);
    if (!reason.empty()) {
        ShowMessage("Import", choice.path + ": " + reason);
        return false;
    }
    return true;
}

bool OpenScreenProject(EditorState& s) {
    const OpenChoice choice =
        ShowOpenDialog("Please choose file to load", s.LastDirectory, FileTypesFromPattern(ProjectTypes));
    if (choice.path.empty()) return false;
    s.LastDirectory = DirectoryPart(choice.path);
    ScreenDecoded decoded;
    std::string reason = ReadScreenFile(choice.path, ReadScreenProject, decoded);
    if (reason.empty()) reason = ApplyScreen(s, decoded.screen);
    if (!reason.empty()) {
        ShowMessage("Open File", choice.path + ": " + reason);
        return false;
    }
    NoteScreenHeld(s);
    return true;
}

void ExportScreenFile(EditorState& s, int kind) {
    if (kind < 0 || kind >= ScreenExportCount) return;
    if (const std::string problem = ScreenSetProblem(s); !problem.empty()) {
        ShowMessage("Export", problem);
        return;
    }
    const Screen screen = kind == ScreenExportScr ? SpectrumScreenOf(s) : ScreenOfEditor(s);
    // What can be told before a name is asked for is said before.
    Encoded file;
    if (kind == ScreenExportProject) file.bytes = ScreenProjectBytes(screen);
    else if (kind == ScreenExportColourRam) file = EncodeColourRam(screen);
    else if (kind == ScreenExportScr) file = EncodeSpectrumScr(screen);
    else if (kind == ScreenExportPng) file = EncodeScreenPng(screen);
    if (!file.reason.empty()) {
        ShowMessage("Export", file.reason);
        return;
    }
    std::vector<DialogOption> options;
    if (kind == ScreenExportPrg) options.push_back({"Load address:", {}, 0, "$0400"});
    if (kind == ScreenExportSource) {
        std::vector<std::string> dialects;
        for (const char* d : Dialects) dialects.push_back(FormatNamed(d)->label);
        options.push_back({"Dialect:", dialects, 0, ""});
        options.push_back({"Number base:", {std::begin(BaseEntries), std::end(BaseEntries)}, 0, ""});
    }
    const ScreenWriter& writer = Writers[kind];
    std::string path = ChooseSaveFile(s, writer.patternText, writer.extension, "Please choose file to save",
                                      options.empty() ? nullptr : &options);
    if (path.empty()) return;
    if (kind == ScreenExportPrg) {
        uint32_t address = 0;
        if (!ParseAddress(options[0].text, 0xFFFF, address)) {
            ShowMessage("Export", "\"" + options[0].text +
                                      "\" is not an address from 0 to 65535 (write it as $0400, 0x0400 or 1024)");
            return;
        }
        file = EncodeScreenPrg(screen, address);
    } else if (kind == ScreenExportSource) {
        const char* dialect = Dialects[std::clamp(options[0].chosen, 0, int(std::size(Dialects)) - 1)];
        path = WithSuffix(path, FormatNamed(dialect)->extension);
        const NumberBase base = NumberBase(std::clamp(options[1].chosen, 0, int(BaseBin)));
        file = EncodeScreenSource(screen, dialect, IdentifierFromPath(path), base);
    }
    if (!file.reason.empty()) {
        ShowMessage("Export", path + ": " + file.reason);
        return;
    }
    if (SaveBytes(path, file.bytes) && kind == ScreenExportProject) NoteScreenHeld(s);
}
