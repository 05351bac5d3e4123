// Import and Export: the font formats through the dialogs' conventions. Import puts the
// glyphs of any readable format into the store from the current code on; Export writes
// all 256 glyphs in one writable format.
#include <algorithm>
#include <cctype>

#include "files/files.h"

namespace {

// "label|patterns|label|patterns..." of the formats the dialogs list that read or write.
std::string PatternText(bool reading, const FontFormat* only = nullptr) {
    std::string text;
    for (const FontFormat& f : FontFormats()) {
        if (!f.label || (reading ? !f.decode : !f.encode) || (only && &f != only)) continue;
        text += std::string(text.empty() ? "" : "|") + f.label + "|" + f.patterns;
    }
    return text;
}

const FontFormat* ReadableListed(int typeIndex) {
    int i = 0;
    for (const FontFormat& f : FontFormats())
        if (f.label && f.decode && i++ == typeIndex) return &f;
    return nullptr;
}

// The file's bytes, or a reason.
std::string ReadWhole(const std::string& path, std::vector<uint8_t>& bytes) {
    const int64_t size = FileSize(path);
    if (size == -2) return "a directory, not a file";
    if (size < 0) return "no such file";
    if (size_t(size) > FontFileLimit) return "larger than 64 MiB";
    if (ReadFileBytes(path, size_t(size), bytes) != ReadResult::Ok || bytes.size() != size_t(size))
        return "cannot be read";
    return {};
}

}  // namespace

std::string ImportPatternText() { return PatternText(true); }

std::string WithSuffix(const std::string& path, const std::string& suffix) {
    if (path.size() >= suffix.size()) {
        std::string tail = path.substr(path.size() - suffix.size());
        for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (tail == suffix) return path;
    }
    return path + suffix;
}

bool ImportFontFile(EditorState& s) {
    const OpenChoice choice =
        ShowOpenDialog("Please choose file to load", s.LastDirectory, FileTypesFromPattern(ImportPatternText()));
    if (choice.path.empty()) return false;
    s.LastDirectory = DirectoryPart(choice.path);
    const FontFormat* format = ReadableListed(choice.typeIndex);
    if (!format) return false;
    std::vector<uint8_t> bytes;
    std::string reason = ReadWhole(choice.path, bytes);
    Decoded glyphs;
    if (reason.empty()) {
        glyphs = format->decode(bytes);
        reason = glyphs.reason;
    }
    if (!reason.empty()) {
        ShowMessage("Import", choice.path + ": " + reason);
        return false;
    }
    if (glyphs.present.empty()) {
        PutCharsetBytes(s, glyphs.rows);
        return true;
    }
    // Codes the file does not hold keep their glyphs.
    for (size_t g = 0; g < glyphs.present.size() && s.CurrentCode + g < GlyphCount; ++g)
        if (glyphs.present[g]) std::copy_n(glyphs.rows.begin() + long(8 * g), 8, s.Glyph(int(s.CurrentCode + g)));
    return true;
}

void ExportFontFile(EditorState& s, const std::string& formatName) {
    const FontFormat* format = FormatNamed(formatName);
    if (!format || !format->encode) return;
    const std::string path = ChooseSaveFile(s, PatternText(false, format), format->extension);
    if (path.empty()) return;
    GlyphRun run;
    run.rows.assign(s.CharsetStore.begin(), s.CharsetStore.end());
    run.ink = s.InkColour;
    run.paper = s.PaperColour;
    run.mode = s.CurrentMode;
    run.registers = s.Registers[size_t(s.CurrentMode)];
    run.name = IdentifierFromPath(path);
    const Encoded file = format->encode(run);
    if (!file.reason.empty()) {
        ShowMessage("Save file", "File Error:" + path);
        return;
    }
    SaveBytes(path, file.bytes);
}
