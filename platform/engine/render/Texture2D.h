#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace engine {

// A picture that can be drawn. Keeps its pixels; each backend makes its own copy on first use.
class Texture2D : public Ref {
public:
    // Autoreleased; null for an empty image.
    static Texture2D* createWithImage(Image image);
    ~Texture2D() override;

    int getPixelsWide() const { return m_image.getWidth(); }
    int getPixelsHigh() const { return m_image.getHeight(); }
    Size getContentSize() const {
        return {static_cast<float>(m_image.getWidth()), static_cast<float>(m_image.getHeight())};
    }
    bool hasAlpha() const { return m_image.hasAlpha(); }
    const Image& getImage() const { return m_image; }

    // The same picture desaturated (made once, kept with this texture).
    Texture2D* getGreyscaleVariant();

    // The file it came from, "" for made-up textures.
    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }

protected:
    explicit Texture2D(Image image) : m_image(std::move(image)) {}

private:
    Image m_image;
    RefPtr<Texture2D> m_greyscale;
    std::string m_path;
};

}  // namespace engine
