// SPDX-License-Identifier: MIT
// The two routing tables: menu commands by number, control events by control.
#include <iterator>
#include <string>
#include <vector>

#include "app/app.h"
#include "builtin/builtin.h"
#include "charmap/charmap.h"
#include "charset/charset.h"
#include "files/files.h"
#include "files/formats/formats.h"
#include "files/screen_editor.h"

namespace {

// A built-in set as a command: the set, then the redraw.
template <int Set>
void LoadSet(EditorState& s) {
    // Set is a template argument, so each built-in set gets its own function of the plain
    // void(EditorState&) type that a CommandEntry's run pointer takes. The set is loaded before
    // the redraw so that the views show its glyphs.
    LoadBuiltinSet(s, Set);
    RedrawCharset(s);
}

// A screen writer of File > Export.
template <int Kind>
void ExportScreen(EditorState& s) {
    // Kind is added to CmdSaveScreenProject, so a Kind that would reach the first display-mode
    // command fails to compile instead of running into the mode range.
    static_assert(CmdSaveScreenProject + Kind < CmdModeFirst);
    ExportScreenFile(s, Kind);
}

// An export of the glyphs the range names while it is enabled, else of all the set's glyphs.
void ExportCodes(EditorState& s, const FontFormat& format) {
    // The bounds are inclusive. With the range off and a 512-glyph set, the export covers codes 0
    // to 511; with it on, whatever SliderRange gives is passed on unchanged.
    const CodeRange codes = IsCheckBoxChecked(RangeCheckBox) ? SliderRange(s) : CodeRange{0, s.GlyphCount() - 1};
    ExportFontFile(s, format.name, codes.lo, codes.hi);
}

// The commands of the two ranges, named after their rows: "CmdExport:psf", "CmdMode:hi-res".
struct RangeNames {
    // Entry i of modes names command CmdModeFirst + i, and entry i of exports names CmdExportFirst
    // + i: the same offsets CommandName subtracts to index them.
    std::vector<std::string> modes, exports;
    RangeNames() {
        // The std::string on the left makes + a string concatenation, because two C strings cannot
        // be added.
        for (int m = 0; m < ModeCount; ++m) modes.push_back(std::string("CmdMode:") + Mode(m).optionName);
        for (const FontFormat* f : ExportFormats()) exports.push_back(std::string("CmdExport:") + f->name);
    }
};
const RangeNames& Names() {
    // Built once, on the first call, and never changed afterwards, so the c_str() pointers
    // CommandName hands out stay valid for the rest of the run.
    static const RangeNames names;
    return names;
}

struct CommandEntry {
    // Must equal the entry's index in Commands; NumberedInOrder checks this at compile time.
    int number;
    const char* name;
    // DispatchCommand skips an entry whose run is null.
    void (*run)(EditorState&);
};

// Captureless lambdas convert to the run pointer, which lets the table be constexpr and be checked
// by the static_asserts below. The rows must stay in command-number order.
constexpr CommandEntry Commands[] = {
    {CmdOpen, "CmdOpen", OpenFile},
    {CmdQuit, "CmdQuit", RequestQuit},
    {CmdSave96, "CmdSave96", [](EditorState& s) { SaveDataFile(s, 768); }},
    {CmdSave128, "CmdSave128", [](EditorState& s) { SaveDataFile(s, 1024); }},
    {CmdSave256, "CmdSave256", [](EditorState& s) { SaveDataFile(s, 2048); }},
    {CmdSaveMap, "CmdSaveMap", [](EditorState& s) { SaveDataFile(s, -1); }},
    {CmdSaveImage, "CmdSaveImage", SaveOverviewImage},
    {CmdInvert, "CmdInvert", [](EditorState& s) { TransformGlyphs(s, GlyphOpInvert); }},
    {CmdMirrorLeftRight, "CmdMirrorLeftRight", [](EditorState& s) { TransformGlyphs(s, GlyphOpMirrorLeftRight); }},
    {CmdMirrorUpDown, "CmdMirrorUpDown", [](EditorState& s) { TransformGlyphs(s, GlyphOpMirrorUpDown); }},
    {CmdEraseAll, "CmdEraseAll", EraseAll},
    {CmdClearChar, "CmdClearChar", [](EditorState& s) { TransformGlyphs(s, GlyphOpClear); }},
    {CmdShiftLeft, "CmdShiftLeft", [](EditorState& s) { TransformGlyphs(s, GlyphOpShiftLeft); }},
    {CmdShiftRight, "CmdShiftRight", [](EditorState& s) { TransformGlyphs(s, GlyphOpShiftRight); }},
    {CmdShiftUp, "CmdShiftUp", [](EditorState& s) { TransformGlyphs(s, GlyphOpShiftUp); }},
    {CmdShiftDown, "CmdShiftDown", [](EditorState& s) { TransformGlyphs(s, GlyphOpShiftDown); }},
    {CmdSetRangeBegin, "CmdSetRangeBegin", SetRangeBegin},
    {CmdSetRangeEnd, "CmdSetRangeEnd", SetRangeEnd},
    {CmdDragSwap, "CmdDragSwap", SetDragSwap},
    {CmdDragCopy, "CmdDragCopy", SetDragCopy},
    {CmdCopyRange, "CmdCopyRange", CopyRange},
    {CmdMapSize32x24, "CmdMapSize32x24", [](EditorState& s) { SetMapSize(s, 32, 24); }},
    {CmdMapSize40x24, "CmdMapSize40x24", [](EditorState& s) { SetMapSize(s, 40, 24); }},
    {CmdMapSize40x25, "CmdMapSize40x25", [](EditorState& s) { SetMapSize(s, 40, 25); }},
    {CmdMapSize80x50, "CmdMapSize80x50", [](EditorState& s) { SetMapSize(s, 80, 50); }},
    {CmdMapSize64x30, "CmdMapSize64x30", [](EditorState& s) { SetMapSize(s, 64, 30); }},
    {CmdFillMap, "CmdFillMap", FillMap},
    {CmdMapGrid, "CmdMapGrid", ToggleMapGrid},
    {CmdSetIbmCga, "CmdSetIbmCga", LoadSet<SetIbmCga>},
    {CmdSetC64, "CmdSetC64", LoadSet<SetC64>},
    {CmdSetAtariXl, "CmdSetAtariXl", LoadSet<SetAtariXl>},
    {CmdSetIbm866, "CmdSetIbm866", LoadSet<SetIbm866>},
    {CmdSetZxSpectrum, "CmdSetZxSpectrum", LoadSet<SetZxSpectrum>},
    {CmdSetZx80, "CmdSetZx80", LoadSet<SetZx80>},
    {CmdSetMicrosha, "CmdSetMicrosha", LoadSet<SetMicrosha>},
    {CmdSetJupiterAce, "CmdSetJupiterAce", LoadSet<SetJupiterAce>},
    {CmdSetHexNumbers, "CmdSetHexNumbers", LoadSet<SetHexNumbers>},
    {CmdInkColour, "CmdInkColour", ChooseInkColour},
    {CmdPaperColour, "CmdPaperColour", ChoosePaperColour},
    {CmdRotateClockwise, "CmdRotateClockwise", [](EditorState& s) { TransformGlyphs(s, GlyphOpRotateClockwise); }},
    {CmdRotateAnticlockwise, "CmdRotateAnticlockwise",
     [](EditorState& s) { TransformGlyphs(s, GlyphOpRotateAnticlockwise); }},
    {CmdMapInsertCell, "CmdMapInsertCell", InsertMapCell},
    {CmdMapDeleteCell, "CmdMapDeleteCell", DeleteMapCell},
    {CmdMapInsertRow, "CmdMapInsertRow", InsertMapRow},
    {CmdMapDeleteRow, "CmdMapDeleteRow", DeleteMapRow},
    {CmdMapInsertColumn, "CmdMapInsertColumn", InsertMapColumn},
    {CmdMapDeleteColumn, "CmdMapDeleteColumn", DeleteMapColumn},
    {CmdUndo, "CmdUndo", Undo},
    {CmdRedo, "CmdRedo", Redo},
    {CmdCopyChar, "CmdCopyChar", CopyGlyphs},
    {CmdPasteChar, "CmdPasteChar", PasteGlyphs},
    {CmdImport, "CmdImport",
     [](EditorState& s) {
         // Copied before the import because the import may change s.ImportFormat. Settings are
         // written only when it changed, and the views are redrawn only when ImportFontFile
         // reports that it put glyphs in.
         const std::string chosen = s.ImportFormat;
         const bool put = ImportFontFile(s);
         if (s.ImportFormat != chosen) SaveSettings(s);
         if (put) RedrawCharset(s);
     }},
    {CmdPen0, "CmdPen0", [](EditorState& s) { ChoosePen(s, 0); }},
    {CmdPen1, "CmdPen1", [](EditorState& s) { ChoosePen(s, 1); }},
    {CmdPen2, "CmdPen2", [](EditorState& s) { ChoosePen(s, 2); }},
    {CmdPen3, "CmdPen3", [](EditorState& s) { ChoosePen(s, 3); }},
    {CmdModeColours, "CmdModeColours", ChooseModeColours},
    {CmdPreviewPc, "CmdPreviewPc", [](EditorState& s) { PreviewOnMachine(s, MachinePc); }},
    {CmdPreviewZx, "CmdPreviewZx", [](EditorState& s) { PreviewOnMachine(s, MachineZxSpectrum); }},
    {CmdPreviewMsx, "CmdPreviewMsx", [](EditorState& s) { PreviewOnMachine(s, MachineMsx); }},
    {CmdMapSizeVga80x25, "CmdMapSizeVga80x25", [](EditorState& s) { SetMapSize(s, 80, 25); }},
    {CmdGlyphHeight8, "CmdGlyphHeight8", [](EditorState& s) { SetGlyphHeight(s, 8); }},
    {CmdGlyphHeight14, "CmdGlyphHeight14", [](EditorState& s) { SetGlyphHeight(s, 14); }},
    {CmdGlyphHeight16, "CmdGlyphHeight16", [](EditorState& s) { SetGlyphHeight(s, 16); }},
    {CmdGlyphHeightOther, "CmdGlyphHeightOther", AskGlyphHeight},
    {CmdGlyphCount256, "CmdGlyphCount256", [](EditorState& s) { SetGlyphCount(s, 256); }},
    {CmdGlyphCount512, "CmdGlyphCount512", [](EditorState& s) { SetGlyphCount(s, 512); }},
    {CmdOverviewPage, "CmdOverviewPage", [](EditorState& s) { ShowOverviewPage(s, 1 - s.OverviewPage); }},
    {CmdImportScreen, "CmdImportScreen", ImportScreen},
    {CmdOpenScreenProject, "CmdOpenScreenProject", OpenScreen},
    {CmdSaveScreenProject, "CmdSaveScreenProject", ExportScreen<ScreenExportProject>},
    {CmdExportColourRam, "CmdExportColourRam", ExportScreen<ScreenExportColourRam>},
    {CmdExportSpectrumScr, "CmdExportSpectrumScr", ExportScreen<ScreenExportScr>},
    {CmdExportScreenPrg, "CmdExportScreenPrg", ExportScreen<ScreenExportPrg>},
    {CmdExportScreenSource, "CmdExportScreenSource", ExportScreen<ScreenExportSource>},
    {CmdExportScreenPng, "CmdExportScreenPng", ExportScreen<ScreenExportPng>},
    {CmdMapTyping, "CmdMapTyping", ToggleMapTyping},
    {CmdMapZoomIn, "CmdMapZoomIn", ZoomMapIn},
    {CmdMapZoomOut, "CmdMapZoomOut", ZoomMapOut},
    {CmdMapZoomFit, "CmdMapZoomFit", ZoomMapToFit},
    {CmdMapZoomActual, "CmdMapZoomActual", ZoomMapToActualSize},
    {CmdMapColour, "CmdMapColour", ChooseMapColour},
    {CmdMapPaintCode, "CmdMapPaintCode", [](EditorState& s) { SetMapPaint(s, MapPaintCode); }},
    {CmdMapPaintColour, "CmdMapPaintColour", [](EditorState& s) { SetMapPaint(s, MapPaintColour); }},
    {CmdMapPaintBoth, "CmdMapPaintBoth", [](EditorState& s) { SetMapPaint(s, MapPaintBoth); }},
    {CmdMapFlash, "CmdMapFlash", ToggleMapFlash},
};
// The commands before the two ranges; the ranges come from their tables.
static_assert(std::size(Commands) == CmdModeFirst, "one entry per command before the ranges");

// Together with the size check, this proves that entry i is command i. CommandName and
// DispatchCommand therefore index Commands by the command number with no search: command 3 reads
// Commands[3].
constexpr bool NumberedInOrder() {
    for (int i = 0; i < CmdModeFirst; ++i)
        if (Commands[i].number != i) return false;
    return true;
}
static_assert(NumberedInOrder(), "entry i carries command i");

struct ControlRoute {
    int control;
    void (*route)(EditorState&, const ControlEventInfo&);
};

// Controls without a row here, such as the labels, the check box and the text field, have their
// events dropped by RouteControlEvent. The slider rows ignore the event details and only refresh
// the range labels.
const ControlRoute ControlRoutes[] = {
    {OverviewCanvas, HandleOverviewEvent},
    {GlyphCanvas, HandleGlyphCanvasEvent},
    {MapCanvas, HandleMapEvent},
    {RangeBeginSlider, [](EditorState& s, const ControlEventInfo&) { UpdateRangeLabels(s); }},
    {RangeEndSlider, [](EditorState& s, const ControlEventInfo&) { UpdateRangeLabels(s); }},
    {ShiftLeftButton, [](EditorState& s, const ControlEventInfo&) { TransformGlyphs(s, GlyphOpShiftLeft); }},
    {ShiftRightButton, [](EditorState& s, const ControlEventInfo&) { TransformGlyphs(s, GlyphOpShiftRight); }},
    {ShiftUpButton, [](EditorState& s, const ControlEventInfo&) { TransformGlyphs(s, GlyphOpShiftUp); }},
    {ShiftDownButton, [](EditorState& s, const ControlEventInfo&) { TransformGlyphs(s, GlyphOpShiftDown); }},
};

}  // namespace

// Plain commands come from the table, and mode and export commands are offsets into the names
// built by Names(). Anything else gives an empty string, never null.
const char* CommandName(int command) {
    if (command >= 0 && command < CmdModeFirst) return Commands[command].name;
    const RangeNames& names = Names();
    // Worked out before the range checks. For a command below a range start the cast wraps to a
    // huge value, which the command >= checks on the next two lines keep from being used.
    const size_t mode = size_t(command - CmdModeFirst), format = size_t(command - CmdExportFirst);
    if (command >= CmdModeFirst && mode < names.modes.size()) return names.modes[mode].c_str();
    if (command >= CmdExportFirst && format < names.exports.size()) return names.exports[format].c_str();
    return "";
}

// A linear search by name. The position in ExportFormats() becomes the offset from CmdExportFirst,
// matching the numbering AddExportItems gives the menu items; -1 means no format has that name.
int ExportCommand(const std::string& formatName) {
    const std::vector<const FontFormat*> formats = ExportFormats();
    for (size_t i = 0; i < formats.size(); ++i)
        if (formatName == formats[i]->name) return CmdExportFirst + int(i);
    return -1;
}

// Commands outside the three ranges, negative ones included, do nothing.
void DispatchCommand(EditorState& s, int command) {
    if (command >= 0 && command < CmdModeFirst) {
        if (Commands[command].run) Commands[command].run(s);
    } else if (command >= CmdModeFirst && command < CmdExportFirst) {
        // A mode command's offset from CmdModeFirst is the display mode number: CmdModeFirst + 2
        // selects mode 2.
        SetDisplayMode(s, command - CmdModeFirst);
    } else if (command >= CmdExportFirst && command < CmdExportEnd) {
        // The list is fetched on each export, so the index is checked against the list as it is at
        // that moment.
        const std::vector<const FontFormat*> formats = ExportFormats();
        // Numbers in the export range past the last format do nothing.
        if (size_t(command - CmdExportFirst) < formats.size())
            ExportCodes(s, *formats[size_t(command - CmdExportFirst)]);
    }
}

// Only the first row for the control runs, and an event for a control with no row is ignored.
void RouteControlEvent(EditorState& s, int control, const ControlEventInfo& e) {
    for (const ControlRoute& r : ControlRoutes)
        if (r.control == control) {
            r.route(s, e);
            return;
        }
}
