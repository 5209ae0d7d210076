/*
 * Walks through the game's screens and checks that their buttons react to touches where they are
 * drawn and nowhere beyond, then that the back key opens and closes the leave questions in turn.
 * For each screen the buttons are collected from the node tree and probed with touches that are
 * cancelled before they become clicks. What should be visible is worked out separately, from the
 * geometry of the clipping ancestors, and compared with what the touch really did.
 */
#include <functional>
#include <string>
#include <vector>

#include "Engine/GUI/GUIDialog.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GUIPause.h"
#include "Game/GUI/GUIResult.h"
#include "Game/GUI/GUISetting.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "GameScreenFixture.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/ClippingNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// One hidden ancestor hides the whole branch, so the walk goes from the node itself up to the
// root.
bool isShownInTree(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Hidden or disabled buttons are left out, but their children are still visited. The list is
// appended to and only points at nodes the tree holds.
void collectButtons(engine::Node* node, std::vector<engine::Button*>& found) {
    if (auto* button = dynamic_cast<engine::Button*>(node))
        if (button->isTouchEnabled() && button->isEnabled() && isShownInTree(button)) found.push_back(button);
    for (engine::Node* child : node->getChildren()) collectButtons(child, found);
}

// The world rectangles its clipping ancestors show it in, from their own geometry: the
// stencil picture's box, or a clipping panel's rectangle.
std::vector<engine::Rect> windowsOf(const engine::Node* node) {
    std::vector<engine::Rect> windows;
    // The walk starts at the parent because a clipping node cuts its children, not itself.
    for (const engine::Node* at = node->getParent(); at; at = at->getParent()) {
        // The stencil's box is in the clipping node's own space, so that node's transform takes it
        // to the world. Without a stencil the node adds no window.
        if (const auto* clip = dynamic_cast<const engine::ClippingNode*>(at); clip && clip->getStencil())
            windows.push_back(clip->getNodeToWorldTransform().applyToRect(clip->getStencil()->getBoundingBox()));
        if (const auto* panel = dynamic_cast<const engine::Widget*>(at); panel && panel->clipsChildren())
            windows.push_back(panel->getNodeToWorldTransform().applyToRect(
                engine::Rect(engine::Vec2::ZERO, panel->getContentSize())));
    }
    return windows;
}

// Touches come from the window only.
bool isOnScreen(const engine::Vec2& point) { return point.x >= 0 && point.x < 1280 && point.y >= 0 && point.y < 720; }

// Whether a point of the button is drawn where a player can see it.
bool isShownAt(const engine::Button* button, const engine::Vec2& point) {
    // Nested clips add up: the point must lie in every window. A button with no clipping ancestor
    // has no windows and counts as shown everywhere.
    for (const engine::Rect& window : windowsOf(button))
        if (!window.containsPoint(point)) return false;
    return true;
}

class TouchTargetsTest : public GameScreenFixture {
protected:
    // Puts a touch down at a world point and takes it back (nothing is clicked): did it press the button?
    bool presses(engine::Button* button, const engine::Vec2& at) {
        touchDown(at);
        // The highlight has to be read before the cancel, which ends the touch and leaves none
        // held for the next probe.
        const bool pressed = button->isHighlighted();
        engine::Director::getInstance()->getEventDispatcher()->cancelAllTouches();
        return pressed;
    }

    // Every button under root is pressed at its middle when that is shown, and never 3
    // points beyond any of its edges; points off the screen are no one's to touch.
    void checkButtons(engine::Node* root, const std::string& screen) {
        ASSERT_NE(root, nullptr) << screen;
        std::vector<engine::Button*> buttons;
        collectButtons(root, buttons);
        ASSERT_FALSE(buttons.empty()) << screen;
        for (engine::Button* button : buttons) {
            const engine::Size size = button->getContentSize();
            const float w = size.width, h = size.height;
            SCOPED_TRACE(screen + ", button " + std::to_string(button->getTag()) + " " + button->getName());
            const engine::Vec2 middle = button->convertToWorldSpace({w / 2, h / 2});
            if (isOnScreen(middle)) {
                // This works both ways: a middle that is clipped away must not press the button
                // either.
                EXPECT_EQ(presses(button, middle), isShownAt(button, middle));
            }
            // The points are in the button's own space: beside the four edges and off two opposite
            // corners. For a 100 x 40 button they are (-3, 20), (103, 20), (50, -3), (50, 43),
            // (-3, -3) and (103, 43).
            const engine::Vec2 beyondEdges[] = {{-3, h / 2},    {w + 3, h / 2}, {w / 2, -3},
                                                {w / 2, h + 3}, {-3, -3},       {w + 3, h + 3}};
            for (const engine::Vec2& beyond : beyondEdges) {
                const engine::Vec2 at = button->convertToWorldSpace(beyond);
                if (!isOnScreen(at)) continue;
                EXPECT_FALSE(presses(button, at))
                    << "at " << beyond.x << ", " << beyond.y << " of its " << w << " x " << h;
            }
        }
    }
};

TEST_F(TouchTargetsTest, EveryButtonOfEveryScreenRespondsOnlyWhereItIsDrawn) {
    seconds(1);
    checkButtons(game(), "menu");
    tapWidget(game()->getSettingButton());
    seconds(0.7f);
    ASSERT_TRUE(game()->isSettingShown());
    checkButtons(game()->getSettingScreen(), "menu, settings open");
    // The second tap puts the settings panel up again, so that it is out of the way of the game
    // screen checked next.
    tapWidget(game()->getSettingButton());
    seconds(0.7f);

    startMode(0);
    checkButtons(game(), "classic game");
    tapWidget(game()->getPauseButton());
    seconds(0.5f);
    checkButtons(panelOn<GUIPause>(game()), "pause panel");
    // This back key closes the pause panel; the next one opens the quit question and the third
    // closes that.
    backKey();
    seconds(0.5f);

    backKey();
    seconds(0.5f);
    checkButtons(topDialog(), "quit question");
    backKey();
    seconds(0.5f);

    // The result panel is asked for directly, so no board has to be won here.
    g_layerMgr->showResult();
    seconds(0.5f);
    checkButtons(panelOn<GUIResult>(game()), "result panel");
}

// One back key closes the open question as its Cancel button does, and the next asks again.
TEST_F(TouchTargetsTest, BackKeysOpenAndCloseTheQuestionInTurn) {
    // Counting the dialogs shows a second one stacked on the first, which a look at the top dialog
    // alone would miss.
    auto dialogs = [] {
        int count = 0;
        for (engine::Node* child : LayerMgr::dialogParent()->getChildren())
            count += dynamic_cast<GUIDialog*>(child) != nullptr;
        return count;
    };
    // The menu (-1) comes first and the classic game last, so a game is still on the board for the
    // check after the loop.
    for (int mode : {-1, 0}) {
        if (mode >= 0) startMode(mode);
        const char* question = mode < 0 ? "Bạn có muốn thoát trò chơi không?" : "Bạn có muốn bỏ ván đang chơi không?";
        SCOPED_TRACE(question);
        for (int round = 0; round < 3; ++round) {
            backKey();
            seconds(0.5f);
            ASSERT_EQ(dialogs(), 1);
            auto* open = dynamic_cast<GUIDialog*>(topDialog());
            ASSERT_NE(open, nullptr);
            EXPECT_EQ(open->getMessage()->getString(), question);
            EXPECT_EQ(g_logic->getGameState(), mode < 0 ? IDLE : PAUSED);
            backKey();
            seconds(0.5f);
            EXPECT_EQ(dialogs(), 0);
            EXPECT_EQ(g_logic->getGameState(), mode < 0 ? IDLE : PLAYING);
            // Two back keys in a row on the menu close the question and must not quit the
            // application.
            EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
            waitForAdverts();
        }
    }
    EXPECT_FALSE(game()->getPieces().empty()) << "the game goes on";
}

}  // namespace
