/*
 * Shows a picture from a local file, or a placeholder that a download later replaces. Both ways
 * build one sprite, which stays for the avatar's life; later changes only swap its texture. In the
 * masked form the sprite sits inside a clipping node, so a new picture is masked without further
 * work. A failed download or an unreadable picture leaves the sprite as it was.
 */
#include "Network/Avatar.h"

#include "Network/AsyncDownloadMgr.h"
#include "Utils/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"

Avatar* Avatar::create(const std::string& image) {
    auto* avatar = new Avatar();
    return engine::autoreleaseIfInitialised(avatar, avatar->initWithImage(image));
}

Avatar* Avatar::create(std::string& url, const std::string& placeholder) {
    auto* avatar = new Avatar();
    // The empty mask selects the plain form, with the sprite directly under the avatar.
    return engine::autoreleaseIfInitialised(avatar, avatar->initWithDownload(url, "", placeholder));
}

Avatar* Avatar::createWithMask(std::string& url, const std::string& mask, const std::string& placeholder) {
    auto* avatar = new Avatar();
    return engine::autoreleaseIfInitialised(avatar, avatar->initWithDownload(url, mask, placeholder));
}

bool Avatar::initWithImage(const std::string& image) {
    if (!Node::init()) return false;
    m_sprite = engine::Sprite::create(image);
    if (!m_sprite) return false;
    addChild(m_sprite);
    return true;
}

bool Avatar::initWithDownload(const std::string& url, const std::string& mask, const std::string& placeholder) {
    if (!Node::init()) return false;
    m_placeholder = placeholder;
    m_url = url;
    m_sprite = engine::Sprite::create(placeholder);
    // The sprite is needed to receive the download, so a placeholder that cannot be loaded fails
    // the whole avatar.
    if (!m_sprite) return false;
    if (mask.empty()) {
        addChild(m_sprite);
    } else {
        engine::Sprite* stencil = engine::Sprite::create(mask);
        if (!stencil) return false;
        stencil->setPosition(engine::Vec2(0, 0));
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        // Mask pixels with an alpha of 0.1 or less hide the picture.
        clip->setAlphaThreshold(kMaskAlphaThreshold);
        clip->addChild(m_sprite);
        addChild(clip, -1);
    }
    // Must come last: a cached picture calls back before this returns and needs the sprite in
    // place.
    startDownload();
    return true;
}

void Avatar::startDownload() {
    // The callback holds the avatar, so a completion never finds it destroyed; the hold ends
    // with the callback, also when the transfer is dropped without one.
    engine::RefPtr<Avatar> self(this);
    AsyncDownloadMgr::getInstance()->downloadImage(m_url, [self](int code, const std::string& text) {
        // Code 1 is ignored, so the placeholder stays.
        if (code == 0) self->downloadComplete(text);
    });
}

void Avatar::setImage(const std::string& path) {
    if (!m_sprite) return;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
    // A file can be downloaded and still not load as a picture.
    if (!texture) {
        QLOG("avatar picture cannot be shown: %s", path.c_str());
        return;
    }
    m_sprite->setTexture(texture);
}

void Avatar::setTexture(engine::Texture2D* texture) {
    if (m_sprite) m_sprite->setTexture(texture);
}

void Avatar::setOpacity(uint8_t opacity) {
    if (m_sprite) m_sprite->setOpacity(opacity);
}

void Avatar::downloadComplete(const std::string& path) { setImage(path); }
