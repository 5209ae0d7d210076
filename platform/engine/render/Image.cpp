#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {
// Larger pictures than this are refused before decoding: a damaged or hostile header could
// otherwise ask for gigabytes and minutes of work.
constexpr uint32_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = 64ULL * 1024 * 1024;

uint32_t bigEndian32(const unsigned char* bytes) {
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
}

uint32_t bigEndian16(const unsigned char* bytes) { return (uint32_t(bytes[0]) << 8) | bytes[1]; }

bool sizeTooLarge(uint32_t width, uint32_t height) {
    return width > kMaxSide || height > kMaxSide || uint64_t(width) * height > kMaxPixels;
}

bool pngHeaderTooLarge(const unsigned char* data, size_t size) {
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 24 || std::memcmp(data, signature, sizeof signature) != 0) return false;
    return sizeTooLarge(bigEndian32(data + 16), bigEndian32(data + 20));
}

// Walks the marker segments of a JPEG up to its frame header, which holds the size. A file
// whose segments do not lead there is left to the decoder, which refuses it.
bool jpegHeaderTooLarge(const unsigned char* data, size_t size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    size_t at = 2;
    while (at + 4 <= size && data[at] == 0xFF) {
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) {  // a fill byte before the marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a segment
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // the end, or picture data first
        const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) return at + 9 <= size && sizeTooLarge(bigEndian16(data + at + 7), bigEndian16(data + at + 5));
        const size_t length = bigEndian16(data + at + 2);
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}
}  // namespace

Image::Image(int width, int height, std::vector<uint8_t> rgba, bool hasAlpha)
    : m_width(width), m_height(height), m_pixels(std::move(rgba)), m_hasAlpha(hasAlpha) {
    if (m_pixels.size() != static_cast<size_t>(width) * height * 4) *this = Image();
}

void Image::prepareDecoders() {
    static const bool prepared = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)prepared;
}

Image Image::decode(const unsigned char* data, size_t size) {
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) return {};
    if (pngHeaderTooLarge(data, size) || jpegHeaderTooLarge(data, size)) {
        ENGINE_LOG("picture refused: its size is larger than %u x %u or %llu pixels", kMaxSide, kMaxSide,
                   static_cast<unsigned long long>(kMaxPixels));
        return {};
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!stream) return {};
    SDL_Surface* decoded = IMG_Load_RW(stream, 1);
    if (!decoded) return {};
    const bool hasAlpha =
        SDL_ISPIXELFORMAT_ALPHA(decoded->format->format) || decoded->format->palette || SDL_HasColorKey(decoded);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    // Many pictures carry an alpha channel they never use; opaque ones can be copied, not blended.
    bool usesAlpha = hasAlpha;
    if (usesAlpha) {
        usesAlpha = false;
        for (size_t i = 3; i < pixels.size() && !usesAlpha; i += 4) usesAlpha = pixels[i] != 255;
    }
    Image image(rgba->w, rgba->h, std::move(pixels), usesAlpha);
    SDL_FreeSurface(rgba);
    return image;
}

Image Image::greyscale() const {
    Image grey = *this;
    std::vector<uint8_t>& p = grey.m_pixels;
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        const auto luma = static_cast<uint8_t>((p[i] * 77 + p[i + 1] * 150 + p[i + 2] * 29) >> 8);
        p[i] = p[i + 1] = p[i + 2] = luma;
    }
    return grey;
}

}  // namespace engine
