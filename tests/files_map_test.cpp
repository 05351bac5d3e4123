// SPDX-License-Identifier: MIT
// Map files on real files: the bytes in row order, loading at the current size with its
// wrapping, the refusals, drops on the map, and saves.
#include <sys/stat.h>

#include "files/files.h"
#include "support/fixture.h"
#include "support/temp_dir.h"

namespace {

// Fills the whole MapColumns × MapRows store, visible or not. Tests index `before` as x × MapRows
// + y, matching the cell MapCell(x, y) reads.
class MapFilesTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Every cell of the store distinct enough that a misplaced byte shows.
        for (int x = 0; x < MapColumns; ++x)
            for (int y = 0; y < MapRows; ++y) s.MapCell(x, y) = (x * 7 + y * 13) & 0xFF;
        before = s.MapStore;
        ClearRecords();
    }
    // Sets the visible map size directly, without going through the size commands.
    void SetSize(int w, int h) {
        s.MapWidth = w;
        s.MapHeight = h;
    }
    TempDir dir;
    std::array<int32_t, MapColumns * MapRows> before{};
};

// For each size command, the file holds w × h bytes, with cell (c, r) at byte r × w + c. The bytes
// run row after row, whatever order the store keeps them in.
TEST_F(MapFilesTest, SaveWritesTheVisibleCellsRowAfterRow) {
    const struct {
        int command, w, h;
    } sizes[] = {{CmdMapSize32x24, 32, 24},
                 {CmdMapSize40x24, 40, 24},
                 {CmdMapSize40x25, 40, 25},
                 {CmdMapSize80x50, 80, 50},
                 {CmdMapSize64x30, 64, 30}};
    for (const auto& z : sizes) {
        SCOPED_TRACE(std::to_string(z.w) + "x" + std::to_string(z.h));
        DispatchCommand(s, z.command);
        ScriptSaveDialog(dir / "screen");
        DispatchCommand(s, CmdSaveMap);
        std::vector<uint8_t> file = ReadBytes(dir / "screen.map");
        ASSERT_EQ(file.size(), size_t(z.w * z.h));
        for (int r = 0; r < z.h; ++r)
            for (int c = 0; c < z.w; ++c) ASSERT_EQ(file[size_t(r * z.w + c)], s.MapCell(c, r)) << c << "," << r;
    }
    EXPECT_TRUE(MessagesShown().empty());
}

// Code 255 would refuse every charset save, yet the map save goes ahead. So does a cursor at (15,
// 15). The default 40×24 size gives 960 bytes, and saving leaves the store unchanged.
TEST_F(MapFilesTest, SaveIgnoresTheCharsetSizeLimitAndUsesTheMapTypes) {
    s.CurrentCode = 255;
    s.CursorColumn = s.CursorRow = 15;
    s.LastDirectory = "start/";
    ScriptSaveDialog(dir / "screen");
    DispatchCommand(s, CmdSaveMap);
    ASSERT_EQ(DialogsShown().size(), 1u);
    EXPECT_EQ(DialogsShown()[0].title, "Please choose file to save");
    EXPECT_EQ(DialogsShown()[0].directory, "start/");
    ASSERT_EQ(DialogsShown()[0].types.size(), 1u);
    EXPECT_EQ(DialogsShown()[0].types[0].label, "Character map (*.map)");
    EXPECT_EQ(DialogsShown()[0].types[0].pattern, "*.map");
    EXPECT_EQ(ReadBytes(dir / "screen.map").size(), 960u);
    EXPECT_TRUE(MessagesShown().empty());
    EXPECT_EQ(s.MapStore, before);
}

// ".map" is appended unless the name ends in it, compared without case. "set.fnt" becomes
// "set.fnt.map".
TEST_F(MapFilesTest, SaveAppendsMapUnlessTheNameEndsInIt) {
    const std::pair<const char*, const char*> cases[] = {{"screen", "screen.map"},
                                                         {"SCREEN.MAP", "SCREEN.MAP"},
                                                         {"notes.txt", "notes.txt.map"},
                                                         {"set.fnt", "set.fnt.map"}};
    for (const auto& [typed, saved] : cases) {
        ScriptSaveDialog(dir / typed);
        DispatchCommand(s, CmdSaveMap);
        EXPECT_EQ(ReadBytes(dir / saved).size(), 960u) << typed;
    }
    EXPECT_EQ(dir.Entries().size(), std::size(cases));
}

// A file saved at 40×24 and loaded back over a scrambled store restores only the 40×24 visible
// cells. Cells outside that area keep their scrambled values.
TEST_F(MapFilesTest, RoundTripRestoresTheVisibleCellsOnly) {
    ScriptSaveDialog(dir / "screen.map");
    DispatchCommand(s, CmdSaveMap);
    // Scramble the whole store, then load the file back at the same size.
    for (int32_t& cell : s.MapStore) cell = 255 - cell;
    auto scrambled = s.MapStore;
    LoadMapFile(s, dir / "screen.map");
    for (int x = 0; x < MapColumns; ++x)
        for (int y = 0; y < MapRows; ++y) {
            const bool visible = x < 40 && y < 24;
            ASSERT_EQ(s.MapCell(x, y), visible ? before[size_t(x * MapRows + y)] : scrambled[size_t(x * MapRows + y)])
                << x << "," << y;
        }
    EXPECT_TRUE(MessagesShown().empty());
}

// One map load: file length, visible width and height, and whether the load is refused.
struct WrapCase {
    const char* name;
    size_t fileSize;
    int w, h;
    bool refused;
};

// Byte i lands on cell (i % w, i / w), and a file longer than w × h is refused. For example, 768
// bytes at width 40 gives 19 full rows plus 8 cells. 960 bytes exceeds the 768 cells of 32×24, so
// it is refused.
const WrapCase WrapCases[] = {
    {"768 bytes at 40x24 fill rows 0..18 and 8 cells of row 19", 768, 40, 24, false},
    {"1000 bytes at 40x24 are too big", 1000, 40, 24, true},
    {"1000 bytes at 80x50 fill rows 0..11 and 40 cells of row 12", 1000, 80, 50, false},
    {"960 bytes at 32x24 are too big", 960, 32, 24, true},
    {"960 bytes at 40x24 replace every visible cell", 960, 40, 24, false},
    {"4000 bytes at 80x50 replace every visible cell", 4000, 80, 50, false},
    {"one byte sets the top-left cell", 1, 64, 30, false},
};

TEST_F(MapFilesTest, LoadWrapsAtTheCurrentWidthAndRefusesWhatDoesNotFit) {
    for (const WrapCase& c : WrapCases) {
        SCOPED_TRACE(c.name);
        ClearRecords();
        s.MapStore = before;
        SetSize(c.w, c.h);
        const std::vector<uint8_t> file = Pattern(c.fileSize, 12);
        WriteBytes(dir / "screen.map", file);
        LoadMapFile(s, dir / "screen.map");
        if (c.refused) {
            ASSERT_EQ(MessagesShown().size(), 1u);
            EXPECT_EQ(MessagesShown()[0].title, "Open File");
            EXPECT_EQ(MessagesShown()[0].text, "to big map:" + dir / "screen.map");
            EXPECT_EQ(s.MapStore, before);
            continue;
        }
        EXPECT_TRUE(MessagesShown().empty());
        for (int x = 0; x < MapColumns; ++x)
            for (int y = 0; y < MapRows; ++y) {
                // index is the file byte that lands on cell (x, y). Cells outside w × h, or past
                // the file's end, keep their `before` value.
                const size_t index = size_t(y * c.w + x);
                const bool fromFile = x < c.w && y < c.h && index < c.fileSize;
                ASSERT_EQ(s.MapCell(x, y), fromFile ? file[index] : before[size_t(x * MapRows + y)]) << x << "," << y;
            }
        // Loading leaves the map size as it was.
        EXPECT_EQ(s.MapWidth, c.w);
        EXPECT_EQ(s.MapHeight, c.h);
    }
}

// Each path gets one "unable to open:" message with the path appended, and no cell changes. Unlike
// a charset load, even an empty path gives a message.
TEST_F(MapFilesTest, LoadThatCannotOpenChangesNothing) {
    mkdir((dir / "folder").c_str(), 0755);
    mkfifo((dir / "pipe").c_str(), 0644);
    WriteBytes(dir / "a.map", Pattern(10, 1));
    WriteBytes(dir / "b.map", Pattern(10, 2));
    const std::string paths[] = {dir / "missing.map", dir / "folder", dir / "pipe",
                                 dir / "a.map" + "\n" + dir / "b.map", ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ClearRecords();
        LoadMapFile(s, path);
        ASSERT_EQ(MessagesShown().size(), 1u);
        EXPECT_EQ(MessagesShown()[0].title, "Open File");
        EXPECT_EQ(MessagesShown()[0].text, "unable to open:" + path);
        EXPECT_EQ(s.MapStore, before);
    }
}

// An empty file opens without complaint and changes no cell, where a charset load would report "No
// file".
TEST_F(MapFilesTest, EmptyFileLoadsWithoutAMessage) {
    WriteBytes(dir / "empty.map", {});
    LoadMapFile(s, dir / "empty.map");
    EXPECT_TRUE(MessagesShown().empty());
    EXPECT_EQ(s.MapStore, before);
}

// At the default width of 40, the 40 dropped bytes fill row 0 exactly and cell (0, 1) keeps its
// value. LastDirectory is not moved, so the next Open dialog still starts in "start/".
TEST_F(MapFilesTest, DropOnTheMapLoadsWithoutMovingLastDirectory) {
    const std::vector<uint8_t> file = Pattern(40, 13);
    WriteBytes(dir / "row.map", file);
    s.LastDirectory = "start/";
    PostFilesDropped(MapCanvas, dir / "row.map");
    ASSERT_TRUE(RunPostedEvents(s));
    for (int c = 0; c < 40; ++c) EXPECT_EQ(s.MapCell(c, 0), file[size_t(c)]) << c;
    EXPECT_EQ(s.MapCell(0, 1), before[1]);
    EXPECT_EQ(s.LastDirectory, "start/");
    EXPECT_TRUE(MessagesShown().empty());
    // The next dialog opens where it did before the drop.
    DispatchCommand(s, CmdOpen);
    ASSERT_EQ(DialogsShown().size(), 1u);
    EXPECT_EQ(DialogsShown()[0].directory, "start/");
}

TEST_F(MapFilesTest, TwoFilesDroppedOnTheMapShowOneMessageWithBothPaths) {
    WriteBytes(dir / "a.map", Pattern(10, 1));
    WriteBytes(dir / "b.map", Pattern(10, 2));
    const std::string joined = dir / "a.map" + "\n" + dir / "b.map";
    PostFilesDropped(MapCanvas, joined);
    ASSERT_TRUE(RunPostedEvents(s));
    ASSERT_EQ(MessagesShown().size(), 1u);
    // The newline-joined pair is reported as one path in a single message.
    EXPECT_EQ(MessagesShown()[0].text, "unable to open:" + joined);
    EXPECT_EQ(s.MapStore, before);
}

// 2048 bytes exceed the 960 cells of the default 40×24 map, so the load is refused. LastDirectory
// still moves, because the dialog returned a name.
TEST_F(MapFilesTest, OpeningACharsetFileAsAMapIsRefusedWhenTooBig) {
    WriteBytes(dir / "set.fnt", Pattern(2048, 3));
    ScriptOpenDialog(dir / "set.fnt", 1);
    DispatchCommand(s, CmdOpen);
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0].title, "Open File");
    EXPECT_EQ(MessagesShown()[0].text, "to big map:" + dir / "set.fnt");
    EXPECT_EQ(s.MapStore, before);
    EXPECT_EQ(s.LastDirectory, dir.Slash());
}

TEST_F(MapFilesTest, SaveCutShortMidwayKeepsTheOldFile) {
    const std::vector<uint8_t> old = Pattern(4000, 14);
    WriteBytes(dir / "old.map", old);
    // A 100-byte limit stops the 960-byte map partway. The old 4000-byte file must stay intact and
    // remain the only entry.
    const int status = RunWithFileSizeLimit(100, [&] {
        ScriptSaveDialog(dir / "old.map");
        DispatchCommand(s, CmdSaveMap);
        const auto& m = MessagesShown();
        return m.size() == 1 && m[0].title == "Save file" && m[0].text == "File Error:" + dir / "old.map" ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(dir / "old.map"), old);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"old.map"});
}

}  // namespace
