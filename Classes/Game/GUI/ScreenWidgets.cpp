/*
 * Makes labels and buttons with one shared look, so that the views using them differ only in text,
 * width and place. Both makers return null when the engine cannot create the widget, so a caller
 * checks the result before placing it, while the title setter accepts a null button.
 */
#include "Game/GUI/ScreenWidgets.h"

#include "Common/Toast.h"
#include "Engine/GUI/ScreenText.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

namespace {
constexpr const char* kBoldFont = "res/Font/Roboto-Bold.ttf";
const engine::Color4B kInkOutline(91, 52, 22, 255);
constexpr const char* kButtonImage = "res/Common/9patch.png";
constexpr float kButtonHeight = 48.0f;
constexpr float kButtonFontSize = 21.0f;
}  // namespace

namespace ScreenWidgets {

engine::Label* outlinedLabel(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, kBoldFont, size);
    if (!label) label = engine::Label::createWithSystemFont(text, "Arial", size);
    if (!label) return nullptr;
    label->setTextColor(engine::Color4B::WHITE);
    label->enableOutline(kInkOutline, 3);
    return label;
}

engine::Button* textButton(float width) {
    engine::Button* button = engine::Button::create(kButtonImage);
    if (!button) return nullptr;
    // Nine-slice drawing stretches the middle of the picture and keeps its corners, so the width
    // is free while the height stays at 48.
    button->setScale9Enabled(true);
    button->setContentSize({width, kButtonHeight});
    button->setTitleFontName(Toast::kFont);
    button->setTitleFontSize(kButtonFontSize);
    button->setPressedActionEnabled(true);
    return button;
}

void setTitle(engine::Button* button, const char* key, const char* english) {
    if (!button) return;
    const std::string text = ScreenText::get(key, english);
    // An unchanged title leaves the button untouched, so this can be called repeatedly.
    if (button->getTitleText() != text) button->setTitleText(text);
}

}  // namespace ScreenWidgets
