#include <unistd.h>

#include <cstring>

#include "app/command_line.h"
#include "support/fixture.h"
#include "support/temp_dir.h"

namespace {

using Args = std::vector<std::string>;

struct LineCase {
    Args args;
    CommandLineAction action;
    Args editorArguments;
    bool recovery = true;
};

TEST(CommandLine, OptionsUpToTheFirstDoubleDash) {
    const auto run = CommandLineAction::RunEditor, usage = CommandLineAction::PrintUsage,
               version = CommandLineAction::PrintVersion;
    const LineCase cases[] = {
        {{}, run, {}},
        {{"font.fnt"}, run, {"font.fnt"}},
        {{"a.fnt", "b.fnt"}, run, {"a.fnt", "b.fnt"}},
        {{"--help"}, usage, {}},
        {{"--version"}, version, {}},
        {{"font.fnt", "--help"}, usage, {}},
        {{"--version", "--help"}, version, {}},
        {{"--", "--help"}, run, {"--help"}},
        {{"--", "--version"}, run, {"--version"}},
        {{"--", "--"}, run, {"--"}},
        {{"--"}, run, {}},
        {{"a.fnt", "--", "--help"}, run, {"a.fnt", "--help"}},
        {{"--no-recovery"}, run, {}, false},
        {{"--no-recovery", "a.fnt"}, run, {"a.fnt"}, false},
        {{"a.fnt", "--no-recovery"}, run, {"a.fnt"}, false},
        {{"--", "--no-recovery"}, run, {"--no-recovery"}},
        // Not options of ours: file names as before, so they are loaded or reported.
        {{"-h"}, run, {"-h"}},
        {{"--helpme"}, run, {"--helpme"}},
        {{"-"}, run, {"-"}},
        {{"--Help"}, run, {"--Help"}},
        {{""}, run, {""}},
    };
    for (const LineCase& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += "[" + a + "]";
        CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(int(line.action), int(c.action)) << shown;
        EXPECT_EQ(line.editorArguments, c.editorArguments) << shown;
        EXPECT_EQ(line.recovery, c.recovery) << shown;
    }
}

TEST(CommandLine, UsageAndVersionTexts) {
    EXPECT_STREQ(VersionText(), "pixmosa v2 0.9d\n");
    std::string usage = UsageText();
    for (const char* part : {"Usage: pixmosa [FILE]", "--help", "--version", "--no-recovery", "Character map", "Escape",
                             "Insert", "Delete", "Ctrl+O", "Ctrl+I", "right"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    size_t start = 0;
    for (size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    EXPECT_EQ(start, usage.size()) << "the text ends with a line feed";
}

// A file whose name looks like an option is loaded when it follows "--".
TEST(CommandLine, FileNamedLikeAnOptionAfterDoubleDash) {
    TempDir dir;
    char previous[4096];
    ASSERT_TRUE(getcwd(previous, sizeof previous));
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    std::vector<uint8_t> bytes = Pattern(768, 3);
    WriteBytes("--help", bytes);

    EditorState s;
    StartEditor(s, ParseCommandLine({"--", "--help"}).editorArguments);
    EXPECT_TRUE(MessagesShown().empty());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), s.CharsetStore.begin()));
    EXPECT_EQ(s.CharsetStore[768], 0);
    ASSERT_EQ(chdir(previous), 0);
}

}  // namespace
