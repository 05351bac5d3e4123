// SPDX-License-Identifier: MIT
// The menu bar, the two popup menus and the shortcuts, built from tables.
#include <vector>

#include "app/app.h"
#include "files/formats/formats.h"

namespace {

// Beside commands: a submenu, a separator, and the places where the items of a table go
// (an Export item per format row that has one, a Mode item per display mode).
constexpr int Submenu = -1, Separator = -2, ExportItems = -3, ModeItems = -4;

// One line per item: depth in the tree, command (or one of the above), text.
struct MenuLine {
    // Depth 0 puts the item straight into the root menu. Depth d puts it into the submenu opened
    // by the latest Submenu line of depth d - 1, so a line can be at most one level deeper than
    // the latest Submenu line above it.
    int depth;
    // A command number, or one of the negative markers above.
    int command;
    const char* text;
};

// Rows appear in this order. The text after a tab only shows a shortcut; the keys themselves are
// bound in BuildMenus and the Bind functions, so a changed shortcut needs both places.
const MenuLine MainMenuLines[] = {
    {0, Submenu, "File"},
    {1, CmdOpen, "Open...\tCtrl+O"},
    {1, Submenu, "Save"},
    {2, CmdSave96, "ZX 96 chars(768bytes)"},
    {2, CmdSave128, "Atari 128 chars(1024bytes)"},
    {2, CmdSave256, "IBM 256 chars(2048bytes)"},
    {2, Separator, ""},
    {2, CmdSaveMap, "Character_map"},
    {2, CmdSaveImage, "Characters image"},
    {1, CmdImport, "Import..."},
    {1, Submenu, "Export"},
    {2, ExportItems, ""},
    {2, Separator, ""},
    {2, CmdSaveScreenProject, "Screen project (.pxs)..."},
    {2, CmdExportColourRam, "Screen colour RAM (.col)..."},
    {2, CmdExportSpectrumScr, "Screen as ZX Spectrum .scr..."},
    {2, CmdExportScreenPrg, "Screen as C64 .prg..."},
    {2, CmdExportScreenSource, "Screen as source data..."},
    {2, CmdExportScreenPng, "Screen picture (.png)..."},
    {1, CmdQuit, "Quit"},
    {1, Submenu, "Preview on the machine"},
    {2, CmdPreviewPc, "PC (DOSBox)"},
    {2, CmdPreviewZx, "ZX Spectrum (Fuse)"},
    {2, CmdPreviewMsx, "MSX (openMSX)"},
    {1, Separator, ""},
    {1, CmdImportScreen, "Import picture as screen..."},
    {1, CmdOpenScreenProject, "Open screen project..."},
    {0, Submenu, "Char"},
    {1, Submenu, "Map"},
    {2, CmdMapSize32x24, "ZX 32x24"},
    {2, CmdMapSize40x24, "Atari 40x24"},
    {2, CmdMapSize40x25, "C64 40x25"},
    {2, CmdMapSize80x50, "PC 80x50"},
    {2, CmdMapSize64x30, "USSR 64x30"},
    {2, CmdMapSizeVga80x25, "VGA 80x25"},
    {2, Separator, ""},
    {2, CmdFillMap, "Fill map with current char"},
    {2, CmdMapGrid, "Grid on map"},
    {2, Separator, ""},
    {2, CmdMapTyping, "Type on map\tCtrl+T"},
    {2, CmdMapZoomIn, "Zoom in\tCtrl++"},
    {2, CmdMapZoomOut, "Zoom out\tCtrl+-"},
    {2, CmdMapZoomFit, "Whole map\tCtrl+0"},
    {2, CmdMapZoomActual, "Actual size\tCtrl+1"},
    {1, Submenu, "Charset"},
    {2, CmdSetIbmCga, "IBM PC CGA"},
    {2, CmdSetIbm866, "IBM PC 866"},
    {2, Separator, ""},
    {2, CmdSetZxSpectrum, "ZX Spectrum"},
    {2, CmdSetZx80, "ZX80"},
    {2, CmdSetJupiterAce, "Jupiter Ace"},
    {2, Separator, ""},
    {2, CmdSetC64, "C64 CAPS"},
    {2, CmdSetAtariXl, "Atari XL"},
    {2, CmdSetMicrosha, "Microsha(USSR)"},
    {2, Separator, ""},
    {2, CmdSetHexNumbers, "Hex numbers"},
    {1, Separator, ""},
    {1, CmdDragSwap, "Drag mode:swap"},
    {1, CmdDragCopy, "Drag mode:copy"},
    {1, Separator, ""},
    {1, CmdRotateClockwise, "rotate clockwise"},
    {1, CmdRotateAnticlockwise, "rotate anticlockwise"},
    {1, Separator, ""},
    {1, CmdPaperColour, "Color for bit=0..."},
    {1, CmdInkColour, "Color for bit=1..."},
    {1, Separator, ""},
    {1, CmdEraseAll, "Erase all charset"},
    {1, CmdClearChar, "Clear character"},
    {1, CmdInvert, "Invert\tCtrl+I"},
    {1, CmdMirrorLeftRight, "Revert char left-right"},
    {1, CmdMirrorUpDown, "Revert char up-down"},
    {1, Separator, ""},
    {1, CmdSetRangeBegin, "Set begin range"},
    {1, CmdSetRangeEnd, "Set end range"},
    {1, CmdCopyRange, "Copy data range to current"},
    {1, Separator, ""},
    {1, CmdShiftLeft, "Char shift left"},
    {1, CmdShiftRight, "Char shift right"},
    {1, CmdShiftUp, "Char shift up"},
    {1, CmdShiftDown, "Char shift down"},
    {1, Separator, ""},
    {1, Submenu, "Glyph height"},
    {2, CmdGlyphHeight8, "8"},
    {2, CmdGlyphHeight14, "14"},
    {2, CmdGlyphHeight16, "16"},
    {2, CmdGlyphHeightOther, "Other..."},
    {1, CmdGlyphCount256, "256 glyphs"},
    {1, CmdGlyphCount512, "512 glyphs"},
    {1, CmdOverviewPage, "Show glyphs 256-511"},
    {0, Submenu, "Edit"},
    {1, CmdUndo, "Undo\tCtrl+Z"},
    {1, CmdRedo, "Redo\tCtrl+Y"},
    {1, Separator, ""},
    {1, CmdCopyChar, "Copy char\tCtrl+C"},
    {1, CmdPasteChar, "Paste char\tCtrl+V"},
    {0, Submenu, "Mode"},
    {1, ModeItems, ""},
    {1, Separator, ""},
    {1, CmdPen0, "Pen 0\t1"},
    {1, CmdPen1, "Pen 1\t2"},
    {1, CmdPen2, "Pen 2\t3"},
    {1, CmdPen3, "Pen 3\t4"},
    {1, Separator, ""},
    {1, CmdModeColours, "Colours of the mode..."},
    {1, Separator, ""},
    {1, CmdMapColour, "Map colour..."},
    {1, CmdMapPaintCode, "Map paints the char"},
    {1, CmdMapPaintColour, "Map paints the colour"},
    {1, CmdMapPaintBoth, "Map paints char and colour"},
    {1, CmdMapFlash, "Spectrum flash"},
};

// A Ctrl shortcut: the key as given to BindCtrlShortcut, whether Shift must be held as well, and
// the command it sends.
struct EditShortcut {
    char key;
    bool shift;
    int command;
};

// Redo answers both Ctrl+Y and Ctrl+Shift+Z.
const EditShortcut EditShortcuts[] = {
    {'Z', false, CmdUndo},     {'Y', false, CmdRedo},      {'Z', true, CmdRedo},
    {'C', false, CmdCopyChar}, {'V', false, CmdPasteChar},
};

// The map window's keys: typing, and the zoom (Ctrl+= as well as Ctrl++, which most
// keyboards type with Shift).
const EditShortcut MapShortcuts[] = {
    {'T', false, CmdMapTyping},  {'+', false, CmdMapZoomIn},  {'=', false, CmdMapZoomIn},
    {'-', false, CmdMapZoomOut}, {'0', false, CmdMapZoomFit}, {'1', false, CmdMapZoomActual},
};

// Every row is at depth 0, so the items go straight into the popup.
const MenuLine RangePopupLines[] = {
    {0, CmdSetRangeBegin, "Set begin range"},
    {0, CmdSetRangeEnd, "Set end range"},
    {0, CmdCopyRange, "Copy data range to current"},
};

// The last five rows repeat commands of Char > Map with the same numbers, so both menus reach the
// same handlers.
const MenuLine MapPopupLines[] = {
    {0, CmdMapInsertCell, "Insert char"},
    {0, CmdMapDeleteCell, "Delete char"},
    {0, Separator, ""},
    {0, CmdMapInsertRow, "Insert row"},
    {0, CmdMapDeleteRow, "Delete row"},
    {0, Separator, ""},
    {0, CmdMapInsertColumn, "Insert column"},
    {0, CmdMapDeleteColumn, "Delete column"},
    {0, Separator, ""},
    {0, CmdMapTyping, "Type on map\tCtrl+T"},
    {0, CmdMapZoomIn, "Zoom in\tCtrl++"},
    {0, CmdMapZoomOut, "Zoom out\tCtrl+-"},
    {0, CmdMapZoomFit, "Whole map\tCtrl+0"},
    {0, CmdMapZoomActual, "Actual size\tCtrl+1"},
};

// Item i carries CmdExportFirst + i, the number ExportCommand returns for the same format and
// DispatchCommand maps back to it. This holds only while ExportFormats() keeps its order between
// calls.
void AddExportItems(int menu) {
    const std::vector<const FontFormat*> formats = ExportFormats();
    for (size_t i = 0; i < formats.size(); ++i) AddMenuItem(menu, CmdExportFirst + int(i), formats[i]->exportText);
}

template <size_t N>
void AddLines(int root, const MenuLine (&lines)[N]) {
    std::vector<int> open{root};  // the menu that receives items at each depth
    for (const MenuLine& line : lines) {
        // Cutting the stack to depth + 1 closes any deeper submenus. After File (0) and Save (1)
        // the stack is root, File, Save, and Save's rows at depth 2 go into Save. Import at depth
        // 1 then cuts the stack back to root, File and goes into File.
        open.resize(size_t(line.depth) + 1);
        int menu = open.back();
        // Only a Submenu line grows the stack, so the lines after it that are one level deeper
        // fill that submenu.
        if (line.command == Submenu) open.push_back(AddSubmenu(menu, line.text));
        else if (line.command == Separator) AddMenuSeparator(menu);
        else if (line.command == ExportItems) AddExportItems(menu);
        else if (line.command == ModeItems)
            for (int m = 0; m < ModeCount; ++m) AddMenuItem(menu, ModeCommand(m), Mode(m).title);
        else AddMenuItem(menu, line.command, line.text);
    }
}

}  // namespace

// Each row's shift flag is passed on, so Ctrl+Z and Ctrl+Shift+Z are bound separately.
void BindEditShortcuts(int window) {
    for (const EditShortcut& e : EditShortcuts) BindCtrlShortcut(window, e.key, e.command, e.shift);
}

// Shift is false in every row, so each key is bound with Ctrl alone.
void BindMapShortcuts(int window) {
    for (const EditShortcut& e : MapShortcuts) BindCtrlShortcut(window, e.key, e.command, e.shift);
}

// Plain keys without Ctrl: '1' to '4' send CmdPen0 plus 0 to 3, so key '3' gives CmdPen2. This
// relies on the four pen commands having consecutive numbers, which their consecutive rows in the
// command table guarantee.
void BindPenKeys(int window) {
    for (int pen = 0; pen < 4; ++pen) BindKeyShortcut(window, char('1' + pen), CmdPen0 + pen);
}

// The menu bar and the two popups are built independently, so a failing one shows a message and
// the others are still made.
void BuildMenus(EditorState& s) {
    if (CreateMenuBar(MainMenu, MainWindow)) {
        AddLines(MainMenu, MainMenuLines);
        // Set after AddLines, since a check needs its item to exist; the grid and swap-drag checks
        // start on.
        SetMenuCheck(MainMenu, CmdMapGrid, true);
        SetMenuCheck(MainMenu, CmdDragSwap, true);
        ShowShapeChecks(s);
        // The Ctrl shortcuts are bound only when the menu bar was made.
        BindCtrlShortcut(MainWindow, 'I', CmdInvert);
        BindCtrlShortcut(MainWindow, 'O', CmdOpen);
        BindMapShortcuts(MainWindow);  // as Char > Map shows them: typing and the zoom
        BindEditShortcuts(MainWindow);
        BindPenKeys(MainWindow);
        ShowModeChecks(s);
    } else {
        ShowMessage("pxmsa", "create menu error!");
    }
    if (CreatePopupMenu(RangePopup)) AddLines(RangePopup, RangePopupLines);
    else ShowMessage("pxmsa", "create menu #2 error!");
    if (CreatePopupMenu(MapPopup)) AddLines(MapPopup, MapPopupLines);
    else ShowMessage("pxmsa", "create menu #3 error!");
}
