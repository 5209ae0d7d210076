/*
 * Turns seconds into text and a warning strip laid over the time bar it is given. build has to
 * come first, since the show methods return at once without a bar. Each show method then sets
 * opacity, text and strip together, so they can follow one another in any order. Only
 * lastTickSecond links one showTimeLeft call to the next, and the other two reset it to -1.
 */
#include "Game/GUI/ClockReadout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Resources/GameSound.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/LoadingBar.h"

namespace {
constexpr float kFontSize = 18.0f;
constexpr int kIdleOpacity = 110;
const engine::Color4F kWarningColour(0.93f, 0.27f, 0.16f, 1.0f);
const engine::Color4F kWarningShine(1.0f, 0.55f, 0.42f, 1.0f);
}  // namespace

std::string ClockReadout::minutesSeconds(float seconds, bool roundUp) {
    // The small margin keeps float noise from adding a second: 20.00001 still reads 0:20, while
    // 59.3 rounds up to 1:00 or down to 0:59.
    const double whole = roundUp ? std::ceil(seconds - 1e-4) : std::floor(seconds);
    const long total = whole < 0 ? 0 : static_cast<long>(whole);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

void ClockReadout::build(engine::LoadingBar* timeBar) {
    bar = timeBar;
    if (!bar) return;
    const engine::Size size = bar->getContentSize();
    warningFill = engine::DrawNode::create();
    warningFill->setVisible(false);
    // Added before the label, so the digits are drawn over the strip.
    bar->addChild(warningFill);
    label = engine::Label::createWithTTF("", "res/Font/Roboto-Bold.ttf", kFontSize);
    if (!label) return;
    label->setTextColor(engine::Color4B::WHITE);
    label->enableOutline(engine::Color4B(60, 34, 14, 255), 2);
    label->setPosition(size.width / 2, size.height / 2);
    bar->addChild(label);
}

void ClockReadout::setText(const std::string& text) {
    // The text is set only when it differs, because showTimeLeft runs every frame.
    if (label && label->getString() != text) label->setString(text);
    if (label) label->setVisible(!text.empty());
}

bool ClockReadout::isWarning() const { return warningFill && warningFill->isVisible(); }

// A rounded strip over the filled part of the bar, in the bar's own space.
void ClockReadout::drawWarning(float percent) {
    if (!warningFill || !bar) return;
    const engine::Size size = bar->getContentSize();
    const float radius = size.height / 2 - 1;
    // The round ends add half the height. At 50% of a 200 x 20 bar the segment ends at 90; at 5%
    // it stays at 10, a dot, instead of running backwards.
    const float end = std::max(size.height / 2, size.width * percent / 100 - size.height / 2);
    // Without this, longer strips from earlier frames would stay visible.
    warningFill->clear();
    warningFill->drawSegment({size.height / 2, size.height / 2}, {end, size.height / 2}, radius, kWarningColour);
    warningFill->drawSegment({size.height / 2, size.height * 0.68f}, {end, size.height * 0.68f}, radius * 0.3f,
                             kWarningShine);
    warningFill->setVisible(true);
}

void ClockReadout::showTimeLeft(float secondsLeft) {
    if (!bar) return;
    bar->setOpacity(255);
    setText(minutesSeconds(secondsLeft, true));
    if (secondsLeft > 0 && secondsLeft <= kWarningSeconds)
        drawWarning(bar->getPercent());
    else if (warningFill)
        warningFill->setVisible(false);
    // Rounded as the text is, so a tick falls as the digits change, once each from 10 down to 1.
    const int second = static_cast<int>(std::ceil(secondsLeft - 1e-4));
    if (second >= 1 && second <= kTickSeconds && second != lastTickSecond) {
        ++ticks;
        if (g_gameSound) g_gameSound->playEffectSound(kTickSound);
    }
    lastTickSecond = second;
}

void ClockReadout::showTimePlayed(float secondsPlayed) {
    if (!bar) return;
    bar->setOpacity(255);
    if (warningFill) warningFill->setVisible(false);
    setText(ScreenText::get("TIME_PLAYED", "Played") + " " + minutesSeconds(secondsPlayed, false));
    lastTickSecond = -1;
}

void ClockReadout::showIdle() {
    if (!bar) return;
    bar->setOpacity(kIdleOpacity);
    if (warningFill) warningFill->setVisible(false);
    setText("");
    lastTickSecond = -1;
}
