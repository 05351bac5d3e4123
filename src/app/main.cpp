// SPDX-License-Identifier: MIT
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
    CommandLine line = ParseCommandLine(std::vector<std::string>(argv + (argc > 0), argv + argc));
    // Flushed here, so that a text that could not be written is a failure, not a lost one.
    if (line.action == CommandLineAction::PrintUsage) return std::fputs(UsageText(), stdout) < 0 || std::fflush(stdout);
    if (line.action == CommandLineAction::PrintVersion)
        return std::fputs(VersionText(), stdout) < 0 || std::fflush(stdout);
    if (line.action == CommandLineAction::Refuse) {
        std::fprintf(stderr, "pixmosa: %s\n%s", line.error.c_str(), line.usage ? UsageLines().c_str() : "");
        return 2;
    }

    // The editor sees its arguments with "--" taken out, behind the program's own name.
    std::vector<char*> editorArgv{argc > 0 ? argv[0] : const_cast<char*>("pixmosa")};
    for (std::string& a : line.editorArguments) editorArgv.push_back(a.data());
    editorArgv.push_back(nullptr);
    static EditorState state;
    const std::string recoveryFolder = line.recovery ? DefaultRecoveryFolder() : std::string();
    const bool started = Startup(state, int(editorArgv.size()) - 1, editorArgv.data(), recoveryFolder, line.mode);
    if (started) RunEventLoop(state);
    Shutdown(state, started ? 0 : ExitNoWindow);
}
