// SPDX-License-Identifier: MIT
// Every readable row of the format table on any bytes: the first byte picks the row and its
// reader (the readers for sets of any shape follow the plain ones), the rest is the file.
// Each decoder gives glyph rows or one reason; the rows a writable format's decoder gives
// come back the same through its encoder (pictures aside, whose colours decide the ink), so
// a new format row is fuzzed from the day it is added.
#include "fuzz_support.h"

namespace {

struct Reader {
    const FontFormat* format;
    bool tall;  // the row's decodeTall
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    std::vector<Reader> readers;
    for (const FontFormat& f : FontFormats())
        if (f.decode) readers.push_back({&f, false});
    for (const FontFormat& f : FontFormats())
        if (f.decodeTall) readers.push_back({&f, true});
    const Reader reader = readers[in.Byte() % readers.size()];
    const FontFormat& format = *reader.format;
    const std::vector<uint8_t> file = in.Rest();
    const Decoded d = reader.tall ? format.decodeTall(file) : format.decode(file);
    const std::string name = std::string(format.name) + (reader.tall ? " (any shape)" : "");
    const size_t height = size_t(d.height > 0 ? d.height : 8);
    if (reader.tall) {
        Require(d.reason.empty() != d.rows.empty(), name + ": rows and a reason, or neither");
        Require(d.rows.size() <= MostSetBytes, name + ": more than 512 glyphs of 32 rows");
        Require(d.height >= 0 && d.height <= 32, name + ": a height of 0 to 32");
        Require(d.height == 0 || d.rows.size() % height == 0, name + ": whole glyphs of its height");
    } else {
        RequireDecoded(d, name);
        Require(d.height == 0, name + ": glyphs of 8 rows");
    }
    Require(d.present.empty() || d.present.size() * height == d.rows.size(), name + ": a mark a glyph");
    if (!d.reason.empty() || !format.encode || (format.options & FormatIsPicture)) return 0;
    GlyphRun run;
    run.rows = d.rows;
    run.height = int(height);
    run.rows.resize((run.rows.size() + height - 1) / height * height, 0);  // as the editor pads a glyph cut short
    const Encoded e = format.encode(run);
    Require(e.reason.empty(), name + ": its own rows are written: " + e.reason);
    const Decoded again = reader.tall ? format.decodeTall(e.bytes) : format.decode(e.bytes);
    Require(again.reason.empty() && again.rows == run.rows && again.height == d.height,
            name + ": the rows come back through the writer");
    return 0;
}
