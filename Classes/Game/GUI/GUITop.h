#pragma once
#include <string>

#include "BaseGUI/BaseLayer.h"

namespace engine {
class Text;
}

// The top list over the menu: what the player has kept of each mode (the level reached and the
// score gathered). Closed by its button or the back key.
class GUITop : public BaseLayer {
public:
    static constexpr int kLayerId = 106;
    static constexpr int kCloseTag = 1;
    static constexpr const char* kScreenFile = "res/GUITop.csb";

    static GUITop* create(int layerId, const std::string& screenFile);

    void initGUI() override;
    void localization() override;
    void onButtonRelease(engine::Ref* sender, int tag) override;
    void onBackKeyPress() override;

    // The lines shown for a mode (0 classic, 1 level).
    static std::string standings(int mode);
    engine::Text* getBody(int mode) const { return mode == 0 ? classicBody : levelBody; }

protected:
    GUITop() = default;

private:
    void close();
    void enableCloseKey();

    engine::Text* classicBody = nullptr;
    engine::Text* levelBody = nullptr;
    bool closing = false;
};
