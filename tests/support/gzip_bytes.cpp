/*
 * Feeds one piece repeatedly through a single zlib stream and collects the output via a fixed
 * buffer, so the repeated input is never held whole.
 */
#include "support/gzip_bytes.h"

#include <zlib.h>

#include <stdexcept>

QByteArray gzipped(const QByteArray& piece, qint64 repeats) {
    z_stream z{};
    // 16 above the window bits asks for the gzip header and trailer.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    QByteArray out;
    char buffer[64 * 1024];
    // A full buffer may mean more output is pending, so deflate runs again; under Z_FINISH only
    // Z_STREAM_END shows the trailer is out.
    const auto drain = [&](int flush) {
        int result = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof(buffer);
            result = deflate(&z, flush);
            out.append(buffer, static_cast<qsizetype>(sizeof(buffer) - z.avail_out));
        } while (result != Z_STREAM_ERROR &&
                 (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END)));
    };
    for (qint64 i = 0; i < repeats; ++i) {
        // deflate advances next_in and counts avail_in down, so each repeat sets both again.
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
        z.avail_in = static_cast<uInt>(piece.size());
        drain(Z_NO_FLUSH);
    }
    // With zero repeats this still yields a complete gzip stream of empty content.
    drain(Z_FINISH);
    deflateEnd(&z);
    return out;
}
