#pragma once
#include <string>

#include "BaseGUI/BaseLayer.h"

namespace engine {
class Button;
}

// The pause panel over the game screen: resume, a notice, the maker's other game, the menu
// and the rating page. While it is up the game stands still; every way out resumes it or
// leaves to the menu.
class GUIPause : public BaseLayer {
public:
    static GUIPause* create(int layerId, const std::string& screenFile);

    void initGUI() override;
    void onEnter() override;
    void showGUI() override;
    void hideGUI() override;
    void onBackKeyPress() override;
    void onButtonRelease(engine::Ref* sender, int tag) override;
    void customButton(engine::Button* button) override;

protected:
    GUIPause() = default;

private:
    static void resumeGame();

    engine::Button* resumeButton = nullptr;
    bool closing = false;
};
