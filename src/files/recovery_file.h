// SPDX-License-Identifier: MIT
// The recovery file: the unsaved work of a session, as bytes and back, apart from the disk.
//
// Layout (all numbers little-endian):
//   0   8  "PXMSRECV"
//   8   4  version, 1
//   12  4  length of the whole file in bytes
//   16  8  when it was written, seconds since 1970
//   24  2048  CharsetStore
//   ..  81 x 51 x 4  MapStore, element by element as the store holds it (codes 0..255)
//   ..  4 + 4  MapWidth, MapHeight (one of the six sizes)
//   ..  4 + 4  InkColour, PaperColour (0..0xFFFFFF)
//   ..  1  CurrentCode; 1 + 1 + 1 range begin, end, enabled (0/1); 1 drag mode (0 swap,
//          1 copy); 1 grid shown (0/1); 1 map window shown (0/1)
//   ..  three texts, each 4 bytes of length (at most 4096) and that many bytes:
//          LastDirectory, the charset file and the map file last opened or saved
//   end-4  4  CRC-32 of every byte before it
// Version 2 carries a set of any shape: after the time, 4 + 4 glyph height (1..32) and count
// (256 or 512), then count x height bytes of glyphs in place of the 2048; map cells hold codes
// 0..511; CurrentCode and the range's begin and end take 2 bytes each. Work that version 1
// holds (8 rows, 256 glyphs, every code below 256) is written as version 1, byte for byte as
// before. Version 3 is version 2 followed, after the texts, by the map cells' colour attributes,
// 81 x 51 bytes in the store's order: a coloured map (EditorState::MapColoured) is written so,
// and only it, so a map no one coloured is written as before. All three versions are read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "state/state.h"

constexpr uint32_t RecoveryVersion = 3;  // the newest version read and written
constexpr size_t RecoveryTextLimit = 4096;
// No file of any version is longer; anything longer is refused before it is read.
constexpr size_t RecoveryFileLimit = 24 + 8 + sizeof(GlyphStore::bytes) + MapColumns * MapRows * 4 + 16 + 10 +
                                     3 * (4 + RecoveryTextLimit) + MapColumns * MapRows + 4;

struct RecoveredWork {
    int64_t writtenAt = 0;
    GlyphStore charset{};  // its shape too
    std::array<int32_t, MapColumns * MapRows> map{};
    int32_t mapWidth = 40, mapHeight = 24;
    Colour ink = 0, paper = 0;
    uint16_t currentCode = 0;
    uint16_t rangeBegin = 0, rangeEnd = 0;
    uint8_t rangeEnabled = 0;
    uint8_t dragCopy = 0;  // 0: dragging swaps glyphs, 1: it copies them
    uint8_t gridShown = 1;
    uint8_t mapShown = 0;
    std::string lastDirectory, lastCharsetFile, lastMapFile;
    uint8_t coloured = 0;                                    // 1: the map is coloured (version 3)
    std::array<uint8_t, MapColumns * MapRows> attributes{};  // all 0 unless coloured

    bool operator==(const RecoveredWork&) const = default;
};

std::vector<uint8_t> RecoveryFileBytes(const RecoveredWork& work);
// Reads the bytes of a recovery file: empty when they are whole and of this version (and
// `work` holds them), else the reason they are refused ("it is cut short", ...); `work`
// is then left as it was.
std::string ReadRecoveryFile(const uint8_t* data, size_t size, RecoveredWork& work);
