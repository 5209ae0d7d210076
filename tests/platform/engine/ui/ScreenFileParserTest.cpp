/*
 * Checks the reading of screen descriptions written as JSON and the arithmetic that places their
 * nodes. The parser tests wrap a root node in a valid header, parse it and look either at the
 * filled-in description, at the exact place and wording of an error, or at a warning. The layout
 * tests need no parser: they pass a layout spec, a box and the parent's size straight to
 * RelativeLayout::place() and compare the resulting anchor position and size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RelativeLayout.h"
#include "engine/ui/ScreenFileParser.h"

namespace {

using engine::LayoutSpec;
using engine::RelativeLayout;
using engine::Result;
using engine::ScreenFileDescription;
using engine::ScreenFileParser;
using engine::ScreenNodeDescription;

// Supplies a correct header, so a test that uses it can fail only through the root it passes in.
std::string screen(const std::string& root) {
    return R"({"format": "quorvel-screen", "version": 1, "designSize": [1280, 720], "root": )" + root + "}";
}

TEST(ScreenFileParser, FillsDefaultsByType) {
    // The file name serves only for messages here; the content is the second argument.
    const Result<ScreenFileDescription> parsed =
        ScreenFileParser::parse("res/a.csb", screen(R"({"type": "panel", "children": [
        {"type": "button", "name": "btnPlay", "tag": 3, "normal": "res/b.png", "pressed": "res/p.png", "text": "Play"},
        {"type": "text", "name": "txt", "hAlign": "left", "outline": [0, 0, 0, 2], "customProperty": "scale"},
        {"type": "loadingbar", "percent": 40, "direction": "right",
         "layout": {"margin": {"left": 10, "right": 10}, "stretch": [true, false]}}
    ]})"));
    ASSERT_TRUE(parsed) << parsed.error();
    const ScreenNodeDescription& root = parsed.value().root;
    EXPECT_EQ(root.type, ScreenNodeDescription::Type::Panel);
    // Defaults depend on the type: a panel is anchored at its corner and ignores touches, while a
    // button is anchored at its centre and takes them.
    EXPECT_EQ(root.anchor, (std::array<float, 2>{0, 0}));
    EXPECT_FALSE(root.touchEnabled);
    // An ASSERT, since the indexing below would run past the end if children were missing.
    ASSERT_EQ(root.children.size(), 3u);
    const ScreenNodeDescription& button = root.children[0];
    EXPECT_EQ(button.anchor, (std::array<float, 2>{0.5f, 0.5f}));
    EXPECT_TRUE(button.touchEnabled);
    EXPECT_EQ(button.tag, 3);
    EXPECT_EQ(button.pressed, "res/p.png");
    // No "disabled" picture is given, so the normal one stands in for it. The font is likewise a
    // default, as the button names none.
    EXPECT_EQ(button.disabled, "res/b.png") << "disabled defaults to normal";
    EXPECT_EQ(button.font, "res/Font/Roboto-Regular.ttf");
    EXPECT_EQ(root.children[1].hAlign, ScreenNodeDescription::HAlign::Left);
    EXPECT_EQ(root.children[1].outline, (std::array<int, 4>{0, 0, 0, 2}));
    EXPECT_EQ(root.children[1].customProperty, "scale");
    // The bar's "direction" is stored as a flag: "right" gives true.
    EXPECT_TRUE(root.children[2].fillFromRight);
    // The layout is optional and must be present before it is dereferenced below. The first value
    // of "stretch" is for the width.
    ASSERT_TRUE(root.children[2].layout);
    EXPECT_TRUE(root.children[2].layout->stretchWidth);
    EXPECT_EQ(*root.children[2].layout->marginLeft, 10);
}

TEST(ScreenFileParser, EveryKindOfMistakeNamesTheFileTheMemberAndTheExpectation) {
    // The text is a std::string and not a plain pointer because screen() returns a temporary,
    // which the table has to own. The row with only a format is told about the missing root, not
    // about the version, so the version may be left out; a wrong version is still refused.
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"{\"format\": ", "res/bad.csb: not valid JSON at byte"},
        {"[1, 2]", "res/bad.csb: top level: expected an object"},
        {R"({"root": {"type": "node"}})", "res/bad.csb: top level: missing member \"format\""},
        {R"({"format": "other", "root": {"type": "node"}})", "res/bad.csb: format: expected \"quorvel-screen\""},
        {R"({"format": "quorvel-screen", "version": 2, "root": {"type": "node"}})",
         "res/bad.csb: version: expected version 1"},
        {R"({"format": "quorvel-screen"})", "res/bad.csb: top level: missing member \"root\""},
        {screen(R"({"name": "x"})"), "res/bad.csb: root: missing member \"type\""},
        {screen(R"({"type": "window"})"),
         "res/bad.csb: root.type: expected one of node, sprite, image, button, text, textfield, loadingbar, slider, "
         "particle, panel"},
        {screen(R"({"type": "node", "children": [{"type": "node"}, {"type": "image", "size": [10]}]})"),
         "res/bad.csb: root.children[1].size: expected an array of 2 numbers"},
        {screen(R"({"type": "node", "tag": 1.5})"), "res/bad.csb: root.tag: expected an integer"},
        {screen(R"({"type": "node", "name": 7})"), "res/bad.csb: root.name: expected a text"},
        {screen(R"({"type": "node", "visible": "yes"})"), "res/bad.csb: root.visible: expected true or false"},
        {screen(R"({"type": "node", "opacity": 300})"), "res/bad.csb: root.opacity: expected an integer 0..255"},
        {screen(R"({"type": "node", "color": [255, 0]})"),
         "res/bad.csb: root.color: expected [r, g, b] with integers 0..255"},
        {screen(R"({"type": "text", "hAlign": "middle"})"),
         "res/bad.csb: root.hAlign: expected \"left\", \"center\" or \"right\""},
        {screen(R"({"type": "loadingbar", "percent": 120})"), "res/bad.csb: root.percent: expected a number 0..100"},
        {screen(R"({"type": "loadingbar", "direction": "up"})"),
         "res/bad.csb: root.direction: expected \"left\" or \"right\""},
        {screen(R"({"type": "image", "scale9": [1, 2, 3, -4]})"),
         "res/bad.csb: root.scale9: expected [left, top, right, bottom] insets of 0 or more"},
        {screen(R"({"type": "node", "children": {"type": "node"}})"), "res/bad.csb: root.children: expected an array"},
        {screen(R"({"type": "node", "children": [3]})"), "res/bad.csb: root.children[0]: expected a node object"},
        {screen(R"({"type": "node", "layout": {"margin": {"left": "5"}}})"),
         "res/bad.csb: root.layout.margin.left: expected a number"},
        {screen(R"({"type": "node", "layout": {"stretch": [true, false], "margin": {"left": 5}}})"),
         "res/bad.csb: root.layout.stretch: stretching the width needs both a left and a right margin"},
        {screen(R"({"type": "text", "fontSize": 0})"), "res/bad.csb: root.fontSize: expected a font size above 0"},
    };
    for (const Case& each : cases) {
        const Result<ScreenFileDescription> parsed = ScreenFileParser::parse("res/bad.csb", each.text);
        EXPECT_FALSE(parsed) << each.text;
        // Only the start of the message is compared, because the JSON error goes on with a byte
        // position that the table does not fix.
        EXPECT_EQ(parsed.error().rfind(each.message, 0), 0u)
            << "got: " << parsed.error() << "\nwanted: " << each.message;
    }
}

TEST(ScreenFileParser, HostileNestingIsRefusedWithoutExhaustingTheStack) {
    std::string deep;
    // Each round opens an object and its children array, and the innermost node makes 101 nodes in
    // a chain, well past the limit of 64.
    for (int i = 0; i < 100; ++i) deep += R"({"type": "node", "children": [)";
    deep += R"({"type": "node"})";
    for (int i = 0; i < 100; ++i) deep += "]}";
    const Result<ScreenFileDescription> nested = ScreenFileParser::parse("res/deep.csb", screen(deep));
    EXPECT_FALSE(nested);
    EXPECT_NE(nested.error().find("nested deeper than 64 levels"), std::string::npos) << nested.error();
    // Never closed, so this is refused as broken JSON. A reader that recursed without a limit
    // would need a stack frame for each of the 200000 brackets before noticing.
    const std::string brackets(200000, '[');
    const Result<ScreenFileDescription> bracketed = ScreenFileParser::parse("res/deep.csb", brackets);
    EXPECT_FALSE(bracketed);
    EXPECT_EQ(bracketed.error().rfind("res/deep.csb: not valid JSON", 0), 0u) << bracketed.error();
    // Balanced this time, so the brackets are well-formed JSON and only the depth limit can refuse
    // them. They sit in a member's value instead of in a chain of children.
    const std::string closed = R"({"format": "quorvel-screen", "root": {"type": "node", "x": )" +
                               std::string(200000, '[') + std::string(200000, ']') + "}}";
    const Result<ScreenFileDescription> walled = ScreenFileParser::parse("res/deep.csb", closed);
    EXPECT_FALSE(walled) << "even where nothing walks it";
    EXPECT_NE(walled.error().find("nested deeper than"), std::string::npos) << walled.error();
}

TEST(ScreenFileParser, UnknownMembersAreReportedButDoNotFail) {
    std::vector<std::string> warnings;
    const Result<ScreenFileDescription> parsed =
        ScreenFileParser::parse("res/a.csb", screen(R"({"type": "node", "postion": [1, 2]})"), &warnings);
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(warnings, std::vector<std::string>{"res/a.csb: root.postion: unknown member, ignored"});
}

// The anchor defaults to the centre, so the position place() returns is the middle of the box
// unless a test says otherwise.
RelativeLayout::Box box(float width, float height, float anchorX = 0.5f, float anchorY = 0.5f) {
    RelativeLayout::Box result;
    result.width = width;
    result.height = height;
    result.anchorX = anchorX;
    result.anchorY = anchorY;
    return result;
}

// Positions are those of the box's anchor, and y grows upwards: a top margin is taken off the
// height of 720, a bottom margin is added to 0.
TEST(RelativeLayout, PercentsMarginsAndStretchOnThreeScreenShapes) {
    LayoutSpec centre;
    centre.percentPosition = {0.5f, 0.5f};
    LayoutSpec topRight;
    topRight.marginRight = 20;
    topRight.marginTop = 10;
    LayoutSpec bar;
    bar.marginLeft = 100;
    bar.marginRight = 100;
    bar.marginBottom = 30;
    // Stretching the width needs both side margins, which together with the parent's width
    // determine it.
    bar.stretchWidth = true;
    LayoutSpec half;
    half.percentSize = {0.5f, 0.25f};
    half.percentPosition = {0.25f, 0.0f};
    half.marginBottom = 0;  // the margin wins over the percent on its axis

    // The height stays 720, so the three widths give the ratios 16:9, 4:3 and 2:1.
    for (float width : {1280.0f, 960.0f, 1440.0f}) {
        SCOPED_TRACE(width);
        const auto c = RelativeLayout::place(centre, box(200, 100), width, 720);
        EXPECT_FLOAT_EQ(c.x, width / 2);
        EXPECT_FLOAT_EQ(c.y, 360);

        auto corner = box(80, 40, 1, 1);
        // The drawn box is 40 by 20, but the anchor lies in its top right corner, so neither size
        // nor scale may shift the result: x is the width less 20, y is 720 - 10 = 710.
        corner.scaleX = corner.scaleY = 0.5f;
        const auto t = RelativeLayout::place(topRight, corner, width, 720);
        EXPECT_FLOAT_EQ(t.x, width - 20);
        EXPECT_FLOAT_EQ(t.y, 710);

        const auto b = RelativeLayout::place(bar, box(500, 20), width, 720);
        // The box's own width of 500 is dropped. For 1280 the bar becomes 1280 - 200 = 1080 wide,
        // and its centre is 100 + 540 = 640.
        EXPECT_FLOAT_EQ(b.width, width - 200);
        EXPECT_FLOAT_EQ(b.x, width / 2);
        // The bottom edge is at 30 and the anchor half the height of 20 above it.
        EXPECT_FLOAT_EQ(b.y, 40);

        const auto h = RelativeLayout::place(half, box(1, 1, 0, 0.5f), width, 720);
        EXPECT_FLOAT_EQ(h.width, width / 2);
        EXPECT_FLOAT_EQ(h.height, 180);
        EXPECT_FLOAT_EQ(h.x, width / 4);
        // The size is settled before the position: the height is 720 * 0.25 = 180, and a bottom
        // edge at 0 puts the middle anchor at 90. Had the percent position won on this axis, y
        // would be 0; with the box's original height of 1 it would be 0.5.
        EXPECT_FLOAT_EQ(h.y, 90);
    }
}

}  // namespace
