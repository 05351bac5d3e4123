// SPDX-License-Identifier: MIT
// Copying puts the glyphs on the clipboard as text lines for any program and, in a set of
// 8 rows, also as raw bytes for pixmosa. Pasting prefers the bytes and reads the text
// otherwise. The bytes do not say how tall a glyph is, so a set of another height writes
// and reads the text alone, whose lines do.
#include <algorithm>
#include <cstring>

#include "charset/charset.h"

void CopyGlyphs(EditorState& s) {
    const CodeRange r = SelectedCodes(s);
    const int height = s.GlyphHeight();
    ClipboardContents c;
    c.hasGlyphs = height == 8;
    c.glyphs.assign(s.Glyph(r.lo), s.Glyph(r.hi) + height);
    c.text = GlyphLines(c.glyphs.data(), c.glyphs.size() / size_t(height), height);
    if (!c.hasGlyphs) c.glyphs.clear();
    WriteClipboard(c);
}

void PasteGlyphs(EditorState& s) {
    ClipboardContents c = ReadClipboard();
    const int height = s.GlyphHeight();
    std::vector<uint8_t> glyphs;
    // Bytes of another kind under our type are ignored, and the text read instead.
    if (height == 8 && c.hasGlyphs && !c.glyphs.empty() && c.glyphs.size() % 8 == 0) {
        glyphs = std::move(c.glyphs);
    } else {
        std::string error;
        if (!ParseGlyphLines(c.text, glyphs, error, height)) {
            ShowMessage("Paste", error);
            return;
        }
    }
    // The set's last glyph is the last one written.
    const size_t room = size_t(height) * (size_t(s.GlyphCount()) - size_t(s.CurrentCode));
    std::memcpy(s.Glyph(s.CurrentCode), glyphs.data(), std::min(glyphs.size(), room));
    RedrawCharset(s);
}
