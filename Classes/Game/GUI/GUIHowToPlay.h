#pragma once
#include <functional>
#include <string>
#include <vector>

#include "BaseGUI/BaseLayer.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class ShiftIcon;

// The how-to-play page: the two-turn rule beside a small drawn example, what the hint, shuffle,
// undo and the free re-deal do, the thirteen shifts with their icons, and the keys. Opened from
// the menu, from the pause panel's Notice button, and by itself over the first game a player
// starts. Closed by its button, Enter or the back key.
class GUIHowToPlay : public BaseLayer {
public:
    static constexpr int kLayerId = 107;
    static constexpr int kCloseTag = 1;
    static constexpr const char* kScreenFile = "res/GUIHowToPlay.csb";
    static constexpr float kShiftIconSize = 34;

    static GUIHowToPlay* create(int layerId, const std::string& screenFile);
    // Opens the page over parent; onClosed (may be empty) runs when the player closes it.
    static GUIHowToPlay* showOver(engine::Node* parent, std::function<void()> onClosed);

    void initGUI() override;
    void localization() override;
    void onButtonRelease(engine::Ref* sender, int tag) override;
    void onBackKeyPress() override;

    const std::vector<ShiftIcon*>& getShiftIcons() const { return shiftIcons; }
    // The words beside each shift icon, in the order of the kinds.
    const std::vector<engine::Label*>& getShiftCaptions() const { return shiftCaptions; }
    // The pieces and the path of the drawn example.
    engine::Node* getExample() const { return example; }
    bool isClosing() const { return closing; }

protected:
    GUIHowToPlay() = default;

private:
    void makeExample(engine::Node* place);
    void makeShifts(engine::Node* place);
    void enableCloseKey();
    void close();
    // The back key that closes the page goes no further: the screen under it would ask to leave.
    bool keepsBackKey() const override { return !closing; }

    std::vector<ShiftIcon*> shiftIcons;
    std::vector<engine::Label*> shiftCaptions;
    engine::Node* example = nullptr;
    std::function<void()> onClosed;
    bool closing = false;
};
