// SPDX-License-Identifier: MIT
// Map files: the visible map, one byte per cell, rows top to bottom, no header.
#include "files/files.h"

// Writes the cells row by row, top row first, each cut to its low byte, so a cell holding code 300
// is written as 44; the vector is reserved to width times height, the file's exact size.
std::vector<uint8_t> MapFileBytes(const EditorState& s) {
    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(s.MapWidth) * size_t(s.MapHeight));
    for (int r = 0; r < s.MapHeight; ++r)
        for (int c = 0; c < s.MapWidth; ++c) bytes.push_back(uint8_t(s.MapCell(c, r) & 0xFF));
    return bytes;
}

void PutMapFileBytes(EditorState& s, const std::vector<uint8_t>& bytes) {
    size_t i = 0;
    for (int r = 0; r < s.MapHeight; ++r)
        for (int c = 0; c < s.MapWidth; ++c) {
            // Running out of bytes stops the fill, so a short file sets only its leading cells and
            // leaves the rest of the map as it was.
            if (i == bytes.size()) return;
            s.MapCell(c, r) = bytes[i++];
        }
}

bool LoadMapFile(EditorState& s, const std::string& path) {
    const int64_t cells = int64_t(s.MapWidth) * s.MapHeight;
    // A file smaller than the map is accepted; only one with more bytes than cells is refused.
    if (FileSize(path) > cells) {
        ShowMessage("Open File", "to big map:" + path);
        return false;
    }
    std::vector<uint8_t> bytes;
    if (ReadFileBytes(path, size_t(cells), bytes) != ReadResult::Ok) {
        ShowMessage("Open File", "unable to open:" + path);
        return false;
    }
    PutMapFileBytes(s, bytes);
    s.LastMapFile = path;
    // Only a file that fills every cell becomes the held copy; a shorter one leaves the held map
    // as it was.
    if (bytes.size() == size_t(cells)) NoteMapHeld(s);
    return true;
}

void NoteMapHeld(EditorState& s) {
    for (int c = 0; c < s.MapWidth; ++c)
        for (int r = 0; r < s.MapHeight; ++r) {
            // The store is indexed column by column with a stride of MapRows, not in the file's
            // row order.
            const size_t i = size_t(c) * MapRows + size_t(r);
            s.Held.map[i] = s.MapStore[i];
        }
    s.Held.mapWidth = s.MapWidth;
    s.Held.mapHeight = s.MapHeight;
}
