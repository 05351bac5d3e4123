// SPDX-License-Identifier: MIT
// Colour in every map cell: how a cell looks in each mode, what the left button paints, Ctrl+click,
// a stroke's undo, the popup's edits, the recovery file, and a map no one coloured left as it was.
#include <cstdint>
#include <string>
#include <vector>

#include "files/recovery_file.h"
#include "support/fixture.h"

namespace {

using T = ControlEventType;

// The C64 palette, indexed below by register values and attribute nibbles.
const Colour* C64 = Mode(ModeC64Multicolour).palette;

// Cell (c, r)'s glyph pixel (column j 0-7, row k 0-7), away from the grid's plots.
Colour CellPixel(int c, int r, int j, int k) { return PixelAt(MapCanvas, 16 * c + 2 * j + 1, 16 * r + 2 * k + 1); }

// Posts 5 pixels into the cell from its top-left corner: cell (4, 3) gets (69, 53). modifiers
// defaults to 0 for plain clicks.
void PostOnMap(T type, int c, int r, int buttons, int modifiers = 0) {
    PostControlEvent(MapCanvas, type, 16 * c + 5, 16 * r + 5, buttons, 0, modifiers);
}

// Every pixel of the map's visible cells.
std::vector<Colour> MapPixels(const EditorState& s) {
    // Reads row by row across 16 * MapWidth by 16 * MapHeight pixels. Two results compare equal
    // only if every visible pixel matches in place.
    std::vector<Colour> px;
    for (int y = 0; y < 16 * s.MapHeight; ++y)
        for (int x = 0; x < 16 * s.MapWidth; ++x) px.push_back(PixelAt(MapCanvas, x, y));
    return px;
}

void FillWithNoise(EditorState& s) {
    // A linear congruential generator seeded with 77 gives the same noise on every run. Each draw
    // keeps the bits from 16 up of the new state.
    uint32_t x = 77;
    auto next = [&] { return x = x * 1103515245u + 12345u, x >> 16; };
    // Fills the whole charset store, then every cell of the full MapColumns by MapRows store,
    // hidden cells included, with codes 0 to 255.
    for (auto& b : s.CharsetStore) b = uint8_t(next());
    for (int r = 0; r < MapRows; ++r)
        for (int c = 0; c < MapColumns; ++c) s.MapCell(c, r) = int32_t(next() & 255);
}

// A row 00 01 10 11 in bit pairs: pixels 0 0 0 1 1 0 1 1 one bit a pixel.
constexpr uint8_t PairsRow = 0x1B;

TEST_F(EditorTest, ACellShowsItsAttributeInTheModesThatHaveOne) {
    const Colour* zx = SpectrumPalette();
    // c64[0], c64[1] and c64[2] are the colours the multicolour case expects for bit pairs 00, 01
    // and 10.
    const ModeRegisters c64 = s.Registers[ModeC64Multicolour];  // $D021 6, $D022 1, $D023 2
    struct Case {
        const char* what;
        int mode;
        uint8_t attribute;
        std::vector<Colour> pixels;  // of the row's eight pixels
    } cases[] = {
        {"C64 hi-res: the nibble's colour over $D021",
         ModeC64HiRes,
         5,
         {C64[c64[0]], C64[c64[0]], C64[c64[0]], C64[5], C64[5], C64[c64[0]], C64[5], C64[5]}},
        {"C64 hi-res takes all 16 colours",
         ModeC64HiRes,
         13,
         {C64[c64[0]], C64[c64[0]], C64[c64[0]], C64[13], C64[13], C64[c64[0]], C64[13], C64[13]}},
        {"C64 multicolour without bit 3: hi-res in that colour",
         ModeC64Multicolour,
         3,
         {C64[c64[0]], C64[c64[0]], C64[c64[0]], C64[3], C64[3], C64[c64[0]], C64[3], C64[3]}},
        {"C64 multicolour with bit 3: pairs $D021, $D022, $D023, nibble & 7",
         ModeC64Multicolour,
         8 | 2,
         {C64[c64[0]], C64[c64[0]], C64[c64[1]], C64[c64[1]], C64[c64[2]], C64[c64[2]], C64[2], C64[2]}},
        {"Spectrum: ink red on yellow paper",
         ModeSpectrum,
         SpectrumAttribute(2, 6, false),
         {zx[6], zx[6], zx[6], zx[2], zx[2], zx[6], zx[2], zx[2]}},
        {"Spectrum bright, flash shown still",
         ModeSpectrum,
         SpectrumAttribute(4, 1, true, true),
         {zx[9], zx[9], zx[9], zx[12], zx[12], zx[9], zx[12], zx[12]}},
        {"hi-res has no attribute",
         ModeHiRes,
         0x47,
         {s.PaperColour, s.PaperColour, s.PaperColour, s.InkColour, s.InkColour, s.PaperColour, s.InkColour,
          s.InkColour}},
    };
    SetMapSize(s, 40, 25);
    // Every row of glyph 65 is PairsRow. In multicolour the pairs 00, 01, 10 and 11 pick c64[0],
    // c64[1], c64[2] and the attribute's low three bits, each two pixels wide. So attribute 8 | 2
    // ends in C64[2].
    for (int k = 0; k < 8; ++k) s.Glyph(65)[k] = PairsRow;
    s.MapCell(3, 2) = 65;
    // The flag is set directly, without painting, so the cell's attribute is drawn. Plain hi-res
    // still shows ink on paper, as its case expects.
    s.MapColoured = 1;
    for (const Case& c : cases) {
        SetDisplayMode(s, c.mode);
        // For SpectrumAttribute(4, 1, true, true) the expected pixels are zx[9] and zx[12]: the
        // plain indices plus 8, with flash drawn steady.
        s.MapAttribute(3, 2) = c.attribute;
        RedrawMap(s);
        for (int j = 0; j < 8; ++j)
            for (int k : {1, 7}) EXPECT_EQ(CellPixel(3, 2, j, k), c.pixels[size_t(j)]) << c.what << ", pixel " << j;
        // Drawn alone and drawn whole come to the same pixels.
        const std::vector<Colour> partly = MapPixels(s);
        // Clearing valid forces a whole redraw, which must match the partial redraw pixel for
        // pixel.
        s.Drawn.map.valid = false;
        RedrawMap(s);
        EXPECT_EQ(MapPixels(s), partly) << c.what;
    }
}

// The first colour seeds every cell with the attribute that shows as the mode did, so apart
// from the painted cell the map looks as before; a map no one coloured is the map it was.
TEST_F(EditorTest, TheFirstColourChangesOnlyThePaintedCell) {
    for (int mode : {ModeC64HiRes, ModeC64Multicolour, ModeSpectrum}) {
        // Each mode starts a fresh editor, so MapColoured begins at 0.
        StartEditor(s);
        FillWithNoise(s);
        SetMapSize(s, 40, 25);
        SetDisplayMode(s, mode);
        const std::vector<Colour> before = MapPixels(s);
        const std::vector<int32_t> codes(s.MapStore.begin(), s.MapStore.end());
        s.Drawn.map.valid = false;  // the pixels of a whole redraw are those drawn in parts
        RedrawMap(s);
        ASSERT_EQ(MapPixels(s), before);
        // After noise and a redraw the map is still uncoloured.
        EXPECT_EQ(s.MapColoured, 0);

        DispatchCommand(s, CmdMapPaintColour);
        // Spectrum takes an ink-on-paper attribute. The C64 modes take 10, which has bit 3 set for
        // multicolour.
        s.MapPaintAttributes[size_t(mode)] = mode == ModeSpectrum ? SpectrumAttribute(2, 5, false) : 10;
        PostOnMap(T::LeftDown, 4, 3, ButtonLeft);
        PostOnMap(T::LeftUp, 4, 3, 0);
        ASSERT_TRUE(RunPostedEvents(s));
        EXPECT_EQ(s.MapColoured, 1) << mode;
        EXPECT_EQ(std::vector<int32_t>(s.MapStore.begin(), s.MapStore.end()), codes) << "colour alone: codes stay";
        const std::vector<Colour> after = MapPixels(s);
        int changed = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            // Turns the pixel index back into (x, y) in the 640-pixel-wide map of 40 cells. Cell
            // (4, 3) covers x 64 to 79 and y 48 to 63.
            const int x = int(i % (16 * 40)), y = int(i / (16 * 40));
            if (after[i] == before[i]) continue;
            ++changed;
            EXPECT_TRUE(x / 16 == 4 && y / 16 == 3) << "mode " << mode << " changed " << x << "," << y;
            // Stops after six differing pixels so that a bad redraw does not flood the log.
            if (changed > 5) break;
        }
        // The painted attribute must look different from what the seeding gave that cell.
        EXPECT_GT(changed, 0) << mode;
        s.Drawn.map.valid = false;
        RedrawMap(s);
        EXPECT_EQ(MapPixels(s), after) << mode;
    }
}

TEST_F(EditorTest, WhatTheLeftButtonPaints) {
    struct Case {
        const char* what;
        int mode, command;
        bool code, colour;
    } cases[] = {
        {"the char, as ever", ModeC64Multicolour, CmdMapPaintCode, true, false},
        {"the colour alone", ModeC64Multicolour, CmdMapPaintColour, false, true},
        {"both", ModeSpectrum, CmdMapPaintBoth, true, true},
        {"hi-res has no colour: the char", ModeHiRes, CmdMapPaintColour, true, false},
        {"Atari 4 colours has none either", ModeAtari4Colour, CmdMapPaintBoth, true, false},
    };
    for (const Case& c : cases) {
        StartEditor(s);
        SetMapSize(s, 40, 25);
        SetDisplayMode(s, c.mode);
        // The command checks its menu item. In hi-res and Atari 4 colours only the code is
        // painted, even when the command asks for colour.
        DispatchCommand(s, c.command);
        EXPECT_TRUE(IsMenuChecked(MainMenu, c.command)) << c.what;
        s.MapPaintAttributes[size_t(c.mode)] = 12;
        // A cursor position gives code row * 16 + column, here 0 * 16 + 7.
        MoveCursor(s, 7, 0);  // code 7
        const auto codes = s.MapStore;
        PostOnMap(T::LeftDown, 2, 2, ButtonLeft);
        PostOnMap(T::Move, 5, 2, ButtonLeft);
        PostOnMap(T::LeftUp, 5, 2, 0);
        // Queued after the stroke, the fill paints the whole map the same way. That is why column
        // 30, off the stroke, is checked too.
        DispatchCommand(s, CmdFillMap);  // fills as the left button paints
        ASSERT_TRUE(RunPostedEvents(s));
        for (int x : {2, 5, 30}) {
            // MapStore is indexed column by column, x * MapRows + y, so this reads the old code of
            // cell (x, 2).
            EXPECT_EQ(s.MapCell(x, 2), c.code ? 7 : codes[size_t(x) * MapRows + 2]) << c.what << " at " << x;
            // Where colour is not painted, the attribute stays 0.
            EXPECT_EQ(s.MapAttribute(x, 2), c.colour ? 12 : 0) << c.what << " at " << x;
        }
        EXPECT_EQ(s.MapColoured, c.colour ? 1 : 0) << c.what;
    }
}

TEST_F(EditorTest, CtrlClickPicksTheCellsCodeAndColour) {
    SetMapSize(s, 40, 25);
    SetDisplayMode(s, ModeC64Multicolour);
    s.MapColoured = 1;
    s.MapCell(6, 4) = 0x93;
    s.MapAttribute(6, 4) = 11;
    // Closes any open step, so the count taken next can only grow if the pick adds one.
    CloseUndoStep(s);
    const size_t steps = UndoSteps(s);
    PostOnMap(T::LeftDown, 6, 4, ButtonLeft, ModifierCtrl);
    PostOnMap(T::LeftUp, 6, 4, 0, ModifierCtrl);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.CurrentCode, 0x93);
    // Code 0x93 = 147 = 9 * 16 + 3 puts the cursor at column 3, row 9.
    EXPECT_EQ(s.CursorColumn, 3);
    EXPECT_EQ(s.CursorRow, 9);
    // The pick also loads the cell's attribute as the mode's paint colour.
    EXPECT_EQ(s.MapPaintAttributes[ModeC64Multicolour], 11);
    EXPECT_EQ(s.MapCell(6, 4), 0x93) << "a pick paints nothing";
    EXPECT_EQ(UndoSteps(s), steps);

    // Then painting both puts the picked pair elsewhere.
    DispatchCommand(s, CmdMapPaintBoth);
    PostOnMap(T::LeftDown, 1, 1, ButtonLeft);
    PostOnMap(T::LeftUp, 1, 1, 0);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.MapCell(1, 1), 0x93);
    EXPECT_EQ(s.MapAttribute(1, 1), 11);
}

TEST_F(EditorTest, AColourStrokeIsOneUndoStepWithItsFirstColour) {
    SetMapSize(s, 40, 25);
    SetDisplayMode(s, ModeSpectrum);
    DispatchCommand(s, CmdMapPaintBoth);
    // Spectrum ink 1 on paper 6 with bright set.
    s.MapPaintAttributes[ModeSpectrum] = SpectrumAttribute(1, 6, true);
    // Pixels and codes are saved before any colour, for the undo check.
    const std::vector<Colour> uncoloured = MapPixels(s);
    const auto codes = s.MapStore;
    // Puts code 1 under the cursor.
    MoveCursor(s, 1, 0);
    PostOnMap(T::LeftDown, 1, 1, ButtonLeft);
    // Moves across columns 2 to 11 with the row cycling as 1 + c % 3, so the stroke spans rows 1
    // to 3. Cell (5, 3) is reached at c = 5, since 1 + 5 % 3 = 3.
    for (int c = 2; c < 12; ++c) PostOnMap(T::Move, c, 1 + c % 3, ButtonLeft);
    PostOnMap(T::LeftUp, 12, 1, 0);
    ASSERT_TRUE(RunPostedEvents(s));
    // The whole stroke, its first colour included, closes as a single undo step.
    ASSERT_EQ(UndoSteps(s), 1u);
    const auto paintedCodes = s.MapStore;
    const auto painted = s.MapAttributes;
    const std::vector<Colour> paintedPixels = MapPixels(s);
    EXPECT_EQ(s.MapAttribute(5, 3), SpectrumAttribute(1, 6, true));

    PostMenuCommand(CmdUndo);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.MapColoured, 0);
    EXPECT_EQ(s.MapStore, codes);
    // Undo brings back all-zero attributes along with the cleared flag, not just the flag.
    EXPECT_EQ(s.MapAttributes, decltype(s.MapAttributes){});
    EXPECT_EQ(MapPixels(s), uncoloured);

    PostMenuCommand(CmdRedo);
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(s.MapColoured, 1);
    EXPECT_EQ(s.MapStore, paintedCodes);
    EXPECT_EQ(s.MapAttributes, painted);
    EXPECT_EQ(MapPixels(s), paintedPixels);
}

// Every cell's attribute is its code & 15 and no code is 0, so after an edit each cell
// must still pair so, and a cleared cell (code 0) carries the map colour.
TEST_F(EditorTest, ThePopupsEditsMoveAttributesWithCodes) {
    for (int command : {CmdMapInsertCell, CmdMapDeleteCell, CmdMapInsertRow, CmdMapDeleteRow, CmdMapInsertColumn,
                        CmdMapDeleteColumn}) {
        StartEditor(s);
        SetMapSize(s, 32, 24);
        SetDisplayMode(s, ModeC64HiRes);
        s.MapColoured = 1;
        // 0x20 has a bit above the low nibble, so no code & 15 can equal it. A cleared cell is
        // thus told apart from a moved one.
        s.MapPaintAttributes[ModeC64HiRes] = 0x20;  // no code & 15 gives it
        for (int r = 0; r < MapRows; ++r)
            for (int c = 0; c < MapColumns; ++c) {
                // Codes run from 1 to 255 and are never 0, so any 0 after an edit was cleared by
                // it.
                s.MapCell(c, r) = 1 + (c * 7 + r * 13) % 255;
                s.MapAttribute(c, r) = uint8_t(s.MapCell(c, r) & 15);
            }
        const auto before = s.MapStore;
        // Sets the popup cell (5, 4) directly rather than through a right click.
        s.PopupCellColumn = 5;
        s.PopupCellRow = 4;
        DispatchCommand(s, command);
        EXPECT_NE(s.MapStore, before) << command;
        int cleared = 0;
        for (int r = 0; r < MapRows; ++r)
            for (int c = 0; c < MapColumns; ++c) {
                if (s.MapCell(c, r) == 0) {
                    ++cleared;
                    ASSERT_EQ(s.MapAttribute(c, r), 0x20) << command << " at " << c << "," << r;
                } else {
                    ASSERT_EQ(s.MapAttribute(c, r), s.MapCell(c, r) & 15) << command << " at " << c << "," << r;
                }
            }
        // Each edit must clear at least one cell.
        EXPECT_GT(cleared, 0) << command;
    }
}

TEST_F(EditorTest, TheMapColourChooser) {
    struct Case {
        const char* what;
        int mode;
        std::vector<int> answer;  // the dialog's registers as chosen
        int attribute;            // the map colour after, -1: as before, with a message
    } cases[] = {
        {"C64 hi-res: the colour RAM", ModeC64HiRes, {13}, 13},
        {"C64 multicolour: 8-15 are multicolour", ModeC64Multicolour, {10}, 10},
        {"Spectrum: plain ink and paper", ModeSpectrum, {2, 7}, SpectrumAttribute(2, 7, false)},
        {"Spectrum: both bright", ModeSpectrum, {10, 15}, SpectrumAttribute(2, 7, true)},
        {"Spectrum: black goes with bright", ModeSpectrum, {0, 14}, SpectrumAttribute(0, 6, true)},
        {"Spectrum: bright ink on plain paper is no attribute", ModeSpectrum, {10, 7}, -1},
        {"Spectrum: bright black goes with plain paper", ModeSpectrum, {8, 3}, SpectrumAttribute(0, 3, false)},
        {"Spectrum: plain ink on bright black", ModeSpectrum, {2, 8}, SpectrumAttribute(2, 0, false)},
        {"Spectrum: bright black on bright", ModeSpectrum, {8, 13}, SpectrumAttribute(0, 5, true)},
    };
    // In the Spectrum cases an answer of 8 to 15 is a bright colour. {10, 15} gives ink 2 and
    // paper 7 with bright set, while {10, 7} mixes bright and plain and is refused.
    for (const Case& c : cases) {
        StartEditor(s);
        SetDisplayMode(s, c.mode);
        // Saved so a refused answer can be checked to leave the colour as it was.
        const uint8_t before = s.MapPaintAttributes[size_t(c.mode)];
        // Queues the answer the palette dialog gives when the command opens it.
        ScriptPaletteDialog(c.answer);
        DispatchCommand(s, CmdMapColour);
        // A refused answer keeps the old attribute, shows one message and leaves code-only
        // painting. A chosen colour is stored and switches painting to both.
        EXPECT_EQ(s.MapPaintAttributes[size_t(c.mode)], c.attribute < 0 ? before : c.attribute) << c.what;
        EXPECT_EQ(MessagesShown().size(), c.attribute < 0 ? 1u : 0u) << c.what;
        EXPECT_EQ(s.MapPaint, c.attribute < 0 ? MapPaintCode : MapPaintBoth)
            << c.what << ": a colour chosen is painted";
    }
    // The flash bit stays with the Spectrum's colour, whatever the chooser says.
    StartEditor(s);
    SetDisplayMode(s, ModeSpectrum);
    // Turns flash on before choosing, and the menu item shows it.
    DispatchCommand(s, CmdMapFlash);
    EXPECT_TRUE(IsMenuChecked(MainMenu, CmdMapFlash));
    ScriptPaletteDialog({1, 6});
    DispatchCommand(s, CmdMapColour);
    // The answer sets ink and paper, and the flash set before survives.
    EXPECT_EQ(s.MapPaintAttributes[ModeSpectrum], SpectrumAttribute(1, 6, false, true));
    // Hi-res has no map colour: a box says so, and nothing changes.
    SetDisplayMode(s, ModeHiRes);
    DispatchCommand(s, CmdMapColour);
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0].text,
              "Hi-res has no colour per map cell: C64 hi-res, C64 multicolour and ZX Spectrum attributes have one.");
}

RecoveredWork SmallWork() {
    RecoveredWork w;
    // A fixed work to compare against: map cells cycle 0 to 255, the first 2048 charset bytes are
    // i * 7, plus a directory string.
    for (size_t i = 0; i < w.map.size(); ++i) w.map[i] = int32_t(i % 256);
    for (size_t i = 0; i < 2048; ++i) w.charset.bytes[i] = uint8_t(i * 7);
    w.lastDirectory = "/tmp/";
    return w;
}

TEST(MapColourRecovery, AColouredMapIsVersion3AndAnUncolouredOneAsBefore) {
    RecoveredWork plain = SmallWork();
    const std::vector<uint8_t> v1 = RecoveryFileBytes(plain);
    // Byte 8 is the format number, 1 for an uncoloured map.
    EXPECT_EQ(v1[8], 1);

    RecoveredWork coloured = SmallWork();
    coloured.coloured = 1;
    // i * 31 gives attributes that vary from byte to byte.
    for (size_t i = 0; i < coloured.attributes.size(); ++i) coloured.attributes[i] = uint8_t(i * 31);
    const std::vector<uint8_t> v3 = RecoveryFileBytes(coloured);
    EXPECT_EQ(v3[8], 3);
    EXPECT_LE(v3.size(), RecoveryFileLimit);
    RecoveredWork back;
    // An empty string means the read succeeded. The work read back equals what was written, flag
    // and attributes included.
    EXPECT_EQ(ReadRecoveryFile(v3.data(), v3.size(), back), "");
    EXPECT_EQ(back, coloured);

    // Cut inside the attributes, with the length and sum made to fit: refused, nothing kept.
    ASSERT_GT(v3.size(), 200u);
    std::vector<uint8_t> cut = v3;
    // Drops the 4 trailing checksum bytes and 100 more, so the cut falls inside the attributes.
    cut.resize(v3.size() - 4 - 100);
    const uint32_t length = uint32_t(cut.size() + 4);
    // Rewrites the 32-bit little-endian length at bytes 12 to 15 as the cut size plus the checksum
    // still to come.
    for (int i = 0; i < 4; ++i) cut[12 + size_t(i)] = uint8_t(length >> (8 * i));
    // Standard CRC-32 (reflected polynomial 0xEDB88320, all-ones start and final XOR) over the cut
    // bytes, appended little-endian. Length and checksum both hold, so only the short attributes
    // can cause the refusal.
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : cut) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) cut.push_back(uint8_t(crc >> (8 * i)));
    RecoveredWork kept = SmallWork();
    // The read reports the cut and leaves kept exactly as it was.
    EXPECT_EQ(ReadRecoveryFile(cut.data(), cut.size(), kept), "it is cut short");
    EXPECT_EQ(kept, SmallWork());

    // The state and back: the flag and the attributes come with the map.
    EditorState s;
    StartEditor(s);
    // Restoring into the editor carries the flag and the attributes, and capturing the work gives
    // them back.
    RestoreWork(s, coloured);
    EXPECT_EQ(s.MapColoured, 1);
    EXPECT_EQ(s.MapAttributes, coloured.attributes);
    EXPECT_EQ(CaptureWork(s).attributes, coloured.attributes);
    // A restored coloured map counts as unsaved work.
    EXPECT_TRUE(HasUnsavedWork(s));
}

}  // namespace
