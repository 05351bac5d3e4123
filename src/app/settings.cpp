// SPDX-License-Identifier: MIT
// The settings kept across runs: the display mode, the pen, every mode's registers and the
// type last chosen in Import's dialog, as lines "name=value" in SettingsDirectory()/settings.
// A line that does not read as a valid value is passed over and its default kept; the file
// is replaced whole at every change.
#include <algorithm>
#include <string>
#include <vector>

#include "app/app.h"
#include "files/formats/formats.h"
#include "state/numbers.h"

namespace {

constexpr size_t SettingsLimit = 64 * 1024;

std::string SettingsPath() {
    const std::string dir = SettingsDirectory();
    return dir.empty() ? dir : dir + "settings";
}

std::string RegisterText(int mode, const ModeRegisters& registers) {
    std::string text;
    for (int r = 0; r < Mode(mode).registerCount; ++r) {
        if (r) text += ',';
        text += MachineValue(mode, registers[size_t(r)]);
    }
    return text;
}

void ApplySetting(EditorState& s, const std::string& name, const std::string& value) {
    if (name == "mode") {
        const int mode = ModeNamed(value);
        if (mode >= 0) s.CurrentMode = mode;
    } else if (name == "import") {
        const FontFormat* f = FormatNamed(value);
        if (f && f->decode && f->label) s.ImportFormat = value;
    } else if (name == "pen") {
        if (value.size() == 1 && value[0] >= '0' && value[0] <= '3') s.Pen = value[0] - '0';
    } else {
        const int mode = ModeNamed(name);
        ModeRegisters registers;
        if (mode >= 0 && Mode(mode).registerCount == int(std::count(value.begin(), value.end(), ',')) + 1 &&
            ParseMachineValues(mode, value, registers))
            s.Registers[size_t(mode)] = registers;
    }
}

}  // namespace

void LoadSettings(EditorState& s) {
    const std::string path = SettingsPath();
    std::vector<uint8_t> bytes;
    if (path.empty() || FileSize(path) < 0 || ReadFileBytes(path, SettingsLimit, bytes) != ReadResult::Ok) return;
    for (const std::string_view line : TextLines({reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) ApplySetting(s, std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
    }
}

void SaveSettings(const EditorState& s) {
    const std::string path = SettingsPath();
    if (path.empty() || !MakeDirectories(SettingsDirectory())) return;
    std::string text = "mode=" + std::string(Mode(s.CurrentMode).optionName) + "\npen=" + std::to_string(s.Pen) + "\n";
    for (int m = 0; m < ModeCount; ++m) {
        if (Mode(m).registerCount == 0 || Mode(m).registersOf >= 0) continue;  // none, or another mode's
        text += Mode(m).optionName;
        text += '=';
        text += RegisterText(m, s.Registers[size_t(m)]);
        text += '\n';
    }
    if (!s.ImportFormat.empty()) text += "import=" + s.ImportFormat + "\n";
    // Settings that cannot be written leave the editor as it is; the next change tries again.
    WriteFileAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
