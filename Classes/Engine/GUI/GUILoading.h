#pragma once
#include <memory>
#include <string>
#include <vector>

#include "BaseGUI/BaseLayer.h"

namespace engine {
class ImageView;
class LoadingBar;
}  // namespace engine

class AsyncImageLoader;

// The 76 pictures the loading screen preloads, in load order.
extern const std::vector<std::string> res;

// Preloads the sounds and, one after another, the pictures of `res` while a bar fills in four
// steps with a spark moving along it; then asks for the game screen through the message queue.
class GUILoading : public BaseLayer {
public:
    ~GUILoading() override;
    static constexpr int kProgressSteps = 4;
    static constexpr float kStartDelay = 1.0f;
    static constexpr int kGameShownDelayFrames = 5;

    static GUILoading* create(int layerId, std::string screenFile);

    void initGUI() override;
    void localization() override;
    void onEnter() override;
    void updateByAction(int id, const std::shared_ptr<void>& payload) override;

    void startLoading();
    void prepareImageList();
    void prepareLists() { prepareImageList(); }
    void startImageLoading();
    void onImageLoaded(int index);
    void onImageLoadingFinished(bool ok);
    void updateProgress();
    void endLoading();

    engine::LoadingBar* getLoadingBar() const { return m_loadingBar; }
    engine::Node* getSpark() const { return m_spark; }
    AsyncImageLoader* getLoader() const { return m_loader; }
    int getStepsLeft() const { return m_stepsLeft; }

protected:
    GUILoading() = default;

private:
    void dropLoader();

    AsyncImageLoader* m_loader = nullptr;
    engine::ImageView* m_background = nullptr;
    engine::LoadingBar* m_loadingBar = nullptr;
    engine::Node* m_spark = nullptr;
    int m_stepsLeft = -1;
};
