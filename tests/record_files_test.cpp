// SPDX-License-Identifier: MIT
// Intel HEX and S-record files at the edges of their address widths, and S-record files as
// other tools write them (no termination record, a record count).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "convert/convert.h"
#include "files/formats/formats.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> Lines(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> lines{""};
    for (uint8_t b : bytes) {
        if (b == '\n') lines.emplace_back();
        else lines.back() += char(b);
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

// The kinds of records of a file: "S1", "S9", ... or ":00", ":04", ... (the Intel type).
std::set<std::string> Kinds(const std::vector<std::string>& lines) {
    std::set<std::string> kinds;
    for (const std::string& l : lines) kinds.insert(l[0] == 'S' ? l.substr(0, 2) : std::string(1, ':').append(l, 7, 2));
    return kinds;
}

TEST(RecordFilesTest, DataEndingOnAnAddressBoundaryKeepsTheNarrowerRecords) {
    TempDir dir;
    const std::vector<uint8_t> font = Pattern(2048, 3);
    WriteBytes(dir / "font.fnt", font);
    struct Case {
        const char* address;
        const char* file;
        std::set<std::string> kinds;
        const char* firstData;  // the first data record's start
    };
    const Case cases[] = {
        // Ends at $FFFF exactly: 16-bit records, and an .s19 stays S19.
        {"0xF800", "a.s19", {"S0", "S1", "S5", "S9"}, "S113F800"},
        {"0xF800", "a.srec", {"S0", "S1", "S5", "S9"}, "S113F800"},
        {"0xF801", "b.srec", {"S0", "S2", "S5", "S8"}, "S21400F801"},
        // Ends at $FFFFFF exactly: 24-bit records.
        {"0xFFF800", "c.srec", {"S0", "S2", "S5", "S8"}, "S214FFF800"},
        {"0xFFF801", "d.srec", {"S0", "S3", "S5", "S7"}, "S31500FFF801"},
        // Intel HEX: no extended address record while the data stays in the first 64 KiB.
        {"0xF800", "e.hex", {":00", ":01"}, ":10F80000"},
        {"0xF801", "f.hex", {":00", ":01", ":04"}, ":10F80100"},
        {"0xFFF800", "g.hex", {":00", ":01", ":04"}, ":10F80000"},
        {"0xFFF801", "h.hex", {":00", ":01", ":04"}, ":10F80100"},
        // Ends at $FFFFFFFF exactly: the last address there is, in either format.
        {"0xFFFFF800", "i.srec", {"S0", "S3", "S5", "S7"}, "S315FFFFF800"},
        {"0xFFFFF800", "j.hex", {":00", ":01", ":04"}, ":10F80000"},
    };
    for (const Case& c : cases) {
        std::string error;
        ASSERT_EQ(RunConvert({"--address", c.address, dir / "font.fnt", dir / c.file}, stdin, stdout, error), 0)
            << error;
        const std::vector<uint8_t> file = ReadBytes(dir / c.file);
        const std::vector<std::string> lines = Lines(file);
        EXPECT_EQ(Kinds(lines), c.kinds) << c.file;
        const auto data = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("S1", 0) == 0 || l.rfind("S2", 0) == 0 || l.rfind("S3", 0) == 0 || l.rfind(":10", 0) == 0;
        });
        ASSERT_NE(data, lines.end()) << c.file;
        EXPECT_EQ(data->substr(0, std::string(c.firstData).size()), c.firstData) << c.file;
        const Decoded back = c.file[2] == 'h' ? DecodeIntelHex(file) : DecodeSrec(file);
        EXPECT_EQ(back.reason, "") << c.file;
        EXPECT_EQ(back.rows, font) << c.file;
    }
    // One byte further would pass 4 GiB: refused, in either format, and nothing written.
    for (const char* file : {"k.srec", "k.hex"}) {
        std::string error;
        EXPECT_NE(RunConvert({"--address", "0xFFFFF801", dir / "font.fnt", dir / file}, stdin, stdout, error), 0)
            << file;
        EXPECT_NE(error.find("below 4 GiB"), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(dir / file)) << file;
    }
    // Upper address records where the data crosses into a new 64 KiB: $00FF at $FFF800, and
    // $0001 after $FFFF.
    std::string error;
    ASSERT_EQ(RunConvert({"--address", "0xFFF800", dir / "font.fnt", dir / "g.hex"}, stdin, stdout, error), 0);
    EXPECT_EQ(Lines(ReadBytes(dir / "g.hex"))[0], ":0200000400FFFB");
    ASSERT_EQ(RunConvert({"--address", "0xF801", dir / "font.fnt", dir / "f.hex"}, stdin, stdout, error), 0);
    const std::vector<std::string> f = Lines(ReadBytes(dir / "f.hex"));
    EXPECT_EQ(std::count(f.begin(), f.end(), ":020000040001F9"), 1);
}

TEST(RecordFilesTest, SRecordsWithoutATerminationAndWithACount) {
    // Two data records of one byte each, at 0 and 1.
    const std::string s0 = "S00600004844521B\n", a = "S104000001FA\n", b = "S104000102F8\n";
    struct Case {
        const char* what;
        std::string text;
        std::vector<uint8_t> rows;
        const char* reason;
    };
    const Case cases[] = {
        {"S0, S1, S5 and no S9 (srec_cat)", s0 + a + b + "S5030002FA\n", {1, 2}, ""},
        {"data alone", a + b, {1, 2}, ""},
        {"an S6 count", a + b + "S604000002F9\n", {1, 2}, ""},
        {"a count and a termination", a + b + "S5030002FA\nS9030000FC\n", {1, 2}, ""},
        {"a wrong count",
         a + b + "S5030003F9\n",
         {},
         "line 3: the S5 record counts 3 data records, but 2 come before it"},
        {"a wrong S6 count",
         a + "S604000002F9\n",
         {},
         "line 2: the S6 record counts 2 data records, but 1 come before it"},
        {"a damaged last record", a + "S104000102F9\n", {}, "line 2: checksum error"},
        {"a last record cut short", a + "S104000102\n", {}, "line 2: the record's count 4 does not match its digits"},
        {"no data", s0 + "S5030000FC\n", {}, "no data records"},
        // Each termination record, of whatever width, ends the file.
        {"a record after S9", a + "S9030000FC\n" + b, {}, "line 3: a record after the termination record"},
        {"a record after S8", a + "S804000000FB\n" + b, {}, "line 3: a record after the termination record"},
        {"a record after S7", a + "S70500000000FA\n" + b, {}, "line 3: a record after the termination record"},
    };
    for (const Case& c : cases) {
        const Decoded d = DecodeSrec(std::vector<uint8_t>(c.text.begin(), c.text.end()));
        EXPECT_EQ(d.reason, c.reason) << c.what;
        EXPECT_EQ(d.rows, c.rows) << c.what;
    }
}

}  // namespace

// An Intel HEX data record whose bytes run past offset $FFFF: with a linear address (type 4)
// they go on into the next 64 KiB; with a segment (type 2), or before any address record,
// they wrap to the start of the same 64 KiB, here 64 KiB away from the first bytes.
TEST(RecordFilesTest, HexDataPastOffsetFFFFRunsOnOnlyWithALinearAddress) {
    const auto record = [](std::vector<uint8_t> b) {
        unsigned sum = 0;
        for (uint8_t v : b) sum += v;
        b.push_back(uint8_t(-sum));
        std::string line = ":";
        for (uint8_t v : b) {
            const char* digits = "0123456789ABCDEF";
            line += digits[v >> 4];
            line += digits[v & 15];
        }
        return line + "\n";
    };
    const std::string data = record({4, 0xFF, 0xFE, 0, 0xAA, 0xBB, 0xCC, 0xDD});
    const std::string end = ":00000001FF\n";
    const struct {
        std::string addressRecord;
        bool runsOn;
    } cases[] = {
        {record({2, 0, 0, 4, 0, 1}), true},
        {record({2, 0, 0, 2, 0x10, 0}), false},
        {"", false},
        {record({2, 0, 0, 4, 0, 1}) + record({2, 0, 0, 2, 0x10, 0}), false},  // the last record counts
    };
    for (const auto& c : cases) {
        const std::string text = c.addressRecord + data + end;
        const Decoded d = DecodeIntelHex(std::vector<uint8_t>(text.begin(), text.end()));
        if (c.runsOn) {
            EXPECT_EQ(d.reason, "") << text;
            EXPECT_EQ(d.rows, (std::vector<uint8_t>{0xAA, 0xBB, 0xCC, 0xDD})) << text;
        } else {
            EXPECT_NE(d.reason.find("spans more than"), std::string::npos) << text << d.reason;
        }
    }
}
