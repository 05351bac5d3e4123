// SPDX-License-Identifier: MIT
// The settings kept across runs: the display mode, the pen, every mode's registers, the type
// last chosen in Import's dialog and the map window's zoom and size, as lines "name=value" in
// SettingsDirectory()/settings. A line that does not read as a valid value is passed over and
// its default kept; the file is replaced whole at every change. The map's lines are written
// only when they differ from the start's 100 % and described size.
#include <algorithm>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/controls.h"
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

constexpr int MostMapWindowSide = 8192;
constexpr const char* MapZoomKey = "map-zoom";
constexpr const char* MapWindowKey = "map-window";

// A whole decimal number from `least` to `most`.
bool ReadWithin(std::string_view text, int least, int most, int& value) {
    uint64_t v = 0;
    if (!ReadNumber(text, 0, v) || v < uint64_t(least) || v > uint64_t(most)) return false;
    value = int(v);
    return true;
}

// The map window's zoom and client size; 0 x 0 for the described size.
struct MapView {
    int zoom = 100;
    int w = 0, h = 0;
};

MapView MapViewOf(const EditorState& s) {
    MapView v{s.MapZoom, s.MapWindowWidth, s.MapWindowHeight};
    if (s.MapWindowAvailable) WindowSize(MapWindow, v.w, v.h);  // as the user left it
    return v;
}

// The map's lines of the settings: none for the start's 100 % and described size.
std::string MapViewLines(const MapView& v) {
    std::string text;
    if (v.zoom != 100) text += std::string(MapZoomKey) + "=" + std::to_string(v.zoom) + "\n";
    if (v.w > 0 && v.h > 0 && (v.w != MapClientWidth || v.h != MapClientHeight))
        text += std::string(MapWindowKey) + "=" + std::to_string(v.w) + "x" + std::to_string(v.h) + "\n";
    return text;
}

// A map line read into `v`; false for a line of another setting.
bool ReadMapViewSetting(std::string_view name, std::string_view value, MapView& v) {
    if (name == MapZoomKey) {
        ReadWithin(value, 10, 1600, v.zoom);
        return true;
    }
    if (name != MapWindowKey) return false;
    const size_t x = value.find('x');
    int w = 0, h = 0;
    if (x != std::string_view::npos && ReadWithin(value.substr(0, x), MapLeastClientWidth, MostMapWindowSide, w) &&
        ReadWithin(value.substr(x + 1), MapLeastClientHeight, MostMapWindowSide, h)) {
        v.w = w;
        v.h = h;
    }
    return true;
}

void ApplySetting(EditorState& s, const std::string& name, const std::string& value) {
    MapView view{s.MapZoom, s.MapWindowWidth, s.MapWindowHeight};
    if (ReadMapViewSetting(name, value, view)) {
        s.MapZoom = view.zoom;
        s.MapWindowWidth = view.w;
        s.MapWindowHeight = view.h;
    } else if (name == "mode") {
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
    text += MapViewLines(MapViewOf(s));
    // Settings that cannot be written leave the editor as it is; the next change tries again.
    WriteFileAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void KeepMapViewSettings(const EditorState& s) {
    const std::string path = SettingsPath();
    if (path.empty()) return;
    std::vector<uint8_t> bytes;
    if (FileSize(path) >= 0 && ReadFileBytes(path, SettingsLimit, bytes) != ReadResult::Ok) return;
    std::string others;
    MapView kept;  // what the file says of the map, read as the start reads it
    for (const std::string_view line : TextLines({reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || !ReadMapViewSetting(line.substr(0, eq), line.substr(eq + 1), kept))
            others.append(line).append("\n");
    }
    const std::string now = MapViewLines(MapViewOf(s));
    if (now == MapViewLines(kept) || !MakeDirectories(SettingsDirectory())) return;
    others += now;
    WriteFileAtomically(path, reinterpret_cast<const uint8_t*>(others.data()), others.size());
}
