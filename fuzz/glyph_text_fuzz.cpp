// Clipboard text read as glyph lines, straight through the parser and through "Paste char".
// Input: a mode byte (bit 0: paste in the editor; above it the code to paste at, times 2),
// then the text.
#include "fuzz_support.h"

namespace {

EditorState s;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    const uint8_t mode = in.Byte();
    const std::vector<uint8_t> rest = in.Rest();
    const std::string text(rest.begin(), rest.end());

    std::vector<uint8_t> glyphs;
    std::string error;
    const bool ok = ParseGlyphLines(text, glyphs, error);
    if (ok) {
        Require(error.empty() && !glyphs.empty() && glyphs.size() % 8 == 0,
                "good text gives whole glyphs and no error");
        std::vector<uint8_t> again;
        std::string none;
        Require(ParseGlyphLines(GlyphLines(glyphs.data(), glyphs.size() / 8), again, none) && again == glyphs,
                "the text of the glyphs read gives them back");
    } else {
        Require(glyphs.empty() && !error.empty() && error.find('\n') == std::string::npos,
                "bad text gives no glyphs and a one-line reason");
    }
    // Any bytes, padded to whole glyphs, come back from their own text.
    std::vector<uint8_t> padded = rest;
    padded.resize((padded.size() + 8) / 8 * 8);
    std::vector<uint8_t> back;
    std::string none;
    Require(ParseGlyphLines(GlyphLines(padded.data(), padded.size() / 8), back, none) && back == padded,
            "glyphs written as text read back the same");

    if (!(mode & 1)) return 0;
    StartedEditor(s);
    const int at = mode >> 1 << 1;
    s.CursorColumn = at % 16;
    s.CursorRow = at / 16;
    s.CurrentCode = uint8_t(at);
    const std::array<uint8_t, 2048> before = s.CharsetStore;
    WriteClipboard({text, false, {}});
    PostMenuCommand(CmdPasteChar);
    Event ev;
    while (WaitMessage(ev)) HandleEvent(s, ev);
    const auto& messages = MessagesShown();
    if (ok) {
        Require(messages.empty(), "good text pastes without a message");
        std::array<uint8_t, 2048> want = before;
        for (size_t i = 0; i < glyphs.size() && 8 * size_t(at) + i < 2048; ++i) want[8 * size_t(at) + i] = glyphs[i];
        Require(s.CharsetStore == want, "the paste writes the glyphs from the current code up to 255");
        Require(UndoSteps(s) == (want == before ? 0u : 1u), "a paste that changes glyphs is one step");
    } else {
        Require(s.CharsetStore == before, "bad text changes nothing");
        Require(messages.size() == 1 && messages[0].title == "Paste" && messages[0].text == error,
                "bad text shows its reason once, titled \"Paste\"");
    }
    return 0;
}
