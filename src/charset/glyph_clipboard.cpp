// SPDX-License-Identifier: MIT
// Copying puts the glyphs on the clipboard twice: as text lines for any program and as
// raw bytes for pixmosa. Pasting prefers the bytes and reads the text otherwise.
#include <algorithm>
#include <cstring>

#include "charset/charset.h"

void CopyGlyphs(EditorState& s) {
    const CodeRange r = SelectedCodes(s);
    ClipboardContents c;
    c.hasGlyphs = true;
    c.glyphs.assign(s.Glyph(r.lo), s.Glyph(r.hi) + 8);
    c.text = GlyphLines(c.glyphs.data(), c.glyphs.size() / 8);
    WriteClipboard(c);
}

void PasteGlyphs(EditorState& s) {
    ClipboardContents c = ReadClipboard();
    std::vector<uint8_t> glyphs;
    // Bytes of another kind under our type are ignored, and the text read instead.
    if (c.hasGlyphs && !c.glyphs.empty() && c.glyphs.size() % 8 == 0) {
        glyphs = std::move(c.glyphs);
    } else {
        std::string error;
        if (!ParseGlyphLines(c.text, glyphs, error)) {
            ShowMessage("Paste", error);
            return;
        }
    }
    const size_t room = 8 * (256 - size_t(s.CurrentCode));  // glyph 255 is the last one written
    std::memcpy(s.Glyph(s.CurrentCode), glyphs.data(), std::min(glyphs.size(), room));
    RedrawCharset(s);
}
