// SPDX-License-Identifier: MIT
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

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
        // Not options: file names, so they are loaded or reported.
        {{"-"}, run, {"-"}},
        {{""}, run, {""}},
        {{"--", "-h"}, run, {"-h"}},
        {{"--", "--bogus-option", "-"}, run, {"--bogus-option", "-"}},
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

// "--mode NAME" and "--mode=NAME" choose a mode by its option name and are taken out of
// what the editor sees; a name that is no mode's, or none, is refused.
TEST(CommandLine, ModeOptionInBothSpellings) {
    const struct {
        Args args;
        CommandLineAction action;
        int mode;
        Args editorArguments;
    } cases[] = {
        {{"--mode", "c64-multicolour"}, CommandLineAction::RunEditor, ModeC64Multicolour, {}},
        {{"--mode=c64-multicolour"}, CommandLineAction::RunEditor, ModeC64Multicolour, {}},
        {{"--mode=atari-4-colour", "a.fnt"}, CommandLineAction::RunEditor, ModeAtari4Colour, {"a.fnt"}},
        {{"a.fnt", "--mode", "hi-res"}, CommandLineAction::RunEditor, ModeHiRes, {"a.fnt"}},
        {{"--", "--mode=c64-multicolour"}, CommandLineAction::RunEditor, -1, {"--mode=c64-multicolour"}},
        {{"--mode"}, CommandLineAction::Refuse, -1, {}},
        {{"--mode="}, CommandLineAction::Refuse, -1, {}},
        {{"--mode=c64"}, CommandLineAction::Refuse, -1, {}},
        {{"--mode", "--help"}, CommandLineAction::Refuse, -1, {}},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += "[" + a + "]";
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(int(line.action), int(c.action)) << shown;
        if (c.action != CommandLineAction::RunEditor) continue;
        EXPECT_EQ(line.mode, c.mode) << shown;
        EXPECT_EQ(line.editorArguments, c.editorArguments) << shown;
    }
}

// An option of no one's is refused with its name, and the usage lines follow, before any
// window: however it is spelt and wherever it stands before "--".
TEST(CommandLine, UnknownOptionsAreRefusedWithTheirName) {
    const struct {
        Args args;
        const char* error;
    } cases[] = {
        {{"--bogus-option"}, "unknown option --bogus-option"},
        {{"-h"}, "unknown option -h"},
        {{"--helpme"}, "unknown option --helpme"},
        {{"--Help"}, "unknown option --Help"},
        {{"--no-recovery=yes"}, "unknown option --no-recovery=yes"},
        {{"font.fnt", "-x"}, "unknown option -x"},
        {{"--no-recovery", "--bogus-option", "--", "a.fnt"}, "unknown option --bogus-option"},
        {{"--bogus-option", "--help"}, "unknown option --bogus-option"},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(int(line.action), int(CommandLineAction::Refuse)) << c.error;
        EXPECT_EQ(line.error, c.error);
        EXPECT_TRUE(line.usage) << c.error;
    }
    // The usage lines are the usage text's opening, each a synopsis.
    const std::string lines = UsageLines();
    EXPECT_EQ(lines.rfind("Usage: pixmosa [--no-recovery] [--mode MODE] [--] [FILE]\n", 0), 0u) << lines;
    EXPECT_EQ(std::string(UsageText()).rfind(lines + "\n", 0), 0u) << lines;
    EXPECT_NE(lines.find("--help | --version\n"), std::string::npos) << lines;
    EXPECT_FALSE(ParseCommandLine({"--mode", "c128"}).usage) << "a mode's refusal names the modes instead";
}

TEST(CommandLine, UsageAndVersionTexts) {
    EXPECT_STREQ(VersionText(), "pixmosa v2 0.9d\n");
    std::string usage = UsageText();
    for (const char* part :
         {"Usage: pixmosa [--no-recovery] [--mode MODE] [--] [FILE]", "--help", "--version", "--no-recovery",
          "Character map", "Escape", "Insert", "Delete", "Ctrl+O", "Ctrl+I", "right"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    size_t start = 0;
    for (size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    EXPECT_EQ(start, usage.size()) << "the text ends with a line feed";
}

// The menus as the editor builds them, one entry per item in menu order: the text, with
// its key after a tab where the item shows one; submenus before their items. Then the
// two popups, headed as the usage text and the man page head them.
std::vector<std::string> MenuOrder() {
    EditorState s;
    StartEditor(s);
    std::vector<std::string> items;
    auto walk = [&](auto& self, int menu) -> void {
        for (const MenuItemRecord& item : MenuItems(menu)) {
            if (item.separator) continue;
            items.push_back(item.text);
            if (item.submenu >= 0) self(self, item.submenu);
        }
    };
    walk(walk, MainMenu);
    items.push_back("Range menu (right click on the overview)");
    walk(walk, RangePopup);
    items.push_back("Map menu (right click on the map)");
    walk(walk, MapPopup);
    return items;
}

// Every key the editor answers: the Ctrl shortcuts it binds, the overview's keys and Escape.
std::set<std::string> KeysAnswered() {
    EditorState s;
    StartEditor(s);
    std::set<std::string> keys{"arrows", "Insert", "Delete", "Escape"};
    for (const ShortcutRecord& k : Shortcuts())
        keys.insert(std::string("Ctrl+") + (k.shift ? "Shift+" : "") + std::string(1, k.key));
    return keys;
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    size_t begin = text.find(from);
    if (begin == std::string::npos) return {};
    begin += from.size();
    size_t end = text.find(to, begin);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The usage text's rows: "  name (key)   does" gives "name\tkey".
std::vector<std::string> UsageRows(const std::string& section) {
    std::vector<std::string> rows;
    std::istringstream in(section);
    for (std::string line; std::getline(in, line);) {
        size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        std::string head = line.substr(start, line.find("  ", start) - start);
        // A key is a last word in brackets: "(Ctrl+O)", "(1)"; a heading's bracket holds
        // words, and an item's names a program: "PC (DOSBox)".
        size_t key = head.rfind(" (");
        const size_t inner = key == std::string::npos ? 0 : head.size() - key - 3;
        if (key != std::string::npos && head.back() == ')' && head.find(' ', key + 1) == std::string::npos &&
            (inner == 1 || head.find('+', key) != std::string::npos))
            head = head.substr(0, key) + "\t" + head.substr(key + 2, head.size() - key - 3);
        rows.push_back(head);
    }
    return rows;
}

// The man page's headings and bold tags: `.SS name`, `.B "name"`, `.BR "name" " (key)"`.
std::vector<std::string> ManRows(const std::string& section) {
    std::vector<std::string> rows;
    std::istringstream in(section);
    auto plain = [](std::string t) {
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"\\-", "-"}, {"\\&", ""}, {"\\(dq", "\""}})
            for (size_t at; (at = t.find(from)) != std::string::npos;) t.replace(at, from.size(), to);
        if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
        return t;
    };
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SS ", 0) == 0) rows.push_back(plain(line.substr(4)));
        else if (line.rfind(".B ", 0) == 0) rows.push_back(plain(line.substr(3)));
        else if (line.rfind(".BR \"", 0) == 0) {
            size_t close = line.find("\" \" (");
            if (close == std::string::npos) continue;
            rows.push_back(plain(line.substr(5, close - 5)) + "\t" +
                           plain(line.substr(close + 5, line.size() - close - 7)));
        }
    }
    return rows;
}

std::string Joined(const std::vector<std::string>& rows) {
    std::string out;
    for (const std::string& r : rows) out += r + "\n";
    return out;
}

std::string ManPage() {
    std::ifstream in(PIXMOSA_MAN_DIR "/pixmosa.1");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// --help and the man page list every item of every menu, in the order of the menus, with
// the key each shows, and every key the editor answers: a new item or key fails here
// until both describe it.
TEST(CommandLine, UsageAndManPageListEveryMenuItemAndKey) {
    const std::string menus = Joined(MenuOrder());
    ASSERT_NE(menus.find("Open...\tCtrl+O\n"), std::string::npos) << menus;
    const std::string usage = UsageText();
    EXPECT_EQ(Joined(UsageRows(Between(usage, "Menus, in the order of the menu bar:\n", "\n\n"))), menus);
    const std::string man = ManPage();
    ASSERT_FALSE(man.empty());
    EXPECT_EQ(Joined(ManRows(Between(man, ".SH MENUS\n", ".SH KEYS\n"))), menus);

    std::vector<std::string> usageKeys = UsageRows(Between(usage, "\nKeys:\n", "\n\n"));
    std::vector<std::string> manKeys = ManRows(Between(man, ".SH KEYS\n", ".SH FILES\n"));
    for (const std::string& key : KeysAnswered()) {
        EXPECT_NE(std::find(usageKeys.begin(), usageKeys.end(), key), usageKeys.end()) << key << " not in --help";
        std::string manName = key == "arrows" ? "Arrow keys" : key;
        EXPECT_NE(std::find(manKeys.begin(), manKeys.end(), manName), manKeys.end()) << key << " not in the man page";
    }
}

// Every option the man page lists is one the editor takes: none reaches it as a file name
// and none is refused (an option with an argument is given the first mode's name, as
// --mode takes it).
TEST(CommandLine, TakesEveryOptionTheManPageLists) {
    std::istringstream in(Between(ManPage(), ".SH OPTIONS\n", ".SH MOUSE\n"));
    std::vector<std::string> options;
    for (std::string line; std::getline(in, line);) {
        const bool argument = line.rfind(".BI \\-\\-", 0) == 0;
        if (!argument && line.rfind(".B \\-\\-", 0) != 0) continue;
        std::string option;  // "\-\-mode" as "--mode"
        for (size_t i = line.find(' ') + 1; i < line.size() && line[i] != ' '; ++i)
            if (line[i] != '\\') option += line[i];
        options.push_back(option);
        std::vector<std::string> args{option};
        if (argument) args.push_back(Mode(0).optionName);
        const CommandLine parsed = ParseCommandLine(args);
        EXPECT_NE(int(parsed.action), int(CommandLineAction::Refuse)) << option;
        EXPECT_TRUE(parsed.editorArguments.empty()) << option;
    }
    EXPECT_EQ(options, (std::vector<std::string>{"--help", "--version", "--no-recovery", "--mode", "--"}));
}

// A file whose name looks like an option is loaded when it follows "--".
TEST(CommandLine, FileNamedLikeAnOptionAfterDoubleDash) {
    TempDir dir;
    char previous[4096];
    ASSERT_TRUE(getcwd(previous, sizeof previous));
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    std::vector<uint8_t> bytes = Pattern(768, 3);
    WriteBytes("--help", bytes);

    WriteBytes("-x.fnt", Pattern(1024, 4));

    for (const Args& args : {Args{"--", "--help"}, Args{"--", "-x.fnt"}}) {
        const std::vector<uint8_t> file = ReadBytes(args[1]);
        EditorState s;
        StartEditor(s, ParseCommandLine(args).editorArguments);
        EXPECT_TRUE(MessagesShown().empty()) << args[1];
        EXPECT_TRUE(std::equal(file.begin(), file.end(), s.CharsetStore.begin())) << args[1];
        EXPECT_EQ(s.CharsetStore[file.size()], 0) << args[1];
    }
    ASSERT_EQ(chdir(previous), 0);
}

}  // namespace
