// SPDX-License-Identifier: MIT
// The file system layer on real files: sizes, reads of regular files only, and saves that
// replace a file whole or leave it as it was.
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

// Tests the platform's file helpers on real files, each test in a fresh TempDir. FileSize is
// checked on files, folders, pipes, links and devices, and ReadFileBytes under a byte limit.
// WriteFileAtomically is checked through Save on new, replaced, linked, unusual and long-named
// targets and under a file-size limit, and CurrentDirectory is checked as well. ModeOf gives the
// permission and special bits of a path, or 0 when stat fails, and Save only passes a vector to
// WriteFileAtomically. Several tests end by listing the directory, so a save that left a temporary
// file behind would fail them.
mode_t ModeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteFileAtomically(path, bytes.data(), bytes.size());
}

TEST(FileSystem, SizeTellsFilesFromEverythingElse) {
    TempDir dir;
    WriteBytes(dir / "five", Pattern(5, 1));
    WriteBytes(dir / "empty", {});
    ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
    // Opening a FIFO for reading blocks until a writer appears, so the pipe case also checks that
    // FileSize decides without waiting on it.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink((dir / "five").c_str(), (dir / "link").c_str()), 0);
    // The link is followed to its five bytes, a directory gives -2, and a pipe, a missing path, a
    // device and the empty path each give -1.
    const std::pair<std::string, int64_t> cases[] = {
        {dir / "five", 5},     {dir / "empty", 0}, {dir / "folder", -2}, {dir / "pipe", -1},
        {dir / "missing", -1}, {dir / "link", 5},  {"/dev/null", -1},    {"", -1},
    };
    // The path is streamed into the failure message so that a failing case names itself.
    for (const auto& [path, size] : cases) EXPECT_EQ(FileSize(path), size) << path;
}

TEST(FileSystem, ReadTakesAtMostTheLimitFromRegularFilesOnly) {
    TempDir dir;
    const std::vector<uint8_t> bytes = Pattern(100, 2);
    WriteBytes(dir / "data", bytes);
    ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
    std::vector<uint8_t> out;
    // A limit of 40, below the 100-byte size, returns exactly the first 40 bytes with Ok rather
    // than an error.
    EXPECT_EQ(ReadFileBytes(dir / "data", 40, out), ReadResult::Ok);
    EXPECT_EQ(out, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40));
    // A limit of 500, above the size, gives the whole 100 bytes, and out is replaced rather than
    // appended to, since it held 40 bytes before.
    EXPECT_EQ(ReadFileBytes(dir / "data", 500, out), ReadResult::Ok);
    EXPECT_EQ(out, bytes);
    // /dev/zero is a device with no end; it is refused like the folder, the pipe and the missing
    // file rather than read up to the limit.
    for (const std::string& path : {dir / "folder", dir / "pipe", dir / "missing", std::string("/dev/zero")}) {
        EXPECT_EQ(ReadFileBytes(path, 10, out), ReadResult::CannotOpen) << path;  // the FIFO returns at once
        // On the first pass out still holds the 100 bytes of the last good read, so this shows
        // that a refused read clears it.
        EXPECT_TRUE(out.empty());
    }
}

TEST(FileSystem, SaveCreatesWithTheUsualPermissionsAndKeepsThoseOfAReplacedFile) {
    TempDir dir;
    // umask is fixed at 022, so a new file's expected mode is 0666 & ~022 = 0644; the old mask is
    // kept so it can be restored.
    const mode_t mask = umask(022);
    EXPECT_TRUE(Save(dir / "new", Pattern(10, 3)));
    EXPECT_EQ(ModeOf(dir / "new"), mode_t(0644));
    WriteBytes(dir / "kept", Pattern(10, 4));
    // 0600 differs from the 0644 a new file would get, so the next check shows the mode was
    // carried over rather than recreated.
    chmod((dir / "kept").c_str(), 0600);
    EXPECT_TRUE(Save(dir / "kept", Pattern(20, 5)));
    umask(mask);
    EXPECT_EQ(ModeOf(dir / "kept"), mode_t(0600));
    EXPECT_EQ(ReadBytes(dir / "kept"), Pattern(20, 5));
    // An empty vector is still a valid save: the file is kept and emptied, not removed.
    EXPECT_TRUE(Save(dir / "kept", {}));
    EXPECT_EQ(ReadBytes(dir / "kept").size(), 0u);
    // Only the two saved names remain, so no temporary file survives a save.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"kept", "new"}));
}

TEST(FileSystem, SaveThroughALinkReplacesTheFileItNames) {
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "real").c_str(), 0755), 0);
    WriteBytes(dir / "real/set.fnt", Pattern(10, 6));
    // The relative target is resolved from the link's own directory, dir, not from the process's
    // working directory.
    ASSERT_EQ(symlink("real/set.fnt", (dir / "relative").c_str()), 0);
    // chained points at relative, so a save through it takes two hops to reach real/set.fnt.
    ASSERT_EQ(symlink((dir / "relative").c_str(), (dir / "chained").c_str()), 0);
    // dangling names a file that does not exist yet, so the save has to create real/later.fnt
    // rather than replace the link.
    ASSERT_EQ(symlink((dir / "real/later.fnt").c_str(), (dir / "dangling").c_str()), 0);
    EXPECT_TRUE(Save(dir / "chained", Pattern(30, 7)));
    EXPECT_TRUE(Save(dir / "dangling", Pattern(31, 8)));
    // Every link is still a link afterwards, so each save wrote the file the link names instead of
    // putting a regular file in its place.
    for (const char* link : {"relative", "chained", "dangling"})
        EXPECT_TRUE(std::filesystem::is_symlink(dir / link)) << link;
    EXPECT_EQ(ReadBytes(dir / "real/set.fnt"), Pattern(30, 7));
    EXPECT_EQ(ReadBytes(dir / "real/later.fnt"), Pattern(31, 8));
    std::vector<std::string> real;
    for (const auto& e : std::filesystem::directory_iterator(dir / "real"))
        real.push_back(e.path().filename().string());
    // set.fnt and later.fnt alone: nothing temporary is left beside the targets.
    EXPECT_EQ(real.size(), 2u);
}

TEST(FileSystem, SaveLeavesEverythingButARegularFileAlone) {
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
    // A directory, a pipe, a path under a missing directory and the empty path are each refused
    // with false.
    for (const std::string& path : {dir / "folder", dir / "pipe", dir / "missing/x", std::string()})
        EXPECT_FALSE(Save(path, Pattern(10, 9))) << path;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
    // Nothing was created, and neither special file was replaced.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"folder", "pipe"}));
}

TEST(FileSystem, SaveUnderTheLongestNameStillWorks) {
    TempDir dir;
    // 255 bytes is the usual limit for a single file name on Linux file systems.
    const std::string name(255, 'n');
    EXPECT_TRUE(Save(dir / name, Pattern(10, 10)));
    EXPECT_EQ(ReadBytes(dir / name), Pattern(10, 10));
    // The directory holds just that name afterwards.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{name});
}

TEST(FileSystem, SaveStoppedByAFileSizeLimitKeepsTheOldFile) {
    TempDir dir;
    const std::vector<uint8_t> old = Pattern(5000, 11);
    WriteBytes(dir / "old", old);
    // The limit must not end the process: the save reports false and cleans up.
    const int status = RunWithFileSizeLimit(1000, [&] { return Save(dir / "old", Pattern(4000, 12)) ? 1 : 0; });
    // 0 is the lambda's value for a failed Save, so the save reported false once writing past 1000
    // bytes was refused.
    EXPECT_EQ(status, 0);
    // The 5000-byte original is intact, although the limit is smaller than both it and the new
    // 4000 bytes.
    EXPECT_EQ(ReadBytes(dir / "old"), old);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"old"});
}

TEST(FileSystem, CurrentDirectoryEndsWithASeparator) {
    TempDir dir;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working directory is switched to the temp dir and put back before the comparison.
    std::filesystem::current_path(dir.path);
    const std::string current = CurrentDirectory();
    std::filesystem::current_path(previous);
    // canonical resolves any links in the temp path, matching the resolved form in which the
    // working directory is reported; a trailing '/' is expected.
    EXPECT_EQ(current, std::filesystem::canonical(dir.path).string() + "/");
}

}  // namespace
