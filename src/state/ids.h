// SPDX-License-Identifier: MIT
// The small integer ids the program assigns: windows, controls, menus, commands and
// glyph transformations.
#pragma once

#include "state/modes.h"

enum : int { MainWindow = 0, MapWindow = 1 };

enum : int {
    OverviewCanvas = 0,
    GlyphCanvas = 1,
    MapCanvas = 2,
    GlyphDataField = 3,
    RangeCheckBox = 4,
    RangeBeginSlider = 5,
    RangeEndSlider = 6,
    RangeBeginLabel = 7,
    RangeEndLabel = 8,
    ShiftLeftButton = 9,
    ShiftRightButton = 10,
    ShiftUpButton = 11,
    ShiftDownButton = 12,
    MapScrollArea = 13,
};

enum : int { MainMenu = 0, RangePopup = 2, MapPopup = 3 };

// The same number whether it comes from the menu bar, a popup menu or a shortcut.
enum Command : int {
    CmdOpen,
    CmdQuit,
    CmdSave96,
    CmdSave128,
    CmdSave256,
    CmdSaveMap,
    CmdSaveImage,
    CmdInvert,
    CmdMirrorLeftRight,
    CmdMirrorUpDown,
    CmdEraseAll,
    CmdClearChar,
    CmdShiftLeft,
    CmdShiftRight,
    CmdShiftUp,
    CmdShiftDown,
    CmdSetRangeBegin,
    CmdSetRangeEnd,
    CmdDragSwap,
    CmdDragCopy,
    CmdCopyRange,
    CmdMapSize32x24,
    CmdMapSize40x24,
    CmdMapSize40x25,
    CmdMapSize80x50,
    CmdMapSize64x30,
    CmdFillMap,
    CmdMapGrid,
    CmdSetIbmCga,
    CmdSetC64,
    CmdSetAtariXl,
    CmdSetIbm866,
    CmdSetZxSpectrum,
    CmdSetZx80,
    CmdSetMicrosha,
    CmdSetJupiterAce,
    CmdSetHexNumbers,
    CmdInkColour,
    CmdPaperColour,
    CmdRotateClockwise,
    CmdRotateAnticlockwise,
    CmdMapInsertCell,
    CmdMapDeleteCell,
    CmdMapInsertRow,
    CmdMapDeleteRow,
    CmdMapInsertColumn,
    CmdMapDeleteColumn,
    CmdUndo,
    CmdRedo,
    CmdCopyChar,
    CmdPasteChar,
    CmdImport,
    CmdPen0,
    CmdPen1,
    CmdPen2,
    CmdPen3,
    CmdModeColours,
    CmdPreviewPc,  // File > Preview on the machine
    CmdPreviewZx,
    CmdPreviewMsx,
    CmdMapSizeVga80x25,  // Char > Map
    CmdGlyphHeight8,     // Char > Glyph height and the glyph count
    CmdGlyphHeight14,
    CmdGlyphHeight16,
    CmdGlyphHeightOther,
    CmdGlyphCount256,
    CmdGlyphCount512,
    CmdOverviewPage,
    CmdImportScreen,       // File > Import picture as screen...
    CmdOpenScreenProject,  // File > Open screen project...
    // File > Export, after the font formats: CmdSaveScreenProject + k writes ScreenExport k.
    CmdSaveScreenProject,
    CmdExportColourRam,
    CmdExportSpectrumScr,
    CmdExportScreenPrg,
    CmdExportScreenSource,
    CmdExportScreenPng,
    CmdMapTyping,  // Char > Map and the map's popup
    CmdMapZoomIn,
    CmdMapZoomOut,
    CmdMapZoomFit,
    CmdMapZoomActual,
    CmdMapColour,  // Mode: the map colour and what the left button paints on the map
    CmdMapPaintCode,
    CmdMapPaintColour,
    CmdMapPaintBoth,
    CmdMapFlash,
    // A new command goes here; the two ranges below move up (no file keeps a command's id).
    // The Mode menu: CmdModeFirst + m chooses display mode m, one command a row of Modes.
    CmdModeFirst,
    // File > Export: CmdExportFirst + i writes the i-th format of ExportFormats() (the rows
    // of the format table with an Export item, in order); the range has room for
    // MostExportFormats of them.
    CmdExportFirst = CmdModeFirst + ModeCount,
    CmdExportEnd = CmdExportFirst + 64,
    CmdCount = CmdExportEnd
};
constexpr int MostExportFormats = CmdExportEnd - CmdExportFirst;
static_assert(CmdMapDeleteColumn == 46 && CmdPasteChar == 50 && CmdImport == 51 && CmdPen0 == 52 &&
              CmdModeColours == 56 && CmdPreviewPc == 57 && CmdPreviewMsx == 59);
static_assert(CmdMapSizeVga80x25 == 60 && CmdOverviewPage == 67 && CmdImportScreen == 68);
static_assert(CmdSaveScreenProject == 70 && CmdExportScreenPng == 75 && CmdMapTyping == 76 && CmdMapZoomActual == 80);
static_assert(CmdMapColour == 81 && CmdMapFlash == 85 && CmdModeFirst == 86);
static_assert(MostExportFormats == 64 && CmdCount == int(CmdModeFirst) + int(ModeCount) + MostExportFormats);

constexpr int ModeCommand(int mode) { return CmdModeFirst + mode; }

enum GlyphOp : int {
    GlyphOpInvert = 0,
    GlyphOpClear = 1,
    GlyphOpMirrorLeftRight = 2,
    GlyphOpShiftLeft = 3,
    GlyphOpShiftRight = 4,
    GlyphOpShiftUp = 5,
    GlyphOpShiftDown = 6,
    GlyphOpMirrorUpDown = 7,
    GlyphOpRotateClockwise = 8,
    GlyphOpRotateAnticlockwise = 9,
};
