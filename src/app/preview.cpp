// SPDX-License-Identifier: MIT
// File > Preview on the machine: the program that shows the set, written into a private
// temporary folder and handed to an emulator that runs beside the editor.
#include <iterator>

#include "app/app.h"
#include "files/formats/formats.h"

namespace {

struct Emulator {
    const char* label;        // the menu item
    const char* format;       // the program's format, by name
    const char* fileName;     // in the temporary folder
    const char* programs[2];  // the emulator's names in PATH, the first found runs; nullptr ends
    const char* needs;        // a file the emulator needs beside itself (its free ROM); nullptr: none
    const char* packages;     // the Debian packages that bring both
    std::vector<std::string> (*arguments)(const std::string& program, const std::string& file);
};

const Emulator Machines[] = {
    {"PC (DOSBox)",
     "com",
     "SHOW.COM",
     {"dosbox", nullptr},
     nullptr,
     "dosbox",
     [](const std::string& program, const std::string& file) {
         // DOSBox starts the program on drive C and ends when it does.
         return std::vector<std::string>{program, file, "-exit"};
     }},
    {"ZX Spectrum (Fuse)",
     "tap",
     "show.tap",
     {"fuse", "fuse-sdl"},
     nullptr,
     "fuse-emulator-gtk opense-basic",
     [](const std::string& program, const std::string& file) {
         // A 48K Spectrum; without Sinclair's ROM Fuse takes the free OpenSE ROM.
         return std::vector<std::string>{program, "--machine", "48", "--auto-load", "--tape", file};
     }},
    {"MSX (openMSX)",
     "msx",
     "show.rom",
     {"openmsx", nullptr},
     "/usr/share/cbios/cbios_main_msx1.rom",
     "openmsx cbios",
     [](const std::string& program, const std::string& file) {
         return std::vector<std::string>{program, "-machine", "C-BIOS_MSX1", "-cart", file};
     }},
};
static_assert(std::size(Machines) == MachineCount);

const char* const Title = "Preview on the machine";

}  // namespace

void PreviewOnMachine(EditorState& s, int machine) {
    if (machine < 0 || machine >= MachineCount) return;
    const Emulator& m = Machines[machine];
    std::string program;
    for (const char* name : m.programs)
        if (name && program.empty()) program = FindProgram(name);
    if (program.empty() || (m.needs && FileSize(m.needs) < 0)) {
        ShowMessage(Title, std::string(m.label) +
                               " needs its emulator, which is not installed here. Install the "
                               "Debian package" +
                               (std::string(m.packages).find(' ') != std::string::npos ? "s " : " ") + m.packages +
                               ":\n\nsudo apt-get install " + m.packages);
        return;
    }
    GlyphRun run;
    run.rows.assign(s.CharsetStore.begin(), s.CharsetStore.end());
    const Encoded file = FormatNamed(m.format)->encode(run);
    // One folder for the editor's run, made again if something removed it; each preview
    // replaces its file whole, so an emulator still running keeps what it read.
    static std::string folder;
    if (folder.empty() || FileSize(folder) != -2) folder = MakeTemporaryFolder("pixmosa-preview");
    const std::string path = folder + m.fileName;
    if (folder.empty() || !file.reason.empty() || !WriteFileAtomically(path, file.bytes.data(), file.bytes.size())) {
        ShowMessage(Title, "The program for " + std::string(m.label) + " could not be written" +
                               (folder.empty() ? " (no temporary folder)." : " into " + folder + "."));
        return;
    }
    if (const std::string reason = StartProgram(m.arguments(program, path), folder); !reason.empty())
        ShowMessage(Title, program + " could not be started: " + reason);
}
