#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image;
class Scheduler;
class Texture2D;

// Textures by full path. Every read goes through FileUtils::getContents, so a replacement
// file-access object (the decrypting one) sees each picture. Main thread only, apart from
// the loading thread it runs itself.
class TextureCache {
public:
    using Callback = std::function<void(Texture2D*)>;

    // The director's cache.
    static TextureCache* getInstance();

    // Completions of asynchronous loads are handed to this scheduler's main-thread queue.
    explicit TextureCache(Scheduler& mainThread);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Loads now (or returns the cached texture); null when the file is missing or undecodable.
    Texture2D* addImage(const std::string& path);
    // Reads and decodes on the loading thread; the callback runs on the main thread with the
    // texture, or with null when the file is missing or undecodable. A cached texture also
    // completes through the main-thread queue, never from inside this call.
    void addImageAsync(const std::string& path, Callback callback);
    // Forgets the callbacks of loads still under way (the loads themselves finish).
    void unbindAllImageAsync();
    size_t getPendingAsyncLoads() const { return m_pending.size(); }
    // Inline: asynchronous loads read and decode at once on the main thread and complete through
    // the main-thread queue as usual. Fixed-step runs use it so that they repeat frame for frame.
    void setInlineLoads(bool inlineLoads) { m_inlineLoads = inlineLoads; }
    // Stepped: no loading thread; asynchronous loads wait until runQueuedLoads reads and decodes
    // them on the main thread between frames. For platforms without threads (the browser).
    void setSteppedLoads(bool stepped) { m_steppedLoads = stepped; }
    // Loads waiting pictures, oldest first, until none is left or `budgetSeconds` have passed
    // (at least one is loaded). Returns how many were loaded.
    size_t runQueuedLoads(double budgetSeconds);

    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Drops textures nobody but the cache holds.
    void removeUnusedTextures();
    // Drops the textures of screens that have gone: those nobody but the cache holds, except
    // pictures asked for ahead (addImageAsync) that nothing has taken yet.
    void removeTexturesLeftBehind();
    size_t getTextureCount() const { return m_textures.size(); }
    // Lets go the pixels of pictures a backend holds and nothing has read since the last call
    // (they are read from their files again when needed). The director calls it now and then.
    void releaseUnreadPixels();

    // Stops the loading thread (pending completions are dropped).
    void waitForQuit();

private:
    struct Request {
        std::string fullPath;
    };
    void ensureLoadingThread();
    void loadingLoop();
    void completeAsync(const std::string& fullPath, Image image);
    Texture2D* store(const std::string& fullPath, Image image);
    std::string keyFor(const std::string& path) const;
    // Held by something besides this cache (a texture made in this frame also by the release pool).
    static bool isTaken(const Texture2D& texture);

    Scheduler& m_mainThread;
    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    std::unordered_map<std::string, std::vector<Callback>> m_pending;
    // Full paths of pictures loaded ahead that nothing has taken since.
    std::unordered_set<std::string> m_awaitingUse;
    // Lets completions queued on the main thread notice that this cache has gone.
    std::shared_ptr<TextureCache*> m_self;

    std::mutex m_queueMutex;
    std::condition_variable m_queueSignal;
    std::deque<Request> m_queue;
    bool m_quit = false;
    std::thread m_loadingThread;
    bool m_inlineLoads = false;
    bool m_steppedLoads = false;
};

}  // namespace engine
