// SPDX-License-Identifier: MIT
// Recovery files of any bytes: the reader either refuses them with a reason and leaves the
// work as it was, or takes them, and then every value lies in its range and writing the
// work again gives the very same bytes.
#include "files/recovery_file.h"
#include "fuzz_support.h"

namespace {

NOT_TRACED void RequireInRange(const RecoveredWork& w) {
    for (int32_t cell : w.map) Require(cell >= 0 && cell <= 255, "a map cell outside 0..255");
    Require(w.ink <= 0xFFFFFF && w.paper <= 0xFFFFFF, "a colour of more than 24 bits");
    Require(w.rangeEnabled <= 1 && w.dragCopy <= 1 && w.gridShown <= 1 && w.mapShown <= 1, "a setting not 0 or 1");
    Require(w.mapWidth >= 32 && w.mapWidth <= 80 && w.mapHeight >= 24 && w.mapHeight <= 50, "a map size out of range");
    Require(w.lastDirectory.size() <= RecoveryTextLimit && w.lastCharsetFile.size() <= RecoveryTextLimit &&
                w.lastMapFile.size() <= RecoveryTextLimit,
            "a text past its limit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RecoveredWork work;
    work.currentCode = 77;
    const std::string reason = ReadRecoveryFile(data, size, work);
    if (!reason.empty()) {
        Require(work.currentCode == 77 && work.mapWidth == 40, "a refused file changed the work");
        Require(reason.find('\n') == std::string::npos, "a reason of more than one line");
        return 0;
    }
    RequireInRange(work);
    const std::vector<uint8_t> again = RecoveryFileBytes(work);
    Require(again.size() == size && std::equal(again.begin(), again.end(), data), "written again, other bytes");
    return 0;
}
