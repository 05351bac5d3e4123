// SPDX-License-Identifier: MIT
// The conventions every file dialog follows: the type list, LastDirectory, the extension
// appended to a save name, and the one way a save fails.
#include <cctype>

#include "files/files.h"

// Splits at every '|' and pairs each even-numbered part, as a label, with the part after it as its
// pattern; an odd count leaves the last label without a pattern, so "A|*.a|B" gives {A, *.a} and
// {B, empty}.
std::vector<FileType> FileTypesFromPattern(const std::string& patternText) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar; (bar = patternText.find('|', start)) != std::string::npos; start = bar + 1)
        parts.push_back(patternText.substr(start, bar - start));
    // The part after the last bar is always added, so an empty text still yields one entry with an
    // empty label.
    parts.push_back(patternText.substr(start));
    std::vector<FileType> types;
    for (size_t i = 0; i < parts.size(); i += 2)
        types.push_back({parts[i], i + 1 < parts.size() ? parts[i + 1] : std::string()});
    return types;
}

std::string DirectoryPart(const std::string& path) {
    size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

std::string ChooseSaveFile(EditorState& s, const std::string& patternText, const std::string& extension,
                           const std::string& title, std::vector<DialogOption>* options) {
    std::string path = ShowSaveDialog(title, s.LastDirectory, FileTypesFromPattern(patternText), options);
    // A cancelled dialog returns before LastDirectory changes, so the next dialog opens where the
    // previous choice was.
    if (path.empty()) return path;
    s.LastDirectory = DirectoryPart(path);
    return WithSuffix(path, extension);
}

bool SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (WriteFileAtomically(path, bytes.data(), bytes.size())) return true;
    ShowMessage("Save file", "File Error:" + path);
    return false;
}
