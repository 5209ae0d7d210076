#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Decoded picture: RGBA bytes, rows from the top. Plain data, safe to make on any thread.
class Image {
public:
    Image() = default;
    Image(int width, int height, std::vector<uint8_t> rgba, bool hasAlpha);

    // PNG, JPEG and the other formats SDL_image reads; an empty image when undecodable.
    // Thread-safe once prepareDecoders has run (on the main thread).
    static Image decode(const unsigned char* data, size_t size);
    static void prepareDecoders();

    bool isEmpty() const { return m_width <= 0 || m_height <= 0; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool hasAlpha() const { return m_hasAlpha; }
    const std::vector<uint8_t>& getPixels() const { return m_pixels; }
    std::vector<uint8_t>& getPixels() { return m_pixels; }
    // Red, green, blue, alpha of one pixel (no bounds check).
    const uint8_t* pixelAt(int x, int y) const { return &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4]; }

    // The same picture in grey (luma), alpha kept.
    Image greyscale() const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
    bool m_hasAlpha = true;
};

}  // namespace engine
