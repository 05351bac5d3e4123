// SPDX-License-Identifier: MIT
// Every readable row of the format table on any bytes: the first byte picks the row, the
// rest is the file. Each decoder gives glyph rows or one reason; the rows a writable
// format's decoder gives come back the same through its encoder (pictures aside, whose
// colours decide the ink), so a new format row is fuzzed from the day it is added.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    std::vector<const FontFormat*> readable;
    for (const FontFormat& f : FontFormats())
        if (f.decode) readable.push_back(&f);
    const FontFormat& format = *readable[in.Byte() % readable.size()];
    const std::vector<uint8_t> file = in.Rest();
    const Decoded d = format.decode(file);
    RequireDecoded(d, format.name);
    Require(d.present.empty() || d.present.size() * 8 == d.rows.size(), std::string(format.name) + ": a mark a glyph");
    if (!d.reason.empty() || !format.encode || (format.options & FormatIsPicture)) return 0;
    GlyphRun run;
    run.rows = d.rows;
    run.rows.resize((run.rows.size() + 7) / 8 * 8, 0);  // as the editor pads a glyph cut short
    const Encoded e = format.encode(run);
    Require(e.reason.empty(), std::string(format.name) + ": its own rows are written: " + e.reason);
    const Decoded again = format.decode(e.bytes);
    Require(again.reason.empty() && again.rows == run.rows,
            std::string(format.name) + ": the rows come back through the writer");
    return 0;
}
