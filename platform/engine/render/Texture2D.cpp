#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
// Smaller pictures keep their pixels: they weigh little, and some are read at every drawing (a
// piece composed onto its tile), which would read their files again after every pause.
constexpr long kSmallestReleased = 128 * 128;
}  // namespace

Texture2D* Texture2D::createWithImage(Image image) {
    if (image.isEmpty()) return nullptr;
    auto* texture = new Texture2D(std::move(image));
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D(Image image)
    : m_image(std::move(image)), m_width(m_image.getWidth()), m_height(m_image.getHeight()),
      m_hasAlpha(m_image.hasAlpha()) {}

Texture2D::~Texture2D() { Renderer::textureDestroyed(this); }

const Image& Texture2D::getImage() const {
    m_readSinceCheck = true;
    if (m_image.isEmpty() && m_source) {
        Image again = m_source();
        // A file changed or gone since: nothing is read from it rather than another picture.
        if (again.getWidth() == m_width && again.getHeight() == m_height) {
            m_image = std::move(again);
        } else {
            ENGINE_LOG("cannot read the picture %s again", m_path.c_str());
            m_source = nullptr;
        }
    }
    return m_image;
}

bool Texture2D::releaseUnreadPixels() {
    if (!m_uploaded || !m_source || m_image.isEmpty()) return false;
    if (static_cast<long>(m_width) * m_height < kSmallestReleased) return false;
    if (m_readSinceCheck) {
        m_readSinceCheck = false;
        return false;
    }
    m_image = Image();
    return true;
}

Texture2D* Texture2D::getGreyscaleVariant() {
    if (!m_greyscale) m_greyscale = RefPtr<Texture2D>(createWithImage(getImage().greyscale()));
    return m_greyscale.get();
}

}  // namespace engine
