// SPDX-License-Identifier: MIT
// Import and Export: the font formats through the dialogs' conventions. Import puts the
// glyphs of any readable format into the store from the current code on; Export writes
// the glyphs of a span of codes in one writable format, with the settings the format takes
// asked for in its save dialog.
#include <algorithm>
#include <cctype>

#include "files/files.h"
#include "state/codepage.h"
#include "files/formats/tall_font.h"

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

// The type entry of a readable format's name; 0 (the first) for any other.
int ListedIndex(const std::string& name) {
    int i = 0;
    for (const FontFormat& f : FontFormats()) {
        if (!f.label || !f.decode) continue;
        if (name == f.name) return i;
        ++i;
    }
    return 0;
}

// The format to read the bytes as: a file chosen as raw bytes whose first bytes say it is
// another format is read as that one, or refused with `reason` when it holds no font.
const FontFormat* ReadAs(const FontFormat* chosen, Bytes bytes, std::string& reason) {
    if (std::string(chosen->name) != "raw") return chosen;
    const Sniffed sniffed = FormatOfContents(bytes);
    reason = sniffed.reason;
    return sniffed.format ? sniffed.format : chosen;
}

// In the order of PictureInk: the first reads a picture as its record says, else as the second.
const char* const PictureInkEntries[] = {"As recorded, else the less common", "The less common colour",
                                         "The lighter colour", "The darker colour"};
const char* const BaseEntries[] = {"Default", "Decimal", "Hexadecimal", "Binary"};

// The options a format's save dialog shows, in the order WriterSettings reads them.
std::vector<DialogOption> WriterOptions(const FontFormat& f) {
    std::vector<DialogOption> options;
    if (f.options & FormatTakesBase)
        options.push_back({"Number base:", {std::begin(BaseEntries), std::end(BaseEntries)}, 0, ""});
    if (f.options & FormatTakesLoadAddress) options.push_back({"Load address:", {}, 0, "$3000"});
    if (f.options & FormatTakesStartAddress) options.push_back({"Start address:", {}, 0, "0"});
    return options;
}

// The settings into the run; a reason when an address is not one.
std::string WriterSettings(const FontFormat& f, const std::vector<DialogOption>& options, GlyphRun& run) {
    for (const DialogOption& o : options) {
        if (!o.entries.empty()) {
            run.base = NumberBase(std::clamp(o.chosen, 0, int(BaseBin)));
            continue;
        }
        const bool load = f.options & FormatTakesLoadAddress;
        uint32_t& address = load ? run.loadAddress : run.startAddress;
        if (!ParseAddress(o.text, load ? 0xFFFF : 0xFFFFFFFF, address))
            return "\"" + o.text + "\" is not an address from 0 to " + (load ? "65535" : "4294967295") +
                   " (write it as $3000, 0x3000 or 12288)";
    }
    return {};
}

bool WritesPsf(const FontFormat& f) { return f.encode == EncodePsf2 || f.encode == EncodePsf2Gzip; }
bool ReadsPsf(const FontFormat& f) { return f.decode == DecodePsf; }

// The height a file of `bytes` bytes without one of its own most likely has: one of the
// PC's heights for 256 glyphs, then for 512 (3584 bytes: 14 rows; 4096: 16; 8192: 512 of
// 16), then any height from 6 up for 256 or 512 glyphs, else the set's own. 1024 bytes are
// more likely 128 glyphs of 8 rows than 256 of 4.
int ProposedHeight(size_t bytes, int current) {
    for (const bool pc : {true, false})
        for (const int count : {PlainGlyphCount, MostGlyphCount}) {
            const size_t height = bytes / size_t(count);
            if (bytes % size_t(count) != 0 || height < 6 || height > size_t(MaxGlyphHeight)) continue;
            if (!pc || height == 8 || height == 14 || height == 16) return int(height);
        }
    return current;
}

// Glyphs of `height` rows from a file at the current code on. The set takes that height,
// and 512 glyphs when they reach past code 255; glyphs past the set's last are left out,
// codes the file does not hold (`present`) keep their glyphs.
void PutGlyphsOfHeight(EditorState& s, const Decoded& glyphs, int height) {
    const size_t h = size_t(height), count = (glyphs.rows.size() + h - 1) / h;
    const int setCount = size_t(s.CurrentCode) + count > size_t(PlainGlyphCount) ? MostGlyphCount : s.GlyphCount();
    if (height != s.GlyphHeight() || setCount != s.GlyphCount()) ReshapeGlyphs(s.CharsetStore, height, setCount);
    for (size_t g = 0; g < count && size_t(s.CurrentCode) + g < size_t(s.GlyphCount()); ++g) {
        if (!glyphs.present.empty() && (g >= glyphs.present.size() || !glyphs.present[g])) continue;
        uint8_t* glyph = s.Glyph(int(size_t(s.CurrentCode) + g));
        std::fill_n(glyph, h, uint8_t(0));
        std::copy_n(glyphs.rows.begin() + long(h * g), std::min(h, glyphs.rows.size() - h * g), glyph);
    }
}

// The glyphs of a console font at the current code on. The set takes the font's height (each
// glyph keeps its top rows) and, for a font of more than 256 glyphs, 512 glyphs; glyphs past
// the set's last are left out. A font that fills the whole set from code 0 is kept, so that
// an export as a console font writes its header and table again.
void PutConsoleFont(EditorState& s, const TallFont& font, const std::vector<uint8_t>& file) {
    const int count = font.shape.count > PlainGlyphCount ? MostGlyphCount : s.GlyphCount();
    if (font.shape.height != s.GlyphHeight() || count != s.GlyphCount())
        ReshapeGlyphs(s.CharsetStore, font.shape.height, count);
    const size_t height = size_t(font.shape.height);
    const size_t glyphs = std::min(size_t(font.shape.count), size_t(s.GlyphCount() - s.CurrentCode));
    std::copy_n(font.rows.begin(), long(glyphs * height), s.Glyph(s.CurrentCode));
    const bool whole = s.CurrentCode == 0 && font.shape.count == s.GlyphCount();
    s.ConsoleFontFile = whole ? file : std::vector<uint8_t>();
    if (whole) s.CharacterOrder = OrderWindows1252;
}

// The set as a console font: the one last imported with its header and table when the set
// still has its shape, else a PSF2 font without a table.
TallFont SetAsConsoleFont(const EditorState& s) {
    TallFont font;
    if (!s.ConsoleFontFile.empty()) {
        FontDecoded kept = DecodePsfFont(s.ConsoleFontFile);
        if (kept.reason.empty() && kept.font.shape == FontShape{s.GlyphHeight(), s.GlyphCount()})
            font = std::move(kept.font);
    }
    font.shape = {s.GlyphHeight(), s.GlyphCount()};
    font.rows.assign(s.CharsetStore.begin(), s.CharsetStore.end());
    return font;
}

}  // namespace

std::string ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    const int64_t size = FileSize(path);
    if (size == -2) return "a directory, not a file";
    if (size < 0) return "no such file";
    if (size_t(size) > FontFileLimit) return "larger than 64 MiB";
    if (ReadFileBytes(path, size_t(size), bytes) != ReadResult::Ok || bytes.size() != size_t(size))
        return "cannot be read";
    return {};
}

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
    std::vector<DialogOption> options = {
        {"Picture ink:", {std::begin(PictureInkEntries), std::end(PictureInkEntries)}, 0, ""}};
    const OpenChoice choice =
        ShowOpenDialog("Please choose file to load", s.LastDirectory, FileTypesFromPattern(ImportPatternText()),
                       &options, ListedIndex(s.ImportFormat));
    if (choice.path.empty()) return false;
    s.LastDirectory = DirectoryPart(choice.path);
    const FontFormat* format = ReadableListed(choice.typeIndex);
    if (!format) return false;
    s.ImportFormat = format->name;
    std::vector<uint8_t> bytes;
    std::string reason = ReadWholeFile(choice.path, bytes);
    if (reason.empty()) format = ReadAs(format, bytes, reason);
    Decoded glyphs;
    if (reason.empty() && ReadsPsf(*format)) {
        const FontDecoded font = DecodePsfFont(bytes);
        if (font.reason.empty()) {
            PutConsoleFont(s, font.font, bytes);
            return true;
        }
        reason = font.reason;
    } else if (reason.empty()) {
        // A picture exported here reads back as it was, by the record it carries.
        const PictureReading how = {PictureInk(std::clamp(options[0].chosen, 0, int(InkDarker)))};
        const bool picture = format->options & FormatIsPicture;
        // In a set of 8 rows and 256 glyphs a file is read as always; one that reading refuses,
        // or any in a set of another shape, is read as glyphs of any height where the format has them.
        const bool plain = s.CharsetStore.IsPlain() || !format->decodeTall;
        if (plain) {
            glyphs = picture ? DecodePictureWith(bytes, how) : format->decode(bytes);
            reason = glyphs.reason;
        }
        if (format->decodeTall && (!plain || !reason.empty())) {
            Decoded tall = picture ? DecodePictureTall(bytes, how, s.GlyphHeight()) : format->decodeTall(bytes);
            if (!tall.reason.empty()) {
                reason = tall.reason;  // what the reading of any shape refuses, the other does too
            } else {
                int height = tall.height;
                if (height == 0) {
                    // Bytes without a height: the user says it, from what their number suggests.
                    height = AskNumber(
                        "Import", "Rows a glyph of its " + std::to_string(tall.rows.size()) + " bytes (1-32):",
                        ProposedHeight(tall.rows.size(), s.GlyphHeight()), MinGlyphHeight, MaxGlyphHeight);
                    if (height < MinGlyphHeight) return false;
                }
                PutGlyphsOfHeight(s, tall, height);
                return true;
            }
        }
    }
    if (!reason.empty()) {
        ShowMessage("Import", choice.path + ": " + reason);
        return false;
    }
    if (glyphs.present.empty() && s.GlyphHeight() == 8) {
        PutCharsetBytes(s, glyphs.rows);
        return true;
    }
    // Glyphs of 8 rows: in a set of another height each keeps its top rows, the rest blank.
    // Codes the file does not hold keep their glyphs.
    glyphs.rows.resize((glyphs.rows.size() + 7) / 8 * 8);
    const size_t rows = size_t(std::min(s.GlyphHeight(), 8)), count = glyphs.rows.size() / 8;
    for (size_t g = 0; g < count && size_t(s.CurrentCode) + g < size_t(s.GlyphCount()); ++g) {
        if (!glyphs.present.empty() && !glyphs.present[g]) continue;
        uint8_t* glyph = s.Glyph(int(size_t(s.CurrentCode) + g));
        std::fill_n(glyph, s.GlyphHeight(), uint8_t(0));
        std::copy_n(glyphs.rows.begin() + long(8 * g), rows, glyph);
    }
    return true;
}

void ExportFontFile(EditorState& s, const std::string& formatName, int first, int last) {
    const FontFormat* format = FormatNamed(formatName);
    if (!format || !format->encode) return;
    const int lastCode = s.GlyphCount() - 1;
    first = std::clamp(first, 0, lastCode);
    last = std::clamp(last, first, lastCode);
    // The machines' programs and the .64c file take glyphs of 8 rows, up to code 255; the
    // fonts, the sources, the memory images and the pictures any height and all 512.
    const bool anyHeight = format->options & FormatAnyHeight, anyCount = format->options & FormatAnyCount;
    const bool fits = (s.GlyphHeight() == 8 || anyHeight) && (last <= 255 || anyCount);
    if (!fits) {
        ShowMessage("Export", std::string(format->label ? format->label : format->name) + " takes glyphs of " +
                                  (anyHeight ? "any height" : "8 rows") + " up to code 255; these are of " +
                                  std::to_string(s.GlyphHeight()) + " rows, codes " + std::to_string(first) + " to " +
                                  std::to_string(last));
        return;
    }
    std::string title = "Please choose file to save";
    if (first != 0 || last != lastCode)
        title += " (codes " + std::to_string(first) + " to " + std::to_string(last) + ")";
    std::vector<DialogOption> options = WriterOptions(*format);
    const std::string path = ChooseSaveFile(s, PatternText(false, format), format->extension, title, &options);
    if (path.empty()) return;
    const long height = s.GlyphHeight();
    // A console font of a set that is not plain, or that came with a header and table of its
    // own, is written with them; a plain set without one as always.
    if (WritesPsf(*format) && (!s.CharsetStore.IsPlain() || !s.ConsoleFontFile.empty())) {
        TallFont font = SetAsConsoleFont(s);
        if (first != 0 || last != lastCode) font = FontGlyphs(font, first, last - first + 1);
        Encoded file = EncodePsfFont(font);
        if (file.reason.empty() && format->encode == EncodePsf2Gzip) file.bytes = Gzip(file.bytes);
        if (!file.reason.empty()) {
            ShowMessage("Export", path + ": " + file.reason);
            return;
        }
        SaveBytes(path, file.bytes);
        return;
    }
    GlyphRun run;
    run.rows.assign(s.CharsetStore.begin() + height * first, s.CharsetStore.begin() + height * (last + 1));
    run.height = int(height);
    run.firstCode = first;
    run.ink = s.InkColour;
    run.paper = s.PaperColour;
    run.mode = s.CurrentMode;
    run.registers = RegistersShown(s.CurrentMode, s.Registers);
    run.name = IdentifierFromPath(path);
    if (const std::string reason = WriterSettings(*format, options, run); !reason.empty()) {
        ShowMessage("Export", reason);
        return;
    }
    const Encoded file = format->encode(run);
    if (!file.reason.empty()) {
        // A name no compiler takes is a file error, as before; an address has its reason.
        ShowMessage(format->options & (FormatTakesLoadAddress | FormatTakesStartAddress) ? "Export" : "Save file",
                    format->options & (FormatTakesLoadAddress | FormatTakesStartAddress) ? path + ": " + file.reason
                                                                                         : "File Error:" + path);
        return;
    }
    SaveBytes(path, file.bytes);
}
