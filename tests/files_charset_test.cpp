// SPDX-License-Identifier: MIT
// Charset files on real files: loading at the current code, the Open command, the saves,
// the extension rule, and the folder the next dialog opens in.
#include <sys/stat.h>

#include <functional>

#include "files/files.h"
#include "support/pattern_charset.h"
#include "support/temp_dir.h"

namespace {

using CharsetFilesTest = PatternCharsetTest;

// One load scenario. It gives the current code before loading, the file's length, and the store
// offset and byte count the load should touch. A glyph is 8 bytes, so the offset is 8 × code.
struct LoadCase {
    const char* name;
    int code;
    size_t fileSize;
    size_t firstByte;  // where the file's first byte lands
    size_t used;       // how many of its bytes are used
};

// `used` is the smaller of fileSize and 2048 − firstByte. At code 200 the file starts at byte
// 1600, so only 448 of its 2048 bytes fit. At code 255 it starts at 2040, so 8 of the 9 bytes fit
// and the ninth is dropped rather than written at byte 0. At code 160, 1280 + 768 ends exactly at
// 2048.
const LoadCase LoadCases[] = {
    {"whole set at code 0", 0, 2048, 0, 2048},
    {"2048 bytes at code 200 are cut at code 255", 200, 2048, 1600, 448},
    {"five bytes replace five rows", 0, 5, 0, 5},
    {"nine bytes at code 255 never wrap to code 0", 255, 9, 2040, 8},
    {"768 bytes at code 160 end exactly at code 255", 160, 768, 1280, 768},
    {"a part glyph in the middle", 3, 100, 24, 100},
};

// Each case resets the store to `before` and LastDirectory to "elsewhere/", so a case cannot pass
// on what the previous one left. The expected store is `before` with exactly `used` file bytes
// laid in at `firstByte`, so a write past the store's end, or one that wraps to code 0, shows up
// as a mismatch.
TEST_F(CharsetFilesTest, LoadPutsTheFileAtTheCurrentCodeAndCutsAtTheEnd) {
    for (const LoadCase& c : LoadCases) {
        SCOPED_TRACE(c.name);
        std::copy(before.begin(), before.end(), s.CharsetStore.begin());
        // LastDirectory starts at a folder the file is not in, so the check below shows that the
        // load itself moved it to the file's folder, with its trailing slash.
        s.LastDirectory = "elsewhere/";
        SetCurrentCode(c.code);
        std::vector<uint8_t> file = Pattern(c.fileSize, 2);
        WriteBytes(dir / "set.fnt", file);

        LoadCharsetFile(s, dir / "set.fnt");

        std::vector<uint8_t> expected = before;
        // Copying `used` bytes rather than the whole file mirrors the cut at the end of the store.
        std::copy_n(file.begin(), c.used, expected.begin() + ptrdiff_t(c.firstByte));
        EXPECT_EQ(Store(), expected);
        EXPECT_EQ(s.LastDirectory, dir.Slash());
        // Loading places the bytes but leaves the current code where it was.
        EXPECT_EQ(s.CurrentCode, c.code);
        EXPECT_TRUE(MessagesShown().empty());
    }
}

// Paths that yield no bytes each give one "No file" message carrying the path exactly as passed.
// These are an empty file, a directory, a missing file, a FIFO, and two newline-joined paths. A
// blank or empty path gives no message at all. In every case the store and LastDirectory stay
// untouched.
TEST_F(CharsetFilesTest, LoadThatFindsNoFileChangesNothing) {
    mkdir((dir / "folder").c_str(), 0755);
    WriteBytes(dir / "empty.fnt", {});
    // Nothing ever writes to this pipe, so the case can only finish if the load does not wait for
    // data from it.
    mkfifo((dir / "pipe").c_str(), 0644);
    WriteBytes(dir / "a.fnt", Pattern(8, 3));
    WriteBytes(dir / "b.fnt", Pattern(8, 4));
    // Two paths joined by a newline, as a two-file drop delivers them, are taken as one path that
    // names no file. They do not produce two loads.
    const std::string twoDropped = dir / "a.fnt" + "\n" + dir / "b.fnt";
    const struct {
        std::string path;
        std::vector<MessageRecord> messages;
    } cases[] = {
        {dir / "empty.fnt", {{"No file", dir / "empty.fnt"}}},
        {dir / "folder", {{"No file", dir / "folder"}}},
        {dir / "missing.fnt", {{"No file", dir / "missing.fnt"}}},
        {dir / "pipe", {{"No file", dir / "pipe"}}},  // a FIFO never blocks the editor
        {twoDropped, {{"No file", twoDropped}}},
        {"   ", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Records are cleared per case so each case's messages are counted on their own.
        ClearRecords();
        s.LastDirectory = "elsewhere/";
        LoadCharsetFile(s, c.path);
        // Asserting the count first keeps the indexed comparisons below from reading past the
        // recorded messages.
        ASSERT_EQ(MessagesShown().size(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(MessagesShown()[i].title, c.messages[i].title);
            EXPECT_EQ(MessagesShown()[i].text, c.messages[i].text);
        }
        EXPECT_EQ(Store(), before);
        EXPECT_EQ(s.LastDirectory, "elsewhere/");
    }
}

TEST_F(CharsetFilesTest, PathWithSurroundingSpacesIsUsedAsGiven) {
    // The trimmed path only decides whether there is a path at all.
    WriteBytes(dir / "set.fnt", Pattern(8, 5));
    // A leading space makes a path that does not exist. The load reports it as given rather than
    // stripping it and loading set.fnt.
    const std::string padded = " " + dir / "set.fnt";
    LoadCharsetFile(s, padded);
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0].title, "No file");
    EXPECT_EQ(MessagesShown()[0].text, padded);
    EXPECT_EQ(Store(), before);
}

TEST_F(CharsetFilesTest, FileThatDeliversLessThanItsSizeChangesNothing) {
    // A kernel attribute file claims a page but reads a few bytes: the read falls short.
    const std::string path = "/sys/kernel/mm/transparent_hugepage/enabled";
    // The test runs only where this file reports a size of 4096 but reading gives fewer than 2048
    // bytes. Elsewhere it is skipped rather than failed. When it runs, the load must show "Read
    // error" and apply nothing from the short read.
    if (FileSize(path) != 4096 || ReadBytes(path).size() >= 2048) GTEST_SKIP() << "no short-reading file here";
    s.LastDirectory = "elsewhere/";
    LoadCharsetFile(s, path);
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0].title, "Read error");
    EXPECT_EQ(MessagesShown()[0].text, path);
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(s.LastDirectory, "elsewhere/");
}

// Eight 0xFF bytes fill every row of glyph 0. Each glyph occupies a 16×16 block of the overview,
// so pixel (15, 15) is its bottom-right corner. That pixel is ink only if the drop both loaded the
// file and redrew the overview.
TEST_F(CharsetFilesTest, DropOnOverviewLoadsAndShowsAtOnce) {
    std::vector<uint8_t> file(8, 0xFF);  // glyph 0 all ink
    WriteBytes(dir / "set.fnt", file);
    PostFilesDropped(OverviewCanvas, dir / "set.fnt");
    ASSERT_TRUE(RunPostedEvents(s));
    EXPECT_EQ(Rows(s, 0), std::vector<int>(8, 255));
    EXPECT_EQ(PixelAt(s.OverviewImage, 15, 15), s.InkColour);
    EXPECT_EQ(s.LastDirectory, dir.Slash());
}

// A two-file drop on the overview is refused with one "No file" message naming the joined text.
// The store is left as it was, but the overview is repainted anyway.
TEST_F(CharsetFilesTest, TwoFilesDroppedAtOnceLoadNothingButRedraw) {
    WriteBytes(dir / "a.fnt", Pattern(8, 3));
    WriteBytes(dir / "b.fnt", Pattern(8, 4));
    const std::string joined = dir / "a.fnt" + "\n" + dir / "b.fnt";
    PostFilesDropped(OverviewCanvas, joined);
    ASSERT_TRUE(RunPostedEvents(s));
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0].title, "No file");
    EXPECT_EQ(MessagesShown()[0].text, joined);
    EXPECT_EQ(Store(), before);
    // The redraw ran all the same: the overview shows the store set up before the drop.
    const bool topLeftInk = before[0] & 0x80;
    EXPECT_EQ(PixelAt(s.OverviewImage, 0, 0), topLeftInk ? s.InkColour : s.PaperColour);
}

// With one argument, startup loads the file at code 0 into a zeroed store. The 768 bytes fill
// bytes 0..767 and bytes 768..2047 stay zero. With two arguments nothing is loaded and
// LastDirectory becomes the working directory.
TEST(CharsetFilesStartup, OneArgumentLoadsAtCodeZero) {
    TempDir dir;
    std::vector<uint8_t> file = Pattern(768, 6);
    WriteBytes(dir / "zx.fnt", file);
    EditorState s;
    StartEditor(s, {dir / "zx.fnt"});
    std::vector<uint8_t> expected(2048, 0);
    std::copy(file.begin(), file.end(), expected.begin());
    EXPECT_EQ(std::vector<uint8_t>(s.CharsetStore.begin(), s.CharsetStore.end()), expected);
    EXPECT_EQ(s.LastDirectory, dir.Slash());
    const bool topLeftInk = file[0] & 0x80;
    EXPECT_EQ(PixelAt(s.OverviewImage, 0, 0), topLeftInk ? s.InkColour : s.PaperColour);

    // The same state, already holding the file, comes back as 2048 zeros. Startup clears the store
    // before it decides whether to load.
    StartEditor(s, {dir / "zx.fnt", dir / "zx.fnt"});
    EXPECT_EQ(std::vector<uint8_t>(s.CharsetStore.begin(), s.CharsetStore.end()), std::vector<uint8_t>(2048, 0));
    EXPECT_EQ(s.LastDirectory, CurrentDirectory());
}

// A name with no separator is opened relative to the working directory. Its directory part is
// empty, so LastDirectory becomes "". Rows(s, 1) reads glyph 1, which is bytes 8..15 of the
// 16-byte file.
TEST(CharsetFilesStartup, BareNameIsReadFromTheWorkingDirectory) {
    TempDir dir;
    WriteBytes(dir / "font.fnt", std::vector<uint8_t>(16, 0x3C));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    EditorState s;
    StartEditor(s, {"font.fnt"});
    // The working directory is restored right after startup and before any check, so later tests
    // do not run inside the temporary folder.
    std::filesystem::current_path(previous);
    EXPECT_EQ(Rows(s, 1), std::vector<int>(8, 0x3C));
    EXPECT_EQ(s.LastDirectory, "");
}

// With type entry 0 (Font), screen.map is read as glyphs regardless of its extension. Its 16 bytes
// land at store offset 80, which is 8 × current code 10, covering glyphs 10 and 11. With entry 1
// (map), the same file fills map row 0 instead. The dialog opens in the folder LastDirectory held
// before the command.
TEST_F(CharsetFilesTest, OpenReadsByTheSelectedTypeNotTheName) {
    std::vector<uint8_t> file = Pattern(16, 7);
    WriteBytes(dir / "screen.map", file);
    SetCurrentCode(10);
    s.LastDirectory = "start/";

    // The second argument picks the dialog's type entry by position. 0 is "Font (*.fnt)" and 1 is
    // "Character map (*.map)".
    ScriptOpenDialog(dir / "screen.map", 0);
    DispatchCommand(s, CmdOpen);
    ASSERT_EQ(DialogsShown().size(), 1u);
    const DialogRecord& d = DialogsShown()[0];
    EXPECT_EQ(d.kind, "open");
    EXPECT_EQ(d.title, "Please choose file to load");
    EXPECT_EQ(d.directory, "start/");
    ASSERT_EQ(d.types.size(), 2u);
    EXPECT_EQ(d.types[0].label, "Font (*.fnt)");
    EXPECT_EQ(d.types[0].pattern, "*.fnt");
    EXPECT_EQ(d.types[1].label, "Character map (*.map)");
    EXPECT_EQ(d.types[1].pattern, "*.map");
    std::vector<uint8_t> expected = before;
    std::copy(file.begin(), file.end(), expected.begin() + 80);
    EXPECT_EQ(Store(), expected);
    EXPECT_EQ(s.LastDirectory, dir.Slash());

    // The same file with the map entry: its bytes become map cells, the glyphs stay.
    ScriptOpenDialog(dir / "screen.map", 1);
    DispatchCommand(s, CmdOpen);
    EXPECT_EQ(Store(), expected);
    // The 16 bytes become cells 0..15 of map row 0, in file order.
    for (int c = 0; c < 16; ++c) EXPECT_EQ(s.MapCell(c, 0), file[size_t(c)]) << c;
    EXPECT_TRUE(MessagesShown().empty());
}

// A name typed in the dialog that matches no file gives one "No file" message with the full path,
// and the store keeps its bytes.
TEST_F(CharsetFilesTest, OpenWithAMistypedNameSaysNoFile) {
    ScriptOpenDialog(dir / "mistyped.fnt", 0);
    DispatchCommand(s, CmdOpen);
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0].title, "No file");
    EXPECT_EQ(MessagesShown()[0].text, dir / "mistyped.fnt");
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(s.LastDirectory, dir.Slash());  // the dialog returned a name
}

// One save command at one current code, with the expected file length.
struct SaveCase {
    int command;
    int code;
    size_t bytes;  // 0: "out of size"
};

// A save of N glyphs goes ahead only when code + N ≤ 256, and then writes 8 × N bytes. Save96 is
// allowed at 160 (160 + 96 = 256) but refused at 161. Save128 is allowed at 128 but refused at
// 129. Save256 is allowed only at code 0.
const SaveCase SaveCases[] = {
    {CmdSave96, 0, 768},     {CmdSave96, 160, 768}, {CmdSave96, 161, 0},   {CmdSave96, 255, 0}, {CmdSave128, 0, 1024},
    {CmdSave128, 128, 1024}, {CmdSave128, 129, 0},  {CmdSave256, 0, 2048}, {CmdSave256, 1, 0},
};

// A refused save shows "out of size" before any dialog appears and writes nothing. An allowed save
// shows one font-only dialog and writes the bytes from the current glyph onward.
TEST_F(CharsetFilesTest, SaveWritesTheCountFromTheCurrentCodeOrRefusesBeforeAnyDialog) {
    for (const SaveCase& c : SaveCases) {
        SCOPED_TRACE("command " + std::to_string(c.command) + " at code " + std::to_string(c.code));
        ClearRecords();
        // Removing the previous case's file lets a refused case check that the folder is empty.
        std::filesystem::remove(dir / "out.fnt");
        SetCurrentCode(c.code);
        // A dialog is scripted only where one should appear. A refused save that still opened a
        // dialog would be caught by the empty-dialog check.
        if (c.bytes != 0) ScriptSaveDialog(dir / "out.fnt");
        DispatchCommand(s, c.command);
        if (c.bytes == 0) {
            ASSERT_EQ(MessagesShown().size(), 1u);
            EXPECT_EQ(MessagesShown()[0].title, "Save File");
            EXPECT_EQ(MessagesShown()[0].text, "out of size");
            EXPECT_TRUE(DialogsShown().empty());
            EXPECT_TRUE(dir.Entries().empty());
            continue;
        }
        EXPECT_TRUE(MessagesShown().empty());
        ASSERT_EQ(DialogsShown().size(), 1u);
        EXPECT_EQ(DialogsShown()[0].title, "Please choose file to save");
        ASSERT_EQ(DialogsShown()[0].types.size(), 1u);
        EXPECT_EQ(DialogsShown()[0].types[0].label, "Font (*.fnt)");
        EXPECT_EQ(DialogsShown()[0].types[0].pattern, "*.fnt");
        // The written bytes start at the current glyph. For example, Save96 at code 160 writes
        // store bytes 1280..2047.
        const auto first = before.begin() + 8 * c.code;
        EXPECT_EQ(ReadBytes(dir / "out.fnt"), std::vector<uint8_t>(first, first + ptrdiff_t(c.bytes)));
    }
}

// ".fnt" is appended unless the last four characters already are ".fnt", compared without regard
// to case. "SHEET.FNT" and ".fnt" are kept as they are. "sheet.fn", "fnt" and "sheet.fnt.bak" get
// the extension added. Each save writes the full 2048-byte store.
TEST_F(CharsetFilesTest, SaveAppendsTheExtensionByTheLastFourCharacters) {
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"sheet", "sheet.fnt"},
        {"SHEET.FNT", "SHEET.FNT"},
        {"sheet.fn", "sheet.fn.fnt"},
        {"sheet.fnt.bak", "sheet.fnt.bak.fnt"},
        {"notes.txt", "notes.txt.fnt"},
        {"fnt", "fnt.fnt"},
        {".fnt", ".fnt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptSaveDialog(dir / c.typed);
        DispatchCommand(s, CmdSave256);
        EXPECT_EQ(ReadBytes(dir / c.saved), before);
    }
    EXPECT_TRUE(MessagesShown().empty());
    // One entry per case shows that no name was saved twice or under a second spelling.
    EXPECT_EQ(dir.Entries().size(), std::size(cases));
}

TEST_F(CharsetFilesTest, SaveReplacesAnExistingFileSilently) {
    WriteBytes(dir / "old.fnt", Pattern(5000, 8));
    ScriptSaveDialog(dir / "old.fnt");
    DispatchCommand(s, CmdSave96);
    // The new 768-byte content fully replaces the 5000-byte file with no leftover tail. No
    // confirmation is asked and no extra file is left in the folder.
    EXPECT_EQ(ReadBytes(dir / "old.fnt"), std::vector<uint8_t>(before.begin(), before.begin() + 768));
    EXPECT_TRUE(MessagesShown().empty());
    EXPECT_EQ(DialogsShown().size(), 1u);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"old.fnt"});
}

// Two cases cannot be created: a path whose folder is missing, and a name already taken by a
// directory. Each shows "Save file" with "File Error:" directly followed by the path.
// LastDirectory still moves to the chosen folder, and the existing directory survives.
TEST_F(CharsetFilesTest, SaveThatCannotCreateTheFileSaysSoAndLeavesEverything) {
    mkdir((dir / "taken.fnt").c_str(), 0755);
    const std::string cases[] = {dir / "no/such/folder/set.fnt", dir / "taken.fnt"};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        ClearRecords();
        s.LastDirectory = "elsewhere/";
        ScriptSaveDialog(path);
        DispatchCommand(s, CmdSave256);
        ASSERT_EQ(MessagesShown().size(), 1u);
        EXPECT_EQ(MessagesShown()[0].title, "Save file");
        EXPECT_EQ(MessagesShown()[0].text, "File Error:" + path);
        // DirectoryPart keeps everything up to the last separator. For the first case that is
        // ".../no/such/folder/".
        EXPECT_EQ(s.LastDirectory, DirectoryPart(path));
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.fnt"));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"taken.fnt"});
}

TEST_F(CharsetFilesTest, SaveCutShortMidwayKeepsTheOldFile) {
    const std::vector<uint8_t> old = Pattern(3000, 9);
    WriteBytes(dir / "old.fnt", old);
    // The child runs under a 1000-byte file size limit, which is less than the 2048 bytes Save256
    // writes, so the save fails partway. The child reports success only on exactly one "File
    // Error:" message. The old 3000-byte file must be unchanged and remain the only entry.
    const int status = RunWithFileSizeLimit(1000, [&] {
        ScriptSaveDialog(dir / "old.fnt");
        DispatchCommand(s, CmdSave256);
        const auto& m = MessagesShown();
        return m.size() == 1 && m[0].title == "Save file" && m[0].text == "File Error:" + dir / "old.fnt" ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "the child saw no \"File Error:\" message, or was ended by the limit";
    EXPECT_EQ(ReadBytes(dir / "old.fnt"), old);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"old.fnt"});
}

// Each route starts with LastDirectory at "other/". Any dialog a route shows must open there.
// Afterward, LastDirectory is either the chosen file's folder or still "other/". Cancelled
// dialogs, the out-of-size refusal, a failed load and a drop on the map leave it as it was.
TEST_F(CharsetFilesTest, LastDirectoryFollowsEveryRoute) {
    WriteBytes(dir / "set.fnt", Pattern(8, 10));
    WriteBytes(dir / "screen.map", Pattern(8, 11));
    const std::string other = "other/";
    const struct {
        const char* route;
        std::function<void()> run;
        std::string expected;
    } cases[] = {
        {"open a charset",
         [&] {
             ScriptOpenDialog(dir / "set.fnt", 0);
             DispatchCommand(s, CmdOpen);
         },
         dir.Slash()},
        {"open a map",
         [&] {
             ScriptOpenDialog(dir / "screen.map", 1);
             DispatchCommand(s, CmdOpen);
         },
         dir.Slash()},
        {"open cancelled", [&] { DispatchCommand(s, CmdOpen); }, other},
        {"save a charset",
         [&] {
             ScriptSaveDialog(dir / "x");
             DispatchCommand(s, CmdSave256);
         },
         dir.Slash()},
        {"save a map",
         [&] {
             ScriptSaveDialog(dir / "x");
             DispatchCommand(s, CmdSaveMap);
         },
         dir.Slash()},
        {"save a picture",
         [&] {
             ScriptSaveDialog(dir / "x");
             DispatchCommand(s, CmdSaveImage);
         },
         dir.Slash()},
        {"save cancelled", [&] { DispatchCommand(s, CmdSave256); }, other},
        {"save out of size",
         [&] {
             // At code 1, Save256 is refused because 1 + 256 exceeds 256. The code goes back to 0
             // so later routes can save the whole store.
             SetCurrentCode(1);
             DispatchCommand(s, CmdSave256);
             SetCurrentCode(0);
         },
         other},
        {"save named with backslashes",
         [&] {
             // A backslash counts as a separator, so the folder part ends after "a\\b\\" even
             // though the name was written with backslashes.
             ScriptSaveDialog(dir / "a\\b\\c");
             DispatchCommand(s, CmdSaveMap);
         },
         dir / "a\\b\\"},
        {"load a charset", [&] { LoadCharsetFile(s, dir / "set.fnt"); }, dir.Slash()},
        {"load that fails", [&] { LoadCharsetFile(s, dir / "none.fnt"); }, other},
        {"drop on the overview",
         [&] {
             PostFilesDropped(OverviewCanvas, dir / "set.fnt");
             RunPostedEvents(s);
         },
         dir.Slash()},
        {"drop on the map",
         [&] {
             PostFilesDropped(MapCanvas, dir / "screen.map");
             RunPostedEvents(s);
         },
         other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        s.LastDirectory = other;
        ClearRecords();
        c.run();
        EXPECT_EQ(s.LastDirectory, c.expected);
        // Checking every recorded dialog shows it read LastDirectory before the route changed it.
        for (const DialogRecord& d : DialogsShown()) EXPECT_EQ(d.directory, other);
    }
}

// The text is split on '|' into alternating label and pattern. A label with nothing after it gets
// an empty pattern. That is why ".bmp" alone becomes one entry with pattern "".
TEST(FileDialogRules, PatternTextBecomesTheTypeList) {
    const struct {
        std::string text;
        std::vector<std::pair<std::string, std::string>> types;
    } cases[] = {
        {"Font (*.fnt)|*.fnt|Character map (*.map)|*.map",
         {{"Font (*.fnt)", "*.fnt"}, {"Character map (*.map)", "*.map"}}},
        {"Character map (*.map)|*.map", {{"Character map (*.map)", "*.map"}}},
        {".bmp", {{".bmp", ""}}},
        {"A|*.a|B", {{"A", "*.a"}, {"B", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::pair<std::string, std::string>> got;
        for (const FileType& t : FileTypesFromPattern(c.text)) got.emplace_back(t.label, t.pattern);
        EXPECT_EQ(got, c.types);
    }
}

// The cut comes after whichever separator, '/' or '\\', appears last. A bare name gives "" and a
// file at the root gives "/".
TEST(FileDialogRules, DirectoryPartEndsAtTheLastSeparatorOfEitherKind) {
    const std::pair<std::string, std::string> cases[] = {
        {"/home/ann/set.fnt", "/home/ann/"},
        {"C:\\fonts\\set.fnt", "C:\\fonts\\"},
        {"a/b\\c", "a/b\\"},
        {"a\\b/c", "a\\b/"},
        {"set.fnt", ""},
        {"/set.fnt", "/"},
    };
    // The path is streamed into the failure message so a failing case can be identified.
    for (const auto& [path, part] : cases) EXPECT_EQ(DirectoryPart(path), part) << path;
}

}  // namespace
