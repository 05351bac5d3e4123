// SPDX-License-Identifier: MIT
// Charset files: loading at the current code, the Open dialog, and the charset saves.
#include <algorithm>

#include "files/files.h"
#include "state/codepage.h"

namespace {

const char* const OpenPatternText = "Font (*.fnt)|*.fnt|Character map (*.map)|*.map";
const char* const CharsetPatternText = "Font (*.fnt)|*.fnt";
const char* const MapPatternText = "Character map (*.map)|*.map";

bool OnlySpaces(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

void LoadCharsetFile(EditorState& s, const std::string& path) {
    if (OnlySpaces(path)) return;
    int64_t n = FileSize(path);
    if (n <= 0) {
        ShowMessage("No file", path);
        return;
    }
    // Rows of the set's height; at 8 rows and 256 glyphs the 2048 bytes of a plain set.
    const int64_t start = int64_t(s.GlyphHeight()) * s.CurrentCode, end = int64_t(s.CharsetStore.size());
    if (n + start > end) n = end - start;  // cut at the end of the set, never wrapping
    // Read everything first, so that a short or failed read leaves the store as it was.
    std::vector<uint8_t> bytes;
    if (ReadFileBytes(path, size_t(n), bytes) != ReadResult::Ok || bytes.size() != size_t(n)) {
        ShowMessage("Read error", path);
        return;
    }
    s.LastDirectory = DirectoryPart(path);
    s.LastCharsetFile = path;
    PutCharsetBytes(s, bytes);
    if (start == 0 && bytes.size() == s.CharsetStore.size()) {
        s.Held.charset = s.CharsetStore;
        s.ConsoleFontFile.clear();            // a console font's table names other glyphs
        s.CharacterOrder = OrderWindows1252;  // a file names no order of its own
    }
}

void PutCharsetBytes(EditorState& s, const std::vector<uint8_t>& bytes) {
    const size_t start = size_t(s.GlyphHeight()) * size_t(s.CurrentCode);
    std::copy_n(bytes.begin(), std::min(bytes.size(), s.CharsetStore.size() - start),
                s.CharsetStore.begin() + long(start));
}

OpenChoice ChooseOpenFile(EditorState& s) {
    OpenChoice choice =
        ShowOpenDialog("Please choose file to load", s.LastDirectory, FileTypesFromPattern(OpenPatternText));
    if (!choice.path.empty()) s.LastDirectory = DirectoryPart(choice.path);
    return choice;
}

void SaveDataFile(EditorState& s, int n) {
    const bool map = n == -1;
    // n bytes of 8-row glyphs: as many glyphs of the set's height.
    if (!map && n >= 0) n = n / 8 * s.GlyphHeight();
    const size_t start = size_t(s.GlyphHeight()) * size_t(s.CurrentCode);
    if (!map && (n < 0 || start + size_t(n) > s.CharsetStore.size())) {
        ShowMessage("Save File", "out of size");
        return;
    }
    std::string path = ChooseSaveFile(s, map ? MapPatternText : CharsetPatternText, map ? ".map" : ".fnt");
    if (path.empty()) return;
    const uint8_t* first = s.CharsetStore.data() + start;
    if (!SaveBytes(path, map ? MapFileBytes(s) : std::vector<uint8_t>(first, first + n))) return;
    if (map) {
        s.LastMapFile = path;
        NoteMapHeld(s);
    } else {
        s.LastCharsetFile = path;
        if (start == 0 && size_t(n) == s.CharsetStore.size()) s.Held.charset = s.CharsetStore;
    }
}
