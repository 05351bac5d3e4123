// SPDX-License-Identifier: MIT
// PNG and BMP pictures of any bytes read as screens. Input: a byte choosing the mode (bits
// 0-2) and merging (bit 3), then the file's bytes. A picture taken gives a screen that holds
// together, of the picture's size in cells, whose set has a glyph for every code it uses.
#include "files/screen.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    ScreenReading how;
    how.mode = (data[0] & 7) % ScreenModeCount;
    how.merge = data[0] & 8;
    const ScreenDecoded d = DecodeScreenPicture({data + 1, size - 1}, how);
    if (!d.reason.empty()) {
        Require(d.reason.find('\n') == std::string::npos, "a reason of more than one line");
        return 0;
    }
    Require(ScreenProblem(d.screen).empty(), "a screen that does not hold together");
    Require(d.screen.mode == how.mode, "a screen in another mode");
    Require(d.distinctCells >= 1 && (d.distinctCells <= 256 || d.inversesShared || how.merge),
            "more than 256 distinct cells taken unasked");
    const std::vector<uint32_t> pixels = ScreenPixels(d.screen);
    Require(pixels.size() == size_t(d.screen.width) * size_t(d.screen.height) * 64, "a picture of another size");
    return 0;
}
