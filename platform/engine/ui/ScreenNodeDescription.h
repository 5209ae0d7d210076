#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Relative layout settings of one node of a screen file.
struct LayoutSpec {
    std::optional<std::array<float, 2>> percentPosition;
    std::optional<std::array<float, 2>> percentSize;
    std::optional<float> marginLeft, marginRight, marginTop, marginBottom;
    bool stretchWidth = false;
    bool stretchHeight = false;
};

// One node of a screen file, checked and with every default filled in.
struct ScreenNodeDescription {
    enum class Type { Node, Sprite, Image, Button, Text, TextField, LoadingBar, Slider, Particle, Panel };
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Center, Bottom };

    Type type = Type::Node;
    std::string name;
    int tag = -1;
    std::array<float, 2> position{0, 0};
    std::optional<std::array<float, 2>> size;  // absent: the picture's size, or zero
    std::array<float, 2> anchor{0.5f, 0.5f};
    std::array<float, 2> scale{1, 1};
    float rotation = 0;
    bool visible = true;
    int opacity = 255;
    std::array<int, 3> color{255, 255, 255};
    int zOrder = 0;
    std::string image;
    std::optional<std::array<float, 4>> scale9;  // left, top, right, bottom
    std::string normal, pressed, disabled;
    std::string text;
    std::string font = "res/Font/Roboto-Regular.ttf";
    float fontSize = 24;
    std::array<int, 3> textColor{255, 255, 255};
    std::optional<std::array<int, 4>> outline;  // r, g, b, width
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    float percent = 0;
    bool fillFromRight = false;
    bool touchEnabled = false;
    bool clipping = false;
    std::optional<std::array<int, 4>> backgroundColor;
    std::string customProperty;
    std::optional<LayoutSpec> layout;
    std::vector<ScreenNodeDescription> children;
};

struct ScreenFileDescription {
    std::array<float, 2> designSize{1280, 720};
    ScreenNodeDescription root;
};

}  // namespace engine
