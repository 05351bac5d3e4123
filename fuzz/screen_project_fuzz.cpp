// SPDX-License-Identifier: MIT
// Screen project files of any bytes, as they are and with their check sum set right (so that
// the fields behind it are reached): refused with a one-line reason, or taken whole, and then
// the screen holds together and is written back as the very same bytes.
#include <zlib.h>

#include <algorithm>

#include "files/screen.h"
#include "fuzz_support.h"

namespace {

void Check(Bytes file) {
    const ScreenDecoded d = ReadScreenProject(file);
    if (!d.reason.empty()) {
        Require(d.reason.find('\n') == std::string::npos, "a reason of more than one line");
        Require(d.screen == Screen{}, "a refused file left a screen");
        return;
    }
    Require(ScreenProblem(d.screen).empty(), "a screen that does not hold together");
    const std::vector<uint8_t> again = ScreenProjectBytes(d.screen);
    Require(again.size() == file.size() && std::equal(again.begin(), again.end(), file.begin()),
            "written again, other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check({data, size});
    if (size < ScreenProjectHeaderSize + 4) return 0;
    std::vector<uint8_t> fixed(data, data + size);
    const uint32_t length = uint32_t(size);
    for (size_t i = 0; i < 4; ++i) fixed[12 + i] = uint8_t(length >> (8 * i));
    const uint32_t crc = uint32_t(crc32(crc32(0L, Z_NULL, 0), fixed.data(), uInt(size - 4)));
    for (size_t i = 0; i < 4; ++i) fixed[size - 4 + i] = uint8_t(crc >> (8 * i));
    Check(fixed);
    return 0;
}
