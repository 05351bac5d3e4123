// SPDX-License-Identifier: MIT
// Undo and redo: one step per user action, a painting stroke as one step, nothing for
// actions that change nothing, the redo list ended by a new change, and the limits.
#include <functional>
#include <random>

#include "support/fixture.h"
#include "support/reference_views.h"
#include "support/stores.h"
#include "support/temp_dir.h"

namespace {

using T = ControlEventType;

// Checks each view against the reference rendering that the support code derives from the state,
// in a fixed order: overview, editor canvas, data field text, map. It returns the first difference
// prefixed with the view's name, or an empty string when all agree, so a failed EXPECT_EQ against
// "" names the view that lags behind.
std::string ViewsDiffer(const EditorState& s) {
    if (std::string d = FirstDifference(s.OverviewImage, RefOverviewImage(s)); !d.empty()) return "overview: " + d;
    if (std::string d = FirstDifference(GlyphCanvas, RefGlyphCanvas(s)); !d.empty()) return "editor: " + d;
    if (ControlText(GlyphDataField) != RefGlyphDataText(s)) return "data field: " + ControlText(GlyphDataField);
    if (std::string d = FirstDifference(MapCanvas, RefMapCanvas(s)); !d.empty()) return "map: " + d;
    return {};
}

// Turns a cell position into canvas pixels at 16 pixels per cell, offset 3 and 5 into the cell.
// For example, column 2 and row 1 post at (35, 21). A column of 8 or more, or a negative row,
// lands outside the 8 x 8 glyph.
void Glyph(T type, int column, int row, int buttons) {
    PostControlEvent(GlyphCanvas, type, 16 * column + 3, 16 * row + 5, buttons);
}
// Posts to the map canvas with the same 16-pixel arithmetic, so column 45 falls past a 40-wide
// map.
void Map(T type, int column, int row, int buttons) {
    PostControlEvent(MapCanvas, type, 16 * column + 3, 16 * row + 5, buttons);
}

// Pairs a name, used by SCOPED_TRACE, with the code of one action. The state is passed in so that
// an action can read it, as Flip does, or change it directly before its events run.
struct ActionCase {
    const char* name;
    std::function<void(EditorState&)> act;  // posts the events of one user action
};

// Gives each test a charset with a varied non-zero pattern, a 40 x 24 map window and two files to
// load. Erase, invert and load therefore always have something to change.
class UndoTest : public EditorTest {
protected:
    TempDir dir;
    void SetUp() override {
        EditorTest::SetUp();
        // Byte i gets i * 7 + i / 256, truncated to 8 bits. For example, byte 1 is 7, byte 256 is
        // 1793 mod 256 = 1, and byte 300 is 2101 mod 256 = 53.
        for (int i = 0; i < 2048; ++i) s.CharsetStore[size_t(i)] = uint8_t(i * 7 + (i >> 8));
        DispatchCommand(s, CmdMapSize40x24);  // the map window shown, 40 x 24
        // The size command only posts events; running them here makes the map canvas exist before
        // any test posts to it.
        ASSERT_TRUE(RunPostedEvents(s));
        // The step counts the tests take then start after the set-up, so the first action's
        // changes are not merged into it.
        CloseUndoStep(s);  // the set-up above is one step
        // The 2048 bytes fill the whole charset store, and the 40 * 24 bytes give one byte per
        // cell of the map set up above.
        WriteBytes(dir / "font.fnt", Pattern(2048, 3));
        WriteBytes(dir / "screen.map", Pattern(40 * 24, 4));
    }
};

// For each case: the action must change the stores and add exactly one step. Undo must restore
// both the stores and every view and leave one redo step. Redo must bring back the changed state.
TEST_F(UndoTest, EveryActionIsOneStepThatUndoAndRedoGoThrough) {
    const ActionCase cases[] = {
        {"a left stroke on the editor",
         [](EditorState&) {
             Glyph(T::Enter, 0, 0, 0);
             Glyph(T::LeftDown, 0, 0, ButtonLeft);
             for (int c = 1; c < 8; ++c) Glyph(T::Move, c, c, ButtonLeft);
             Glyph(T::Move, 20, 3, ButtonLeft);  // outside, still the same stroke
             Glyph(T::LeftUp, 3, 3, 0);
             // The click reported after the release must not add a second step, since the count
             // below expects exactly one.
             Glyph(T::LeftClick, 3, 3, 0);
         }},
        {"a right stroke with the left pressed in between",
         [](EditorState&) {
             Glyph(T::RightDown, 0, 0, ButtonRight);
             Glyph(T::Move, 1, 0, ButtonRight);
             // The left button goes down while the right is held; the whole mixed stroke still has
             // to count as one step.
             Glyph(T::LeftDown, 2, 0, ButtonLeft | ButtonRight);
             Glyph(T::Move, 3, 1, ButtonLeft | ButtonRight);
             Glyph(T::LeftUp, 3, 1, ButtonRight);
             Glyph(T::Move, 4, 1, ButtonRight);
             Glyph(T::RightUp, 4, 1, 0);
         }},
        {"a stroke on the map",
         [](EditorState&) {
             Map(T::LeftDown, 1, 1, ButtonLeft);
             // The rows stay below 20 and the columns below 30, so every move lands inside the 40
             // x 24 map.
             for (int c = 2; c < 30; ++c) Map(T::Move, c, c % 20, ButtonLeft);
             Map(T::LeftUp, 30, 2, 0);
         }},
        {"Ctrl+I", [](EditorState&) { PressCtrlShortcut(MainWindow, 'I'); }},
        {"a shift button", [](EditorState&) { PostButtonClick(ShiftLeftButton); }},
        {"a range transformation",
         [](EditorState&) {
             // The test counts one step for all three events, so ticking the box and moving the
             // slider must record none of their own.
             ClickCheckBox(RangeCheckBox);
             PostSliderMove(RangeEndSlider, 200);
             PostMenuCommand(CmdRotateClockwise);
         }},
        {"Erase all charset", [](EditorState&) { PostMenuCommand(CmdEraseAll); }},
        {"a built-in set", [](EditorState&) { PostMenuCommand(CmdSetZxSpectrum); }},
        {"a copy of the range",
         [](EditorState&) {
             PostSliderMove(RangeBeginSlider, 10);
             PostSliderMove(RangeEndSlider, 40);
             PostMenuCommand(CmdCopyRange);
         }},
        {"Delete on the overview",
         [](EditorState&) { PostControlEvent(OverviewCanvas, T::KeyUp, 0, 0, 0, KeyDelete); }},
        {"Insert on the overview",
         [](EditorState&) { PostControlEvent(OverviewCanvas, T::KeyUp, 0, 0, 0, KeyInsert); }},
        {"a drag in the overview",
         [](EditorState&) {
             PostControlEvent(OverviewCanvas, T::LeftDown, 5, 5, ButtonLeft);
             PostControlEvent(OverviewCanvas, T::Move, 40, 40, ButtonLeft);
             PostControlEvent(OverviewCanvas, T::LeftUp, 40, 40, 0);
         }},
        {"a colour",
         [](EditorState&) {
             // This is set before the command because the command opens the dialog. An unscripted
             // dialog counts as cancelled, which the no-change test relies on.
             ScriptColourDialog(Rgb(200, 10, 10));
             PostMenuCommand(CmdInkColour);
         }},
        {"a map fill", [](EditorState&) { PostMenuCommand(CmdFillMap); }},
        {"a map edit",
         [](EditorState&) {
             Map(T::RightClick, 3, 3, 0);
             PostMenuCommand(CmdMapInsertCell);
         }},
        {"a charset dropped", [this](EditorState&) { PostFilesDropped(OverviewCanvas, dir / "font.fnt"); }},
        {"a map dropped", [this](EditorState&) { PostFilesDropped(MapCanvas, dir / "screen.map"); }},
        {"a charset opened",
         [this](EditorState&) {
             ScriptOpenDialog(dir / "font.fnt", 0);
             PostMenuCommand(CmdOpen);
         }},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Calling SetUp again gives each case a fresh state; the temporary directory and its files
        // stay the same.
        SetUp();
        const Stores before = Of(s);
        const size_t steps = UndoSteps(s);
        c.act(s);
        ASSERT_TRUE(RunPostedEvents(s));
        const Stores after = Of(s);
        // This guards the step count below: an action that changed nothing would prove nothing
        // about steps.
        ASSERT_NE(after, before);
        EXPECT_EQ(UndoSteps(s), steps + 1);
        // Undo is pressed in the main window and redo in the map window, so the shortcuts must
        // work from both.
        PressCtrlShortcut(MainWindow, 'Z');
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_TRUE(Of(s) == before);
        EXPECT_EQ(ViewsDiffer(s), "");
        EXPECT_EQ(RedoSteps(s), 1u);
        PressCtrlShortcut(MapWindow, 'Y');
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_TRUE(Of(s) == after);
        EXPECT_EQ(ViewsDiffer(s), "");
        // Both shortcuts run in the single RunPostedEvents below, so the expected end state is the
        // undo followed by the redo.
        PressCtrlShortcut(MapWindow, 'Z');
        PressCtrlShortcut(MainWindow, 'Z', true);  // Ctrl+Shift+Z redoes too
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_TRUE(Of(s) == after);
    }
}

// A click that flips a pixel of the current glyph: the left button sets, the right clears.
void Flip(const EditorState& ed, int column, int row) {
    // Column 0 is the high bit: column 2 tests 0x20. The state is read when the lambda runs, which
    // is after the previous action's events have been run.
    const bool set = ed.Glyph(ed.CurrentCode)[row] & (0x80 >> column);
    // Pressing the button that changes the pixel makes every Flip alter the glyph, so each one
    // records a step.
    Glyph(set ? T::RightDown : T::LeftDown, column, row, set ? ButtonRight : ButtonLeft);
    Glyph(set ? T::RightUp : T::LeftUp, column, row, 0);
}

// Actions one after another, glyph edits among the others and on more than one glyph:
// each undo gives back the state after the action before it, with nothing of one step
// carried into another.
TEST_F(UndoTest, StepsInTurnUndoToTheStateBeforeEachAction) {
    // Glyph clicks alternate with other actions, so each glyph edit is closed by something other
    // than another glyph edit.
    const ActionCase actions[] = {
        {"a click on the editor", [](EditorState& ed) { Flip(ed, 2, 2); }},
        {"the cursor moved, then a stroke on the new glyph",
         [](EditorState&) {
             // The cursor move records nothing, so this action's single step is the stroke on the
             // glyph to the right.
             PostControlEvent(OverviewCanvas, T::KeyUp, 0, 0, 0, KeyRight);
             Glyph(T::LeftDown, 0, 7, ButtonLeft);
             Glyph(T::Move, 7, 0, ButtonLeft);
             Glyph(T::LeftUp, 7, 0, 0);
         }},
        {"a click on the map",
         [](EditorState&) {
             Map(T::LeftDown, 4, 4, ButtonLeft);
             Map(T::LeftUp, 4, 4, 0);
         }},
        {"a click on the editor", [](EditorState& ed) { Flip(ed, 7, 0); }},
        {"a colour",
         [](EditorState&) {
             ScriptColourDialog(Rgb(1, 2, 3));
             PostMenuCommand(CmdPaperColour);
         }},
        {"a click on the editor", [](EditorState& ed) { Flip(ed, 5, 1); }},
        {"Delete on the overview",
         [](EditorState&) { PostControlEvent(OverviewCanvas, T::KeyUp, 0, 0, 0, KeyDelete); }},
        {"a click on the editor", [](EditorState& ed) { Flip(ed, 1, 1); }},
    };
    // states[0] is the state before any action, and states[i + 1] is the state after action i.
    std::vector<Stores> states{Of(s)};
    std::vector<std::string> names;
    for (const ActionCase& a : actions) {
        SCOPED_TRACE(a.name);
        const size_t steps = UndoSteps(s);
        a.act(s);
        ASSERT_TRUE(RunPostedEvents(s));
        ASSERT_EQ(UndoSteps(s), steps + 1);
        states.push_back(Of(s));
        names.push_back(a.name);
    }
    // The loop counts i down from size - 1 to 0. Undoing action i must give states[i], the state
    // before it.
    for (size_t i = names.size(); i-- > 0;) {
        SCOPED_TRACE(names[i]);
        Undo(s);
        ASSERT_TRUE(Of(s) == states[i]);
    }
    // Redoing forward replays the actions in order, so redo number i must give states[i + 1].
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        Redo(s);
        ASSERT_TRUE(Of(s) == states[i + 1]);
    }
}

// The snapshot is taken after act but before its events run. Direct changes made inside act are
// therefore part of "before", and only the posted events must change nothing.
TEST_F(UndoTest, ActionsThatChangeNothingRecordNoStep) {
    const ActionCase cases[] = {
        {"a cancelled colour dialog", [](EditorState&) { PostMenuCommand(CmdPaperColour); }},
        {"the same colour again",
         [](EditorState& ed) {
             // The dialog returns the ink colour already in use, so setting it changes no stored
             // value.
             ScriptColourDialog(ed.InkColour);
             PostMenuCommand(CmdInkColour);
         }},
        {"Range Error!", [](EditorState&) { PostMenuCommand(CmdCopyRange); }},
        {"a click on a pixel already set",
         [](EditorState& ed) {
             // Pixel (0, 0) is set and closed as a step first, so the left click that sets it
             // again has nothing to record.
             ed.Glyph(0)[0] = 0x80;
             CloseUndoStep(ed);
             Glyph(T::LeftDown, 0, 0, ButtonLeft);
             Glyph(T::LeftUp, 0, 0, 0);
         }},
        {"a stroke that clears what it set",
         [](EditorState& ed) {
             // The pixel starts clear. The left press sets it and the right press on the same
             // pixel clears it again, so the stroke's net change is nothing.
             ed.Glyph(0)[0] = 0;
             CloseUndoStep(ed);
             Glyph(T::LeftDown, 0, 0, ButtonLeft);
             Glyph(T::RightDown, 0, 0, ButtonLeft | ButtonRight);
             Glyph(T::RightUp, 0, 0, 0);
         }},
        {"out-of-range commands",
         [](EditorState&) {
             // Each value lies outside the command range: below zero, at the count itself, and far
             // above it.
             for (int command : {-1, int(CmdCount), 1000}) PostMenuCommand(command);
         }},
        {"saves",
         [this](EditorState&) {
             // Each save writes a file into the temporary directory, but the test expects the
             // stores and both step lists to stay as they were.
             ScriptSaveDialog(dir / "out.fnt");
             PostMenuCommand(CmdSave256);
             ScriptSaveDialog(dir / "out.map");
             PostMenuCommand(CmdSaveMap);
             ScriptSaveDialog(dir / "out.bmp");
             PostMenuCommand(CmdSaveImage);
         }},
        {"a cancelled open dialog", [](EditorState&) { PostMenuCommand(CmdOpen); }},
        {"a missing file dropped", [this](EditorState&) { PostFilesDropped(OverviewCanvas, dir / "missing.fnt"); }},
        {"cursor, range, map size, grid and hover",
         [](EditorState&) {
             // Each of these touches view or selection state only. The next test checks that undo
             // leaves that state alone too.
             PostControlEvent(OverviewCanvas, T::KeyUp, 0, 0, 0, KeyRight);
             PostSliderMove(RangeBeginSlider, 30);
             PostMenuCommand(CmdSetRangeBegin);
             PostMenuCommand(CmdMapSize80x50);
             PostMenuCommand(CmdMapGrid);
             PostMenuCommand(CmdDragCopy);
             Map(T::Move, 5, 5, 0);
             PostCloseRequest(MapWindow);
         }},
        {"a copy, and its paste onto the same glyph",
         [](EditorState&) {
             PostMenuCommand(CmdCopyChar);
             PostMenuCommand(CmdPasteChar);
         }},
        {"a paste of bad text",
         [](EditorState&) {
             // The text is not glyph data that the paste accepts, so the glyph must stay
             // unchanged.
             WriteClipboard({"1,2,3", false, {}});
             PostMenuCommand(CmdPasteChar);
         }},
        {"undo and redo with nothing to go to",
         [](EditorState& ed) {
             while (UndoSteps(ed)) Undo(ed);
             // The loop above emptied the undo list, so these posted commands find no step to take
             // back.
             PostMenuCommand(CmdUndo);
             PostMenuCommand(CmdUndo);
         }},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.act(s);
        const Stores before = Of(s);
        const size_t undo = UndoSteps(s), redo = RedoSteps(s);
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_TRUE(Of(s) == before);
        EXPECT_EQ(UndoSteps(s), undo);
        EXPECT_EQ(RedoSteps(s), redo);
    }
}

TEST_F(UndoTest, UndoLeavesCursorRangeMapSizeGridAndTitlesAlone) {
    // A map click, a cursor move, a size, a grid toggle and a range end are all run together. The
    // single undo below must take back only the click.
    Map(T::LeftDown, 2, 2, ButtonLeft);
    Map(T::LeftUp, 2, 2, 0);
    PostControlEvent(OverviewCanvas, T::KeyUp, 0, 0, 0, KeyDown);
    PostMenuCommand(CmdMapSize80x50);
    PostMenuCommand(CmdMapGrid);
    PostSliderMove(RangeEndSlider, 99);
    ASSERT_TRUE(RunPostedEvents(s));
    const std::string title = WindowTitle(MainWindow);
    PostMenuCommand(CmdUndo);
    ASSERT_TRUE(RunPostedEvents(s));
    // The click is undone, so the cell holds its earlier value again.
    EXPECT_EQ(s.MapCell(2, 2), 2 + 32);
    // The cursor keeps the position KeyDown gave it.
    EXPECT_EQ(s.CurrentCode, 16);
    EXPECT_EQ(s.MapWidth, 80);
    EXPECT_EQ(s.MapGridShown, 0);
    EXPECT_EQ(SliderPosition(RangeEndSlider), 99);
    EXPECT_EQ(WindowTitle(MainWindow), title);
    EXPECT_EQ(ViewsDiffer(s), "");
}

TEST_F(UndoTest, AStrokeEndsAtAnyOtherEvent) {
    Glyph(T::LeftDown, 0, 0, ButtonLeft);
    Glyph(T::Move, 1, 0, ButtonLeft);
    PressCtrlShortcut(MainWindow, 'Z');  // while the button is still held
    ASSERT_TRUE(RunPostedEvents(s));
    // The undo takes back the pixels the stroke had set so far; the store at byte 0 starts as 0 in
    // the set-up pattern.
    EXPECT_EQ(s.Glyph(0)[0], 0);
    Glyph(T::Move, 2, 0, ButtonLeft);
    Glyph(T::LeftUp, 2, 0, 0);
    ASSERT_TRUE(RunPostedEvents(s));
    // Only column 2 of row 0 is set, 0x80 >> 2 = 0x20, so the part undone is not painted again.
    EXPECT_EQ(s.Glyph(0)[0], 0x20);
    // Painting after the undo is a new change, and it empties the redo list.
    EXPECT_EQ(RedoSteps(s), 0u) << "the rest of the stroke is a new step";
    const size_t steps = UndoSteps(s);
    // The glyph press records one step. The map press opens another, which CloseUndoStep closes so
    // that it is counted: two in all.
    Glyph(T::LeftDown, 4, 0, ButtonLeft);
    Map(T::LeftDown, 1, 1, ButtonLeft);  // a press elsewhere starts another step
    ASSERT_TRUE(RunPostedEvents(s));
    CloseUndoStep(s);
    EXPECT_EQ(UndoSteps(s), steps + 2);
}

// While a button is held the pointer may leave the canvas and come back: the Qt canvas
// reports moves outside and its first move back as an Enter; a leave and an enter may also
// come between. All of it is one stroke, and one undo takes all of it back.
TEST_F(UndoTest, AStrokeThatLeavesTheCanvasAndComesBackIsOneStep) {
    struct Case {
        const char* name;
        std::function<void()> post;
    } cases[] = {
        {"out past the right edge, back as an enter",
         [] {
             Glyph(T::LeftDown, 0, 0, ButtonLeft);
             Glyph(T::Move, 1, 0, ButtonLeft);
             // Columns 8 to 11 lie past the right edge of the 8-column glyph.
             for (int c = 8; c < 12; ++c) Glyph(T::Move, c, 0, ButtonLeft);
             // An Enter with the button still held continues the stroke rather than starting a new
             // one.
             Glyph(T::Enter, 6, 5, ButtonLeft);
             for (int c = 5; c >= 2; --c) Glyph(T::Move, c, 5, ButtonLeft);
             Glyph(T::LeftUp, 2, 5, 0);
         }},
        {"a leave and an enter reported on the way",
         [] {
             Glyph(T::LeftDown, 7, 7, ButtonLeft);
             Glyph(T::Move, 7, 6, ButtonLeft);
             Glyph(T::Leave, 9, 6, ButtonLeft);
             Glyph(T::Move, 12, 3, ButtonLeft);
             Glyph(T::Enter, 7, 2, ButtonLeft);
             Glyph(T::Move, 6, 2, ButtonLeft);
             Glyph(T::Leave, 6, -1, ButtonLeft);
             Glyph(T::Enter, 4, 1, ButtonLeft);
             Glyph(T::Move, 3, 1, ButtonLeft);
             Glyph(T::LeftUp, 3, 1, 0);
         }},
        {"the right button, out at the top and back",
         [] {
             Glyph(T::RightDown, 0, 3, ButtonRight);
             Glyph(T::Move, 0, 2, ButtonRight);
             Glyph(T::Move, 0, -3, ButtonRight);
             Glyph(T::Leave, 0, -3, ButtonRight);
             Glyph(T::Enter, 4, 4, ButtonRight);
             Glyph(T::Move, 5, 4, ButtonRight);
             Glyph(T::RightUp, 5, 4, 0);
         }},
        {"on the map, out of its window and back",
         [] {
             Map(T::LeftDown, 1, 1, ButtonLeft);
             Map(T::Move, 2, 1, ButtonLeft);
             Map(T::Leave, 45, 1, ButtonLeft);
             Map(T::Move, 50, 30, ButtonLeft);
             Map(T::Enter, 9, 9, ButtonLeft);
             Map(T::Move, 10, 9, ButtonLeft);
             Map(T::LeftUp, 10, 9, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        s.Glyph(0)[0] = s.Glyph(0)[5] = 0;  // so that the parts before and after leaving both change it
        // Rows 3 and 4 are full, so the right-button case clears pixels both before leaving (row
        // 3) and after coming back (row 4).
        s.Glyph(0)[3] = s.Glyph(0)[4] = 0xFF;
        CloseUndoStep(s);
        const Stores before = Of(s);
        const size_t steps = UndoSteps(s);
        c.post();
        ASSERT_TRUE(RunPostedEvents(s));
        // This makes sure the stroke changed something, so one step and one undo are a real check.
        ASSERT_NE(Of(s), before);
        EXPECT_EQ(UndoSteps(s), steps + 1);
        PressCtrlShortcut(MainWindow, 'Z');
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_TRUE(Of(s) == before) << "one undo takes back the parts before and after leaving";
        EXPECT_EQ(ViewsDiffer(s), "");
    }
}

// Another event in the middle of a stroke ends its step there; the rest of the stroke, however
// many moves it has, is one more step (and the interruption its own, if it changed anything).
TEST_F(UndoTest, AStrokeContinuedAfterAnotherEventRecordsOneMoreStep) {
    struct Case {
        const char* name;
        std::function<void()> interrupt;
        size_t ownSteps;  // steps the interruption records itself
    } cases[] = {
        {"a key pressed and let go on the overview",
         [] {
             // The key events carry the held left button. Even so, the interruption records no
             // step of its own.
             PostControlEvent(OverviewCanvas, T::KeyDown, 0, 0, ButtonLeft, 'Q');
             PostControlEvent(OverviewCanvas, T::KeyUp, 0, 0, ButtonLeft, 'Q');
         },
         0},
        {"a wheel turn on the editor", [] { Glyph(T::Wheel, 3, 3, ButtonLeft); }, 0},
        {"a wheel turn on the map", [] { Map(T::Wheel, 3, 3, 0); }, 0},
        {"Ctrl+I", [] { PressCtrlShortcut(MainWindow, 'I'); }, 1},
        {"a shift button", [] { PostButtonClick(ShiftLeftButton); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Row 2 clear and row 5 set: the rest of the stroke sets new pixels in one of them
        // whether or not the interruption inverted the glyph.
        for (int r = 0; r < 8; ++r) s.Glyph(0)[r] = r == 5 ? 0xFF : 0;
        CloseUndoStep(s);
        const size_t steps = UndoSteps(s);
        Glyph(T::LeftDown, 0, 0, ButtonLeft);
        Glyph(T::Move, 1, 0, ButtonLeft);
        c.interrupt();
        ASSERT_TRUE(RunPostedEvents(s));
        const Stores interrupted = Of(s);
        // Moves 0 to 7 cross row 2 and moves 8 to 15 cross row 5, at column i mod 8. For example,
        // i = 10 moves to (2, 5).
        for (int i = 0; i < 16; ++i) Glyph(T::Move, i % 8, i < 8 ? 2 : 5, ButtonLeft);
        Glyph(T::LeftUp, 7, 5, 0);
        ASSERT_TRUE(RunPostedEvents(s));
        ASSERT_NE(Of(s), interrupted);
        // The part before the interruption, the steps the interruption records itself, and the
        // continuation.
        EXPECT_EQ(UndoSteps(s) - steps, 1 + c.ownSteps + 1) << "before, the interruption, after";
        PressCtrlShortcut(MainWindow, 'Z');
        ASSERT_TRUE(RunPostedEvents(s));
        // However many moves followed, the continuation is a single step.
        EXPECT_TRUE(Of(s) == interrupted) << "one undo takes back the whole rest of the stroke";
        EXPECT_EQ(ViewsDiffer(s), "");
    }
}

// The toolkit wakes the loop for its own messages (repaints, pointer moves elsewhere) in the
// middle of a stroke; such wake-ups carry no event and must not cut the stroke.
TEST_F(UndoTest, WakeUpsWithoutAnEventLeaveTheStrokeWhole) {
    const size_t steps = UndoSteps(s);
    Glyph(T::LeftDown, 0, 7, ButtonLeft);
    for (int c = 1; c < 8; ++c) Glyph(T::Move, c, 7, ButtonLeft);
    Glyph(T::LeftUp, 7, 7, 0);
    // This drains the posted events by hand. Each real event is placed between two empty ones, and
    // an empty event must not close the open stroke step.
    Event ev;
    while (WaitMessage(ev)) {
        ASSERT_TRUE(HandleEvent(s, Event{}));
        ASSERT_TRUE(HandleEvent(s, ev));
        ASSERT_TRUE(HandleEvent(s, Event{}));
    }
    // The stroke crossed all 8 columns of row 7 with the left button, so every bit is set: 255.
    EXPECT_EQ(s.Glyph(0)[7], 255);
    EXPECT_EQ(UndoSteps(s), steps + 1);
}

TEST_F(UndoTest, ANewStepEndsTheRedoList) {
    // Two steps are recorded, and the undo takes back the fill, leaving one redo step.
    PostMenuCommand(CmdEraseAll);
    PostMenuCommand(CmdFillMap);
    PostMenuCommand(CmdUndo);
    ASSERT_TRUE(RunPostedEvents(s));
    const Stores undone = Of(s);
    EXPECT_EQ(RedoSteps(s), 1u);
    PostControlEvent(OverviewCanvas, T::KeyUp, 0, 0, 0, KeyRight);  // no change: redo stays
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(RedoSteps(s), 1u);
    // Inverting changes the charset, and that new step drops the pending redo.
    PostMenuCommand(CmdInvert);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(RedoSteps(s), 0u);
    const Stores inverted = Of(s);
    PostMenuCommand(CmdRedo);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_TRUE(Of(s) == inverted) << "nothing left to redo";
    PostMenuCommand(CmdUndo);
    ASSERT_TRUE(RunPostedEvents(s));
    // The undo takes back only the invert; the map fill stays gone for good.
    EXPECT_TRUE(Of(s) == undone);
}

TEST(Undo, ACommandLineLoadIsTheFirstStep) {
    TempDir dir;
    // 768 bytes is less than the 2048-byte store. The undo check below expects a store that is all
    // zero before the load.
    WriteBytes(dir / "start.fnt", Pattern(768, 5));
    EditorState s;
    // A file named on the command line is loaded at start as the first undo step.
    StartEditor(s, {dir / "start.fnt"});
    EXPECT_EQ(UndoSteps(s), 1u);
    const std::array<uint8_t, 2048> loaded = s.CharsetStore;
    PostMenuCommand(CmdUndo);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.CharsetStore, (std::array<uint8_t, 2048>{}));
    PostMenuCommand(CmdRedo);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.CharsetStore, loaded);

    // Starting again with no file gives an empty history.
    StartEditor(s);
    EXPECT_EQ(UndoSteps(s), 0u) << "nothing loaded, nothing to undo";
}

// The limits, with the state changed directly and each change closed as a step.
TEST_F(EditorTest, TheStepLimitDropsTheOldestSteps) {
    // The editor fixture starts with an all-zero charset, which the final check depends on.
    const size_t extra = 25;
    for (size_t i = 0; i < UndoStepLimit + extra; ++i) {
        // Step i adds 1 to byte i mod 2048, so each byte is increased by at most one step as long
        // as the limit plus 25 stays within 2048.
        s.CharsetStore[i % 2048] = uint8_t(s.CharsetStore[i % 2048] + 1);
        CloseUndoStep(s);
    }
    EXPECT_EQ(UndoSteps(s), UndoStepLimit);
    // The history counts the steps it had to drop, which here is the extra 25.
    EXPECT_EQ(s.History.stepsDropped, extra);
    while (UndoSteps(s)) Undo(s);
    // The first `extra` increments were dropped, so they stay.
    for (size_t i = 0; i < 2048; ++i) EXPECT_EQ(s.CharsetStore[i], i < extra ? 1 : 0) << i;
}

// Far more steps than are kept, of sizes that do not divide the history's memory evenly, until
// the kept ones run across the end of its ring: they still undo to the state before the oldest
// of them and redo to the newest.
TEST_F(EditorTest, LongSessionsUndoAndRedoEveryKeptStep) {
    // Start positions stay below 2040 and runs are 1 to 7 bytes, so the last byte touched is at
    // most 2046. Adding 1 to 255 guarantees each byte changes modulo 256.
    auto change = [](std::mt19937& rng, std::array<uint8_t, 2048>& store) {
        const size_t at = rng() % 2040, length = 1 + rng() % 7;  // runs of 1 to 7 bytes, each byte new
        for (size_t k = 0; k < length; ++k) store[at + k] = uint8_t(store[at + k] + 1 + rng() % 255);
    };
    const std::array<uint8_t, 2048> first = s.CharsetStore;
    std::mt19937 rng(7);
    size_t steps = 0;
    const UndoHistory& h = s.History;
    // The positions are reduced modulo the ring size. A start past the end, with an end that is
    // not 0, means the kept data wraps around the end of the buffer.
    auto keptAcrossTheEnd = [&h] {
        return !h.log.empty() && h.logStart % h.log.size() > h.logEnd % h.log.size() && h.logEnd % h.log.size() > 0;
    };
    // The loop runs past the limit and until the kept steps wrap. The assertion inside stops it
    // after 20 times the limit.
    while (steps < UndoStepLimit + 100 || !keptAcrossTheEnd()) {
        change(rng, s.CharsetStore);
        CloseUndoStep(s);
        ++steps;
        ASSERT_LT(steps, 20 * UndoStepLimit);
    }
    std::array<uint8_t, 2048> beforeKept = first;  // played again up to the oldest kept step
    // The same seed yields the same sequence of draws, so replaying the first steps -
    // UndoStepLimit changes rebuilds the state before the oldest kept step.
    std::mt19937 again(7);
    for (size_t i = 0; i < steps - UndoStepLimit; ++i) change(again, beforeKept);

    const std::array<uint8_t, 2048> newest = s.CharsetStore;
    ASSERT_EQ(UndoSteps(s), UndoStepLimit);
    while (UndoSteps(s)) Undo(s);
    EXPECT_EQ(s.CharsetStore, beforeKept);
    while (RedoSteps(s)) Redo(s);
    EXPECT_EQ(s.CharsetStore, newest);
}

TEST_F(EditorTest, TheByteCapHoldsAtLeastAThousandOfTheLargestSteps) {
    // Each step changes every byte of the charset, every map cell and both colours.
    std::vector<Stores> states{Of(s)};
    // Every step flips each charset byte, adds 1 to each map cell modulo 256 and XORs both
    // colours, which makes each one as large as a step can be.
    for (int i = 0; i < 2200; ++i) {
        for (auto& b : s.CharsetStore) b = uint8_t(~b);
        for (auto& c : s.MapStore) c = (c + 1) & 255;
        s.InkColour ^= 0xFFFFFF;
        s.PaperColour ^= 0x00FF00;
        CloseUndoStep(s);
        // Only the states after the last three steps are kept, so states[1] to states[3] follow
        // steps 2197 to 2199.
        if (i >= 2200 - 3) states.push_back(Of(s));
    }
    EXPECT_LE(UndoHistoryBytes(s), UndoByteCap);
    EXPECT_GE(UndoSteps(s), 1000u);
    // Fewer than 2200 steps kept shows that the byte cap, not the step limit, dropped the oldest
    // ones.
    EXPECT_LT(UndoSteps(s), 2200u);
    Undo(s);
    Undo(s);
    // Two undos from the newest state give states[1], and one redo gives states[2].
    EXPECT_TRUE(Of(s) == states[1]);
    Redo(s);
    EXPECT_TRUE(Of(s) == states[2]);
}

TEST_F(EditorTest, AHundredThousandPaintingEventsStayWithinTheCap) {
    std::mt19937 rng(11);
    for (int i = 0; i < 100000; ++i) {
        // Each event flips one random bit of one glyph, and about one in three also sets a random
        // cell of the 40 x 24 map.
        const int code = int(rng() % 256), row = int(rng() % 8), bit = int(rng() % 8);
        s.Glyph(code)[row] = uint8_t(s.Glyph(code)[row] ^ (1 << bit));
        if (rng() % 3 == 0) s.MapCell(int(rng() % 40), int(rng() % 24)) = int(rng() % 256);
        CloseUndoStep(s);
    }
    EXPECT_LE(UndoHistoryBytes(s), UndoByteCap);
    // The steps are small, so the step limit is reached well before the byte cap.
    EXPECT_EQ(UndoSteps(s), UndoStepLimit);
    // Small steps: a few dozen bytes each, not copies of the stores.
    EXPECT_LT(UndoHistoryBytes(s), UndoStepLimit * 100 + 64 * 1024);
}

}  // namespace
