#pragma once
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace engine {

// A picture that can be drawn. Each backend makes its own copy on first use. A picture that can
// be read again (one from a file) and is not small lets its own pixels go once a backend holds a
// copy and nothing has read them for a while, and reads them again when asked for them.
class Texture2D : public Ref {
public:
    using PixelSource = std::function<Image()>;

    // Autoreleased; null for an empty image.
    static Texture2D* createWithImage(Image image);
    ~Texture2D() override;

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    bool hasAlpha() const { return m_hasAlpha; }
    // The pixels, read again if they were let go (an empty image if that fails).
    const Image& getImage() const;

    // Where the pixels can be read again; without it they are always kept.
    void setPixelSource(PixelSource source) { m_source = std::move(source); }
    // A backend now holds its own copy of the pixels.
    void markUploaded() { m_uploaded = true; }
    // Lets the pixels go when a backend holds a copy, they can be read again, the picture is
    // not small and nothing has read them since the last call. True when they went.
    bool releaseUnreadPixels();
    bool holdsPixels() const { return !m_image.isEmpty(); }

    // The same picture desaturated (made once, kept with this texture).
    Texture2D* getGreyscaleVariant();

    // The file it came from, "" for made-up textures.
    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }

protected:
    explicit Texture2D(Image image);

private:
    mutable Image m_image;
    mutable bool m_readSinceCheck = true;
    int m_width = 0;
    int m_height = 0;
    bool m_hasAlpha = true;
    bool m_uploaded = false;
    mutable PixelSource m_source;  // dropped when reading again fails
    RefPtr<Texture2D> m_greyscale;
    std::string m_path;
};

}  // namespace engine
