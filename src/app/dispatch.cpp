// SPDX-License-Identifier: MIT
// The two routing tables: menu commands by number, control events by control.
#include <iterator>

#include "app/app.h"
#include "builtin/builtin.h"
#include "charmap/charmap.h"
#include "charset/charset.h"
#include "charset/codepage.h"
#include "files/files.h"

namespace {

// A built-in set as a command: the set, then the redraw.
template <int Set>
void LoadSet(EditorState& s) {
    LoadBuiltinSet(s, Set);
    RedrawCharset(s);
}

// An export of the glyphs the range names while it is enabled, else of all 256.
template <const char* Format>
void ExportCodes(EditorState& s) {
    const CodeRange codes = IsCheckBoxChecked(RangeCheckBox) ? SliderRange() : CodeRange{0, 255};
    ExportFontFile(s, Format, codes.lo, codes.hi, CommentCharacter);
}

constexpr char Raw[] = "raw", C64[] = "64c", Psf[] = "psf", Bdf[] = "bdf", CSource[] = "c", Ca65[] = "ca65",
               Acme[] = "acme", Png[] = "png", Z80[] = "z80", Nasm[] = "nasm", Dasm[] = "dasm", Prg[] = "prg",
               IntelHex[] = "hex", Srec[] = "srec", Mem[] = "mem", Coe[] = "coe";

struct CommandEntry {
    int number;
    const char* name;
    void (*run)(EditorState&);
};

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
         const std::string chosen = s.ImportFormat;
         const bool put = ImportFontFile(s);
         if (s.ImportFormat != chosen) SaveSettings(s);
         if (put) RedrawCharset(s);
     }},
    {CmdExportRaw, "CmdExportRaw", ExportCodes<Raw>},
    {CmdExportC64, "CmdExportC64", ExportCodes<C64>},
    {CmdExportPsf, "CmdExportPsf", ExportCodes<Psf>},
    {CmdExportBdf, "CmdExportBdf", ExportCodes<Bdf>},
    {CmdExportC, "CmdExportC", ExportCodes<CSource>},
    {CmdExportCa65, "CmdExportCa65", ExportCodes<Ca65>},
    {CmdExportAcme, "CmdExportAcme", ExportCodes<Acme>},
    {CmdExportPng, "CmdExportPng", ExportCodes<Png>},
    {CmdModeHiRes, "CmdModeHiRes", [](EditorState& s) { SetDisplayMode(s, ModeHiRes); }},
    {CmdModeC64Multicolour, "CmdModeC64Multicolour", [](EditorState& s) { SetDisplayMode(s, ModeC64Multicolour); }},
    {CmdModeAtari4Colour, "CmdModeAtari4Colour", [](EditorState& s) { SetDisplayMode(s, ModeAtari4Colour); }},
    {CmdPen0, "CmdPen0", [](EditorState& s) { ChoosePen(s, 0); }},
    {CmdPen1, "CmdPen1", [](EditorState& s) { ChoosePen(s, 1); }},
    {CmdPen2, "CmdPen2", [](EditorState& s) { ChoosePen(s, 2); }},
    {CmdPen3, "CmdPen3", [](EditorState& s) { ChoosePen(s, 3); }},
    {CmdModeColours, "CmdModeColours", ChooseModeColours},
    {CmdExportZ80, "CmdExportZ80", ExportCodes<Z80>},
    {CmdExportNasm, "CmdExportNasm", ExportCodes<Nasm>},
    {CmdExportDasm, "CmdExportDasm", ExportCodes<Dasm>},
    {CmdExportPrg, "CmdExportPrg", ExportCodes<Prg>},
    {CmdExportIntelHex, "CmdExportIntelHex", ExportCodes<IntelHex>},
    {CmdExportSrec, "CmdExportSrec", ExportCodes<Srec>},
    {CmdExportMem, "CmdExportMem", ExportCodes<Mem>},
    {CmdExportCoe, "CmdExportCoe", ExportCodes<Coe>},
};
static_assert(std::size(Commands) == CmdCount, "one entry per command");

constexpr bool NumberedInOrder() {
    for (int i = 0; i < CmdCount; ++i)
        if (Commands[i].number != i) return false;
    return true;
}
static_assert(NumberedInOrder(), "entry i carries command i");

struct ControlRoute {
    int control;
    void (*route)(EditorState&, const ControlEventInfo&);
};

const ControlRoute ControlRoutes[] = {
    {OverviewCanvas, HandleOverviewEvent},
    {GlyphCanvas, HandleGlyphCanvasEvent},
    {MapCanvas, HandleMapCanvasEvent},
    {RangeBeginSlider, [](EditorState& s, const ControlEventInfo&) { UpdateRangeLabels(s); }},
    {RangeEndSlider, [](EditorState& s, const ControlEventInfo&) { UpdateRangeLabels(s); }},
    {ShiftLeftButton, [](EditorState& s, const ControlEventInfo&) { TransformGlyphs(s, GlyphOpShiftLeft); }},
    {ShiftRightButton, [](EditorState& s, const ControlEventInfo&) { TransformGlyphs(s, GlyphOpShiftRight); }},
    {ShiftUpButton, [](EditorState& s, const ControlEventInfo&) { TransformGlyphs(s, GlyphOpShiftUp); }},
    {ShiftDownButton, [](EditorState& s, const ControlEventInfo&) { TransformGlyphs(s, GlyphOpShiftDown); }},
};

}  // namespace

const char* CommandName(int command) { return command >= 0 && command < CmdCount ? Commands[command].name : ""; }

void DispatchCommand(EditorState& s, int command) {
    if (command >= 0 && command < CmdCount && Commands[command].run) Commands[command].run(s);
}

void RouteControlEvent(EditorState& s, int control, const ControlEventInfo& e) {
    for (const ControlRoute& r : ControlRoutes)
        if (r.control == control) {
            r.route(s, e);
            return;
        }
}
