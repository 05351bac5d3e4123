// SPDX-License-Identifier: MIT
// The programs that show the set on a machine: the bytes each file is made of (the program,
// the screen it shows, the set), and File > Preview on the machine handing them to an
// emulator. scripts/machine-tests runs them in the emulators themselves.
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "files/formats/formats.h"
#include "support/fixture.h"
#include "support/temp_dir.h"

namespace {

// The lengths of the assembled programs, before their data.
constexpr size_t PcCode = 82, ZxCode = 116, MsxCode = 73;

// Fills every byte with i * 7 + i / 8, cut to a byte, so neighbouring bytes differ and a misplaced
// copy shows. Byte 9, for example, is 63 + 1 = 64. The loop writes all StoreBytes bytes before the
// eight bytes at 8 * 32 are cleared.
std::vector<uint8_t> PatternStore() {
    std::vector<uint8_t> store(StoreBytes);
    for (size_t i = 0; i < store.size(); ++i) store[i] = uint8_t(i * 7 + i / 8);
    for (size_t i = 0; i < 8; ++i) store[8 * 32 + i] = 0;  // the space is empty
    return store;
}

// Wraps a whole store in a run with only its rows set, so firstCode keeps its default.
GlyphRun RunOf(const std::vector<uint8_t>& store) {
    GlyphRun run;
    run.rows = store;
    return run;
}

// Reads a little-endian 16-bit word: bytes 0x00 then 0x01 give 256. The caller must keep at + 1
// inside b, because nothing here checks it.
unsigned Word(const std::vector<uint8_t>& b, size_t at) { return b[at] | unsigned(b[at + 1]) << 8; }

// How many times each code shows in the cells; the title's characters too.
std::map<int, int> Counts(const std::vector<int>& cells) {
    // Negative cells, the empty places of a screen, are left out. The map's size is then the
    // number of distinct codes shown.
    std::map<int, int> counts;
    for (int c : cells)
        if (c >= 0) ++counts[c];
    return counts;
}

TEST(MachineScreenTest, EveryCodeOnceBelowTheTitle) {
    struct Case {
        MachineScreen screen;
        int rowOfLast, columnOfLast;  // where the last code goes
    };
    // rowOfLast and columnOfLast count from the grid's top-left. For PcScreen(8) the last code is
    // looked up at row 32, column 54, which is cell index 32 * columns + 54.
    const Case cases[] = {
        {PcScreen(8), 2 + 2 * 15, 24 + 30},  // 50 rows: a blank row between glyph rows
        {PcScreen(16), 2 + 15, 24 + 30},     // 25 rows: no room for blank rows
        {PcScreen(32), 2 + 7, 8 + 62},       // 12 rows: 32 glyphs a row
        {ZxScreen(), 2 + 2 * 5, 30},        {MsxScreen(), 2 + 15, 30},
    };
    for (const Case& c : cases) {
        const MachineScreen& m = c.screen;
        SCOPED_TRACE(m.title + " " + std::to_string(m.rows));
        const std::vector<int> cells = MachineScreenCells(m);
        ASSERT_EQ(cells.size(), size_t(m.columns * m.rows));
        // Row 0 holds the title, so it is dropped before counting. Otherwise the title's letters
        // would count as extra codes.
        std::vector<int> below(cells.begin() + m.columns, cells.end());
        const std::map<int, int> counts = Counts(below);
        // There are exactly m.count distinct codes, each in range and each seen once, so the
        // screen covers the whole range with no gaps and no repeats.
        EXPECT_EQ(counts.size(), size_t(m.count));
        for (const auto& [code, n] : counts) {
            EXPECT_GE(code, m.firstCode);
            EXPECT_LT(code, m.firstCode + m.count);
            EXPECT_EQ(n, 1) << code;
        }
        EXPECT_EQ(cells[size_t(c.rowOfLast * m.columns + c.columnOfLast)], m.firstCode + m.count - 1);
        std::string title;
        // Collects the non-negative cells of row 0 as characters. Blank cells are skipped, so
        // padding around the title never reaches the string.
        for (int i = 0; i < m.columns; ++i)
            if (cells[size_t(i)] >= 0) title += char(cells[size_t(i)]);
        EXPECT_EQ(title, m.title);
    }
}

TEST(MachineProgramTest, DosComLoadsTheWholeSetAndShowsItsScreen) {
    const std::vector<uint8_t> store = PatternStore();
    const std::vector<uint8_t> com = EncodeDosCom(RunOf(store)).bytes;
    const std::vector<int> cells = MachineScreenCells(PcScreen(8));
    // The COM holds, in order: the program, five parameter bytes, two bytes per screen cell and
    // the whole store. Every offset below relies on this layout.
    ASSERT_EQ(com.size(), PcCode + 5 + 2 * cells.size() + StoreBytes);
    EXPECT_EQ(com[0], 0xB4);  // mov ah, 0Fh: the program starts at once
    // The five parameter bytes are one byte followed by two little-endian words. Their values are
    // pinned for PcScreen(8).
    EXPECT_EQ(com[PcCode], 8);
    EXPECT_EQ(Word(com, PcCode + 1), 256u);
    EXPECT_EQ(Word(com, PcCode + 3), 4000u);
    // Each cell is a code byte and then an attribute byte. For a blank (negative) cell only the
    // attribute is checked, so its code byte may hold anything.
    for (size_t i = 0; i < cells.size(); ++i) {
        const uint8_t code = com[PcCode + 5 + 2 * i], attribute = com[PcCode + 6 + 2 * i];
        if (cells[i] < 0) {
            EXPECT_EQ(attribute, 0) << i;  // black on black
        } else {
            EXPECT_EQ(code, cells[i]) << i;
            EXPECT_EQ(attribute, 0x0F) << i;
        }
    }
    // The store is the file's tail: the last StoreBytes bytes must equal the pattern byte for
    // byte.
    EXPECT_TRUE(std::equal(store.begin(), store.end(), com.end() - long(StoreBytes)));
}

TEST(MachineProgramTest, ZxTapIsALoaderAndACodeBlock) {
    const std::vector<uint8_t> store = PatternStore();
    const std::vector<uint8_t> tap = EncodeZxTap(RunOf(store)).bytes;
    std::vector<std::vector<uint8_t>> blocks;
    // Splits the tape into blocks, each a little-endian length word followed by that many bytes.
    // The loop stops once fewer than two bytes remain. The assert stops a length that runs past
    // the end from being copied.
    for (size_t at = 0; at + 2 <= tap.size();) {
        const size_t length = Word(tap, at);
        ASSERT_LE(at + 2 + length, tap.size());
        blocks.emplace_back(tap.begin() + long(at + 2), tap.begin() + long(at + 2 + length));
        at += 2 + length;
    }
    ASSERT_EQ(blocks.size(), 4u);
    for (const auto& b : blocks) {
        // The XOR of every byte in a block, flag and checksum included, must come to zero.
        uint8_t check = 0;
        for (uint8_t x : b) check ^= x;
        EXPECT_EQ(check, 0);  // the last byte makes the XOR of flag and data zero
    }
    const std::vector<uint8_t>&loaderHeader = blocks[0], &loader = blocks[1], &codeHeader = blocks[2],
          &code = blocks[3];
    ASSERT_EQ(loaderHeader.size(), 19u);
    EXPECT_EQ(loaderHeader[0], 0x00);  // a header
    EXPECT_EQ(loaderHeader[1], 0);     // a program
    EXPECT_EQ(std::string(loaderHeader.begin() + 2, loaderHeader.begin() + 12), "pixmosa   ");
    // The header's length word counts the data block without its flag and checksum bytes, hence
    // size - 2.
    EXPECT_EQ(Word(loaderHeader, 12), loader.size() - 2);
    EXPECT_EQ(Word(loaderHeader, 14), 10u);  // runs from line 10
    // 0xFF flags a data block, as 0x00 flagged the header above.
    EXPECT_EQ(loader[0], 0xFF);
    const std::vector<uint8_t> line10 = {0,    10,   26,  0,   0xFD, 0xB0, '"', '3',  '2', '7',
                                         '6',  '7',  '"', ':', 0xEF, '"',  '"', 0xAF, ':', 0xF9,
                                         0xC0, 0xB0, '"', '3', '2',  '7',  '6', '8',  '"', 0x0D};
    // The loader's bytes between its flag and its checksum must be exactly this one line.
    EXPECT_EQ(std::vector<uint8_t>(loader.begin() + 1, loader.end() - 1), line10);
    ASSERT_EQ(codeHeader.size(), 19u);
    EXPECT_EQ(codeHeader[1], 3);  // bytes
    EXPECT_EQ(Word(codeHeader, 12), code.size() - 2);
    EXPECT_EQ(Word(codeHeader, 14), ZxCodeAddress);
    // The code block holds the flag, the program, 768 cell codes, 768 store bytes and the
    // checksum. Its size leaves room for no other store bytes.
    ASSERT_EQ(code.size(), 1 + ZxCode + 768 + 768 + 1);
    const std::vector<int> cells = MachineScreenCells(ZxScreen());
    // Blank cells are written here as code 0. The DOS file handled them with a black attribute
    // instead.
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(code[1 + ZxCode + i], cells[i] < 0 ? 0 : cells[i]) << i;
    // Only store bytes 256 to 1023 are carried, right after the 768 cells.
    EXPECT_TRUE(std::equal(store.begin() + 256, store.begin() + 1024, code.begin() + 1 + ZxCode + 768));
}

TEST(MachineProgramTest, MsxCartridgeShowsEveryCodeBetweenEmptyGlyphs) {
    std::vector<uint8_t> store = PatternStore();
    const std::vector<int> cells = MachineScreenCells(MsxScreen());
    struct Case {
        int emptyCode;  // the one empty glyph, or -1 for none
        uint8_t blank;  // the code of the cells between
    };
    // Each case starts from a fresh pattern and first fills the space's glyph with 0x81. Case {32,
    // 32} clears the space again, so blanks use 32. Case {200, 200} keeps the space filled and
    // empties code 200, so blanks use 200. Case {-1, 32} has no empty glyph, and blanks still use
    // 32.
    for (const Case c : {Case{32, 32}, Case{200, 200}, Case{-1, 32}}) {
        store = PatternStore();
        std::fill_n(store.begin() + 8 * 32, 8, uint8_t(0x81));
        if (c.emptyCode >= 0) std::fill_n(store.begin() + 8 * c.emptyCode, 8, uint8_t(0));
        const std::vector<uint8_t> rom = EncodeMsxRom(RunOf(store)).bytes;
        // The ROM is always MsxRomSize long, whatever the set holds.
        ASSERT_EQ(rom.size(), MsxRomSize);
        EXPECT_EQ(rom[0], 'A');
        EXPECT_EQ(rom[1], 'B');
        EXPECT_EQ(Word(rom, 2), 0x4010u);  // the start, after the 16 bytes of the header
        // Cells start right after the program. Blank cells take the case's blank code, which comes
        // from the store's empty glyph.
        for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(rom[MsxCode + i], cells[i] < 0 ? c.blank : cells[i]) << i;
        // After the program come 768 cell bytes, then 32 fixed bytes, then the store at offset
        // 800.
        for (size_t i = 0; i < 32; ++i) EXPECT_EQ(rom[MsxCode + 768 + i], 0xF1);
        EXPECT_TRUE(std::equal(store.begin(), store.end(), rom.begin() + MsxCode + 800));
        // Everything from the end of the store up to MsxRomSize is 0xFF padding.
        EXPECT_TRUE(std::all_of(rom.begin() + long(MsxCode + 800 + StoreBytes), rom.end(),
                                [](uint8_t b) { return b == 0xFF; }));
    }
}

TEST(MachineProgramTest, ARangeShowsItsGlyphsAtTheirCodesAndTheRestEmpty) {
    const std::vector<uint8_t> store = PatternStore();
    GlyphRun run;
    // Codes 65 to 90 are 26 glyphs of 8 bytes, store bytes 520 up to 728.
    run.rows.assign(store.begin() + 8 * 65, store.begin() + 8 * 91);  // codes 65 to 90
    run.firstCode = 65;
    // The expected store is zero except for the range. Both encoders must therefore place the run
    // at its own codes and leave every other glyph empty.
    std::vector<uint8_t> expected(StoreBytes, 0);
    std::copy(run.rows.begin(), run.rows.end(), expected.begin() + 8 * 65);
    const std::vector<uint8_t> com = EncodeDosCom(run).bytes, rom = EncodeMsxRom(run).bytes;
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), com.end() - long(StoreBytes)));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), rom.begin() + MsxCode + 800));
}

TEST(MachineProgramTest, FileNamesChooseTheProgramsAndAPlainRomStaysRaw) {
    const std::pair<const char*, const char*> cases[] = {
        {"SHOW.COM", "com"},  {"show.com", "com"}, {"game.tap", "tap"},
        {"a.msx.rom", "msx"}, {"A.MX1", "msx"},    {"font.rom", "raw"},
    };
    for (const auto& [path, name] : cases) {
        // Formats are chosen by suffix regardless of case. A plain .rom stays raw, while .msx.rom
        // and .MX1 choose the MSX program.
        const FontFormat* f = FormatOfPath(path);
        ASSERT_NE(f, nullptr) << path;
        EXPECT_STREQ(f->name, name) << path;
    }
    for (const char* name : {"com", "tap", "msx"}) {
        const FontFormat* f = FormatNamed(name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->decode, nullptr) << name;  // nothing reads a program back as a font
        EXPECT_NE(f->encode, nullptr) << name;
    }
}

// ---- File > Preview on the machine --------------------------------------------------------------

// An emulator that notes its folder, its arguments and the file it was given.
void FakeEmulator(const TempDir& bin, const std::string& name, const std::string& record) {
    // The script is named after the emulator and lives in bin, which SetUp makes the whole PATH.
    const std::string path = bin / name;
    // The script takes the last argument that names an existing file and copies it to record.file.
    // It then writes the working folder and every argument, one per line, to record.tmp and
    // renames that to record. The record therefore appears complete, and only after the copy.
    std::ofstream(path) << "#!/bin/sh\n"
                           "for a; do [ -f \"$a\" ] && file=$a; done\n"
                           "/bin/cp \"$file\" '"
                        << record << ".file'\nprintf '%s\\n' \"$PWD\" \"$@\" > '" << record << ".tmp'\n/bin/mv '"
                        << record << ".tmp' '" << record << "'\n";
    // Without execute bits the script could not be run as a program.
    chmod(path.c_str(), 0755);
}

std::vector<std::string> WaitForLines(const std::string& path) {
    // Polls every 50 ms, up to 200 times (about 10 s), while FileSize reports the file missing. If
    // the file never appears the result is empty, and the callers' size asserts fail.
    for (int i = 0; i < 200 && FileSize(path) < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class PreviewTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        oldPath = Environment("PATH");
        oldTmp = Environment("TMPDIR");
        // With PATH holding only bin, a preview finds only the fake emulators, and a missing one
        // stays missing. TMPDIR points into tmp, so the preview folder can be inspected.
        setenv("PATH", bin.path.c_str(), 1);
        setenv("TMPDIR", tmp.path.c_str(), 1);
        ClearRecords();
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        // An empty saved TMPDIR is taken as unset, so it is removed rather than set to an empty
        // string.
        if (oldTmp.empty()) unsetenv("TMPDIR");
        else setenv("TMPDIR", oldTmp.c_str(), 1);
    }
    // Each test gets fresh folders: bin for the fake emulators, tmp for the preview's temporary
    // files, and records for what the fakes write.
    TempDir bin, tmp, records;
    std::string oldPath, oldTmp;
};

TEST_F(PreviewTest, HandsTheProgramInAPrivateFolderToTheEmulator) {
    struct Case {
        int command;
        const char* program;
        Encoded (*encode)(const GlyphRun&);
        std::vector<std::string> arguments;  // before the file
        const char* file;
    };
    const Case cases[] = {
        {CmdPreviewPc, "dosbox", EncodeDosCom, {}, "SHOW.COM"},
        {CmdPreviewZx, "fuse", EncodeZxTap, {"--machine", "48", "--auto-load", "--tape"}, "show.tap"},
        {CmdPreviewMsx, "openmsx", EncodeMsxRom, {"-machine", "C-BIOS_MSX1", "-cart"}, "show.rom"},
    };
    // Loads a built-in set so that CharsetStore has content to encode.
    LoadBuiltinSet(s, SetZxSpectrum);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // The MSX case runs only when the C-BIOS MSX1 ROM file exists.
        if (c.command == CmdPreviewMsx && FileSize("/usr/share/cbios/cbios_main_msx1.rom") < 0) continue;
        const std::string record = records / c.program;
        FakeEmulator(bin, c.program, record);
        DispatchCommand(s, c.command);
        const std::vector<std::string> lines = WaitForLines(record);
        // The record holds the folder, the arguments, then the file. The PC record has one more
        // line after the file.
        ASSERT_EQ(lines.size(), c.arguments.size() + 2 + (c.command == CmdPreviewPc ? 1 : 0));
        const std::string folder = lines[0];  // where the emulator runs
        // rfind(prefix, 0) == 0 tests that the folder starts with tmp/pixmosa-preview-.
        EXPECT_EQ(folder.rfind(tmp / "pixmosa-preview-", 0), 0u) << folder;
        struct stat st;
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        // Only the owner may read, write or enter the folder.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 1 + long(c.arguments.size())),
                  c.arguments);
        EXPECT_EQ(lines[1 + c.arguments.size()], folder + "/" + c.file);
        std::vector<uint8_t> handed;
        ASSERT_EQ(ReadFileBytes(record + ".file", 1 << 20, handed), ReadResult::Ok);
        GlyphRun run;
        // Encodes the whole current store the same way the command does, so the handed file must
        // match the encoder's bytes exactly.
        run.rows.assign(s.CharsetStore.begin(), s.CharsetStore.end());
        EXPECT_EQ(handed, c.encode(run).bytes);
        EXPECT_TRUE(MessagesShown().empty());
    }
}

TEST_F(PreviewTest, AMissingEmulatorNamesItsPackagesAndWritesNothing) {
    const std::pair<int, const char*> cases[] = {
        {CmdPreviewPc, "Install the Debian package dosbox:\n\nsudo apt-get install dosbox"},
        {CmdPreviewZx,
         "Install the Debian packages fuse-emulator-gtk opense-basic:\n\nsudo apt-get install fuse-emulator-gtk "
         "opense-basic"},
        {CmdPreviewMsx, "Install the Debian packages openmsx cbios:\n\nsudo apt-get install openmsx cbios"},
    };
    for (const auto& [command, text] : cases) {
        ClearRecords();
        // bin holds no fake emulator in this test, so each command finds none.
        DispatchCommand(s, command);
        ASSERT_EQ(MessagesShown().size(), 1u);
        EXPECT_EQ(MessagesShown()[0].title, "Preview on the machine");
        EXPECT_NE(MessagesShown()[0].text.find(text), std::string::npos) << MessagesShown()[0].text;
    }
    // None of the three failed commands left anything in TMPDIR.
    EXPECT_TRUE(tmp.Entries().empty());
}

}  // namespace
