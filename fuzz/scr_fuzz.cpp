// SPDX-License-Identifier: MIT
// Spectrum .scr files of any bytes: refused exactly when not 6912 bytes long; a file of at
// most 256 distinct cells comes back the same through the writer, and any other gives a
// whole screen of the same picture (inverses sharing glyphs) or, merged, a screen that fits.
#include <algorithm>

#include "files/screen.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes file(data, size);
    const ScreenDecoded d = DecodeSpectrumScr(file, {});
    Require(d.reason.find('\n') == std::string::npos, "a reason of more than one line");
    if (size != SpectrumScrSize) {
        Require(!d.reason.empty(), "a file of another size taken");
        return 0;
    }
    if (d.reason.empty()) {
        Require(ScreenProblem(d.screen).empty(), "a screen that does not hold together");
        const Encoded again = EncodeSpectrumScr(d.screen);
        Require(again.reason.empty(), "the screen read is not written");
        if (!d.inversesShared)
            Require(std::equal(again.bytes.begin(), again.bytes.end(), data), "written again, other bytes");
        return 0;
    }
    Require(d.distinctCells > 256, "refused with 256 distinct cells or fewer");
    ScreenReading merge;
    merge.merge = true;
    const ScreenDecoded m = DecodeSpectrumScr(file, merge);
    Require(m.reason.empty() && ScreenProblem(m.screen).empty(), "merging did not make the screen fit");
    Require(EncodeSpectrumScr(m.screen).reason.empty(), "the merged screen is not written");
    return 0;
}
