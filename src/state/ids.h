// The small integer ids the program assigns: windows, controls, menus, commands and
// glyph transformations.
#pragma once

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
    CmdCount
};
static_assert(CmdMapDeleteColumn == 46 && CmdUndo == 47 && CmdPasteChar == 50 && CmdCount == 51);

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
