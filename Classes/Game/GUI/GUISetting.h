#pragma once
#include <string>
#include <vector>

#include "BaseGUI/BaseLayer.h"
#include "Engine/GUI/FocusRing.h"
#include "Engine/GUI/KeyboardMenu.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

// The settings panel that drops out of the game screen: music and sound effects on and off,
// the player's language and the tile set, one labelled row each. While it is down the arrows
// move a ring over its rows and Enter presses the ringed one; nothing behind it takes them.
class GUISetting : public BaseLayer {
public:
    static constexpr int kMusicOnTag = 1;
    static constexpr int kMusicOffTag = 2;
    static constexpr int kSoundOnTag = 3;
    static constexpr int kSoundOffTag = 4;
    static constexpr int kLanguageTag = 5;
    static constexpr int kTilesTag = 6;

    static GUISetting* create(int layerId, const std::string& screenFile);

    void initGUI() override;
    void localization() override;
    void onButtonRelease(engine::Ref* sender, int tag) override;
    // Shows the on or the off button of each switch as the player's settings say.
    void reloadButton();
    // The panel takes the arrows and Enter while it is down, the ring starting on the first row.
    void takeKeys(bool take);

    int getFocusedTag() const { return keys.focusedTag(); }
    engine::DrawNode* getFocusRing() const { return focusRing.getNode(); }
    // The rows' labels, top to bottom.
    const std::vector<engine::Label*>& getRowLabels() const { return rowLabels; }

    engine::Node* getPanel() const { return imgBG; }
    engine::Button* getLanguageButton() const { return languageButton; }
    // The short name of the language on its button.
    engine::Label* getLanguageLabel() const { return languageLabel; }
    engine::Button* getTilesButton() const { return tilesButton; }
    // A picture of the tile set in use, on its button.
    engine::Sprite* getTilesPreview() const { return tilesPreview; }

protected:
    GUISetting() = default;

private:
    struct Row {
        int tag;
        engine::Button* button;
        engine::Button* otherButton;  // the row's second state, in the same place, or null
        const char* textKey;
        const char* fallback;
    };
    std::vector<Row> rows() const;
    void makeRows();
    void enableKeys();
    void onKey(engine::EventKeyboard::KeyCode key, engine::Event* event);
    // The ring round the row's button that is shown.
    void showFocus();
    void makeLanguageLabel();
    void makeTilesPreview();
    void showTilesPreview();

    engine::Node* imgBG = nullptr;
    engine::Button* musicOnButton = nullptr;
    engine::Button* musicOffButton = nullptr;
    engine::Button* soundOnButton = nullptr;
    engine::Button* soundOffButton = nullptr;
    engine::Button* languageButton = nullptr;
    engine::Label* languageLabel = nullptr;
    engine::Button* tilesButton = nullptr;
    engine::Sprite* tilesPreview = nullptr;
    std::vector<Row> labelledRows;
    std::vector<engine::Label*> rowLabels;  // one for each of labelledRows
    KeyboardMenu keys;
    FocusRing focusRing;
    bool keysTaken = false;
};
