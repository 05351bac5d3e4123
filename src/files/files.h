// SPDX-License-Identifier: MIT
// The charset, map and picture files: the commands that read and write them, the dialog
// conventions they share, and their byte layouts apart from the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/formats/formats.h"
#include "state/state.h"

// Loads the charset file at path into the store from the current code on; the caller redraws.
void LoadCharsetFile(EditorState& s, const std::string& path);
// Loads the map file at path into the visible map and redraws nothing; true when it did.
bool LoadMapFile(EditorState& s, const std::string& path);
// n / 8 glyphs (n bytes at 8 rows a glyph) of the set from the current code, or the map
// when n is -1, to a chosen file.
void SaveDataFile(EditorState& s, int n);
// The overview picture to a chosen BMP file.
void SaveOverviewImage(EditorState& s);
// The open dialog of "Open...": the chosen file (empty path when cancelled) and its type
// entry, 0 charset or 1 map; LastDirectory follows the choice.
OpenChoice ChooseOpenFile(EditorState& s);
// The save steps every save shares: the dialog, LastDirectory, the extension. Empty when cancelled.
// Options, when given, are asked for in the same dialog (see ShowSaveDialog).
std::string ChooseSaveFile(EditorState& s, const std::string& patternText, const std::string& extension,
                           const std::string& title = "Please choose file to save",
                           std::vector<DialogOption>* options = nullptr);

// "Import...": a font file of any readable format, chosen by the open dialog's type entry,
// into the store from the current code on, cut at code 255 (codes a BDF file does not name
// keep their glyphs); a file that is refused gets a message with the reason and changes nothing. True when glyphs were
// put in; the caller redraws. The dialog also asks which colour of a picture is ink; a
// picture in the current ink and paper colours reads them as such.
bool ImportFontFile(EditorState& s);
// The whole file at path into bytes: empty when read, else why not (no such file, a
// directory, larger than 64 MiB, cannot be read).
std::string ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
// The open dialog's pattern text of "Import...": one entry per readable format.
std::string ImportPatternText();
// The glyphs of codes first..last in the current colours to a chosen file in the format of
// that name ("raw", "64c", "psf", "bdf", "c", "ca65", "acme", "png", "z80", ...), saved as
// every save is. The dialog's title names the codes unless they are all 256, and asks for
// the number base or address the format takes.
void ExportFontFile(EditorState& s, const std::string& formatName, int first = 0, int last = 255);
// The path with the suffix appended unless it ends with it, in any letter case: the
// extension rule for suffixes of any length.
std::string WithSuffix(const std::string& path, const std::string& suffix);
// Puts glyph rows into the store from the current code on, cut at the end of the store;
// rows past the end of the bytes keep their values.
void PutCharsetBytes(EditorState& s, const std::vector<uint8_t>& bytes);

// "Font (*.fnt)|*.fnt|Map (*.map)|*.map": labels and patterns alternating; a text without
// "|" is one entry labelled with the whole text and no pattern.
std::vector<FileType> FileTypesFromPattern(const std::string& patternText);
// Everything up to and including the last '/' or '\', or empty when there is neither: where
// the next dialog opens. (Saving finds the directory of a file for itself, by '/' alone.)
std::string DirectoryPart(const std::string& path);
// Replaces the file at path with these bytes; on any failure the old file stays as it was
// and "File Error:" + path is shown. True when the file holds the bytes.
bool SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// The visible map, row after row, one byte (the cell's low 8 bits) per cell.
std::vector<uint8_t> MapFileBytes(const EditorState& s);
// Puts the bytes into the visible cells from the top left in the same order; cells past
// the end of the bytes keep their values, bytes past the last visible cell are ignored.
void PutMapFileBytes(EditorState& s, const std::vector<uint8_t>& bytes);
// Notes that a file now holds the visible map as it is (Held).
void NoteMapHeld(EditorState& s);
