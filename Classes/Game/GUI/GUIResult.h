#pragma once
#include <string>

#include "BaseGUI/BaseLayer.h"
#include "Engine/GUI/KeyboardMenu.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

// The result panel after a saved game: won or lost, the level, the points, the time bonus and
// their sum; the next game or the menu.
class GUIResult : public BaseLayer {
public:
    static constexpr int kMenuTag = 1;
    static constexpr int kNextTag = 2;

    static GUIResult* create(int layerId, const std::string& screenFile);

    void initGUI() override;
    void localization() override;
    void loadInfo();
    void onButtonRelease(engine::Ref* sender, int tag) override;
    // The back key does what the menu button does; it never reaches the menu's leave question.
    void onBackKeyPress() override;
    void customButton(engine::Button* button) override;

    engine::Text* getLevelValue() const { return levelValue; }
    engine::Text* getScoreValue() const { return scoreValue; }
    engine::Text* getBonusValue() const { return bonusValue; }
    engine::Text* getSumValue() const { return sumValue; }
    // The win or lose animation shown, or null.
    engine::Node* getResultAnimation() const { return resultAnimation; }
    // The word over the animation's banner ("You win!" or "Time's up!"), or null.
    engine::Node* getResultWord() const { return resultWord; }

protected:
    GUIResult() = default;

protected:
    bool keepsBackKey() const override { return true; }

private:
    void addResultWord(bool won);
    void enableKeys();

    engine::Node* background = nullptr;
    engine::Node* winPlace = nullptr;
    engine::Node* losePlace = nullptr;
    engine::Text* levelValue = nullptr;
    engine::Text* sumValue = nullptr;
    engine::Text* scoreValue = nullptr;
    engine::Text* bonusValue = nullptr;
    engine::Node* resultAnimation = nullptr;
    engine::Node* resultWord = nullptr;
    KeyboardMenu keys;
    bool closing = false;
};
