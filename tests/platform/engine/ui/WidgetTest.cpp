/*
 * Drives widgets with touches handed straight to the event dispatcher, and checks the events,
 * states and values that come back. The fixture puts a new scene on stage and writes three 100 x
 * 50 pictures, on which the sizes and hit boxes in the tests rest. button() adds to that scene,
 * record() sends a widget's touch events to the shared log, and tap() presses and releases at one
 * point. As all recorded widgets share one log, it also shows the order of events between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextInputRouter.h"
#include "engine/ui/UiHelper.h"

namespace {

using namespace engine;

class WidgetTest : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        scene = runNewScene();
        writePicture("res/normal.png", 100, 50, Color4B::RED);
        writePicture("res/pressed.png", 100, 50, Color4B::GREEN);
        writePicture("res/disabled.png", 100, 50, Color4B::BLUE);
    }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    void tap(const Vec2& at) {
        dispatcher()->dispatchTouchBegan(0, at);
        dispatcher()->dispatchTouchEnded(0, at);
    }
    // Records "<name> <phase>" for each touch event of the widget.
    void record(Widget* widget, const std::string& name) {
        // Indexed by the number of the event type, so the order here has to match the order of the
        // enumerators.
        static const char* phases[] = {"began", "moved", "ended", "cancelled"};
        // The name is captured by copy because the listener runs after record() has returned.
        widget->addTouchEventListener([this, name](Ref*, Widget::TouchEventType type) {
            log.push_back(name + " " + phases[static_cast<int>(type)]);
        });
    }
    Button* button(const Vec2& at) {
        Button* made = Button::create("res/normal.png", "res/pressed.png", "res/disabled.png");
        made->setPosition(at);
        scene->addChild(made);
        return made;
    }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

// A touch belongs to the button from its began on: moves are reported even at (400, 400), far
// outside. The place of the release then decides between ended with a click and cancelled without
// one. Of the four touches only the tap at (249, 224) clicks: one is released outside, one starts
// outside and one is cancelled by the dispatcher.
TEST_F(WidgetTest, TouchPhasesBeganMovedEndedInsideAndCancelledOutside) {
    Button* play = button({200, 200});
    int clicks = 0;
    play->addClickEventListener([&](Ref*) { ++clicks; });
    record(play, "play");

    dispatcher()->dispatchTouchBegan(0, {160, 180});  // inside: x 150..250, y 175..225
    EXPECT_TRUE(play->isHighlighted());
    dispatcher()->dispatchTouchMoved(0, {170, 180});
    dispatcher()->dispatchTouchMoved(0, {400, 400});
    EXPECT_FALSE(play->isHighlighted()) << "dragged off the button";
    dispatcher()->dispatchTouchEnded(0, {400, 400});
    tap({249, 224});
    tap({260, 200});  // outside: not claimed, no events
    dispatcher()->dispatchTouchBegan(0, {200, 200});
    dispatcher()->cancelAllTouches();
    EXPECT_EQ(log, (std::vector<std::string>{"play began", "play moved", "play moved", "play cancelled", "play began",
                                             "play ended", "play began", "play cancelled"}));
    EXPECT_EQ(clicks, 1);
}

// The holder doubles its child around (400, 300). The button's half sizes are 50 and 25, turned 25
// and 50, doubled 50 and 100. The offset (45, 95) fits in these. (95, 10) does not, but would fit
// the unturned 100 and 50, so a hit test that ignored the rotation would fail here.
TEST_F(WidgetTest, HitTestFollowsTheTransformedRectangle) {
    Panel* holder = Panel::create();
    holder->setPosition(400, 300);
    holder->setScale(2);
    scene->addChild(holder);
    Button* turned = Button::create("res/normal.png");
    turned->setRotation(90);  // 100 x 50 turned: 50 wide, 100 high, then doubled
    holder->addChild(turned);
    record(turned, "turned");
    tap({400 + 45, 300 + 95});  // inside the turned, doubled box (±50, ±100)
    tap({400 + 95, 300 + 10});  // inside the unturned box only
    EXPECT_EQ(log, (std::vector<std::string>{"turned began", "turned ended"}));
    Button* plain = button({200, 200});
    EXPECT_TRUE(plain->isTouchInside({150, 175})) << "edges count";
    EXPECT_FALSE(plain->isTouchInside({149.9f, 175}));
}

TEST_F(WidgetTest, DisabledHiddenAndClippedWidgetsClaimNothing) {
    Button* disabled = button({100, 100});
    disabled->setEnabled(false);
    record(disabled, "disabled");
    Panel* hiddenParent = Panel::create();
    // Only the parent is hidden. The button's own visibility is left alone, so the hit test has to
    // look up the tree.
    hiddenParent->setVisible(false);
    scene->addChild(hiddenParent);
    Button* hidden = Button::create("res/normal.png");
    hidden->setPosition(300, 100);
    hiddenParent->addChild(hidden);
    record(hidden, "hidden");
    Panel* window = Panel::create();
    window->setContentSize({100, 100});
    window->setPosition(500, 100);
    window->setClippingEnabled(true);
    scene->addChild(window);
    Button* clipped = Button::create("res/normal.png");
    // The button's centre is at (600, 150) on stage, so it spans x 550 to 650, while the window
    // ends at 600. The tap at 630 is on the clipped half, the one at 590 on the visible half.
    clipped->setPosition(100, 50);  // its right half lies outside the window
    window->addChild(clipped);
    record(clipped, "clipped");

    tap({100, 100});
    tap({300, 100});
    tap({630, 150});  // on the clipped button, outside the window
    tap({590, 150});  // on the clipped button, inside the window
    EXPECT_EQ(log, (std::vector<std::string>{"clipped began", "clipped ended"}));
}

// The buttons overlap from x 160 to 250, so (205, 200) hits both. The front one was added later
// and is asked first. While it swallows, the touch stops there; afterwards both get each phase,
// front before back.
TEST_F(WidgetTest, SwallowingKeepsTheTouchFromWidgetsBehind) {
    Button* back = button({200, 200});
    Button* front = button({210, 200});
    record(back, "back");
    record(front, "front");
    tap({205, 200});
    front->setSwallowTouches(false);
    tap({205, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "front ended", "front began", "back began", "front ended",
                                             "back ended"}));
}

// Shown states are 0 for normal, 1 for pressed and 2 for disabled. The press zoom of 1.1 goes to
// the picture and title renderers, not to the button, and the normal picture is back at 1 after
// the release.
TEST_F(WidgetTest, ButtonShowsItsStatesZoomsWhilePressedAndKeepsPartsOutOfItsChildren) {
    Button* play = button({200, 200});
    play->setTitleText("Play");
    play->setPressedActionEnabled(true);
    EXPECT_EQ(play->getContentSize(), Size(100, 50));
    EXPECT_TRUE(play->getChildren().empty()) << "pictures and title are parts";
    EXPECT_EQ(play->getShownState(), 0);
    dispatcher()->dispatchTouchBegan(0, {200, 200});
    EXPECT_EQ(play->getShownState(), 1);
    EXPECT_FLOAT_EQ(play->getRendererClicked()->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(play->getTitleRenderer()->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(play->getScale(), 1.0f) << "the button itself keeps its scale";
    dispatcher()->dispatchTouchEnded(0, {200, 200});
    EXPECT_EQ(play->getShownState(), 0);
    EXPECT_FLOAT_EQ(play->getRendererNormal()->getScaleX(), 1.0f);
    play->setEnabled(false);
    EXPECT_EQ(play->getShownState(), 2);

    Button* single = Button::create("res/normal.png");
    EXPECT_EQ(static_cast<Sprite*>(single->getRendererDisabled())->getTexture(),
              static_cast<Sprite*>(single->getRendererNormal())->getTexture())
        << "pressed and disabled default to the normal picture";
}

// Two widgets are called btnDeep, one two levels down in the first child's branch and one directly
// under the root. Finding the deeper one shows that a branch is finished before the next child is
// tried. The root itself can be the match, names are case-sensitive, and a null root gives null.
TEST_F(WidgetTest, SearchByNameAndTagDescendsThroughWidgetsOnly) {
    Panel* root = Panel::create();
    root->setName("root");
    scene->addChild(root);
    Panel* inner = Panel::create();
    root->addChild(inner);
    Button* nested = Button::create();
    nested->setName("btnDeep");
    nested->setTag(7);
    inner->addChild(nested);
    Node* plain = Node::create();
    root->addChild(plain);
    Button* behindPlain = Button::create();
    behindPlain->setName("btnHidden");
    behindPlain->setTag(8);
    plain->addChild(behindPlain);
    Button* second = Button::create();
    second->setName("btnDeep");
    root->addChild(second);

    EXPECT_EQ(UiHelper::seekWidgetByName(root, "btnDeep"), nested) << "depth first, children in order";
    EXPECT_EQ(UiHelper::seekWidgetByTag(root, 7), nested);
    EXPECT_EQ(UiHelper::seekWidgetByName(root, "root"), root);
    EXPECT_EQ(UiHelper::seekWidgetByName(root, "btnHidden"), nullptr) << "plain nodes stop the search";
    EXPECT_EQ(UiHelper::seekWidgetByTag(root, 8), nullptr);
    EXPECT_EQ(UiHelper::seekWidgetByName(root, "BTNDEEP"), nullptr);
    EXPECT_EQ(UiHelper::seekWidgetByName(nullptr, "x"), nullptr);
}

TEST_F(WidgetTest, LoadingBarAndSliderKeepPercentsInRange) {
    LoadingBar* bar = LoadingBar::create("res/normal.png", 140);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    bar->setPercent(-3);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);
    EXPECT_EQ(bar->getContentSize(), Size(100, 50));

    Slider* slider = Slider::create("res/normal.png", "res/pressed.png");
    slider->setPosition(300, 300);  // spans x 250..350
    scene->addChild(slider);
    std::vector<float> seen;
    // The slider turns x into a percent of its width: 275 gives (275 - 250) / 100 = 25 percent,
    // and 500 lies past the right end and is held at 100. The release at the same place adds no
    // third value.
    slider->addEventListener([&](Ref*, Slider::EventType) { seen.push_back(slider->getPercent()); });
    dispatcher()->dispatchTouchBegan(0, {275, 300});
    dispatcher()->dispatchTouchMoved(0, {500, 300});
    dispatcher()->dispatchTouchEnded(0, {500, 300});
    EXPECT_EQ(seen, (std::vector<float>{25, 100}));
}

TEST_F(WidgetTest, TextFieldAttachesOnTapTakesTypedTextAndDetachesOnATouchElsewhere) {
    TextField* field = TextField::create("name", "res/Font/none.ttf", 20);
    // Switched off before the size is set, because the field has to keep 200 x 40 whatever its
    // text; the last size check rests on it.
    field->ignoreContentAdaptWithSize(false);
    field->setContentSize({200, 40});
    field->setPosition(300, 300);
    field->setMaxLength(4);
    scene->addChild(field);
    std::vector<std::string> events;
    field->addEventListener([&](Ref*, TextField::EventType type) {
        static const char* names[] = {"attach", "detach", "insert", "delete"};
        events.push_back(names[static_cast<int>(type)]);
    });
    std::vector<bool> keyboard;
    TextInputRouter::setKeyboardHook([&](bool shown) { keyboard.push_back(shown); });

    EXPECT_FALSE(TextInputRouter::insertText("x")) << "nothing attached";
    tap({300, 300});
    EXPECT_TRUE(field->isAttachedWithIME());
    EXPECT_TRUE(TextInputRouter::insertText("h\xC3\xA9"));  // "hé": two characters
    TextInputRouter::insertText("llo");
    EXPECT_EQ(field->getString(), "h\xC3\xA9ll") << "cut at four characters";
    // Each call removes one character, not one byte: the two l's go first, then the two-byte é as
    // a whole, which leaves h.
    TextInputRouter::deleteBackward();
    TextInputRouter::deleteBackward();
    TextInputRouter::deleteBackward();
    EXPECT_EQ(field->getString(), "h");
    tap({700, 600});
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(TextInputRouter::getAttachedField(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"attach", "insert", "insert", "delete", "delete", "delete", "detach"}));
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
    EXPECT_EQ(field->getContentSize(), Size(200, 40)) << "keeps the size it was given";
    // The hook refers to the local vector and the router is static, so the hook is taken out
    // before the vector goes out of scope.
    TextInputRouter::setKeyboardHook(nullptr);
}

}  // namespace
