/*
 * Shows a short text over the running scene and lets it remove itself when its time is up. The
 * position overload only works out coordinates and passes them to the other one, which removes the
 * current toast, creates the new one and adds it under a fixed tag. That tag is the only link to
 * the current toast, so no pointer can outlive it.
 */
#include "Common/Toast.h"

#include "Utils/Log.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"

namespace {
constexpr float kFontSize = 24;
constexpr float kPadding = 20;
constexpr uint8_t kBackgroundOpacity = 200;
constexpr float kFadeTime = 0.3f;
constexpr float kEdgeDistance = 100;
}  // namespace

Toast* Toast::makeToast(const std::string& text, float duration, int position) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // In a window 720 high, position 1 gives 100, position 2 gives 620 and others give 360.
    float y = window.height / 2;
    if (position == 1) y = kEdgeDistance;
    if (position == 2) y = window.height - kEdgeDistance;
    return makeToast(text, duration, window.width / 2, y);
}

Toast* Toast::makeToast(const std::string& text, float duration, float x, float y) {
    // Done before anything can fail, so the old toast goes even if no new one can be made.
    removeToast();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    Toast* toast = create(text, duration);
    if (!toast) return nullptr;
    toast->setPosition(x, y);
    toast->setTag(kTag);
    scene->addChild(toast, kZOrder);
    return toast;
}

void Toast::removeToast() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The search covers only the running scene's direct children, which is where makeToast() puts
    // the toast.
    engine::Node* current = scene ? scene->getChildByTag(kTag) : nullptr;
    QLOG("TOAST %s", current ? "FALSE" : "TRUE");
    if (current) {
        QLOG("remove toast");
        current->removeFromParent();
    } else {
        QLOG("_toast null");
    }
}

Toast* Toast::create(const std::string& text, float duration) {
    auto* toast = new Toast();
    return engine::autoreleaseIfInitialised(toast, toast->init(text, duration));
}

bool Toast::init(const std::string& text, float duration) {
    if (!Layer::init()) return false;
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    engine::Label* label = engine::Label::createWithTTF(text, kFont, kFontSize);
    if (!label) return false;

    const engine::Size textSize = label->getContentSize();
    // The background is optional: without its picture the text appears alone, whereas a missing
    // label fails the whole toast.
    if (auto* background = engine::NineSliceSprite::create(kBackground)) {
        // The padding is the total for both sides, so a text of 200 x 30 gets a background of 220
        // x 50.
        background->setContentSize(engine::Size(textSize.width + kPadding, textSize.height + kPadding));
        background->setOpacity(kBackgroundOpacity);
        addChild(background);
        label->setPosition(background->getPosition());
    }
    label->setColor(engine::Color3B(246, 246, 246));
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    addChild(label);

    // The toast's fades reach its background and text.
    setCascadeOpacityEnabled(true);
    // The fades come on top of the duration: 2 s of display means 2.6 s until removal.
    runAction(engine::Sequence::create(engine::FadeIn::create(kFadeTime), engine::DelayTime::create(duration),
                                       engine::FadeOut::create(kFadeTime), engine::RemoveSelf::create(true)));
    return true;
}
