#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// A picture node that shows a placeholder at once and the downloaded picture when it arrives,
// optionally seen only through a mask picture.
class Avatar : public engine::Node {
public:
    static constexpr float kMaskAlphaThreshold = 0.1f;

    // Shows image; no download.
    static Avatar* create(const std::string& image);
    // Shows placeholder, then the picture downloaded from url.
    static Avatar* create(std::string& url, const std::string& placeholder);
    static Avatar* createWithMask(std::string& url, const std::string& mask, const std::string& placeholder);

    // These change the picture sprite only, and do nothing without one.
    void setImage(const std::string& path);
    void setTexture(engine::Texture2D* texture);
    void setOpacity(uint8_t opacity) override;
    void downloadComplete(const std::string& path);

    engine::Sprite* getSprite() const { return m_sprite; }
    const std::string& getUrl() const { return m_url; }
    const std::string& getPlaceholder() const { return m_placeholder; }

protected:
    Avatar() = default;

private:
    bool initWithImage(const std::string& image);
    bool initWithDownload(const std::string& url, const std::string& mask, const std::string& placeholder);
    void startDownload();

    engine::Sprite* m_sprite = nullptr;
    std::string m_url;
    std::string m_placeholder;
};
