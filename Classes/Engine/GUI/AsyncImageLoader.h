#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

// Loads pictures into the texture cache strictly one after another, each in the cache's
// background loading, reporting every picture and the end.
class AsyncImageLoader : public engine::Ref {
public:
    using ImageLoaded = std::function<void(int index)>;
    using Finished = std::function<void(bool ok)>;

    AsyncImageLoader(std::vector<std::string> files, ImageLoaded onImageLoaded, Finished onFinished);

    void setStarted(bool started) { m_started = started; }
    bool isStarted() const { return m_started; }
    int getIndex() const { return m_index; }
    const std::vector<std::string>& getFiles() const { return m_files; }

    // The step: called with the loader itself to begin, then by the texture cache with each
    // loaded texture (null when a picture failed, which ends the loading unsuccessfully).
    void addImageAsyncCallback(void* texture);
    // Forgets both callbacks and stops after the load under way (the owner is going).
    void cancel();

private:
    std::vector<std::string> m_files;
    bool m_started = false;
    int m_index = -1;
    ImageLoaded m_onImageLoaded;
    Finished m_onFinished;
};
