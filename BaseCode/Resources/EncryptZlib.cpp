/*
 * Converts between plain bytes and zlib streams in memory. Inflating feeds the whole input at once
 * and enlarges the output buffer until the stream ends or the size limit is met; deflating is a
 * single call into a buffer sized for the worst case.
 */
#include "Resources/EncryptZlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

bool EncryptZlib::inflate(const unsigned char* data, std::size_t length, std::vector<unsigned char>& out) {
    out.clear();
    if (length > std::numeric_limits<uInt>::max()) return false;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(length);
    // Starts at four times the input, but at least 128 bytes: 10 bytes of input give 128, 1000
    // give 4000.
    out.resize(std::clamp<std::size_t>(length * 4, 128, kMaxInflatedSize));
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out == out.size()) {
            // Leaves the status at Z_OK, which counts as incomplete below.
            if (out.size() >= kMaxInflatedSize) break;
            out.resize(std::min(out.size() * 2, kMaxInflatedSize));
        }
        // Set again in each pass because resize may have moved the buffer.
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out =
            static_cast<uInt>(std::min<std::size_t>(out.size() - stream.total_out, std::numeric_limits<uInt>::max()));
        status = ::inflate(&stream, Z_NO_FLUSH);
        // With room left for output, no progress means the input ended before the stream did.
        if (status == Z_BUF_ERROR) break;
    }
    const bool complete = status == Z_STREAM_END;
    out.resize(complete ? stream.total_out : 0);
    inflateEnd(&stream);
    return complete;
}

std::string EncryptZlib::deflate(const std::string& data) {
    // size goes in as the buffer's capacity and comes back as the length of the stream, to which
    // out is then cut.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}
