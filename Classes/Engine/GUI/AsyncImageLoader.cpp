/*
 * Loads a list of pictures one by one: each completed load comes back to addImageAsyncCallback,
 * which reports it and requests the next.
 */
#include "Engine/GUI/AsyncImageLoader.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

AsyncImageLoader::AsyncImageLoader(std::vector<std::string> files, ImageLoaded onImageLoaded, Finished onFinished)
    : m_files(std::move(files)), m_onImageLoaded(std::move(onImageLoaded)), m_onFinished(std::move(onFinished)) {}

void AsyncImageLoader::addImageAsyncCallback(void* texture) {
    if (!texture) {
        if (m_onFinished) m_onFinished(false);
        return;
    }
    // The loader's own pointer marks the opening call, when no picture has been loaded yet.
    if (texture != this && m_onImageLoaded) m_onImageLoaded(m_index);
    if (!m_started) return;
    ++m_index;
    // The opening call moves the index from -1 to 0, so an empty list finishes at once.
    if (m_index == static_cast<int>(m_files.size())) {
        if (m_onFinished) m_onFinished(true);
        return;
    }
    // The loader stays alive until its load completes, even if its owner has gone.
    engine::RefPtr<AsyncImageLoader> self(this);
    engine::TextureCache::getInstance()->addImageAsync(
        m_files[static_cast<size_t>(m_index)],
        [self](engine::Texture2D* loaded) { self->addImageAsyncCallback(loaded); });
}

void AsyncImageLoader::cancel() {
    m_started = false;
    m_onImageLoaded = nullptr;
    m_onFinished = nullptr;
}
