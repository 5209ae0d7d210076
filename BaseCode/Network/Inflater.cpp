#include "Network/Inflater.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {
// Window bits that let zlib detect a zlib or a gzip header by itself.
constexpr int kDetectZlibOrGzip = 15 + 32;

struct Stream {
    z_stream z{};
    bool ready = inflateInit2(&z, kDetectZlibOrGzip) == Z_OK;
    ~Stream() {
        if (ready) inflateEnd(&z);
    }
};
}  // namespace

Inflater::Result Inflater::inflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
    out.clear();
    m_consumed = 0;
    Stream stream;
    if (!stream.ready || size > std::numeric_limits<uInt>::max()) return Result::Corrupt;
    stream.z.next_in = const_cast<Bytef*>(data);
    stream.z.avail_in = static_cast<uInt>(size);
    int status = Z_OK;
    // One byte of room past the cap tells a stream that ends exactly at it from a longer one.
    while (status == Z_OK && out.size() <= m_maxOutput) {
        const size_t produced = out.size();
        const size_t room = std::min(produced + kStep, m_maxOutput + 1);
        // Doubling as a vector does, but never past the cap.
        if (room > out.capacity()) out.reserve(std::min(std::max(room, 2 * out.capacity()), m_maxOutput + 1));
        out.resize(room);
        stream.z.next_out = out.data() + produced;
        stream.z.avail_out = static_cast<uInt>(out.size() - produced);
        status = ::inflate(&stream.z, Z_NO_FLUSH);
        out.resize(out.size() - stream.z.avail_out);
        // Out of input before the stream's end: the payload was cut short.
        if (status == Z_BUF_ERROR && stream.z.avail_in == 0) break;
        if (status == Z_BUF_ERROR) status = Z_OK;
    }
    m_consumed = size - stream.z.avail_in;
    if (out.size() > m_maxOutput) {
        out.clear();
        return Result::TooLarge;
    }
    return status == Z_STREAM_END ? Result::Done : Result::Corrupt;
}
