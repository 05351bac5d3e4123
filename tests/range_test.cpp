// SPDX-License-Identifier: MIT
#include <algorithm>

#include "support/fixture.h"

namespace {

// Glyph c with rows c, 255 - c, then fixed bits, so every glyph differs from every other.
void FillDistinct(EditorState& s) {
    // Row 0 holds the code itself and row 1 its complement, so a copied glyph can be traced back
    // to its source through either row, while the six fixed rows only fill the glyph.
    for (int c = 0; c < 256; ++c) SetRows(s, c, {c, 255 - c, 0x81, 0x42, 0x24, 0x18, 0x0F, 0xF0});
}

void Select(EditorState& s, int code) {
    // Each overview cell is 16 pixels square, 16 to a row, and the click lands 3 pixels inside the
    // cell: code 65 gives x = 16 * 1 + 3 = 19 and y = 16 * 4 + 3 = 67.
    PostControlEvent(OverviewCanvas, ControlEventType::LeftClick, 16 * (code % 16) + 3, 16 * (code / 16) + 3);
    // An ASSERT in a void helper returns only from the helper, so the calling test keeps running
    // after a failure here.
    ASSERT_TRUE(RunPostedEvents(s));
    ASSERT_EQ(s.CurrentCode, code);
}

TEST_F(EditorTest, LabelsFollowTheSliders) {
    // Before any slider moves, both labels show their start-up text, which spells "Begin range"
    // with a space.
    EXPECT_EQ(ControlText(RangeBeginLabel), "Begin range:0");
    EXPECT_EQ(ControlText(RangeEndLabel), "End range:0");
    // Codes below 32 show only the number, while 32 and above also show their character, so 31 and
    // 32 mark the edge; 128 shows the euro sign and 255 shows ÿ.
    const std::pair<int, const char*> endCases[] = {
        {31, "End range:31"},   {32, "End range:32: "}, {33, "End range:33:!"},        {40, "End range:40:("},
        {65, "End range:65:A"}, {0, "End range:0"},     {255, "End range:255:\u00FF"}, {0x80, "End range:128:\u20AC"},
    };
    for (auto [v, text] : endCases) {
        PostSliderMove(RangeEndSlider, v);
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_EQ(ControlText(RangeEndLabel), text);
        // The start-up text "Begin range:0" is replaced by "BeginRange:0" as soon as the end
        // slider first moves.
        EXPECT_EQ(ControlText(RangeBeginLabel), "BeginRange:0") << "the first update rewrites both";
    }
    const std::pair<int, const char*> beginCases[] = {
        {31, "BeginRange:31"},   {32, "BeginRange:32: "}, {33, "BeginRange:33:!"},
        {40, "BeginRange:40:("}, {65, "BeginRange:65:A"}, {0xC4, "BeginRange:196:\u00C4"},
    };
    for (auto [v, text] : beginCases) {
        PostSliderMove(RangeBeginSlider, v);
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_EQ(ControlText(RangeBeginLabel), text);
        // The end label keeps the last end case, 128 with its euro sign, while only the begin
        // slider moves.
        EXPECT_EQ(ControlText(RangeEndLabel), "End range:128:\u20AC");
    }
}

// The range end is set to 40 first, so the test can show that setting the begin to 65 leaves the
// end label alone.
TEST_F(EditorTest, SetBeginAndEndTakeTheCurrentCode) {
    PostSliderMove(RangeEndSlider, 40);
    ASSERT_TRUE(RunPostedEvents(s));
    Select(s, 65);
    PostMenuCommand(CmdSetRangeBegin);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(SliderPosition(RangeBeginSlider), 65);
    EXPECT_EQ(ControlText(RangeBeginLabel), "BeginRange:65:A");
    EXPECT_EQ(ControlText(RangeEndLabel), "End range:40:(");
    Select(s, 7);
    PostMenuCommand(CmdSetRangeEnd);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(SliderPosition(RangeBeginSlider), 65);
    // The begin stays at 65 above the new end of 7: nothing reorders the two sliders.
    EXPECT_EQ(SliderPosition(RangeEndSlider), 7);
    // Code 7 is below 32, so the label shows no character after the number.
    EXPECT_EQ(ControlText(RangeEndLabel), "End range:7");
    EXPECT_EQ(s.CurrentCode, 7);
}

TEST_F(EditorTest, RangeCommandsFromThePopupAfterARightClick) {
    // All four events are queued before one run: x 33 and y 49 fall in column 2, row 3, which is
    // code 50, and the menu command that follows applies to that code.
    PostControlEvent(OverviewCanvas, ControlEventType::RightClick, 16 * 2 + 1, 16 * 3 + 1);  // 50
    PostMenuCommand(CmdSetRangeBegin);  // the item chosen in the popup
    PostControlEvent(OverviewCanvas, ControlEventType::RightClick, 16 * 4 + 1, 16 * 3 + 1);  // 52
    PostMenuCommand(CmdSetRangeEnd);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(PopupsShown(), (std::vector<int>{RangePopup, RangePopup}));
    // Code 50 is the character '2' and code 52 is '4', so each label names the code that was
    // right-clicked just before its command.
    EXPECT_EQ(ControlText(RangeBeginLabel), "BeginRange:50:2");
    EXPECT_EQ(ControlText(RangeEndLabel), "End range:52:4");
}

// One copy scenario: the begin and end slider positions, the code selected as the destination, and
// the block of glyphs expected to change.
struct CopyCase {
    const char* what;
    int begin, end, current;
    // Here lo means the lower of begin and end; glyph first + k ends up with the former rows of
    // glyph lo + k.
    int first, count;  // glyphs first.. first+count-1 end up as the former glyphs lo..
};

TEST_F(EditorTest, CopyRangeCopiesAscendingAndStopsAfterTheLastGlyph) {
    // The expected counts follow from the slider values: for example, a range of 0..9 copied to
    // 250 fills only 250..255, which is 6 glyphs; a range of 100..140 copied to 99 fills 99..139,
    // which is 41 glyphs.
    const CopyCase cases[] = {
        {"top of the charset to the start", 250, 255, 0, 0, 6},
        {"past the end stops after 255", 0, 9, 250, 250, 6},
        {"overlapping below the source", 10, 20, 5, 5, 11},
        {"sliders in falling order", 20, 10, 5, 5, 11},
        {"one code", 7, 7, 8, 8, 1},
        {"just below the range", 100, 140, 99, 99, 41},
        {"just above the range", 100, 110, 111, 111, 11},
        {"whole rest of the charset from 1", 1, 255, 0, 0, 255},
    };
    for (const CopyCase& c : cases) {
        // Each case starts a new editor, so the slider positions and glyph rows of one case cannot
        // carry over into the next.
        StartEditor(s);
        FillDistinct(s);
        RedrawCharset(s);
        // The records are cleared after setup, so the check on messages covers only what the copy
        // command shows.
        ClearRecords();
        PostSliderMove(RangeBeginSlider, c.begin);
        PostSliderMove(RangeEndSlider, c.end);
        Select(s, c.current);
        // The whole state is copied here, so the expected rows come from the glyphs as they were
        // before the copy.
        const auto before = s;
        PostMenuCommand(CmdCopyRange);
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_TRUE(MessagesShown().empty()) << c.what;
        const int lo = std::min(c.begin, c.end);
        for (int g = 0; g < 256; ++g) {
            const bool copied = g >= c.first && g < c.first + c.count;
            // Reading from the copy taken before the command catches overlaps. With 10..20 copied
            // to 5, glyph 10 must get the old rows of 15, which holds when the copy runs upward
            // from the lowest code.
            ASSERT_EQ(Rows(s, g), Rows(before, copied ? lo + g - c.first : g)) << c.what << ": glyph " << g;
        }
        EXPECT_EQ(s.CurrentCode, c.current) << c.what;
        EXPECT_EQ(s.MapStore, before.MapStore) << c.what;
        // The views were redrawn: the current glyph's data shows its new rows.
        EXPECT_EQ(ControlText(GlyphDataField).substr(0, std::to_string(lo).size() + 1), std::to_string(lo) + ",")
            << c.what;
    }
}

TEST_F(EditorTest, CopyRangeIgnoresTheRangeCheckBox) {
    FillDistinct(s);
    PostSliderMove(RangeBeginSlider, 3);
    PostSliderMove(RangeEndSlider, 4);
    Select(s, 9);
    ASSERT_FALSE(IsCheckBoxChecked(RangeCheckBox));
    PostMenuCommand(CmdCopyRange);
    ASSERT_TRUE(RunPostedEvents(s));
    // Glyphs take 8 bytes each, so index 8 * 9 is row 0 of glyph 9. That row now holds 3, the
    // begin code, even though the range check box is unchecked.
    EXPECT_EQ(s.CharsetStore[8 * 9], 3);
    EXPECT_EQ(s.CharsetStore[8 * 10], 4);
}

TEST_F(EditorTest, CopyRangeRefusesACurrentCodeInsideTheRange) {
    // The codes 10, 15 and 20 test both ends of a range whose sliders are in falling order, and
    // one code in its middle.
    for (int current : {10, 15, 20}) {
        StartEditor(s);
        FillDistinct(s);
        RedrawCharset(s);
        PostSliderMove(RangeBeginSlider, 20);
        PostSliderMove(RangeEndSlider, 10);
        Select(s, current);
        const auto before = s.CharsetStore;
        ClearRecords();
        // If the refused command redrew the overview anyway, a second message would appear, so the
        // check that exactly one message is shown also proves that nothing was redrawn.
        FailDrawing(s.OverviewImage, 1);  // a redraw would report this
        PostMenuCommand(CmdCopyRange);
        ASSERT_TRUE(RunPostedEvents(s));
        // Drawing failures are switched off again, so the next case's startup and redraw work
        // normally.
        FailDrawing(s.OverviewImage, 0);
        ASSERT_EQ(MessagesShown().size(), 1u) << current;
        EXPECT_EQ(MessagesShown()[0].title, "Pxmsa");
        EXPECT_EQ(MessagesShown()[0].text, "Range Error!");
        EXPECT_EQ(s.CharsetStore, before) << current;
    }
}

TEST_F(EditorTest, EraseAllClearsOnlyTheCharset) {
    FillDistinct(s);
    s.InkColour = Rgb(1, 2, 3);
    RedrawCharset(s);
    Select(s, 77);
    PostSliderMove(RangeBeginSlider, 5);
    ClickCheckBox(RangeCheckBox);
    const EditorState before = s;
    // The second pass erases a charset that is already empty, and it must leave every other
    // setting as it did the first time.
    for (int i = 0; i < 2; ++i) {
        PostMenuCommand(CmdEraseAll);
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_TRUE(std::all_of(s.CharsetStore.begin(), s.CharsetStore.end(), [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(s.CurrentCode, 77);
        EXPECT_EQ(s.InkColour, before.InkColour);
        EXPECT_EQ(s.MapStore, before.MapStore);
        EXPECT_EQ(SliderPosition(RangeBeginSlider), 5);
        EXPECT_TRUE(IsCheckBoxChecked(RangeCheckBox));
        EXPECT_EQ(ControlText(GlyphDataField), "0,0,0,0,0,0,0,0");
        // Glyph 77 sits in column 13, row 4; with 2 pixels per glyph row, y offset 2 is row 1. Its
        // filled row 1 was 255 - 77 = 178, whose top bit is set.
        EXPECT_EQ(PixelAt(s.OverviewImage, 16 * 13, 16 * 4 + 2), s.PaperColour);  // glyph 77, row 1 column 0: was ink
    }
}

TEST_F(EditorTest, DragModeCommandsMoveTheCheckMark) {
    // Each mode is chosen twice in a row, to show that choosing the mode already checked leaves
    // the marks as they are.
    const std::pair<int, bool> steps[] = {
        {CmdDragCopy, false}, {CmdDragCopy, false}, {CmdDragSwap, true}, {CmdDragSwap, true}, {CmdDragCopy, false}};
    // Swap is the mode checked at start-up.
    EXPECT_TRUE(IsMenuChecked(MainMenu, CmdDragSwap));
    EXPECT_FALSE(IsMenuChecked(MainMenu, CmdDragCopy));
    for (auto [command, swap] : steps) {
        PostMenuCommand(command);
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_EQ(IsMenuChecked(MainMenu, CmdDragSwap), swap) << command;
        EXPECT_EQ(IsMenuChecked(MainMenu, CmdDragCopy), !swap) << command;
    }
    // Moving the drag-mode mark leaves the map grid item's own mark alone.
    EXPECT_TRUE(IsMenuChecked(MainMenu, CmdMapGrid)) << "other marks stay";
}

}  // namespace
