/*
 * Keeps one texture per resolved file path and fills the map either at once or through queued
 * loads. A queued load goes from the pending callbacks to a read and decode (inline, stepped
 * between frames, or on the loading thread) and ends in completeAsync, run from the scheduler's
 * main-thread queue. The texture map, pending callbacks and use marks are touched without a lock,
 * so they belong to the main thread; the mutex guards just the request queue and the quit flag.
 * The marks tell the removal functions which pictures were loaded ahead and not yet taken.
 */
#include "engine/render/TextureCache.h"

#include <chrono>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
// Large freed blocks inside the allocator's heaps go back to the system (glibc keeps them otherwise).
void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

Image readImage(const std::string& fullPath) {
    std::vector<unsigned char> data;
    if (FileUtils::getInstance()->getContents(fullPath, data) != FileUtils::Status::OK) return {};
    return Image::decode(data.data(), data.size());
}
}  // namespace

TextureCache* TextureCache::getInstance() { return Director::getInstance()->getTextureCache(); }

// The shared pointer to this object is what queued completions watch through weak pointers: once
// the cache is destroyed, lock() yields null and they do nothing.
TextureCache::TextureCache(Scheduler& mainThread)
    : m_mainThread(mainThread), m_self(std::make_shared<TextureCache*>(this)) {
    Image::prepareDecoders();
}

// The thread has to be joined before the members it uses go; destroying a joinable std::thread
// would also end the program.
TextureCache::~TextureCache() { waitForQuit(); }

std::string TextureCache::keyFor(const std::string& path) const {
    return FileUtils::getInstance()->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = keyFor(path);
    if (fullPath.empty()) {
        ENGINE_LOG("texture file not found: %s", path.c_str());
        return nullptr;
    }
    // Asking for a picture directly ends its loaded-ahead protection, so from here on it stays
    // only while something besides the cache holds it.
    m_awaitingUse.erase(fullPath);
    if (auto it = m_textures.find(fullPath); it != m_textures.end()) return it->second.get();
    Texture2D* texture = store(fullPath, readImage(fullPath));
    if (!texture) ENGINE_LOG("cannot decode the picture %s", path.c_str());
    return texture;
}

Texture2D* TextureCache::store(const std::string& fullPath, Image image) {
    Texture2D* texture = Texture2D::createWithImage(std::move(image));
    if (!texture) return nullptr;
    texture->setPath(fullPath);
    // The closure captures the path by value and not the texture, so it makes no reference cycle.
    // Without a source the texture would never let its pixels go.
    texture->setPixelSource([fullPath] { return readImage(fullPath); });
    m_textures[fullPath] = RefPtr<Texture2D>(texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
    const std::string fullPath = keyFor(path);
    if (fullPath.empty()) {
        ENGINE_LOG("texture file not found: %s", path.c_str());
        m_mainThread.performFunctionInMainThread([callback = std::move(callback)] {
            if (callback) callback(nullptr);
        });
        return;
    }
    if (auto it = m_textures.find(fullPath); it != m_textures.end()) {
        if (!isTaken(*it->second)) m_awaitingUse.insert(fullPath);
        // Capturing the RefPtr keeps the texture alive until the callback has run, even if the
        // cache drops it in between.
        m_mainThread.performFunctionInMainThread([texture = it->second, callback = std::move(callback)] {
            if (callback) callback(texture.get());
        });
        return;
    }
    // One entry per path means one read: three requests for the same file before it completes give
    // one load and three callbacks, called in the order they were asked for.
    auto [pending, isNew] = m_pending.try_emplace(fullPath);
    pending->second.push_back(std::move(callback));
    if (!isNew) return;
    // Checked before the stepped mode, so inline loading wins when both are set.
    if (m_inlineLoads) {
        auto image = std::make_shared<Image>(readImage(fullPath));
        std::weak_ptr<TextureCache*> self = m_self;
        m_mainThread.performFunctionInMainThread([self, fullPath, image] {
            if (auto cache = self.lock()) (*cache)->completeAsync(fullPath, std::move(*image));
        });
        return;
    }
    if (!m_steppedLoads) ensureLoadingThread();
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.push_back({fullPath});
    }
    m_queueSignal.notify_one();
}

size_t TextureCache::runQueuedLoads(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(budgetSeconds));
    size_t loaded = 0;
    // The time is checked only between pictures. With a budget of 5 ms and reads of 3 ms, the
    // checks at 0 and 3 ms let two pictures load and the one at 6 ms stops.
    while (loaded == 0 || Clock::now() < deadline) {
        Request request;
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (m_queue.empty()) break;
            request = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Handed over as the loading thread hands its pictures over: through the main-thread queue.
        auto image = std::make_shared<Image>(readImage(request.fullPath));
        std::weak_ptr<TextureCache*> self = m_self;
        m_mainThread.performFunctionInMainThread([self, fullPath = request.fullPath, image] {
            if (auto cache = self.lock()) (*cache)->completeAsync(fullPath, std::move(*image));
        });
        ++loaded;
    }
    return loaded;
}

void TextureCache::ensureLoadingThread() {
    if (m_loadingThread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // After waitForQuit the flag is still set; unless it is reset, a restarted thread would
        // return at once.
        m_quit = false;
    }
    m_loadingThread = std::thread([this] { loadingLoop(); });
}

void TextureCache::loadingLoop() {
    std::weak_ptr<TextureCache*> self = m_self;
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(m_queueMutex);
            m_queueSignal.wait(lock, [this] { return m_quit || !m_queue.empty(); });
            if (m_quit) return;
            request = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Read with the mutex released, so the main thread can queue more pictures during a slow
        // decode.
        auto image = std::make_shared<Image>(readImage(request.fullPath));
        m_mainThread.performFunctionInMainThread([self, fullPath = request.fullPath, image] {
            if (auto cache = self.lock()) (*cache)->completeAsync(fullPath, std::move(*image));
        });
    }
}

void TextureCache::completeAsync(const std::string& fullPath, Image image) {
    // Taken out of the map before any callback runs, so a callback may request pictures again
    // without disturbing the list being walked.
    auto node = m_pending.extract(fullPath);
    RefPtr<Texture2D> texture;
    // A direct addImage may have stored the same picture meanwhile; that texture is kept, since
    // users may hold it, and the new pixels are discarded.
    if (auto it = m_textures.find(fullPath); it != m_textures.end())
        texture = it->second;
    else
        texture = RefPtr<Texture2D>(store(fullPath, std::move(image)));
    // Marked before the callbacks, so that a callback calling addImage clears the mark again.
    if (texture) m_awaitingUse.insert(fullPath);
    if (!texture) ENGINE_LOG("cannot decode the picture %s", fullPath.c_str());
    if (node.empty()) return;
    for (Callback& callback : node.mapped())
        if (callback) callback(texture.get());
}

void TextureCache::unbindAllImageAsync() {
    // The entries stay with empty lists, so a new request for the same path joins the load under
    // way.
    for (auto& [path, callbacks] : m_pending) callbacks.clear();
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = m_textures.find(path);
    if (it == m_textures.end()) it = m_textures.find(keyFor(path));
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    std::erase_if(m_textures, [this, texture](const auto& entry) {
        if (entry.second.get() != texture) return false;
        m_awaitingUse.erase(entry.first);
        return true;
    });
}

void TextureCache::removeTextureForKey(const std::string& path) {
    for (const std::string& key : {path, keyFor(path)}) {
        if (m_textures.erase(key) == 0) continue;
        m_awaitingUse.erase(key);
        return;
    }
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
    m_awaitingUse.clear();
}

void TextureCache::removeUnusedTextures() {
    // Unlike removeTexturesLeftBehind, this also drops pictures loaded ahead that nothing has
    // taken yet.
    std::erase_if(m_textures, [this](const auto& entry) {
        if (isTaken(*entry.second)) return false;
        m_awaitingUse.erase(entry.first);
        return true;
    });
}

void TextureCache::removeTexturesLeftBehind() {
    std::erase_if(m_textures, [this](const auto& entry) {
        const bool awaitingUse = m_awaitingUse.count(entry.first) > 0;
        if (isTaken(*entry.second)) {
            // Taken since it was asked for ahead: from now on it goes with its last user.
            if (awaitingUse) m_awaitingUse.erase(entry.first);
            return false;
        }
        // A marked picture with one reference stays. Once a call sees it with two, the mark goes,
        // and a later call that finds one reference again drops it.
        return !awaitingUse;
    });
}

void TextureCache::releaseUnreadPixels() {
    size_t released = 0;
    for (auto& [path, texture] : m_textures) released += texture->releaseUnreadPixels() ? 1 : 0;
    if (released > 0) returnFreeMemory();
}

bool TextureCache::isTaken(const Texture2D& texture) { return texture.getReferenceCount() > 1; }

void TextureCache::waitForQuit() {
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Set under the mutex so the loading thread cannot miss the change between testing its
        // condition and going to sleep.
        m_quit = true;
        m_queue.clear();
    }
    m_queueSignal.notify_all();
    // Waits for a picture being read to finish. A second call finds nothing to join.
    if (m_loadingThread.joinable()) m_loadingThread.join();
    m_pending.clear();
}

}  // namespace engine
