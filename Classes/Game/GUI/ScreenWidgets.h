#pragma once
#include <string>

namespace engine {
class Button;
class Label;
}  // namespace engine

// The few widgets the game screen's views make for themselves, in the screen's one look.
namespace ScreenWidgets {
// White bold text with the brown ink outline; the system font when the bold one is missing.
engine::Label* outlinedLabel(const std::string& text, float size);
// A nine-slice button with a text title, `width` wide.
engine::Button* textButton(float width);
// Sets the title in the player's language, only when it changes.
void setTitle(engine::Button* button, const char* key, const char* english);
}  // namespace ScreenWidgets
