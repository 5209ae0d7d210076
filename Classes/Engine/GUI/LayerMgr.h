#pragma once
#include <functional>
#include <memory>
#include <string>

class BaseLayer;

namespace engine {
class Node;
}

// Decides which screen is on stage: one main layer at a time (the full-screen screen of the
// current scene), switched with a short fade. Routed messages and the per-frame tick go to
// the main layer only; dialogs and panels are put above it.
class LayerMgr {
public:
    static constexpr int kLayerLogo = 1;
    static constexpr int kLayerLoading = 2;
    static constexpr int kLayerGame = 4;
    static constexpr int kLayerDialog = 101;
    static constexpr int kLayerSetting = 102;
    static constexpr int kLayerPause = 104;
    static constexpr int kLayerResult = 105;
    // Selectors of replaceScene(int).
    static constexpr int kSceneLoading = 2;
    static constexpr int kSceneGame = 5;
    static constexpr int kDialogZOrder = 201;
    static constexpr int kPanelZOrder = 500;
    static constexpr float kSceneFadeTime = 0.3f;

    static std::unique_ptr<LayerMgr> create();
    virtual ~LayerMgr() = default;

    // The logo screen as the first scene, without a transition.
    void runGameScene();
    // Makes layer the main layer of a new scene that fades in; a null layer changes nothing.
    BaseLayer* replaceScene(BaseLayer* layer);
    // 2: the loading screen, 5: the game screen; any other selector does nothing.
    BaseLayer* replaceScene(int screen);
    void showGame();

    // The main layer; without one, the running scene's child tagged as a screen.
    BaseLayer* getMainLayer() const;
    // -1 without a main layer.
    int getMainLayerId() const;
    void updateByTime(float dt);
    void updateUI();
    void updateByAction(int id, const std::shared_ptr<void>& payload);

    void showDialogBox(const std::string& text);
    void showDialogBox(const std::string& text, std::function<void()> onOk);
    void showDialogBoxOK(const std::string& text, std::function<void()> onOk);
    // A question with a line to type a name in, filled with `suggestion`; onName gets what was
    // typed when OK is used (Cancel or close: nothing).
    void showNameQuestion(const std::string& text, const std::string& suggestion,
                          std::function<void(const std::string&)> onName);
    // "Do you want exit game?": OK ends the application.
    void showQuitGame();
    // "Do you want quit game?": OK leaves the current game, Cancel resumes it.
    void showExitGame();
    void showPause();
    void showResult();
    void showGUISetting() {}
    void showVote() {}
    void localization() {}

    // Where dialogs go: the running scene (the incoming one while a fade runs).
    static engine::Node* dialogParent();

private:
    LayerMgr() = default;
    BaseLayer* createScreen(int screen) const;
    void addDialog(BaseLayer* dialog) const;

    BaseLayer* m_mainLayer = nullptr;
};
