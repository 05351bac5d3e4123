// SPDX-License-Identifier: MIT
// Session recovery: the recovery file's bytes, what is kept and when, what is offered at
// start-up, and how Restore and Discard leave the folder.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

#include "files/recovery_file.h"
#include "support/fixture.h"
#include "support/stores.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Every field away from its start-up value.
RecoveredWork BusyWork() {
    RecoveredWork w;
    // A fixed time, so the restore question's text can be checked against LocalDateTime of the
    // same value.
    w.writtenAt = 1797137323;
    for (size_t i = 0; i < w.charset.size(); ++i) w.charset[i] = uint8_t(i * 37 + 11);
    // Every map value (i * 7 + 3) % 256 fits in one byte, which is why the plain case expects the
    // first file version.
    for (size_t i = 0; i < w.map.size(); ++i) w.map[i] = int32_t((i * 7 + 3) % 256);
    w.mapWidth = 64;
    w.mapHeight = 30;
    w.ink = Rgb(10, 200, 30);
    w.paper = Rgb(250, 5, 128);
    // 0xA7 is 167 = 10 * 16 + 7, which the restore test expects both as the cursor's column 7 and
    // row 10 and as "167($A7)" in the title.
    w.currentCode = 0xA7;
    w.rangeBegin = 200;
    // The begin is larger than the end, a pair the range sliders allow.
    w.rangeEnd = 17;
    w.rangeEnabled = 1;
    w.dragCopy = 1;
    w.gridShown = 0;
    w.mapShown = 1;
    w.lastDirectory = "/home/someone/fonts/";
    w.lastCharsetFile = "/home/someone/fonts/a b.fnt";
    w.lastMapFile = "/home/someone/screens/title.map";
    return w;
}

std::vector<std::string> Names(const std::string& folder, const std::string& start) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        // rfind with position 0 only matches at the start of the name, so this works as a prefix
        // test.
        if (n.rfind(start, 0) == 0) names.push_back(n);
    }
    // Directory iteration has no set order, so the names are sorted before being compared with
    // fixed lists.
    std::sort(names.begin(), names.end());
    return names;
}

// A recovery file of an ended session (no lock held on it), written `age` seconds ago.
std::string LeaveEndedSession(const std::string& folder, const std::string& stem, const std::vector<uint8_t>& bytes,
                              int age = 0) {
    fs::create_directories(folder);
    const std::string path = folder + "/" + stem + ".recovery";
    WriteBytes(path, bytes);
    // The file's time is set back by age seconds; the tests that leave several sessions use this
    // to make one older than another.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(age));
    return path;
}

class RecoveryTest : public ::testing::Test {
protected:
    TempDir dir;
    // The folder sits two levels inside the temporary folder, so Startup has to create it.
    std::string folder = dir / "state/pixmosa";

    // Starts an editor as the program does, with recovery kept in `folder`.
    void Start(EditorState& s, const std::vector<std::string>& args = {}) {
        HeadlessReset();
        SetArguments(args);
        // No arguments are passed directly: the arguments set just before are used instead, and
        // recovery goes to the test folder.
        ASSERT_TRUE(Startup(s, 0, nullptr, folder));
    }
    // What a crash leaves: the lock goes with the process, the files stay.
    static void Crash(EditorState& s) {
        // Pending file writes are waited for before the lock is released, so the recovery file on
        // disk holds the last kept work.
        WaitForFileJobs();
        ReleaseLock(s.Recovery.lock);
        // The session is cleared without EndRecovery, so its files stay in the folder the way a
        // crash would leave them.
        s.Recovery = RecoverySession{};
    }
    void Paint(EditorState& s, int x, int y) {
        // A press and a release at the same point paint one pixel; at (5, 5) that pixel is the
        // top-left bit of glyph 0, so its row 0 becomes 0x80.
        PostControlEvent(GlyphCanvas, ControlEventType::LeftDown, x, y, ButtonLeft);
        PostControlEvent(GlyphCanvas, ControlEventType::LeftUp, x, y, 0);
        ASSERT_TRUE(RunPostedEvents(s));
    }
};

// In each version the writer chooses: the first for 8-row sets of 256 glyphs whose map codes
// all fit a byte, the second for any other shape or a map code past 255, the third for a
// coloured map.
TEST(RecoveryFile, EveryFieldComesBackAsItWas) {
    const struct {
        const char* name;
        uint32_t version;
        std::function<void(RecoveredWork&)> change;
    } cases[] = {
        {"plain set", 1, [](RecoveredWork&) {}},
        {"plain set, a map code of 256", 2, [](RecoveredWork& w) { w.map[5] = 256; }},
        {"plain set, a map code of 511", 2, [](RecoveredWork& w) { w.map[MapColumns * MapRows - 1] = 511; }},
        {"tall set of 512 glyphs", 2,
         [](RecoveredWork& w) {
             w.charset.height = 16;
             w.charset.count = 512;
             w.currentCode = 300;
             w.rangeBegin = 511;
         }},
        {"coloured map", 3,
         [](RecoveredWork& w) {
             w.coloured = 1;
             for (size_t i = 0; i < w.attributes.size(); ++i) w.attributes[i] = uint8_t(i * 13 + 1);
         }},
    };
    for (const auto& c : cases) {
        RecoveredWork w = BusyWork();
        c.change(w);
        const std::vector<uint8_t> bytes = RecoveryFileBytes(w);
        ASSERT_GE(bytes.size(), 12u) << c.name;
        // The version is a 16-bit little-endian field at bytes 8 and 9 of the header.
        EXPECT_EQ(bytes[8] | bytes[9] << 8, int(c.version)) << c.name;
        RecoveredWork back;
        EXPECT_EQ(ReadRecoveryFile(bytes.data(), bytes.size(), back), "") << c.name;
        EXPECT_TRUE(back == w) << c.name;
        EXPECT_EQ(back.coloured, w.coloured) << c.name;
        // Every version, including the tall set and the coloured map, must stay within the size
        // limit that the reader checks.
        EXPECT_LE(bytes.size(), RecoveryFileLimit) << c.name;
    }
}

TEST(RecoveryFile, DamagedOrForeignBytesAreRefusedWithTheirReason) {
    const std::vector<uint8_t> good = RecoveryFileBytes(BusyWork());
    auto with = [&](const std::function<void(std::vector<uint8_t>&)>& change) {
        std::vector<uint8_t> b = good;
        change(b);
        return b;
    };
    // The seed is fixed, so the random bytes are the same on every run.
    std::mt19937 rng(19);
    std::vector<uint8_t> random(good.size());
    for (uint8_t& b : random) b = uint8_t(rng());
    std::vector<uint8_t> longNames = RecoveryFileBytes([] {
        RecoveredWork w = BusyWork();
        // The over-long name is written cut down, and the read at the end of this test expects
        // exactly RecoveryTextLimit characters.
        w.lastDirectory = std::string(RecoveryTextLimit + 10, 'a');  // cut to the limit on writing
        return w;
    }());
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "it is not a recovery file"},
        {"random", random, "it is not a recovery file"},
        {"cut in the header", with([](auto& b) { b.resize(10); }), "it is cut short"},
        {"cut in the map", with([](auto& b) { b.resize(5000); }), "it is cut short"},
        {"cut by one byte", with([](auto& b) { b.pop_back(); }), "it is cut short"},
        {"a byte more", with([](auto& b) { b.push_back(0); }), "it has bytes after its end"},
        {"oversized", std::vector<uint8_t>(RecoveryFileLimit + 1, 'P'), "it is larger than any recovery file"},
        {"version 4", with([](auto& b) { b[8] = 4; }), "it is of version 4, this editor reads versions 1 to 3"},
        {"a flipped bit", with([](auto& b) { b[3000] ^= 4; }), "its check sum does not match its contents"},
    };
    for (const auto& c : cases) {
        RecoveredWork back = BusyWork();
        // currentCode is set to 3 before every refused read and checked afterwards, to prove that
        // a refused read leaves the output untouched.
        back.currentCode = 3;
        EXPECT_EQ(ReadRecoveryFile(c.bytes.data(), c.bytes.size(), back), c.reason) << c.what;
        EXPECT_EQ(back.currentCode, 3) << c.what << ": the work was changed";
    }
    RecoveredWork back;
    EXPECT_EQ(ReadRecoveryFile(longNames.data(), longNames.size(), back), "");
    EXPECT_EQ(back.lastDirectory.size(), RecoveryTextLimit);
}

// Fields whose values no editor writes, with a check sum that matches.
TEST(RecoveryFile, ValuesOutsideTheirRangesAreRefused) {
    const struct {
        const char* what;
        void (*change)(RecoveredWork&);
        const char* reason;
    } cases[] = {
        {"map cell 512", [](RecoveredWork& w) { w.map[100] = 512; }, "a map cell holds no character code"},
        {"map cell -1", [](RecoveredWork& w) { w.map[0] = -1; }, "a map cell holds no character code"},
        {"map 41 x 24", [](RecoveredWork& w) { w.mapWidth = 41; }, "its map size is none of the editor's"},
        {"ink above 24 bits", [](RecoveredWork& w) { w.ink = 0x1000000; }, "a colour in it is no 24-bit colour"},
        // Every on/off byte, at the first value out of range and at the last.
        {"range enabled 2", [](RecoveredWork& w) { w.rangeEnabled = 2; }, "a setting in it is neither on nor off"},
        {"range enabled 255", [](RecoveredWork& w) { w.rangeEnabled = 255; }, "a setting in it is neither on nor off"},
        {"drag copy 2", [](RecoveredWork& w) { w.dragCopy = 2; }, "a setting in it is neither on nor off"},
        {"drag copy 255", [](RecoveredWork& w) { w.dragCopy = 255; }, "a setting in it is neither on nor off"},
        {"grid 2", [](RecoveredWork& w) { w.gridShown = 2; }, "a setting in it is neither on nor off"},
        {"grid 255", [](RecoveredWork& w) { w.gridShown = 255; }, "a setting in it is neither on nor off"},
        {"map window 2", [](RecoveredWork& w) { w.mapShown = 2; }, "a setting in it is neither on nor off"},
        {"map window 255", [](RecoveredWork& w) { w.mapShown = 255; }, "a setting in it is neither on nor off"},
    };
    for (const auto& c : cases) {
        RecoveredWork w = BusyWork();
        c.change(w);
        // The writer computes a valid check sum for these out-of-range values, so only the
        // reader's own range checks can refuse them.
        const std::vector<uint8_t> bytes = RecoveryFileBytes(w);
        RecoveredWork back;
        EXPECT_EQ(ReadRecoveryFile(bytes.data(), bytes.size(), back), c.reason) << c.what;
    }
}

TEST_F(RecoveryTest, RestoreBringsBackEveryFieldAndEveryView) {
    LeaveEndedSession(folder, "session-1-1", RecoveryFileBytes(BusyWork()));
    EditorState s;
    HeadlessReset();
    // Answer 0 picks the first button of the question, which is Restore.
    ScriptQuestion(0);
    ASSERT_TRUE(Startup(s, 0, nullptr, folder));
    ASSERT_EQ(QuestionsShown().size(), 1u);
    const QuestionRecord& q = QuestionsShown()[0];
    EXPECT_EQ(q.title, "Restore");
    EXPECT_EQ(q.text, "Restore the unsaved work of " + LocalDateTime(1797137323) + "?");
    EXPECT_EQ(q.first, "Restore");
    EXPECT_EQ(q.second, "Discard");

    RecoveredWork now = CaptureWork(s);
    // The captured time is replaced with the file's time, so the comparison is about every other
    // field.
    now.writtenAt = BusyWork().writtenAt;
    EXPECT_TRUE(now == BusyWork());
    EXPECT_EQ(s.CursorColumn, 7);
    EXPECT_EQ(s.CursorRow, 10);
    // The title shows the restored current code 0xA7 in decimal and in hex.
    EXPECT_EQ(WindowTitle(MainWindow).rfind("pixmosa v2 0.9d 167($A7)", 0), 0u) << WindowTitle(MainWindow);
    EXPECT_TRUE(IsWindowShown(MapWindow));
    EXPECT_EQ(ControlText(RangeBeginLabel).rfind("BeginRange:200", 0), 0u) << ControlText(RangeBeginLabel);
    EXPECT_EQ(ControlText(GlyphDataField).empty(), false);
    // The views are those a whole redraw from the restored state draws.
    EXPECT_EQ(PixelAt(GlyphCanvas, 16 * 0 + 8, 16 * 0 + 8),
              (s.Glyph(0xA7)[0] & 0x80) ? BusyWork().ink : BusyWork().paper);
    // The work is this session's now: its file, under its own name.
    EXPECT_EQ(Names(folder, "session-"),
              (std::vector<std::string>{s.Recovery.stem + ".lock", s.Recovery.stem + ".recovery"}));
    // One undo step from the plain start.
    EXPECT_EQ(UndoSteps(s), 1u);
    // Undoing the single restore step brings back the start-up state: an empty charset, white ink
    // and a map filled with code 32.
    Undo(s);
    EXPECT_EQ(s.CharsetStore, (std::array<uint8_t, 2048>{}));
    EXPECT_EQ(s.InkColour, Rgb(255, 255, 255));
    EXPECT_EQ(s.MapCell(0, 0), 32);
    EndRecovery(s);
}

TEST_F(RecoveryTest, TheCommandLineFileIsLoadedAfterARestoreAtCodeZero) {
    LeaveEndedSession(folder, "session-1-1", RecoveryFileBytes(BusyWork()));
    // The 16 bytes make two 8-row glyphs, written from code 0 over the restored charset.
    const std::vector<uint8_t> file = Pattern(16, 5);
    WriteBytes(dir / "two.fnt", file);
    EditorState s;
    HeadlessReset();
    ScriptQuestion(0);
    SetArguments({dir / "two.fnt"});
    ASSERT_TRUE(Startup(s, 0, nullptr, folder));
    EXPECT_EQ(std::vector<uint8_t>(s.CharsetStore.begin(), s.CharsetStore.begin() + 16), file);
    // Byte 16 belongs to glyph 2, which lies past the loaded file, so it keeps the restored value.
    EXPECT_EQ(s.CharsetStore[16], BusyWork().charset[16]);
    EXPECT_EQ(s.CurrentCode, 0xA7);
    // The two undo steps are the restore and then the file load.
    EXPECT_EQ(UndoSteps(s), 2u);
    EndRecovery(s);
}

TEST_F(RecoveryTest, WithNothingToOfferTheStartIsThePlainOne) {
    WriteBytes(dir / "one.fnt", Pattern(2048, 1));
    EditorState plain, kept;
    StartEditor(plain, {dir / "one.fnt"});
    Start(kept, {dir / "one.fnt"});
    EXPECT_TRUE(QuestionsShown().empty());
    EXPECT_TRUE(MessagesShown().empty());
    // An editor started with an empty recovery folder is compared with one started without
    // recovery.
    EXPECT_TRUE(Of(kept) == Of(plain));
    EXPECT_EQ(UndoSteps(kept), UndoSteps(plain));
    EXPECT_TRUE(kept.Recovery.active);
    EXPECT_TRUE(EndSignalsCaught());
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // The folder is created with mode 0700, private to the user.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EndRecovery(kept);
}

// Without recovery too, an end signal reaches the loop, so the editor still ends with status 0.
TEST(RecoveryOff, EndSignalsAreCaughtWithoutRecovery) {
    EditorState s;
    StartEditor(s);
    // Startup without a recovery folder has no active recovery session.
    EXPECT_FALSE(s.Recovery.active);
    EXPECT_TRUE(EndSignalsCaught());
}

TEST_F(RecoveryTest, TheFileIsKeptOnlyWhileWorkIsUnsaved) {
    EditorState s;
    Start(s);
    const std::string file = folder + "/" + s.Recovery.stem + ".recovery";
    const std::string lock = folder + "/" + s.Recovery.stem + ".lock";
    // KeepRecoveryNow writes immediately instead of waiting for an idle moment, so the file's
    // presence can be checked right after it.
    KeepRecoveryNow(s);
    EXPECT_FALSE(fs::exists(file)) << "nothing unsaved at start-up";

    Paint(s, 5, 5);
    EXPECT_GT(WakeUpRequested(), 0) << "a change asks for a look at an idle moment";
    KeepRecoveryNow(s);
    ASSERT_TRUE(fs::exists(file));
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // The recovery file is readable and writable only by its owner.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    RecoveredWork back;
    std::vector<uint8_t> bytes = ReadBytes(file);
    ASSERT_EQ(ReadRecoveryFile(bytes.data(), bytes.size(), back), "");
    EXPECT_EQ(back.charset, s.CharsetStore);

    // Saving part of the charset leaves work no file holds; saving all of it from code 0 does not.
    ScriptSaveDialog(dir / "part");
    // Saving only the first 128 glyphs leaves the rest unsaved, so the recovery file has to stay.
    DispatchCommand(s, CmdSave128);
    KeepRecoveryNow(s);
    EXPECT_TRUE(fs::exists(file));
    ScriptSaveDialog(dir / "all");
    DispatchCommand(s, CmdSave256);
    KeepRecoveryNow(s);
    EXPECT_FALSE(fs::exists(file));
    // The save dialog returned a name without an extension, and .fnt was added to it.
    EXPECT_EQ(s.LastCharsetFile, dir / "all.fnt");

    // The map: a cell painted, then the map saved.
    PostControlEvent(MapCanvas, ControlEventType::LeftDown, 20, 20, ButtonLeft);
    PostControlEvent(MapCanvas, ControlEventType::LeftUp, 20, 20, 0);
    ASSERT_TRUE(RunPostedEvents(s));
    KeepRecoveryNow(s);
    EXPECT_TRUE(fs::exists(file));
    ScriptSaveDialog(dir / "screen");
    DispatchCommand(s, CmdSaveMap);
    KeepRecoveryNow(s);
    EXPECT_FALSE(fs::exists(file));

    // A failed save changes nothing: the work stays unsaved.
    Paint(s, 40, 40);
    // The folder "nodir" does not exist, so this save fails and the painted pixel stays unsaved.
    ScriptSaveDialog(dir / "nodir/x");
    DispatchCommand(s, CmdSave256);
    KeepRecoveryNow(s);
    EXPECT_TRUE(fs::exists(file));
    EndRecovery(s);
    EXPECT_TRUE(fs::exists(file)) << "the way out keeps unsaved work";
    // The recovery file stays on because the work is unsaved, but ending recovery removes the
    // lock, so a later start can offer the file.
    EXPECT_FALSE(fs::exists(lock));
}

// No file can hold the colours: alone they are no unsaved work, the paper as the ink; with
// unsaved glyphs they are kept and come back with them.
TEST_F(RecoveryTest, ColoursAloneAreNoUnsavedWorkButAreKeptWithIt) {
    for (const int command : {CmdInkColour, CmdPaperColour}) {
        EditorState s;
        Start(s);
        const std::string file = folder + "/" + s.Recovery.stem + ".recovery";
        ScriptColourDialog(Rgb(1, 2, 3));
        DispatchCommand(s, command);
        KeepRecoveryNow(s);
        EXPECT_FALSE(HasUnsavedWork(s)) << command;
        EXPECT_FALSE(fs::exists(file)) << command << ": a colour alone";

        Paint(s, 5, 5);
        KeepRecoveryNow(s);
        ASSERT_TRUE(fs::exists(file)) << command;
        // The crash keeps the recovery file and frees its lock, so the next start offers it.
        Crash(s);
        EditorState next;
        HeadlessReset();
        ScriptQuestion(0);
        ASSERT_TRUE(Startup(next, 0, nullptr, folder));
        EXPECT_EQ(QuestionsShown().size(), 1u) << command;
        EXPECT_EQ(command == CmdInkColour ? next.InkColour : next.PaperColour, Rgb(1, 2, 3)) << command;
        // Glyph 0 came back with the pixel painted at (5, 5).
        EXPECT_EQ(next.CharsetStore[0], 0x80) << command;
        EndRecovery(next);
        // The session files are removed, so the next colour command starts with an empty folder
        // and is not offered this pass's files.
        for (const std::string& name : Names(folder, "session-")) fs::remove(folder + "/" + name);
    }
}

// A built-in set in its own colours, saved whole from code 0, then quit: nothing to offer.
TEST_F(RecoveryTest, ASetSavedWholeInItsOwnColoursIsNotOfferedBack) {
    EditorState s;
    Start(s);
    PostMenuCommand(CmdSetC64);
    ASSERT_TRUE(RunPostedEvents(s));
    // The built-in set changes the ink away from white, which is the reason the colours are part
    // of this test.
    ASSERT_NE(s.InkColour, Rgb(255, 255, 255)) << "the set brings its own colours";
    KeepRecoveryNow(s);
    EXPECT_TRUE(fs::exists(folder + "/" + s.Recovery.stem + ".recovery")) << "the set is unsaved";
    ScriptSaveDialog(dir / "c64");
    DispatchCommand(s, CmdSave256);
    PostMenuCommand(CmdQuit);
    // RunPostedEvents returns false once Quit ends the loop.
    EXPECT_FALSE(RunPostedEvents(s));
    EndRecovery(s);
    // The work was saved whole from code 0, so quitting leaves neither a lock nor a recovery file.
    EXPECT_TRUE(Names(folder, "session-").empty());

    EditorState next;
    Start(next);
    EXPECT_TRUE(QuestionsShown().empty());
    EndRecovery(next);
}

TEST_F(RecoveryTest, AnEndRequestEndsTheLoop) {
    EditorState s;
    Start(s);
    PostEndRequest();
    PostMenuCommand(CmdInvert);
    // The end request was posted first, so the loop ends before handling the invert command, which
    // stays queued.
    EXPECT_FALSE(RunPostedEvents(s));
    EXPECT_EQ(PendingEvents(), 1u);
    EndRecovery(s);
}

TEST_F(RecoveryTest, TwoRunningEditorsKeepTwoFilesAndNeitherIsOffered) {
    EditorState a, b, c;
    Start(a);
    Paint(a, 5, 5);
    KeepRecoveryNow(a);
    Start(b);
    EXPECT_TRUE(QuestionsShown().empty());
    Paint(b, 20, 20);
    KeepRecoveryNow(b);
    ASSERT_NE(a.Recovery.stem, b.Recovery.stem);
    // While an editor runs, its lock stays held, and neither b nor c is offered a's file.
    EXPECT_EQ(Names(folder, "session-").size(), 4u);  // two files, two locks
    Start(c);
    EXPECT_TRUE(QuestionsShown().empty());
    EndRecovery(c);

    // a ends unexpectedly: its work is offered, b's still is not.
    const std::array<uint8_t, 2048> work = a.CharsetStore;
    Crash(a);
    EditorState d;
    HeadlessReset();
    ScriptQuestion(0);
    ASSERT_TRUE(Startup(d, 0, nullptr, folder));
    EXPECT_EQ(QuestionsShown().size(), 1u);
    EXPECT_EQ(d.CharsetStore, work);
    EndRecovery(d);
    EndRecovery(b);
}

TEST_F(RecoveryTest, AProcessIdReusedByARunningProgramHidesNoWork) {
    // The file names this very process, which runs: only the free lock counts.
    LeaveEndedSession(folder, "session-" + std::to_string(getpid()) + "-1", RecoveryFileBytes(BusyWork()));
    EditorState s;
    HeadlessReset();
    ScriptQuestion(0);
    ASSERT_TRUE(Startup(s, 0, nullptr, folder));
    EXPECT_EQ(QuestionsShown().size(), 1u);
    EXPECT_EQ(s.CharsetStore, BusyWork().charset);
    EndRecovery(s);
}

TEST_F(RecoveryTest, TheNewestEndedSessionIsOfferedTheOthersWait) {
    RecoveredWork older = BusyWork(), newer = BusyWork();
    older.currentCode = 1;
    newer.currentCode = 2;
    // The two sessions are 60 and 10 seconds old; the newer one, with current code 2, is the one
    // offered.
    LeaveEndedSession(folder, "session-1-1", RecoveryFileBytes(older), 60);
    LeaveEndedSession(folder, "session-2-2", RecoveryFileBytes(newer), 10);
    EditorState s;
    HeadlessReset();
    ScriptQuestion(0);
    ASSERT_TRUE(Startup(s, 0, nullptr, folder));
    EXPECT_EQ(QuestionsShown().size(), 1u);
    EXPECT_EQ(s.CurrentCode, 2);
    // The older file is left untouched for a later start.
    EXPECT_TRUE(fs::exists(folder + "/session-1-1.recovery"));
    EndRecovery(s);
}

TEST_F(RecoveryTest, ClosingTheQuestionKeepsTheFileForTheNextStart) {
    const std::string path = LeaveEndedSession(folder, "session-1-1", RecoveryFileBytes(BusyWork()));
    EditorState s;
    // No answer is scripted, so the question is closed without a choice, and nothing is restored.
    Start(s);  // no answer scripted: closed
    EXPECT_EQ(QuestionsShown().size(), 1u);
    EXPECT_EQ(s.CharsetStore, (std::array<uint8_t, 2048>{}));
    EXPECT_TRUE(fs::exists(path));
    EndRecovery(s);
}

TEST_F(RecoveryTest, DiscardMovesTheFileAsideAndKeepsTheNewestTen) {
    WriteBytes(dir / "one.fnt", Pattern(2048, 1));
    for (int i = 0; i < 12; ++i) {
        char stem[32];
        // The two-digit numbers make the sorted file names follow the order of the rounds.
        std::snprintf(stem, sizeof stem, "session-%02d-1", i);
        LeaveEndedSession(folder, stem, RecoveryFileBytes(BusyWork()));
        EditorState s;
        HeadlessReset();
        // Answer 1 is the second button, Discard.
        ScriptQuestion(1);
        SetArguments({dir / "one.fnt"});
        ASSERT_TRUE(Startup(s, 0, nullptr, folder));
        ASSERT_EQ(QuestionsShown().size(), 1u);
        // Discard starts as plainly as ever: the command-line file, no unsaved work.
        EXPECT_EQ(std::vector<uint8_t>(s.CharsetStore.begin(), s.CharsetStore.end()), Pattern(2048, 1));
        EXPECT_FALSE(HasUnsavedWork(s));
        // The single undo step is loading the command-line file.
        EXPECT_EQ(UndoSteps(s), 1u);
        EndRecovery(s);
    }
    const std::vector<std::string> kept = Names(folder, "discarded-");
    ASSERT_EQ(kept.size(), 10u);
    // Twelve files were discarded and only the newest ten remain: rounds 00 and 01 are gone, so
    // the first name left is round 02.
    EXPECT_NE(kept.front().find("session-02-1.recovery"), std::string::npos);
    EXPECT_NE(kept.back().find("session-11-1.recovery"), std::string::npos);
    EXPECT_TRUE(Names(folder, "session-").empty());
    RecoveredWork back;
    std::vector<uint8_t> bytes = ReadBytes(folder + "/" + kept.back());
    EXPECT_EQ(ReadRecoveryFile(bytes.data(), bytes.size(), back), "") << "a backup is the file as it was";
}

TEST_F(RecoveryTest, ADamagedFileIsRefusedNamedAndKeptAndTheStartGoesOn) {
    std::vector<uint8_t> cut = RecoveryFileBytes(BusyWork());
    // Cut to 100 bytes, the file is refused as "cut short".
    cut.resize(100);
    const std::string damaged = LeaveEndedSession(folder, "session-1-1", cut, 0);
    // The whole file is 30 seconds older, so the damaged one is tried first, and after it is
    // refused the next file is offered.
    LeaveEndedSession(folder, "session-2-2", RecoveryFileBytes(BusyWork()), 30);  // older, whole
    EditorState s;
    HeadlessReset();
    // The next file is discarded, so at the following start nothing is left to offer.
    ScriptQuestion(1);
    ASSERT_TRUE(Startup(s, 0, nullptr, folder));
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0].title, "Restore");
    const std::string& text = MessagesShown()[0].text;
    EXPECT_NE(text.find(damaged), std::string::npos) << text;
    EXPECT_NE(text.find("it is cut short"), std::string::npos) << text;
    const std::vector<std::string> set = Names(folder, "damaged-");
    ASSERT_EQ(set.size(), 1u);
    // The damaged file is moved aside with its bytes unchanged, under a name starting with
    // "damaged-".
    EXPECT_EQ(ReadBytes(folder + "/" + set[0]), cut);
    EXPECT_NE(text.find(set[0]), std::string::npos) << text;
    EXPECT_EQ(QuestionsShown().size(), 1u) << "the next file is offered";
    EndRecovery(s);

    // Not refused again at the next start.
    EditorState t;
    Start(t);
    EXPECT_TRUE(MessagesShown().empty());
    EXPECT_TRUE(QuestionsShown().empty());
    EndRecovery(t);
}

// A file with a whole check sum but a map-window byte of 2 is refused at the start like a
// cut one: kept as damaged, the map not shown, nothing of it taken.
TEST_F(RecoveryTest, AnOnOffByteOutOfRangeIsRefusedAtTheStartAndKeptAsDamaged) {
    RecoveredWork w = BusyWork();
    // The writer computes a matching check sum, so the refusal comes from the range check at
    // start-up.
    w.mapShown = 2;
    const std::vector<uint8_t> bytes = RecoveryFileBytes(w);
    LeaveEndedSession(folder, "session-1-1", bytes);
    EditorState s;
    HeadlessReset();
    ScriptQuestion(0);
    ASSERT_TRUE(Startup(s, 0, nullptr, folder));
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_NE(MessagesShown()[0].text.find("a setting in it is neither on nor off"), std::string::npos);
    EXPECT_TRUE(QuestionsShown().empty());
    // The map window must not open, which it would if the out-of-range map-window byte had been
    // taken.
    EXPECT_FALSE(s.MapWindowAvailable && IsWindowShown(MapWindow));
    EXPECT_EQ(s.CharsetStore, (std::array<uint8_t, 2048>{}));
    const std::vector<std::string> set = Names(folder, "damaged-");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(ReadBytes(folder + "/" + set[0]), bytes);
    EndRecovery(s);
}

TEST_F(RecoveryTest, AFolderThatCannotBeMadeIsToldOnceAndTheEditorWorksWithout) {
    // A regular file named state blocks the creation of state/pixmosa.
    WriteBytes(dir / "state", {1});  // a file where the folder's parent should be
    EditorState s;
    Start(s);
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0].title, "Restore");
    EXPECT_NE(MessagesShown()[0].text.find(folder), std::string::npos);
    EXPECT_FALSE(s.Recovery.active);
    Paint(s, 5, 5);
    KeepRecoveryNow(s);
    // A keep attempt without a folder adds no second message.
    EXPECT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(s.CharsetStore[0], 0x80);
}

struct FolderCase {
    const char* what;
    // make returns false when the test cannot set the case up, such as a chown without root.
    std::function<bool(const std::string& folder, const std::string& elsewhere)> make;  // false: cannot here
    const char* reason;                                                                 // "" when the folder is used
};

// Like ssh with ~/.ssh: a folder that another user owns or that others may write to is
// refused, named directly or through a symbolic link, and a file planted in it is never
// offered. Ownership is the effective user's (the tests may run as root, who may write
// anywhere).
TEST_F(RecoveryTest, AFolderThatIsNotTheUsersOwnIsRefused) {
    const auto makeWith = [](mode_t mode) {
        // Each call returns a setup that creates the folder and sets the given mode.
        return [mode](const std::string& f, const std::string&) {
            fs::create_directories(f);
            return chmod(f.c_str(), mode) == 0;
        };
    };
    const auto linkTo = [](mode_t mode) {
        return [mode](const std::string& f, const std::string& elsewhere) {
            fs::create_directories(elsewhere);
            fs::create_directories(fs::path(f).parent_path());
            // The link sits where the folder should be, so its target's owner and mode are what
            // gets checked.
            fs::create_directory_symlink(elsewhere, f);
            return chmod(elsewhere.c_str(), mode) == 0;
        };
    };
    const FolderCase cases[] = {
        {"owned by nobody",
         [](const std::string& f, const std::string&) {
             fs::create_directories(f);
             // Owner 65534 is another user's ID, and chown to it only succeeds for root.
             return chown(f.c_str(), 65534, 65534) == 0;  // only root may
         },
         "it belongs to another user"},
        {"a symbolic link to one owned by nobody",
         [](const std::string& f, const std::string& elsewhere) {
             fs::create_directories(elsewhere);
             fs::create_directories(fs::path(f).parent_path());
             fs::create_directory_symlink(elsewhere, f);
             return chown(elsewhere.c_str(), 65534, 65534) == 0;
         },
         "it belongs to another user"},
        {"others may write", makeWith(0707), "its group or others may write to it"},
        {"the group may write", makeWith(0770), "its group or others may write to it"},
        {"world-writable and sticky", makeWith(01777), "its group or others may write to it"},
        {"a symbolic link to a world-writable one", linkTo(0777), "its group or others may write to it"},
        {"own, others may read: made private", makeWith(0755), ""},
        {"a symbolic link to a private one of the user's", linkTo(0700), ""},
    };
    for (const FolderCase& c : cases) {
        TempDir here;
        const std::string f = here / "state/pixmosa", elsewhere = here / "elsewhere";
        // A case that cannot be set up is reported as a failure and skipped, so the other cases
        // still run.
        if (!c.make(f, elsewhere)) {
            ADD_FAILURE() << c.what << ": cannot be set up (not run as root?)";
            continue;
        }
        // The file is planted in every case, so the refused cases can show that it is never
        // offered.
        LeaveEndedSession(f, "session-1-1", RecoveryFileBytes(BusyWork()));  // planted, or left
        EditorState s;
        HeadlessReset();
        ScriptQuestion(0);
        ASSERT_TRUE(Startup(s, 0, nullptr, f));
        if (*c.reason == 0) {
            EXPECT_TRUE(MessagesShown().empty()) << c.what;
            EXPECT_TRUE(s.Recovery.active) << c.what;
            EXPECT_EQ(QuestionsShown().size(), 1u) << c.what;
            struct stat st;
            ASSERT_EQ(stat(f.c_str(), &st), 0);
            // A folder of the user's own that others may read is made private: its mode becomes
            // 0700.
            EXPECT_EQ(st.st_mode & 0777, 0700u) << c.what;
            EndRecovery(s);
            continue;
        }
        ASSERT_EQ(MessagesShown().size(), 1u) << c.what;
        EXPECT_EQ(MessagesShown()[0].title, "Restore");
        EXPECT_EQ(MessagesShown()[0].text,
                  "Unsaved work cannot be kept for recovery: the folder " + f + " cannot be used (" + c.reason + ").")
            << c.what;
        EXPECT_TRUE(QuestionsShown().empty()) << c.what << ": a file in it was offered";
        EXPECT_EQ(s.CharsetStore, (std::array<uint8_t, 2048>{})) << c.what;
        EXPECT_FALSE(s.Recovery.active) << c.what;
        Paint(s, 5, 5);
        KeepRecoveryNow(s);
        EndRecovery(s);
        // Only the planted file is there: with recovery off, no lock or recovery file of the new
        // session was written.
        EXPECT_EQ(Names(f, "session-"), (std::vector<std::string>{"session-1-1.recovery"})) << c.what;
        EXPECT_EQ(MessagesShown().size(), 1u) << c.what;
    }
}

TEST_F(RecoveryTest, LeftoversOfEndedSessionsGoYoungOnesStay) {
    fs::create_directories(folder);
    const auto age = [&](const std::string& name, int seconds) {
        WriteBytes(folder + "/" + name, {});
        fs::last_write_time(folder + "/" + name, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
    };
    // The old leftovers are 600 seconds old and get removed; the two of age 0 may belong to work
    // still going on, so they stay.
    age("session-9-1.lock", 600);              // an ended session with nothing unsaved
    age(".session-9-2.recovery.AbCdEf", 600);  // a write cut off by a crash
    age("session-9-3.lock", 0);                // an editor starting right now
    age(".session-9-4.recovery.GhIjKl", 0);    // a write going on right now
    EditorState s;
    Start(s);
    EXPECT_FALSE(fs::exists(folder + "/session-9-1.lock"));
    EXPECT_FALSE(fs::exists(folder + "/.session-9-2.recovery.AbCdEf"));
    EXPECT_TRUE(fs::exists(folder + "/session-9-3.lock"));
    EXPECT_TRUE(fs::exists(folder + "/.session-9-4.recovery.GhIjKl"));
    EndRecovery(s);
}

TEST(RecoveryFolder, FollowsXdgStateHome) {
    const std::string home = Environment("HOME"), state = Environment("XDG_STATE_HOME");
    setenv("HOME", "/home/u", 1);
    setenv("XDG_STATE_HOME", "/var/st/", 1);
    // The trailing slash of XDG_STATE_HOME is dropped before pixmosa is added.
    EXPECT_EQ(DefaultRecoveryFolder(), "/var/st/pixmosa");
    // A relative XDG_STATE_HOME is not used: the folder falls back to HOME/.local/state, the same
    // as when the variable is unset.
    setenv("XDG_STATE_HOME", "relative", 1);
    EXPECT_EQ(DefaultRecoveryFolder(), "/home/u/.local/state/pixmosa");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(DefaultRecoveryFolder(), "/home/u/.local/state/pixmosa");
    // HOME and XDG_STATE_HOME are set back, so later tests see the real environment;
    // XDG_STATE_HOME is set again only if it had a value before.
    setenv("HOME", home.c_str(), 1);
    if (!state.empty()) setenv("XDG_STATE_HOME", state.c_str(), 1);
}

}  // namespace
