#pragma once

namespace engine {
class Button;
class Node;
class Sprite;
}  // namespace engine

class BaseLayer;
class GUISetting;

// The settings panel of the game screen, which drops out of a clipped window under the gear
// button and goes back up into it.
class SettingDrop {
public:
    // The settings button's tag in the screen file.
    static constexpr int kSettingTag = 2;

    // Finds the button and the panel's place and makes the panel in its window.
    void build(BaseLayer& screen, engine::Node* background);
    void showSetting();
    void hideSetting();
    void toggle();
    // Closes the panel when it is down.
    void close();
    bool isShown() const { return settingShown == 1; }

    engine::Button* getSettingButton() const { return settingButton; }
    engine::Sprite* getSettingPanel() const { return settingPanel; }
    engine::Node* getSettingPlace() const { return settingPlace; }
    GUISetting* getSettingScreen() const { return settingScreen; }

private:
    void makePanel(BaseLayer& screen, engine::Node* background);
    float settingLift() const;

    engine::Button* settingButton = nullptr;
    engine::Node* gear = nullptr;
    engine::Node* settingPlace = nullptr;
    engine::Sprite* settingPanel = nullptr;
    GUISetting* settingScreen = nullptr;
    int settingShown = 0;
    float settingPanelHeight = 0.0f;
};
