/*
 * Encodes a picture to PNG in memory first, then hands the finished bytes to AtomicFile, so a
 * failed encode never reaches the file.
 */
#include "engine/render/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/io/AtomicFile.h"

namespace engine {

std::vector<unsigned char> PngWriter::encode(const Image& image) {
    if (image.isEmpty()) return {};
    // The surface borrows the image's pixels instead of copying them; rows are packed, so a
    // picture 100 wide has a pitch of 400 bytes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.getPixels().data()), image.getWidth(),
                                           image.getHeight(), 32, image.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    std::vector<unsigned char> bytes;
    // SDL_image writes to a stream; a growing in-memory one is made by hand.
    SDL_RWops* stream = SDL_AllocRW();
    if (stream) {
        stream->type = SDL_RWOPS_UNKNOWN;
        stream->hidden.unknown.data1 = &bytes;
        stream->size = [](SDL_RWops* rw) -> Sint64 {
            return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
        };
        // Seeking and reading are refused: the stream only appends to `bytes`, which must outlive
        // it.
        stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
        stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        stream->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
            auto* out = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
            const auto* p = static_cast<const unsigned char*>(data);
            out->insert(out->end(), p, p + size * count);
            return count;
        };
        stream->close = [](SDL_RWops* rw) -> int {
            SDL_FreeRW(rw);
            return 0;
        };
        // The final 1 makes SDL_image close the stream, which frees it through the callback above.
        // Bytes written before a failure are cleared, since an empty result is how callers
        // recognise one.
        if (IMG_SavePNG_RW(surface, stream, 1) != 0) bytes.clear();
    }
    SDL_FreeSurface(surface);
    return bytes;
}

Result<> PngWriter::write(const Image& image, const std::string& path) {
    const std::vector<unsigned char> bytes = encode(image);
    if (bytes.empty()) return Failure{"cannot encode the picture for " + path};
    return AtomicFile::write(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace engine
