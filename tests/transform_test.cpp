// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <random>

#include "support/fixture.h"

namespace {

using Rows8 = std::vector<int>;

struct WorkedCase {
    int op;
    Rows8 before, after;
};

// Hand-checked results on glyph 0, one row byte per pixel row with the most significant bit as the
// leftmost pixel. Corner has only the top-left pixel set, so each result shows where that pixel
// goes. Shifts wrap round: ShiftLeft moves it from bit 0x80 to bit 0x01 of row 0, and ShiftUp
// moves row 0 to row 7. Hook (row 0 = 240, column 0 of rows 1-2) tells the rotations apart:
// clockwise, its top row becomes column 7 of rows 0-3 and its column becomes bits 0x02 and 0x04 of
// row 0, giving 7,1,1,1.
TEST_F(EditorTest, WorkedExamples) {
    const Rows8 corner = {128, 0, 0, 0, 0, 0, 0, 0};
    const Rows8 hook = {240, 128, 128, 0, 0, 0, 0, 0};
    // In the last three rows, 18 (00010010) mirrors to 72 (01001000). Shifting 0x81 right carries
    // bit 0 round to give 0xC0, while shifting it left gives 0x03.
    const WorkedCase cases[] = {
        {GlyphOpInvert, corner, {127, 255, 255, 255, 255, 255, 255, 255}},
        {GlyphOpClear, corner, {0, 0, 0, 0, 0, 0, 0, 0}},
        {GlyphOpMirrorLeftRight, corner, {1, 0, 0, 0, 0, 0, 0, 0}},
        {GlyphOpShiftLeft, corner, {1, 0, 0, 0, 0, 0, 0, 0}},
        {GlyphOpShiftRight, corner, {64, 0, 0, 0, 0, 0, 0, 0}},
        {GlyphOpShiftUp, corner, {0, 0, 0, 0, 0, 0, 0, 128}},
        {GlyphOpShiftDown, corner, {0, 128, 0, 0, 0, 0, 0, 0}},
        {GlyphOpMirrorUpDown, corner, {0, 0, 0, 0, 0, 0, 0, 128}},
        {GlyphOpRotateClockwise, corner, {1, 0, 0, 0, 0, 0, 0, 0}},
        {GlyphOpRotateAnticlockwise, corner, {0, 0, 0, 0, 0, 0, 0, 128}},
        {GlyphOpRotateClockwise, hook, {7, 1, 1, 1, 0, 0, 0, 0}},
        {GlyphOpRotateAnticlockwise, hook, {0, 0, 0, 0, 128, 128, 128, 224}},
        {GlyphOpMirrorLeftRight, {1, 3, 15, 18, 255, 0, 0x81, 0x5A}, {128, 192, 240, 72, 255, 0, 0x81, 0x5A}},
        {GlyphOpShiftRight, {1, 3, 0x81, 0, 0, 0, 0, 0}, {128, 129, 0xC0, 0, 0, 0, 0, 0}},
        {GlyphOpShiftLeft, {0x80, 0xC0, 0x81, 0, 0, 0, 0, 0}, {1, 0x81, 0x03, 0, 0, 0, 0, 0}},
    };
    // Each case overwrites all eight rows of glyph 0 before the operation, so no case depends on
    // the one before it.
    for (const WorkedCase& c : cases) {
        SetRows(s, 0, c.before);
        TransformGlyphs(s, c.op);
        EXPECT_EQ(Rows(s, 0), c.after) << "op " << c.op;
    }
}

// Row r is byte r and column c is the bit 0x80 >> c, so c = 0 is the leftmost pixel and c = 7 the
// bit 0x01.
bool Pixel(const std::array<uint8_t, 8>& g, int r, int c) { return g[size_t(r)] & (0x80 >> c); }

// The definition of each operation pixel by pixel: new(r, c) = old(...).
struct PixelLaw {
    int op;
    // Given the glyph before the operation, returns the pixel that the new glyph must show at row
    // r, column c.
    std::function<bool(const std::array<uint8_t, 8>&, int, int)> value;
};

// Every pixel of all 256 glyphs is checked against each law. Shifts take their source modulo 8, so
// a pixel pushed off one edge returns on the other: ShiftRight reads column (c + 7) % 8, so new
// column 0 shows old column 7. Clockwise rotation reads old(7 - c, r), so old row 0 becomes new
// column 7.
TEST_F(EditorTest, EveryOperationFollowsItsPixelMappingOnRandomGlyphs) {
    const PixelLaw laws[] = {
        {GlyphOpInvert, [](auto& g, int r, int c) { return !Pixel(g, r, c); }},
        {GlyphOpClear, [](auto&, int, int) { return false; }},
        {GlyphOpMirrorLeftRight, [](auto& g, int r, int c) { return Pixel(g, r, 7 - c); }},
        {GlyphOpShiftLeft, [](auto& g, int r, int c) { return Pixel(g, r, (c + 1) % 8); }},
        {GlyphOpShiftRight, [](auto& g, int r, int c) { return Pixel(g, r, (c + 7) % 8); }},
        {GlyphOpShiftUp, [](auto& g, int r, int c) { return Pixel(g, (r + 1) % 8, c); }},
        {GlyphOpShiftDown, [](auto& g, int r, int c) { return Pixel(g, (r + 7) % 8, c); }},
        {GlyphOpMirrorUpDown, [](auto& g, int r, int c) { return Pixel(g, 7 - r, c); }},
        {GlyphOpRotateClockwise, [](auto& g, int r, int c) { return Pixel(g, 7 - c, r); }},
        {GlyphOpRotateAnticlockwise, [](auto& g, int r, int c) { return Pixel(g, c, 7 - r); }},
    };
    // The fixed seed makes the random glyphs, and so any failure, repeat from run to run.
    std::mt19937 random(7);
    // The range is switched on and its end slider set to 255, so the loops below expect all 256
    // codes to be transformed.
    ClickCheckBox(RangeCheckBox);
    SetSliderPosition(RangeEndSlider, 255);
    for (const PixelLaw& law : laws) {
        for (auto& b : s.CharsetStore) b = uint8_t(random());  // fresh glyphs: Clear leaves none
        const auto before = s.CharsetStore;
        TransformGlyphs(s, law.op);
        for (int code = 0; code < 256; ++code) {
            std::array<uint8_t, 8> old;
            // Glyph code occupies bytes 8 * code to 8 * code + 7 of the 2048-byte store.
            std::copy_n(before.begin() + 8 * code, 8, old.begin());
            // ASSERT stops at the first wrong pixel instead of reporting up to 16384 failures per
            // operation.
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    ASSERT_EQ(bool(s.Glyph(code)[r] & (0x80 >> c)), law.value(old, r, c))
                        << "op " << law.op << " glyph " << code << " pixel " << r << "," << c;
        }
    }
}

// A sequence of operations that should bring the glyphs back where they started; what labels its
// failure messages.
struct InverseLaw {
    const char* what;
    std::vector<int> ops;
};

TEST_F(EditorTest, InverseLawsRestoreEveryGlyph) {
    // times(op, n) builds a sequence of n copies of op.
    auto times = [](int op, int n) { return std::vector<int>(size_t(n), op); };
    const InverseLaw laws[] = {
        {"four clockwise rotations", times(GlyphOpRotateClockwise, 4)},
        {"four anticlockwise rotations", times(GlyphOpRotateAnticlockwise, 4)},
        {"clockwise then anticlockwise", {GlyphOpRotateClockwise, GlyphOpRotateAnticlockwise}},
        {"anticlockwise then clockwise", {GlyphOpRotateAnticlockwise, GlyphOpRotateClockwise}},
        {"two left-right mirrors", times(GlyphOpMirrorLeftRight, 2)},
        {"two up-down mirrors", times(GlyphOpMirrorUpDown, 2)},
        {"two inversions", times(GlyphOpInvert, 2)},
        {"eight shifts left", times(GlyphOpShiftLeft, 8)},
        {"eight shifts right", times(GlyphOpShiftRight, 8)},
        {"eight shifts up", times(GlyphOpShiftUp, 8)},
        {"eight shifts down", times(GlyphOpShiftDown, 8)},
        {"left then right", {GlyphOpShiftLeft, GlyphOpShiftRight}},
        {"up then down", {GlyphOpShiftUp, GlyphOpShiftDown}},
    };
    std::mt19937 random(11);
    for (auto& b : s.CharsetStore) b = uint8_t(random());
    ClickCheckBox(RangeCheckBox);
    SetSliderPosition(RangeBeginSlider, 255);  // the whole charset, sliders in falling order
    const auto original = s.CharsetStore;
    // Each law starts from the store left by the previous law, which equals the original whenever
    // that law held.
    for (const InverseLaw& law : laws) {
        // Applies every operation but the last. ops must not be empty, because back() is read
        // below.
        for (size_t i = 0; i + 1 < law.ops.size(); ++i) TransformGlyphs(s, law.ops[i]);
        // This keeps the law from passing trivially: on random glyphs, three clockwise turns or
        // seven shifts must leave the store changed, so the final operation is what restores it.
        EXPECT_NE(s.CharsetStore, original) << law.what << ": a part alone changes the glyphs";
        TransformGlyphs(s, law.ops.back());
        EXPECT_EQ(s.CharsetStore, original) << law.what;
    }
}

// Glyph c with rows c, 255 - c, then fixed bits, so every glyph differs from every other.
void FillDistinct(EditorState& s) {
    for (int c = 0; c < 256; ++c) SetRows(s, c, {c, 255 - c, 0x81, 0x42, 0x24, 0x18, 0x0F, 0xF0});
}

// before is a snapshot of the whole store. Compares each 8-byte block with it and returns, in
// ascending order, the codes whose bytes differ.
std::vector<int> ChangedGlyphs(const EditorState& s, const std::array<uint8_t, 2048>& before) {
    std::vector<int> changed;
    for (int c = 0; c < 256; ++c)
        if (!std::equal(before.begin() + 8 * c, before.begin() + 8 * c + 8, s.CharsetStore.begin() + 8 * c))
            changed.push_back(c);
    return changed;
}

// One scenario: whether the range box is on, where the two sliders stand, which glyph is current,
// and the inclusive span first..last of codes expected to change.
struct RangeCase {
    const char* what;
    bool enabled;
    int begin, end, current;
    int first, last;  // the glyphs expected to change
};

TEST_F(EditorTest, TheRangeOrTheCurrentGlyphIsTransformed) {
    const RangeCase cases[] = {
        {"range off: the current glyph whatever the sliders show", false, 10, 20, 100, 100, 100},
        {"range on, begin above end", true, 70, 65, 3, 65, 70},
        {"range on, begin below end; current inside", true, 65, 70, 67, 65, 70},
        {"range of one code", true, 10, 10, 200, 10, 10},
        {"whole charset", true, 0, 255, 0, 0, 255},
    };
    for (const RangeCase& c : cases) {
        // A fresh editor for each case, so the range box is off until the click below turns it on
        // for enabled cases.
        StartEditor(s);
        FillDistinct(s);
        // Map cells 0-2 of row 0 refer to codes 65-67, which lie inside several of the ranges. The
        // map comparison at the end therefore shows that transforming glyphs leaves the map's
        // references untouched.
        for (int i = 0; i < 3; ++i) s.MapCell(i, 0) = 65 + i;
        const auto map = s.MapStore;
        if (c.enabled) ClickCheckBox(RangeCheckBox);
        PostSliderMove(RangeBeginSlider, c.begin);
        PostSliderMove(RangeEndSlider, c.end);
        // The overview lays glyphs out sixteen to a row in 16-pixel cells, so this point selects
        // the current code: code 100 gives (64, 96).
        PostControlEvent(OverviewCanvas, ControlEventType::LeftClick, 16 * (c.current % 16), 16 * (c.current / 16));
        // The slider moves and the click only take effect here, in the order they were posted.
        ASSERT_TRUE(RunPostedEvents(s));
        const auto before = s.CharsetStore;
        // Invert changes every byte, so every glyph it reaches shows up in ChangedGlyphs.
        TransformGlyphs(s, GlyphOpInvert);
        std::vector<int> expected;
        for (int g = c.first; g <= c.last; ++g) expected.push_back(g);
        EXPECT_EQ(ChangedGlyphs(s, before), expected) << c.what;
        EXPECT_EQ(s.CurrentCode, c.current) << c.what;
        // Transforming must not touch the sliders: in the begin-above-end case they must still
        // read 70 and 65.
        EXPECT_EQ(SliderPosition(RangeBeginSlider), c.begin) << c.what;
        EXPECT_EQ(SliderPosition(RangeEndSlider), c.end) << c.what;
        EXPECT_EQ(s.MapStore, map) << c.what;
    }
}

TEST_F(EditorTest, ClearOverTheWholeRangeEmptiesTheCharsetAndRedrawsOnce) {
    FillDistinct(s);
    RedrawCharset(s);
    ClickCheckBox(RangeCheckBox);
    SetSliderPosition(RangeEndSlider, 255);
    // Every redraw of the picture would report this failure: one report, one redraw.
    ClearRecords();
    // FailDrawing makes drawing into the overview image fail; it is switched back off with 0
    // below. A redraw per glyph would give up to 256 messages, so exactly one means the whole
    // range is redrawn together.
    FailDrawing(s.OverviewImage, 1000);
    TransformGlyphs(s, GlyphOpClear);
    EXPECT_EQ(MessagesShown().size(), 1u);
    FailDrawing(s.OverviewImage, 0);
    EXPECT_TRUE(std::all_of(s.CharsetStore.begin(), s.CharsetStore.end(), [](uint8_t b) { return b == 0; }));
    // The second Clear runs with drawing working again, so the views can be checked; the store is
    // already all zero and stays so.
    TransformGlyphs(s, GlyphOpClear);
    // The views show the result: overview picture, editor and its data field.
    for (int y = 0; y < 256; y += 3)
        for (int x = 0; x < 256; x += 5) ASSERT_EQ(PixelAt(s.OverviewImage, x, y), s.PaperColour) << x << "," << y;
    EXPECT_EQ(PixelAt(GlyphCanvas, 40, 40), s.PaperColour);
    EXPECT_EQ(ControlText(GlyphDataField), "0,0,0,0,0,0,0,0");
}

struct Trigger {
    const char* what;
    std::function<void()> fire;
    int op;
};

// Each trigger's result is compared with a direct TransformGlyphs call on the same sample, so the
// test checks which operation is reached, not what the operation computes.
TEST_F(EditorTest, MenuCommandsShortcutAndButtonsReachTheirOperation) {
    const Trigger triggers[] = {
        {"Invert", [] { PostMenuCommand(CmdInvert); }, GlyphOpInvert},
        {"Ctrl+I in the main window", [] { PressCtrlShortcut(MainWindow, 'I'); }, GlyphOpInvert},
        {"Revert char left-right", [] { PostMenuCommand(CmdMirrorLeftRight); }, GlyphOpMirrorLeftRight},
        {"Revert char up-down", [] { PostMenuCommand(CmdMirrorUpDown); }, GlyphOpMirrorUpDown},
        {"Clear character", [] { PostMenuCommand(CmdClearChar); }, GlyphOpClear},
        {"Char shift left", [] { PostMenuCommand(CmdShiftLeft); }, GlyphOpShiftLeft},
        {"Char shift right", [] { PostMenuCommand(CmdShiftRight); }, GlyphOpShiftRight},
        {"Char shift up", [] { PostMenuCommand(CmdShiftUp); }, GlyphOpShiftUp},
        {"Char shift down", [] { PostMenuCommand(CmdShiftDown); }, GlyphOpShiftDown},
        {"rotate clockwise", [] { PostMenuCommand(CmdRotateClockwise); }, GlyphOpRotateClockwise},
        {"rotate anticlockwise", [] { PostMenuCommand(CmdRotateAnticlockwise); }, GlyphOpRotateAnticlockwise},
        {"< button", [] { PostButtonClick(ShiftLeftButton); }, GlyphOpShiftLeft},
        {"> button", [] { PostButtonClick(ShiftRightButton); }, GlyphOpShiftRight},
        {"^ button", [] { PostButtonClick(ShiftUpButton); }, GlyphOpShiftUp},
        {"v button", [] { PostButtonClick(ShiftDownButton); }, GlyphOpShiftDown},
    };
    const Rows8 sample = {0xE0, 0x90, 0x88, 0x84, 0x02, 0x01, 0x00, 0x3C};
    for (const Trigger& t : triggers) {
        SetRows(s, 0, sample);
        TransformGlyphs(s, t.op);
        const Rows8 expected = Rows(s, 0);
        // The sample is restored before the trigger fires, so both runs start from the same bytes.
        SetRows(s, 0, sample);
        t.fire();
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_EQ(Rows(s, 0), expected) << t.what;
    }
}

// In the multicolour modes a pixel is a bit pair (7-6 leftmost); x is 0..3 from the left.
int PairOf(const std::array<uint8_t, 8>& g, int r, int x) { return g[size_t(r)] >> (6 - 2 * x) & 3; }

// The multicolour counterpart of PixelLaw: value gives the pair (0-3) that the new glyph must hold
// at row r, position x.
struct PairLaw {
    int op;
    std::function<int(const std::array<uint8_t, 8>&, int, int)> value;
};

// new(r, x) = old(...) for the pairs of every glyph, through the range over the whole set:
// every pixel keeps its colour. Quarter turns have no grid of pairs: both turn half a turn.
TEST_F(EditorTest, InTheMulticolourModesEveryOperationMovesWholePairs) {
    // Invert as 3 - pair flips both bits, the same bytes as a bitwise NOT. Horizontal shifts wrap
    // modulo 4, moving two bits at a time. Both rotations read old(7 - r, 3 - x), the half turn.
    const PairLaw laws[] = {
        {GlyphOpInvert, [](auto& g, int r, int x) { return 3 - PairOf(g, r, x); }},
        {GlyphOpClear, [](auto&, int, int) { return 0; }},
        {GlyphOpMirrorLeftRight, [](auto& g, int r, int x) { return PairOf(g, r, 3 - x); }},
        {GlyphOpShiftLeft, [](auto& g, int r, int x) { return PairOf(g, r, (x + 1) % 4); }},
        {GlyphOpShiftRight, [](auto& g, int r, int x) { return PairOf(g, r, (x + 3) % 4); }},
        {GlyphOpShiftUp, [](auto& g, int r, int x) { return PairOf(g, (r + 1) % 8, x); }},
        {GlyphOpShiftDown, [](auto& g, int r, int x) { return PairOf(g, (r + 7) % 8, x); }},
        {GlyphOpMirrorUpDown, [](auto& g, int r, int x) { return PairOf(g, 7 - r, x); }},
        {GlyphOpRotateClockwise, [](auto& g, int r, int x) { return PairOf(g, 7 - r, 3 - x); }},
        {GlyphOpRotateAnticlockwise, [](auto& g, int r, int x) { return PairOf(g, 7 - r, 3 - x); }},
    };
    // The mode is set through its posted menu command and run before the range and glyphs are set
    // up.
    for (int mode : {ModeCommand(ModeC64Multicolour), ModeCommand(ModeAtari4Colour)}) {
        StartEditor(s);
        PostMenuCommand(mode);
        ASSERT_TRUE(RunPostedEvents(s));
        // The seed is reset for each mode, so both modes see the same random glyphs.
        std::mt19937 random(5);
        ClickCheckBox(RangeCheckBox);
        SetSliderPosition(RangeEndSlider, 255);
        for (const PairLaw& law : laws) {
            for (auto& b : s.CharsetStore) b = uint8_t(random());  // fresh glyphs: Clear leaves none
            const auto before = s.CharsetStore;
            TransformGlyphs(s, law.op);
            for (int code = 0; code < 256; ++code) {
                std::array<uint8_t, 8> old, now;
                std::copy_n(before.begin() + 8 * code, 8, old.begin());
                std::copy_n(s.Glyph(code), 8, now.begin());
                for (int r = 0; r < 8; ++r)
                    for (int x = 0; x < 4; ++x)
                        ASSERT_EQ(PairOf(now, r, x), law.value(old, r, x))
                            << "mode " << mode << " op " << law.op << " glyph " << code << " pair " << r << "," << x;
            }
        }
    }
}

// One run on codes 65-67 in one mode; row 0 of each starts as 27.
struct ModeTrigger {
    const char* what;
    int mode;  // the Mode menu's command
    std::function<void()> fire;
    int after;  // row 27 (pairs 00 01 10 11) afterwards
};

// The row of the worked example, through the menu and the buttons on the range 65-67, in
// each mode: the multicolour modes move pairs, hi-res bits, as ever.
TEST_F(EditorTest, MirrorAndShiftsMovePairsInMulticolourAndBitsInHiRes) {
    // menu and button capture the command or control by value and return a callable that posts it
    // later.
    const auto menu = [](int command) { return [command] { PostMenuCommand(command); }; };
    const auto button = [](int control) { return [control] { PostButtonClick(control); }; };
    // Row 27 holds pairs 0,1,2,3. Mirroring gives 3,2,1,0 = 228; a right shift wraps the last pair
    // to the front, giving 3,0,1,2 = 198; a left shift gives 1,2,3,0 = 108. In hi-res the same
    // byte moves single bits: reversed 216, right 141 with bit 0 wrapped to bit 7, left 54. Atari
    // invert gives 255 - 27 = 228. The ^ button pulls up row 1, which is 0.
    const ModeTrigger cases[] = {
        {"mirror left-right", ModeCommand(ModeC64Multicolour), menu(CmdMirrorLeftRight), 228},  // 11 10 01 00
        {"> button", ModeCommand(ModeC64Multicolour), button(ShiftRightButton), 198},           // 11 00 01 10
        {"< button", ModeCommand(ModeC64Multicolour), button(ShiftLeftButton), 108},            // 01 10 11 00
        {"Char shift right", ModeCommand(ModeC64Multicolour), menu(CmdShiftRight), 198},
        {"Char shift left", ModeCommand(ModeC64Multicolour), menu(CmdShiftLeft), 108},
        {"mirror left-right", ModeCommand(ModeAtari4Colour), menu(CmdMirrorLeftRight), 228},
        {"> button", ModeCommand(ModeAtari4Colour), button(ShiftRightButton), 198},
        {"< button", ModeCommand(ModeAtari4Colour), button(ShiftLeftButton), 108},
        {"invert", ModeCommand(ModeAtari4Colour), menu(CmdInvert), 228},
        {"^ button", ModeCommand(ModeC64Multicolour), button(ShiftUpButton), 0},
        {"mirror left-right", ModeCommand(ModeHiRes), menu(CmdMirrorLeftRight), 216},
        {"> button", ModeCommand(ModeHiRes), button(ShiftRightButton), 141},
        {"< button", ModeCommand(ModeHiRes), button(ShiftLeftButton), 54},
    };
    for (const ModeTrigger& c : cases) {
        StartEditor(s);
        // Only codes 65-67 are written; glyph 64, just below the range, is left as the fresh
        // editor has it.
        for (int code = 65; code <= 67; ++code) SetRows(s, code, {27, 0, 0, 0, 0, 0, 0, 0});
        PostMenuCommand(ModeCommand(ModeAtari4Colour));  // from another mode, so that the choice is seen
        PostMenuCommand(c.mode);
        ClickCheckBox(RangeCheckBox);
        PostSliderMove(RangeBeginSlider, 65);
        PostSliderMove(RangeEndSlider, 67);
        c.fire();
        // Runs the mode commands, slider moves and the trigger in the order they were posted.
        ASSERT_TRUE(RunPostedEvents(s));
        for (int code = 65; code <= 67; ++code) EXPECT_EQ(s.Glyph(code)[0], c.after) << c.what << " in mode " << c.mode;
        // Code 64 lies outside the range, so its first row must still read 0.
        EXPECT_EQ(s.Glyph(64)[0], 0) << c.what << ": outside the range";
    }
}

TEST_F(EditorTest, RotationsTurnAMulticolourGlyphHalfATurn) {
    // Pairs 00 01 10 11 on top, 11 00 00 00 at the bottom: the bottom row, mirrored, comes
    // to the top.
    const Rows8 before = {27, 0, 0, 0, 0, 0, 0, 0xC0}, after = {3, 0, 0, 0, 0, 0, 0, 228};
    // Each of the four mode and rotation pairs starts from a fresh editor.
    for (int mode : {ModeCommand(ModeC64Multicolour), ModeCommand(ModeAtari4Colour)})
        for (int command : {CmdRotateClockwise, CmdRotateAnticlockwise}) {
            StartEditor(s);
            PostMenuCommand(mode);
            // The rows are written directly while the mode command is still only posted;
            // RunPostedEvents then runs the mode change before the rotation.
            SetRows(s, 0, before);
            PostMenuCommand(command);
            ASSERT_TRUE(RunPostedEvents(s));
            EXPECT_EQ(Rows(s, 0), after) << mode << " " << command;
            // The same command a second time must restore the glyph, since a half turn is its own
            // inverse.
            PostMenuCommand(command);
            ASSERT_TRUE(RunPostedEvents(s));
            EXPECT_EQ(Rows(s, 0), before) << mode << " " << command << ": two half turns";
        }
}

// The shortcut acts only from the main window. Pressed in the map window it leaves glyph 0 as it
// was. From the main window it inverts every row: 1 becomes 254 and 8 becomes 247.
TEST_F(EditorTest, CtrlIFromTheMapWindowDoesNothing) {
    SetRows(s, 0, {1, 2, 3, 4, 5, 6, 7, 8});
    PressCtrlShortcut(MapWindow, 'I');
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(Rows(s, 0), (Rows8{1, 2, 3, 4, 5, 6, 7, 8}));
    PressCtrlShortcut(MainWindow, 'I');
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(Rows(s, 0), (Rows8{254, 253, 252, 251, 250, 249, 248, 247}));
}

}  // namespace
