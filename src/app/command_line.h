// SPDX-License-Identifier: MIT
// The program's own options, read before anything of the toolkit starts.
#pragma once

#include <string>
#include <vector>

enum class CommandLineAction { RunEditor, PrintUsage, PrintVersion, Refuse };

struct CommandLine {
    CommandLineAction action = CommandLineAction::RunEditor;
    std::vector<std::string> editorArguments;  // what the editor sees: "--" and "--mode" taken out
    bool recovery = true;                      // false with "--no-recovery"
    int mode = -1;                             // a DisplayMode from "--mode NAME", or -1
    std::string error;                         // Refuse: why, one line
    bool usage = false;                        // Refuse: the usage lines follow the reason
};

// "--help", "--version", "--no-recovery" and "--mode NAME" (or "--mode=NAME") up to a "--";
// the first "--" ends the options and is dropped. Any other argument that begins with '-'
// before it (but "-" alone) is an unknown option and refused with the usage lines; the
// rest is passed on to the editor unchanged. A "--mode" without a known mode's name is refused.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

const char* UsageText();
// The usage text's opening lines, "Usage: pixmosa [FILE]" up to the first blank line.
std::string UsageLines();
const char* VersionText();
