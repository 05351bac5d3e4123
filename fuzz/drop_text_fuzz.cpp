// SPDX-License-Identifier: MIT
// Any dropped-file text, as the event loop hands it to the charset load (a drop on the
// overview) and the map load (a drop on the map), called directly on a state record.
// Input: a mode byte (bit 0: the text is put after this target's directory; bits 1..7 the
// current code), then the text. The directory holds a few files, a directory and a FIFO.
#include <sys/stat.h>

#include <algorithm>

#include "fuzz_support.h"

namespace {

EditorState s;

void MakeFiles() {
    static bool made = false;
    if (made) return;
    made = true;
    const TempDir& dir = FuzzDir();
    WriteBytes(dir / "a.fnt", Pattern(16, 1));
    WriteBytes(dir / "b.map", Pattern(100, 2));
    WriteBytes(dir / "c d", Pattern(3, 3));
    WriteBytes(dir / "big", Pattern(5000, 4));
    WriteBytes(dir / "empty", {});
    std::filesystem::create_directory(dir / "sub");
    mkfifo((dir / "pipe").c_str(), 0600);  // must be refused, never waited on
}

NOT_TRACED void FillBefore() {
    for (size_t i = 0; i < s.CharsetStore.size(); ++i) s.CharsetStore[i] = uint8_t(i * 3 + 1);
    for (size_t i = 0; i < s.MapStore.size(); ++i) s.MapStore[i] = int32_t(i & 255);
}

// Cells are reached without MapCell: it would not be inlined into an untraced function.
NOT_TRACED void RequireMap(const std::array<int32_t, MapColumns * MapRows>& before, const std::vector<uint8_t>& file,
                           bool opened) {
    for (int y = 0; y < MapRows; ++y)
        for (int x = 0; x < MapColumns; ++x) {
            const size_t i = size_t(y) * size_t(s.MapWidth) + size_t(x);
            const size_t cell = size_t(x) * MapRows + size_t(y);
            const bool loaded = opened && x < s.MapWidth && y < s.MapHeight && i < file.size();
            if (s.MapStore[cell] != (loaded ? file[i] : before[cell]))
                Require(false, "map cell " + std::to_string(x) + "," + std::to_string(y) + " after the drop");
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MakeFiles();
    FuzzInput in{data, size};
    const uint8_t mode = in.Byte();
    const std::vector<uint8_t> rest = in.Rest();
    const std::string text = (mode & 1 ? FuzzDir().Slash() : std::string()) + std::string(rest.begin(), rest.end());
    FillBefore();
    s.CurrentCode = uint8_t(mode >> 1);
    s.LastDirectory = "/before/";
    ClearRecords();

    // The overview: a charset at the current code, or a message, or nothing for blank text.
    const auto storeBefore = s.CharsetStore;
    LoadCharsetFile(s, text);
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    const int64_t n = FileSize(text);
    std::vector<uint8_t> file;  // read once for both loads: no map is larger
    const bool opens = n >= 0 && ReadFileBytes(text, size_t(MapColumns * MapRows), file) == ReadResult::Ok;
    const size_t start = 8 * size_t(s.CurrentCode);
    if (!blank && n > 0 && opens) {
        auto want = storeBefore;
        std::copy_n(file.begin(), std::min(file.size(), 2048 - start), want.begin() + long(start));
        Require(s.CharsetStore == want, "the dropped file did not land at the current code");
        Require(MessagesShown().empty(), "a readable drop showed a message");
        const size_t sep = text.find_last_of("/\\");
        Require(s.LastDirectory == (sep == std::string::npos ? std::string() : text.substr(0, sep + 1)),
                "a loaded drop must set LastDirectory to the file's directory");
    } else {
        Require(s.CharsetStore == storeBefore, "a drop that names no file changed the store");
        Require(s.LastDirectory == "/before/", "a drop that names no file changed LastDirectory");
        if (blank) Require(MessagesShown().empty(), "a blank drop showed a message");
        else
            Require(
                MessagesShown().size() == 1 && MessagesShown()[0].title == "No file" && MessagesShown()[0].text == text,
                "a drop that names no file must say \"No file\" with the text");
    }

    // The map: cells from the top left, or a message.
    ClearRecords();
    const auto mapBefore = s.MapStore;
    const std::string dirAfterCharset = s.LastDirectory;
    LoadMapFile(s, text);
    const bool tooBig = n > int64_t(s.MapWidth) * s.MapHeight;
    const bool opened = !tooBig && opens;
    if (tooBig)
        Require(MessagesShown().size() == 1 && MessagesShown()[0].text == "to big map:" + text,
                "a too big map must say so");
    else if (!opened)
        Require(MessagesShown().size() == 1 && MessagesShown()[0].text == "unable to open:" + text,
                "an unreadable map must say so");
    else Require(MessagesShown().empty(), "a readable map drop showed a message");
    RequireMap(mapBefore, file, opened);
    Require(s.LastDirectory == dirAfterCharset, "a map drop changed LastDirectory");
    return 0;
}
