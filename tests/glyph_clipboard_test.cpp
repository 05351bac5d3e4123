// SPDX-License-Identifier: MIT
// "Copy char" and "Paste char", and the text form of glyphs they read and write.
#include "support/fixture.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// An empty error means the text must parse into glyphs.
struct ParseCase {
    const char* text;
    Bytes glyphs;       // expected when the text is good
    const char* error;  // expected when it is not
};

// From the cases: commas or whitespace separate numbers and a trailing comma is allowed. 0x, 0X or
// $ mark hex in either letter case, and leading zeros stay decimal, so 024 is 24. Blank lines are
// skipped but still counted in line numbers. Long numbers are cut to 16 digits plus "...", a
// control character shows as '?', and "1 number" is singular.
TEST(GlyphText, LinesOfEightNumbers) {
    const Bytes a{24, 60, 102, 126, 102, 102, 102, 0};
    const Bytes ab{24, 60, 102, 126, 102, 102, 102, 0, 1, 2, 3, 4, 5, 6, 7, 255};
    const ParseCase cases[] = {
        {"24,60,102,126,102,102,102,0", a, ""},
        {"24,60,102,126,102,102,102,0\n", a, ""},
        {"24 60 102 126 102 102 102 0", a, ""},
        {"  24, 60 ,102,\t126 , 102,102,102,0  \r\n", a, ""},
        {"0x18,0x3C,0x66,0x7E,0x66,0x66,0x66,0x00,", a, ""},
        {"$18 $3c $66 $7E 0X66 102 $66 0", a, ""},
        {"024,060,102,126,102,102,102,000", a, ""},
        {"\n\n24,60,102,126,102,102,102,0\r\n \n1,2,3,4,5,6,7,$ff\n\n", ab, ""},
        {"", {}, "The clipboard holds no lines of eight numbers"},
        {" \n\t\r\n", {}, "The clipboard holds no lines of eight numbers"},
        {"1,2,3,4,5,6,7", {}, "Line 1 has 7 numbers, not 8"},
        {"1", {}, "Line 1 has 1 number, not 8"},
        {"24,60,102,126,102,102,102,0\n1,2,3,4,5,6,7,8,9", {}, "Line 2 has more than 8 numbers"},
        {"1,2,3,4,5,6,7,256", {}, "Line 1: 256 is more than 255"},
        {"1,2,3,4,5,6,7,0x100", {}, "Line 1: 0x100 is more than 255"},
        {"1,2,3,4,5,6,7,99999999999999999999", {}, "Line 1: 9999999999999999... is more than 255"},
        {"1,2,,3,4,5,6,7,8", {}, "Line 1: a number is missing before a comma"},
        {",1,2,3,4,5,6,7,8", {}, "Line 1: a number is missing before a comma"},
        {"1,2,3,4,5,6,7,8,,", {}, "Line 1: a number is missing before a comma"},
        {"\n\n1,2,3,4,5,6,7,x8", {}, "Line 3: \"x8\" is not a number"},
        {"1;2;3;4;5;6;7;8", {}, "Line 1: \"1;2;3;4;5;6;7;8\" is not a number"},
        {"-1,2,3,4,5,6,7,8", {}, "Line 1: \"-1\" is not a number"},
        {"0x,1,2,3,4,5,6,7", {}, "Line 1: \"0x\" is not a number"},
        {"$,1,2,3,4,5,6,7", {}, "Line 1: \"$\" is not a number"},
        {"$$1,1,2,3,4,5,6,7", {}, "Line 1: \"$$1\" is not a number"},
        {"1.5,1,2,3,4,5,6,7", {}, "Line 1: \"1.5\" is not a number"},
        {"A,1,2,3,4,5,6,7", {}, "Line 1: \"A\" is not a number"},
        {"1,2,3,4,5,6,7,8\x01", {}, "Line 1: \"8?\" is not a number"},
        {"hello world", {}, "Line 1: \"hello\" is not a number"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        // Glyphs and error start filled, so each case shows that success replaces the glyphs and
        // clears the error. Failure must empty the glyphs and set the message.
        Bytes glyphs{9, 9};
        std::string error = "old";
        const bool ok = ParseGlyphLines(c.text, glyphs, error);
        EXPECT_EQ(ok, *c.error == 0);
        EXPECT_EQ(glyphs, c.glyphs);
        EXPECT_EQ(error, c.error);
    }
}

TEST(GlyphText, EveryGlyphRoundTripsThroughItsText) {
    const Bytes all = Pattern(2048, 9);
    // One line per glyph: eight decimal numbers joined by commas, ending in a newline, as the
    // first line's check spells out.
    const std::string text = GlyphLines(all.data(), 256);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), std::to_string(all[0]) + "," + std::to_string(all[1]) + "," +
                                                       std::to_string(all[2]) + "," + std::to_string(all[3]) + "," +
                                                       std::to_string(all[4]) + "," + std::to_string(all[5]) + "," +
                                                       std::to_string(all[6]) + "," + std::to_string(all[7]) + "\n");
    Bytes back;
    std::string error;
    // Parsing the text of all 256 glyphs must give back every byte.
    ASSERT_TRUE(ParseGlyphLines(text, back, error)) << error;
    EXPECT_EQ(back, all);
}

class ClipboardTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        const Bytes pattern = Pattern(2048, 4);
        // Every glyph starts non-empty, so a paste or copy at any code shows up in the store.
        std::copy(pattern.begin(), pattern.end(), s.CharsetStore.begin());
        // Closes the undo step after the fill, so an undo in a test returns to this filled store.
        CloseUndoStep(s);
    }
    void SelectCode(int code) {
        // The map is 16 glyphs a row: code 65 is column 1, row 4. CurrentCode is set with the
        // cursor so both agree.
        s.CursorColumn = code % 16;
        s.CursorRow = code / 16;
        s.CurrentCode = uint8_t(code);
    }
    // Eight bytes per glyph, read from the live store, not from a snapshot.
    Bytes Glyphs(int first, int count) { return Bytes(s.Glyph(first), s.Glyph(first) + 8 * count); }
};

TEST_F(ClipboardTest, CopyPutsTheCurrentGlyphOrTheRangeAsTextAndBytes) {
    SetRows(s, 65, {24, 60, 102, 126, 102, 102, 102, 0});
    SelectCode(65);
    PressCtrlShortcut(MainWindow, 'C');
    ASSERT_TRUE(RunPostedEvents(s));
    ClipboardContents c = ReadClipboard();
    EXPECT_EQ(c.text, "24,60,102,126,102,102,102,0\n");
    EXPECT_TRUE(c.hasGlyphs);
    EXPECT_EQ(c.glyphs, Glyphs(65, 1));

    // The range, in ascending order whichever slider holds the lower end; the current
    // glyph plays no part.
    ClickCheckBox(RangeCheckBox);
    PostSliderMove(RangeBeginSlider, 12);
    // The end slider is set below the begin, yet codes 10 to 12 are copied in ascending order as
    // three glyphs and three text lines.
    PostSliderMove(RangeEndSlider, 10);
    PressCtrlShortcut(MapWindow, 'C');
    ASSERT_TRUE(RunPostedEvents(s));
    c = ReadClipboard();
    EXPECT_EQ(c.glyphs, Glyphs(10, 3));
    EXPECT_EQ(c.text, GlyphLines(s.Glyph(10), 3));
    EXPECT_EQ(std::count(c.text.begin(), c.text.end(), '\n'), 3);

    // A range that is not enabled is not copied.
    ClickCheckBox(RangeCheckBox);
    PostMenuCommand(CmdCopyChar);
    ASSERT_TRUE(RunPostedEvents(s));
    // With the range off, Copy falls back to the current glyph, 65, and shows no message.
    EXPECT_EQ(ReadClipboard().glyphs, Glyphs(65, 1));
    EXPECT_TRUE(MessagesShown().empty());
}

TEST_F(ClipboardTest, PasteWritesFromTheCurrentCodeOnAndStopsAfter255) {
    struct Case {
        const char* name;
        ClipboardContents clipboard;
        int at;
        Bytes written;
    };
    const Case cases[] = {
        {"text",
         {"1,2,3,4,5,6,7,8\n$10 $20 $30 $40 $50 $60 $70 $80\n", false, {}},
         100,
         {1, 2, 3, 4, 5, 6, 7, 8, 16, 32, 48, 64, 80, 96, 112, 128}},
        {"own bytes before the text", {"1,2,3,4,5,6,7,8", true, {9, 9, 9, 9, 9, 9, 9, 9}}, 0, {9, 9, 9, 9, 9, 9, 9, 9}},
        {"bytes of another length: the text", {"1,2,3,4,5,6,7,8", true, {9, 9, 9}}, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"past the last glyph",
         {"1,1,1,1,1,1,1,1\n2,2,2,2,2,2,2,2\n3,3,3,3,3,3,3,3\n", false, {}},
         254,
         {1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"all 256 bytes-glyphs at 255", {"", true, Bytes(2048, 7)}, 255, Bytes(8, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Re-runs SetUp so each case starts from the same filled store.
        SetUp();
        SelectCode(c.at);
        std::array<uint8_t, 2048> want = s.CharsetStore;
        std::copy(c.written.begin(), c.written.end(), want.begin() + 8 * c.at);
        WriteClipboard(c.clipboard);
        PressCtrlShortcut(MainWindow, 'V');
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_EQ(s.CharsetStore, want);
        EXPECT_TRUE(MessagesShown().empty());
        // After a paste the data field shows the current glyph's eight bytes, comma-separated with
        // no newline, which proves the field was redrawn.
        EXPECT_EQ(ControlText(GlyphDataField),
                  std::to_string(want[size_t(8 * c.at)]) + "," + std::to_string(want[size_t(8 * c.at + 1)]) + "," +
                      std::to_string(want[size_t(8 * c.at + 2)]) + "," + std::to_string(want[size_t(8 * c.at + 3)]) +
                      "," + std::to_string(want[size_t(8 * c.at + 4)]) + "," +
                      std::to_string(want[size_t(8 * c.at + 5)]) + "," + std::to_string(want[size_t(8 * c.at + 6)]) +
                      "," + std::to_string(want[size_t(8 * c.at + 7)]))
            << "redrawn";
        // Pixel (0,0) is bit 7 of glyph 0's top row, ink if set and paper if not, so the overview
        // must be redrawn too.
        EXPECT_EQ(PixelAt(s.OverviewImage, 0, 0), (s.Glyph(0)[0] & 128) ? s.InkColour : s.PaperColour);
    }
}

TEST_F(ClipboardTest, BadTextChangesNothingAndSaysWhatIsWrong) {
    // An empty clipboard, a short second line and a value of 300 each fail to parse.
    for (const char* text : {"", "1,2,3,4,5,6,7,8\n1,2,3", "24,60,102,126,102,102,102,300"}) {
        SCOPED_TRACE(text);
        ClearRecords();
        const std::array<uint8_t, 2048> before = s.CharsetStore;
        const size_t steps = UndoSteps(s);
        WriteClipboard({text, false, {}});
        PostMenuCommand(CmdPasteChar);
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_EQ(s.CharsetStore, before);
        // A failed paste leaves the store and the undo count as they were.
        EXPECT_EQ(UndoSteps(s), steps);
        ASSERT_EQ(MessagesShown().size(), 1u);
        EXPECT_EQ(MessagesShown()[0].title, "Paste");
        std::vector<uint8_t> ignored;
        std::string error;
        // The expected message is taken from the parser itself, so the dialog must show its error
        // word for word.
        ParseGlyphLines(text, ignored, error);
        EXPECT_EQ(MessagesShown()[0].text, error);
    }
}

TEST_F(ClipboardTest, APasteIsOneStepAndCopyPasteMovesGlyphs) {
    ClickCheckBox(RangeCheckBox);
    // Copies codes 30 to 39, ten glyphs.
    PostSliderMove(RangeBeginSlider, 30);
    PostSliderMove(RangeEndSlider, 39);
    PostMenuCommand(CmdCopyChar);
    ASSERT_TRUE(RunPostedEvents(s));
    const Bytes copied = Glyphs(30, 10);
    const std::array<uint8_t, 2048> before = s.CharsetStore;
    const size_t steps = UndoSteps(s);
    SelectCode(200);
    PostMenuCommand(CmdPasteChar);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(Glyphs(200, 10), copied);
    // Writing all ten glyphs at 200 to 209 must count as a single undo step.
    EXPECT_EQ(UndoSteps(s), steps + 1);
    PressCtrlShortcut(MainWindow, 'Z');
    ASSERT_TRUE(RunPostedEvents(s));
    // One Ctrl+Z must undo the whole paste and restore the store as it was before it.
    EXPECT_EQ(s.CharsetStore, before);
}

}  // namespace
