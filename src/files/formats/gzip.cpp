// SPDX-License-Identifier: MIT
// gzip streams through zlib, for compressed console fonts.
#include <zlib.h>

#include "files/formats/formats.h"

// Only the two gzip magic bytes are checked. A file shorter than two bytes is never gzip, and a
// matching header over a broken body is left for Gunzip to refuse.
bool IsGzip(Bytes file) { return file.size() >= 2 && file[0] == 0x1F && file[1] == 0x8B; }

// A plain file passes through unchanged with true. A gzip file's span is re-pointed at
// holder.rows, so holder must outlive every use of file; on failure those rows are cleared,
// leaving file empty.
bool UnwrapGzip(Bytes& file, Decoded& holder, size_t limit) {
    if (!IsGzip(file)) return true;
    holder = Gunzip(file, limit);
    file = holder.rows;
    return holder.reason.empty();
}

// 16 + MAX_WBITS makes zlib expect a gzip header and trailer. Output comes 16 KiB at a time and
// the limit is checked after each chunk, so up to limit plus one chunk may be held before
// refusing.
Decoded Gunzip(Bytes file, size_t limit) {
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return Refused("gzip: out of memory");
    Decoded out;
    z.next_in = const_cast<Bytef*>(file.data());
    z.avail_in = uInt(file.size());
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.rows.insert(out.rows.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        if (out.rows.size() > limit) {
            rc = Z_MEM_ERROR;
            out.reason = "gzip data inflates to more than " + std::to_string(limit) + " bytes";
            break;
        }
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            rc = Z_BUF_ERROR;  // the input ended before the stream did
            break;
        }
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) {
        if (out.reason.empty()) out.reason = rc == Z_BUF_ERROR ? "truncated gzip data" : "corrupt gzip data";
        out.rows.clear();
    }
    return out;
}

std::vector<uint8_t> Gzip(Bytes data) {
    z_stream z{};
    std::vector<uint8_t> out;
    // On a failed set-up, or a deflate that does not finish in one Z_FINISH call, the result is
    // empty; deflateBound plus 32 bytes leaves room for the whole stream.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) return out;
    out.resize(deflateBound(&z, uLong(data.size())) + 32);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(rc == Z_STREAM_END ? z.total_out : 0);
    deflateEnd(&z);
    return out;
}
