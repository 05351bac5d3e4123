// SPDX-License-Identifier: MIT
#include <algorithm>

#include "files/formats/formats.h"
#include "support/fixture.h"

namespace {

// Checks each editor field as it stands when the EditorTest fixture has started the editor and
// before any event has run.
TEST_F(EditorTest, StartupState) {
    EXPECT_EQ(s.CurrentCode, 0);
    EXPECT_EQ(s.CursorColumn, 0);
    EXPECT_EQ(s.CursorRow, 0);
    EXPECT_EQ(s.InkColour, Rgb(255, 255, 255));
    EXPECT_EQ(s.PaperColour, Rgb(0, 0, 0));
    EXPECT_EQ(s.DragActive, 0);
    EXPECT_EQ(s.MapWidth, 40);
    EXPECT_EQ(s.MapHeight, 24);
    EXPECT_EQ(s.MapGridShown, 1);
    EXPECT_EQ(s.MapWindowAvailable, 1);
    EXPECT_EQ(s.PopupCellColumn, -1);
    EXPECT_EQ(s.PopupCellRow, -1);
    EXPECT_TRUE(std::all_of(s.CharsetStore.begin(), s.CharsetStore.end(), [](uint8_t b) { return b == 0; }));
    for (int y = 0; y < MapRows; ++y) {
        // Checked cells hold 32 plus their column whatever the row: (0, y) holds 32, (80, y) holds
        // 112 and (5, 50) holds 37.
        EXPECT_EQ(s.MapCell(0, y), 32);
        // Column 80 lies past the map's width of 40, so the stored map is wider than the shown
        // one.
        EXPECT_EQ(s.MapCell(80, y), 112);
    }
    EXPECT_EQ(s.MapCell(5, 50), 37);
    EXPECT_FALSE(s.LastDirectory.empty());
    // The remembered directory ends in '/', so a file name can be appended to it directly.
    EXPECT_EQ(s.LastDirectory.back(), '/');
    // BitReverseTable mirrors a byte's bits: 3 (00000011) gives 192 (11000000), and 18 (00010010)
    // gives 72 (01001000).
    for (auto [v, r] : {std::pair{1, 128}, {3, 192}, {15, 240}, {18, 72}, {255, 255}, {0, 0}})
        EXPECT_EQ(s.BitReverseTable[size_t(v)], r) << v;

    EXPECT_EQ(WindowTitle(MainWindow), "pixmosa v2 0.9d");
    EXPECT_TRUE(IsWindowShown(MainWindow));
    EXPECT_EQ(WindowTitle(MapWindow), "Character map");
    EXPECT_FALSE(IsWindowShown(MapWindow));
    // The overview canvas holds focus at start, which matches it being the one canvas flagged
    // OptTakesFocus below.
    EXPECT_EQ(FocusedControl(), OverviewCanvas);
    EXPECT_TRUE(AcceptsFileDrops(OverviewCanvas));
    EXPECT_TRUE(AcceptsFileDrops(MapCanvas));
    EXPECT_TRUE(MessagesShown().empty());
}

// One row of the layout table: a control's id, kind, position and size within its window, its text
// and its tooltip.
struct ControlCase {
    int id;
    ControlKind kind;
    int x, y, w, h;
    const char* text;
    const char* tooltip;
};

TEST_F(EditorTest, ControlsWhereTheyBelong) {
    const ControlCase cases[] = {
        {OverviewCanvas, ControlKind::Canvas, 0, 0, 260, 260, "", ""},
        {RangeBeginLabel, ControlKind::Label, 20, 260, 255, 20, "Begin range:0", ""},
        {RangeBeginSlider, ControlKind::Slider, 20, 280, 255, 30, "", ""},
        {RangeEndLabel, ControlKind::Label, 20, 310, 255, 20, "End range:0", ""},
        {RangeEndSlider, ControlKind::Slider, 20, 330, 255, 30, "", ""},
        {RangeCheckBox, ControlKind::CheckBox, 0, 310, 20, 20, "", "Enable range"},
        {ShiftLeftButton, ControlKind::PushButton, 262, 128, 32, 20, "<", "shift left"},
        {ShiftUpButton, ControlKind::PushButton, 294, 128, 32, 20, "^", "shift up"},
        {ShiftDownButton, ControlKind::PushButton, 326, 128, 32, 20, "v", "shift down"},
        {ShiftRightButton, ControlKind::PushButton, 358, 128, 32, 20, ">", "shift right"},
        {GlyphDataField, ControlKind::TextField, 262, 148, 128, 40, "0,0,0,0,0,0,0,0", "Data for char"},
        {GlyphCanvas, ControlKind::Canvas, 262, 0, 128, 128, "", ""},
        {MapScrollArea, ControlKind::ScrollArea, 0, 0, 522, 394, "", ""},
        {MapCanvas, ControlKind::Canvas, 0, 0, 1280, 800, "", ""},
    };
    // ASSERT stops a row before its layout is read when its control does not exist.
    for (const ControlCase& c : cases) {
        ASSERT_TRUE(ControlExists(c.id)) << c.id;
        ControlLayout layout = ControlLayoutOf(c.id);
        EXPECT_EQ(layout.kind, c.kind) << c.id;
        EXPECT_EQ(layout.window,
                  c.id >= MapCanvas && (c.id == MapCanvas || c.id == MapScrollArea) ? MapWindow : MainWindow)
            << c.id;
        EXPECT_EQ(layout.x, c.x) << c.id;
        EXPECT_EQ(layout.y, c.y) << c.id;
        EXPECT_EQ(layout.w, c.w) << c.id;
        EXPECT_EQ(layout.h, c.h) << c.id;
        EXPECT_EQ(ControlText(c.id), c.text) << c.id;
        EXPECT_EQ(ToolTip(c.id), c.tooltip) << c.id;
    }
    // The overview draws a 256 by 256 picture inside its 260 by 260 canvas.
    EXPECT_EQ(PictureWidth(OverviewCanvas), 256);
    EXPECT_EQ(PictureHeight(OverviewCanvas), 256);
    EXPECT_EQ(PictureWidth(MapCanvas), 1280);
    EXPECT_EQ(SliderPosition(RangeBeginSlider), 0);
    EXPECT_EQ(ControlLayoutOf(RangeEndSlider).maximum, 255);
    EXPECT_FALSE(IsCheckBoxChecked(RangeCheckBox));
    EXPECT_TRUE(ControlLayoutOf(OverviewCanvas).options & OptTakesFocus);
    EXPECT_FALSE(ControlLayoutOf(GlyphCanvas).options & OptTakesFocus);
    EXPECT_FALSE(ControlLayoutOf(MapCanvas).options & OptTakesFocus);
    // The map canvas lives inside the scroll area, so its 1280 by 800 picture scrolls within a 522
    // by 394 view.
    EXPECT_EQ(ControlLayoutOf(MapCanvas).parent, MapScrollArea);
    int w, h, step;
    // ScrollInnerSize reports through its three reference arguments.
    ScrollInnerSize(MapScrollArea, w, h, step);
    EXPECT_EQ(w, 522);
    EXPECT_EQ(h, 394);
    // 16 is the scroll area's step, as its inner size reports it.
    EXPECT_EQ(step, 16);
}

// The menu tree flattened to one line per item: depth, command or kind, text, check mark.
std::string Flatten(int menu, int depth = 0) {
    // Each depth adds two spaces; a separator prints "---", a submenu prints its title and then
    // its own items one depth deeper, and a command prints its name, its text and " [x]" when
    // checked.
    std::string out;
    for (const MenuItemRecord& item : MenuItems(menu)) {
        out += std::string(size_t(depth) * 2, ' ');
        if (item.separator) out += "---\n";
        else if (item.submenu >= 0) out += item.text + "\n" + Flatten(item.submenu, depth + 1);
        else out += std::string(CommandName(item.command)) + " " + item.text + (item.checked ? " [x]" : "") + "\n";
    }
    return out;
}

// The Export items as described; format rows added later append theirs after them, as do
// display modes added later in the Mode menu.
const std::string DescribedExports =
    "    CmdExport:raw Raw bytes (.fnt)...\n"
    "    CmdExport:64c C64 charset with load address (.64c)...\n"
    "    CmdExport:psf Linux console font PSF2 (.psf)...\n"
    "    CmdExport:bdf X11 BDF font (.bdf)...\n"
    "    CmdExport:c C array (.c)...\n"
    "    CmdExport:ca65 Assembler .byte lines (.s)...\n"
    "    CmdExport:acme ACME !byte lines (.a)...\n"
    "    CmdExport:png PNG picture (.png)...\n"
    "    CmdExport:z80 Z80 DEFB lines (.z80)...\n"
    "    CmdExport:nasm NASM db lines (.nasm)...\n"
    "    CmdExport:dasm dasm dc.b lines (.dasm)...\n"
    "    CmdExport:prg C64 program file (.prg)...\n"
    "    CmdExport:hex Intel HEX (.hex)...\n"
    "    CmdExport:srec Motorola S-record (.srec)...\n"
    "    CmdExport:mem Verilog $readmemh file (.mem)...\n"
    "    CmdExport:coe Xilinx COE file (.coe)...\n";

// Writes the export rows for formats from index `described` on, so the expected tree follows
// ExportFormats as it grows past the rows written out.
std::string LaterRows(const std::vector<const FontFormat*>& formats, size_t described) {
    std::string lines;
    for (size_t i = described; i < formats.size(); ++i)
        lines += std::string("    CmdExport:") + formats[i]->name + " " + formats[i]->exportText + "\n";
    return lines;
}

// Writes the Mode menu rows for modes from `described` up to ModeCount, in the same shape as the
// three rows written out.
std::string LaterModes(int described) {
    std::string lines;
    for (int m = described; m < ModeCount; ++m)
        lines += std::string("  CmdMode:") + Mode(m).optionName + " " + Mode(m).title + "\n";
    return lines;
}

TEST_F(EditorTest, MenuTree) {
    EXPECT_EQ(WindowMenuBar(MainWindow), MainMenu);
    // The 16 passed to LaterRows is the number of rows in DescribedExports; the check marks show
    // the start state: grid on, drag swap, 8-row glyphs, 256 glyphs, hi-res, pen 1, map paints the
    // char.
    EXPECT_EQ(Flatten(MainMenu),
              "File\n"
              "  CmdOpen Open...\tCtrl+O\n"
              "  Save\n"
              "    CmdSave96 ZX 96 chars(768bytes)\n"
              "    CmdSave128 Atari 128 chars(1024bytes)\n"
              "    CmdSave256 IBM 256 chars(2048bytes)\n"
              "    ---\n"
              "    CmdSaveMap Character_map\n"
              "    CmdSaveImage Characters image\n"
              "  CmdImport Import...\n"
              "  Export\n" +
                  DescribedExports + LaterRows(ExportFormats(), 16) +
                  "    ---\n"
                  "    CmdSaveScreenProject Screen project (.pxs)...\n"
                  "    CmdExportColourRam Screen colour RAM (.col)...\n"
                  "    CmdExportSpectrumScr Screen as ZX Spectrum .scr...\n"
                  "    CmdExportScreenPrg Screen as C64 .prg...\n"
                  "    CmdExportScreenSource Screen as source data...\n"
                  "    CmdExportScreenPng Screen picture (.png)...\n"
                  "  CmdQuit Quit\n"
                  "  Preview on the machine\n"
                  "    CmdPreviewPc PC (DOSBox)\n"
                  "    CmdPreviewZx ZX Spectrum (Fuse)\n"
                  "    CmdPreviewMsx MSX (openMSX)\n"
                  "  ---\n"
                  "  CmdImportScreen Import picture as screen...\n"
                  "  CmdOpenScreenProject Open screen project...\n"
                  "Char\n"
                  "  Map\n"
                  "    CmdMapSize32x24 ZX 32x24\n"
                  "    CmdMapSize40x24 Atari 40x24\n"
                  "    CmdMapSize40x25 C64 40x25\n"
                  "    CmdMapSize80x50 PC 80x50\n"
                  "    CmdMapSize64x30 USSR 64x30\n"
                  "    CmdMapSizeVga80x25 VGA 80x25\n"
                  "    ---\n"
                  "    CmdFillMap Fill map with current char\n"
                  "    CmdMapGrid Grid on map [x]\n"
                  "    ---\n"
                  "    CmdMapTyping Type on map\tCtrl+T\n"
                  "    CmdMapZoomIn Zoom in\tCtrl++\n"
                  "    CmdMapZoomOut Zoom out\tCtrl+-\n"
                  "    CmdMapZoomFit Whole map\tCtrl+0\n"
                  "    CmdMapZoomActual Actual size\tCtrl+1\n"
                  "  Charset\n"
                  "    CmdSetIbmCga IBM PC CGA\n"
                  "    CmdSetIbm866 IBM PC 866\n"
                  "    ---\n"
                  "    CmdSetZxSpectrum ZX Spectrum\n"
                  "    CmdSetZx80 ZX80\n"
                  "    CmdSetJupiterAce Jupiter Ace\n"
                  "    ---\n"
                  "    CmdSetC64 C64 CAPS\n"
                  "    CmdSetAtariXl Atari XL\n"
                  "    CmdSetMicrosha Microsha(USSR)\n"
                  "    ---\n"
                  "    CmdSetHexNumbers Hex numbers\n"
                  "  ---\n"
                  "  CmdDragSwap Drag mode:swap [x]\n"
                  "  CmdDragCopy Drag mode:copy\n"
                  "  ---\n"
                  "  CmdRotateClockwise rotate clockwise\n"
                  "  CmdRotateAnticlockwise rotate anticlockwise\n"
                  "  ---\n"
                  "  CmdPaperColour Color for bit=0...\n"
                  "  CmdInkColour Color for bit=1...\n"
                  "  ---\n"
                  "  CmdEraseAll Erase all charset\n"
                  "  CmdClearChar Clear character\n"
                  "  CmdInvert Invert\tCtrl+I\n"
                  "  CmdMirrorLeftRight Revert char left-right\n"
                  "  CmdMirrorUpDown Revert char up-down\n"
                  "  ---\n"
                  "  CmdSetRangeBegin Set begin range\n"
                  "  CmdSetRangeEnd Set end range\n"
                  "  CmdCopyRange Copy data range to current\n"
                  "  ---\n"
                  "  CmdShiftLeft Char shift left\n"
                  "  CmdShiftRight Char shift right\n"
                  "  CmdShiftUp Char shift up\n"
                  "  CmdShiftDown Char shift down\n"
                  "  ---\n"
                  "  Glyph height\n"
                  "    CmdGlyphHeight8 8 [x]\n"
                  "    CmdGlyphHeight14 14\n"
                  "    CmdGlyphHeight16 16\n"
                  "    CmdGlyphHeightOther Other...\n"
                  "  CmdGlyphCount256 256 glyphs [x]\n"
                  "  CmdGlyphCount512 512 glyphs\n"
                  "  CmdOverviewPage Show glyphs 256-511\n"
                  "Edit\n"
                  "  CmdUndo Undo\tCtrl+Z\n"
                  "  CmdRedo Redo\tCtrl+Y\n"
                  "  ---\n"
                  "  CmdCopyChar Copy char\tCtrl+C\n"
                  "  CmdPasteChar Paste char\tCtrl+V\n"
                  "Mode\n"
                  "  CmdMode:hi-res Hi-res [x]\n"
                  "  CmdMode:c64-multicolour C64 multicolour\n"
                  "  CmdMode:atari-4-colour Atari 4 colours\n" +
                  LaterModes(3) +
                  "  ---\n"
                  "  CmdPen0 Pen 0\t1\n"
                  "  CmdPen1 Pen 1\t2 [x]\n"
                  "  CmdPen2 Pen 2\t3\n"
                  "  CmdPen3 Pen 3\t4\n"
                  "  ---\n"
                  "  CmdModeColours Colours of the mode...\n"
                  "  ---\n"
                  "  CmdMapColour Map colour...\n"
                  "  CmdMapPaintCode Map paints the char [x]\n"
                  "  CmdMapPaintColour Map paints the colour\n"
                  "  CmdMapPaintBoth Map paints char and colour\n"
                  "  CmdMapFlash Spectrum flash\n");
    // The range popup repeats the three range commands of the Char menu.
    EXPECT_EQ(
        Flatten(RangePopup),
        "CmdSetRangeBegin Set begin range\nCmdSetRangeEnd Set end range\nCmdCopyRange Copy data range to current\n");
    EXPECT_EQ(
        Flatten(MapPopup),
        "CmdMapInsertCell Insert char\nCmdMapDeleteCell Delete char\n---\nCmdMapInsertRow Insert row\nCmdMapDeleteRow "
        "Delete row\n---\nCmdMapInsertColumn Insert column\nCmdMapDeleteColumn Delete column\n"
        "---\nCmdMapTyping Type on map\tCtrl+T\nCmdMapZoomIn Zoom in\tCtrl++\nCmdMapZoomOut Zoom out\tCtrl+-\n"
        "CmdMapZoomFit Whole map\tCtrl+0\nCmdMapZoomActual Actual size\tCtrl+1\n");
    // Ctrl+I and Ctrl+O on the main window; the keys of "Edit" on both windows.
    std::string keys;
    // One line per shortcut: window number, key with Ctrl or Ctrl+Shift, and the command it runs.
    for (const ShortcutRecord& r : Shortcuts())
        keys += std::to_string(r.window) + (r.shift ? " Ctrl+Shift+" : " Ctrl+") + r.key + " " +
                CommandName(r.command) + "\n";
    // Ctrl+= also zooms in and Ctrl+Shift+Z also redoes; window 0 has 13 shortcuts and window 1
    // has 11, the 24 counted in the startup test.
    EXPECT_EQ(
        keys,
        "0 Ctrl+I CmdInvert\n0 Ctrl+O CmdOpen\n0 Ctrl+T CmdMapTyping\n0 Ctrl++ CmdMapZoomIn\n0 Ctrl+= CmdMapZoomIn\n"
        "0 Ctrl+- CmdMapZoomOut\n0 Ctrl+0 CmdMapZoomFit\n0 Ctrl+1 CmdMapZoomActual\n"
        "0 Ctrl+Z CmdUndo\n0 Ctrl+Y CmdRedo\n0 Ctrl+Shift+Z CmdRedo\n0 Ctrl+C CmdCopyChar\n0 Ctrl+V CmdPasteChar\n"
        "1 Ctrl+Z CmdUndo\n1 Ctrl+Y CmdRedo\n1 Ctrl+Shift+Z CmdRedo\n1 Ctrl+C CmdCopyChar\n1 Ctrl+V CmdPasteChar\n"
        "1 Ctrl+T CmdMapTyping\n1 Ctrl++ CmdMapZoomIn\n1 Ctrl+= CmdMapZoomIn\n1 Ctrl+- CmdMapZoomOut\n"
        "1 Ctrl+0 CmdMapZoomFit\n1 Ctrl+1 CmdMapZoomActual\n");
}

TEST(Startup, MenuFailuresAreReportedAndStartupGoesOn) {
    // Each menu pairs with the exact message reported when it cannot be made.
    const std::pair<int, const char*> cases[] = {
        {MainMenu, "create menu error!"}, {RangePopup, "create menu #2 error!"}, {MapPopup, "create menu #3 error!"}};
    for (auto [menu, text] : cases) {
        // Resetting the headless platform first keeps one case's failure from leaking into the
        // next.
        HeadlessReset();
        FailMenu(menu);
        EditorState s;
        // A failed menu costs only a message; Startup still returns true.
        ASSERT_TRUE(Startup(s, 0, nullptr));
        ASSERT_EQ(MessagesShown().size(), 1u) << text;
        EXPECT_EQ(MessagesShown()[0].title, "pxmsa");
        EXPECT_EQ(MessagesShown()[0].text, text);
        EXPECT_FALSE(MenuExists(menu));
        for (int other : {MainMenu, RangePopup, MapPopup}) {
            if (other != menu) {
                EXPECT_TRUE(MenuExists(other)) << other;
            }
        }
        // Shortcuts come with the menu bar, so all 24 are gone only when the main menu fails.
        EXPECT_EQ(Shortcuts().size(), menu == MainMenu ? 0u : 24u) << "shortcuts belong to the menu bar";
    }
}

TEST(Startup, WithoutTheMainWindowNothingStarts) {
    HeadlessReset();
    FailWindow(MainWindow);
    EditorState s;
    // A missing main window ends startup with false, and without any message.
    EXPECT_FALSE(Startup(s, 0, nullptr));
    EXPECT_TRUE(MessagesShown().empty());
}

TEST(Startup, WithoutTheMapWindowTheEditorRunsOn) {
    HeadlessReset();
    FailWindow(MapWindow);
    EditorState s;
    ASSERT_TRUE(Startup(s, 0, nullptr));
    // The editor records that the map window is missing instead of stopping.
    EXPECT_EQ(s.MapWindowAvailable, 0);
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0].title, "Pixmosa");
    EXPECT_EQ(MessagesShown()[0].text, "Character Map not available");
    // A left press at (0, 0) of the glyph canvas sets the top-left bit, so byte 0 becomes 128 and
    // the data field shows it.
    HandleGlyphCanvasEvent(s, {ControlEventType::LeftDown, 0, 0, ButtonLeft, 0});
    EXPECT_EQ(s.CharsetStore[0], 128);
    EXPECT_EQ(ControlText(GlyphDataField), "128,0,0,0,0,0,0,0");
}

TEST_F(EditorTest, LoopEndsOnEscapeQuitAndMainWindowClose) {
    // A close request on the map window only hides it, so the loop goes on to the quit command.
    PostCloseRequest(MapWindow);
    PostMenuCommand(CmdQuit);
    PostMenuCommand(CmdMapGrid);  // not reached
    // CmdQuit ends the loop before the grid toggle, so the grid stays shown.
    EXPECT_FALSE(RunPostedEvents(s));
    EXPECT_EQ(s.MapGridShown, 1);

    // The editor is started again, so the next case begins from a running editor.
    StartEditor(s);
    PostCloseRequest(MainWindow);
    PostMenuCommand(CmdMapGrid);
    // Closing the main window ends the loop just as quitting does, and the grid command after it
    // never runs.
    EXPECT_FALSE(RunPostedEvents(s));
    EXPECT_EQ(s.MapGridShown, 1);

    StartEditor(s);
    // With Escape held, the loop ends as soon as it wakes, before handling the posted press.
    SetKeyHeld(KeyEscape, true);
    PostControlEvent(GlyphCanvas, ControlEventType::LeftDown, 0, 0, ButtonLeft);
    RunEventLoop(s);
    EXPECT_EQ(s.CharsetStore[0], 0) << "the event that woke the loop is not handled";
}

TEST_F(EditorTest, ClosingTheMapWindowOnlyHidesIt) {
    ShowWindow(MapWindow, true);
    PostCloseRequest(MapWindow);
    PostControlEvent(GlyphCanvas, ControlEventType::LeftDown, 0, 0, ButtonLeft);
    // true means the loop did not end: hiding the map window does not stop the editor, and the
    // press after it is still handled.
    EXPECT_TRUE(RunPostedEvents(s));
    EXPECT_FALSE(IsWindowShown(MapWindow));
    EXPECT_EQ(s.CharsetStore[0], 128);
}

TEST_F(EditorTest, ColourCommands) {
    // Cancel: nothing changes, nothing is drawn.
    FailDrawing(GlyphCanvas, 1);  // would report if anything redrew
    // -1 scripts the colour dialog to be cancelled.
    ScriptColourDialog(-1);
    DispatchCommand(s, CmdInkColour);
    EXPECT_EQ(s.InkColour, Rgb(255, 255, 255));
    EXPECT_TRUE(MessagesShown().empty());
    FailDrawing(GlyphCanvas, 0);

    // The top-left bit of glyph 0 is set, so both colours appear at known points once they change.
    s.CharsetStore[0] = 0x80;
    ScriptColourDialog(Rgb(10, 20, 30));
    DispatchCommand(s, CmdInkColour);
    EXPECT_EQ(s.InkColour, Rgb(10, 20, 30));
    ScriptColourDialog(Rgb(1, 2, 3));
    DispatchCommand(s, CmdPaperColour);
    EXPECT_EQ(s.PaperColour, Rgb(1, 2, 3));
    // Overview point (0, 0) shows the set bit in ink, and point (2, 0) a clear bit in paper.
    EXPECT_EQ(PixelAt(s.OverviewImage, 0, 0), Rgb(10, 20, 30));
    EXPECT_EQ(PixelAt(s.OverviewImage, 2, 0), Rgb(1, 2, 3));
    EXPECT_EQ(PixelAt(GlyphCanvas, 5, 5), Rgb(10, 20, 30));
    EXPECT_EQ(PixelAt(GlyphCanvas, 20, 5), Rgb(1, 2, 3));
    // Three dialogs were shown: the cancelled one and the two choices, each of kind "colour".
    ASSERT_EQ(DialogsShown().size(), 3u);
    EXPECT_EQ(DialogsShown()[1].kind, "colour");
}

TEST_F(EditorTest, DispatchAndRoutingTables) {
    EXPECT_STREQ(CommandName(CmdOpen), "CmdOpen");
    EXPECT_STREQ(CommandName(CmdMapSize64x30), "CmdMapSize64x30");
    EXPECT_STREQ(CommandName(CmdMapDeleteColumn), "CmdMapDeleteColumn");
    EXPECT_STREQ(CommandName(CmdPasteChar), "CmdPasteChar");
    EXPECT_STREQ(CommandName(ExportCommand("z80")), "CmdExport:z80");
    EXPECT_STREQ(CommandName(ExportCommand("coe")), "CmdExport:coe");
    EXPECT_STREQ(CommandName(CmdExportFirst), "CmdExport:raw");
    EXPECT_STREQ(CommandName(ModeCommand(ModeAtari4Colour)), "CmdMode:atari-4-colour");
    // One past the last export command and CmdCount both have no name, so the tables end where
    // they should.
    EXPECT_STREQ(CommandName(CmdExportFirst + int(ExportFormats().size())), "");
    EXPECT_STREQ(CommandName(CmdCount), "");
    // Numbers outside the table and controls without a route do nothing.
    EditorState before = s;
    // Command numbers below zero, at CmdCount or far beyond it are ignored, not run.
    for (int command : {-1, int(CmdCount), 1000}) DispatchCommand(s, command);
    for (int control :
         std::initializer_list<int>{GlyphDataField, RangeCheckBox, RangeBeginLabel, RangeEndLabel, MapScrollArea, 99})
        RouteControlEvent(s, control, {ControlEventType::LeftDown, 0, 0, ButtonLeft, 0});
    EXPECT_EQ(s.CharsetStore, before.CharsetStore);
    EXPECT_EQ(s.QuitRequested, 0);
    // The glyph canvas route reaches the editor.
    RouteControlEvent(s, GlyphCanvas, {ControlEventType::LeftDown, 0, 0, ButtonLeft, 0});
    EXPECT_EQ(s.CharsetStore[0], 128);
}

TEST_F(EditorTest, TypingIntoTheDataFieldChangesNothing) {
    // Text typed into the data field is not parsed back into the glyph, so the store keeps 0.
    SetControlText(GlyphDataField, "255,255");
    EXPECT_EQ(s.CharsetStore[0], 0);
    HandleGlyphCanvasEvent(s, {ControlEventType::LeftDown, 0, 0, ButtonLeft, 0});
    // The next edit rewrites the field from the store, so the typed "255,255" is lost.
    EXPECT_EQ(ControlText(GlyphDataField), "128,0,0,0,0,0,0,0");
}

}  // namespace
