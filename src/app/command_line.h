// The program's own options, read before anything of the toolkit starts.
#pragma once

#include <string>
#include <vector>

enum class CommandLineAction { RunEditor, PrintUsage, PrintVersion };

struct CommandLine {
    CommandLineAction action = CommandLineAction::RunEditor;
    std::vector<std::string> editorArguments;  // what the editor sees: "--" taken out
    bool recovery = true;                      // false with "--no-recovery"
};

// "--help", "--version" and "--no-recovery" up to a "--"; the first "--" ends the options and is dropped.
// Every other argument, options-like or not, is passed on to the editor unchanged.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

const char* UsageText();
const char* VersionText();
