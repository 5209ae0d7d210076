#include "engine/ui/ScreenFileParser.h"

#include <algorithm>
#include <cmath>

#include "engine/io/JsonReader.h"

namespace engine {
namespace {

// Far beyond any screen; keeps a hostile file from recursing the builder into the ground.
constexpr int kMaxDepth = 64;

// The error text for "type" in parseNode repeats these names by hand, so a new type has to be
// added in both places.
const std::pair<const char*, ScreenNodeDescription::Type> kTypes[] = {
    {"node", ScreenNodeDescription::Type::Node},
    {"sprite", ScreenNodeDescription::Type::Sprite},
    {"image", ScreenNodeDescription::Type::Image},
    {"button", ScreenNodeDescription::Type::Button},
    {"text", ScreenNodeDescription::Type::Text},
    {"textfield", ScreenNodeDescription::Type::TextField},
    {"loadingbar", ScreenNodeDescription::Type::LoadingBar},
    {"slider", ScreenNodeDescription::Type::Slider},
    {"particle", ScreenNodeDescription::Type::Particle},
    {"panel", ScreenNodeDescription::Type::Panel},
};

// Needs each member name that parseNode reads; one left out would still take effect but be
// reported as unknown and ignored.
const std::vector<const char*> kNodeMembers = {"type",
                                               "name",
                                               "tag",
                                               "position",
                                               "size",
                                               "anchor",
                                               "scale",
                                               "rotation",
                                               "visible",
                                               "opacity",
                                               "color",
                                               "zOrder",
                                               "image",
                                               "scale9",
                                               "normal",
                                               "pressed",
                                               "disabled",
                                               "text",
                                               "font",
                                               "fontSize",
                                               "textColor",
                                               "outline",
                                               "hAlign",
                                               "vAlign",
                                               "percent",
                                               "direction",
                                               "touchEnabled",
                                               "clipping",
                                               "backgroundColor",
                                               "customProperty",
                                               "layout",
                                               "children"};

// An absent member yields nullopt, which lets callers tell "not given" from zeros and choose their
// own default.
template <size_t N>
std::optional<std::array<float, N>> floats(const JsonReader& node, const char* name) {
    auto numbers = node.getNumbers(name, N);
    if (!numbers) return std::nullopt;
    std::array<float, N> result{};
    for (size_t i = 0; i < N; ++i) result[i] = static_cast<float>((*numbers)[i]);
    return result;
}

// Reads exactly N integers from 0 to 255, kept as int. A number written as 12.0 is refused, since
// rapidjson does not count it as an int. The text in what completes the error message.
template <size_t N>
std::optional<std::array<int, N>> bytes(const JsonReader& node, const char* name, const char* what) {
    auto member = node.optionalMember(name);
    if (!member) return std::nullopt;
    const rapidjson::Value& value = member->value();
    if (!value.IsArray() || value.Size() != N) member->expected(what);
    std::array<int, N> result{};
    for (size_t i = 0; i < N; ++i) {
        const rapidjson::Value& element = value[static_cast<rapidjson::SizeType>(i)];
        if (!element.IsInt() || element.GetInt() < 0 || element.GetInt() > 255) member->expected(what);
        result[i] = element.GetInt();
    }
    return result;
}

// Matching is exact, so "Left" is not "left". Only an absent member gets the fallback; an unknown
// word is an error, and the function depends on expected() not returning.
template <typename Enum, size_t N>
Enum choice(const JsonReader& node, const char* name, Enum fallback, const std::pair<const char*, Enum> (&options)[N],
            const char* what) {
    auto member = node.optionalMember(name);
    if (!member) return fallback;
    const std::string text = member->asString();
    for (const auto& [option, value] : options)
        if (text == option) return value;
    member->expected(what);
}

// Both bounds are included. They are floats compared as doubles: 0.01f is slightly below 0.01, so
// a font size of 0.01 passes a lower bound of 0.01f.
float numberIn(const JsonReader& node, const char* name, float fallback, float low, float high, const char* what) {
    auto member = node.optionalMember(name);
    if (!member) return fallback;
    // A value that is not a number becomes NAN, which fails both comparisons; the negated test
    // below therefore rejects it together with values out of range.
    const double value = member->value().IsNumber() ? member->value().GetDouble() : NAN;
    if (!(value >= low && value <= high)) member->expected(what);
    return static_cast<float>(value);
}

}  // namespace

Result<ScreenFileDescription> ScreenFileParser::parse(const std::string& file, const std::string& text,
                                                      std::vector<std::string>* warnings) {
    ScreenFileDescription spec;
    try {
        const JsonReader top = JsonReader::parse(file, text);
        if (top.getString("format") != "quorvel-screen") {
            if (!top.has("format")) top.fail("missing member \"format\"");
            top.member("format").expected("\"quorvel-screen\"");
        }
        if (auto version = top.optionalMember("version"); version && version->asNumber() != 1)
            version->expected("version 1");
        if (auto designSize = floats<2>(top, "designSize")) {
            if ((*designSize)[0] <= 0 || (*designSize)[1] <= 0)
                top.member("designSize").expected("a positive width and height");
            spec.designSize = *designSize;
        }
        ScreenFileParser parser(warnings);
        parser.warnUnknownMembers(top, {"format", "version", "designSize", "root"});
        spec.root = parser.parseNode(top.member("root"));
    } catch (const JsonFormatError& failure) {
        return Failure{failure.what()};
    }
    return spec;
}

// Does nothing without a list. Each warning names the file and the path of the member, so it can
// be found in a deep tree.
void ScreenFileParser::warnUnknownMembers(const JsonReader& object, const std::vector<const char*>& known) {
    if (!m_warnings) return;
    for (const auto& member : object.members()) {
        const std::string& name = member.first;
        const bool isKnown = std::any_of(known.begin(), known.end(), [&](const char* each) { return name == each; });
        if (!isKnown)
            m_warnings->push_back(member.second.file() + ": " + member.second.path() + ": unknown member, ignored");
    }
}

// Builds one node and, through its children, the subtree below it. Members are checked whatever
// the node's type, so a bad fontSize fails even on a sprite.
ScreenNodeDescription ScreenFileParser::parseNode(const JsonReader& node, int depth) {
    if (!node.isObject()) node.expected("a node object");
    // A depth of 64 is still accepted and 65 fails, before any child of that node is visited.
    if (depth > kMaxDepth) node.fail("nodes nested deeper than " + std::to_string(kMaxDepth) + " levels");
    ScreenNodeDescription spec;
    // Has to be tested separately, because choice would quietly turn a missing type into a plain
    // node.
    if (!node.has("type")) node.fail("missing member \"type\"");
    spec.type = choice(node, "type", ScreenNodeDescription::Type::Node, kTypes,
                       "one of node, sprite, image, button, text, textfield, loadingbar, slider, particle, panel");
    warnUnknownMembers(node, kNodeMembers);
    using Type = ScreenNodeDescription::Type;
    // Nodes and panels are anchored at their lower left corner by default, the other types at
    // their centre.
    const bool origin = spec.type == Type::Node || spec.type == Type::Panel;
    // These types take touches unless the file says otherwise.
    const bool touchable = spec.type == Type::Button || spec.type == Type::Slider || spec.type == Type::TextField;

    spec.name = node.getString("name");
    spec.tag = node.getInt("tag", -1);
    if (auto position = floats<2>(node, "position")) spec.position = *position;
    // Stays empty when absent, which differs from a given [0, 0].
    spec.size = floats<2>(node, "size");
    if (spec.size && ((*spec.size)[0] < 0 || (*spec.size)[1] < 0))
        node.member("size").expected("a width and a height of 0 or more");
    spec.anchor =
        floats<2>(node, "anchor").value_or(origin ? std::array<float, 2>{0, 0} : std::array<float, 2>{0.5f, 0.5f});
    if (auto scale = floats<2>(node, "scale")) spec.scale = *scale;
    spec.rotation = static_cast<float>(node.getNumber("rotation", 0));
    spec.visible = node.getBool("visible", true);
    spec.opacity = static_cast<int>(numberIn(node, "opacity", 255, 0, 255, "an integer 0..255"));
    // numberIn has checked only the range, and the cast cuts 127.5 to 127; this test rejects such
    // fractions instead of rounding them silently.
    if (node.has("opacity") && !node.member("opacity").value().IsInt())
        node.member("opacity").expected("an integer 0..255");
    if (auto color = bytes<3>(node, "color", "[r, g, b] with integers 0..255")) spec.color = *color;
    spec.zOrder = node.getInt("zOrder", 0);
    spec.image = node.getString("image");
    spec.scale9 = floats<4>(node, "scale9");
    // One negative inset is enough to refuse the four.
    if (spec.scale9 && std::any_of(spec.scale9->begin(), spec.scale9->end(), [](float inset) { return inset < 0; }))
        node.member("scale9").expected("[left, top, right, bottom] insets of 0 or more");
    spec.normal = node.getString("normal");
    // Pressed and disabled fall back to the normal picture, so normal must be read before them.
    spec.pressed = node.getString("pressed", spec.normal);
    spec.disabled = node.getString("disabled", spec.normal);
    spec.text = node.getString("text");
    // The fallback is the font a fresh description already carries.
    spec.font = node.getString("font", spec.font);
    spec.fontSize = numberIn(node, "fontSize", 24, 0.01f, 4096, "a font size above 0");
    if (auto color = bytes<3>(node, "textColor", "[r, g, b] with integers 0..255")) spec.textColor = *color;
    // The fourth number is a width, yet it shares the 0 to 255 integer limit of the colour
    // channels.
    spec.outline = bytes<4>(node, "outline", "[r, g, b, width] with integers 0..255");
    const std::pair<const char*, ScreenNodeDescription::HAlign> hAligns[] = {
        {"left", ScreenNodeDescription::HAlign::Left},
        {"center", ScreenNodeDescription::HAlign::Center},
        {"right", ScreenNodeDescription::HAlign::Right}};
    const std::pair<const char*, ScreenNodeDescription::VAlign> vAligns[] = {
        {"top", ScreenNodeDescription::VAlign::Top},
        {"center", ScreenNodeDescription::VAlign::Center},
        {"bottom", ScreenNodeDescription::VAlign::Bottom}};
    spec.hAlign =
        choice(node, "hAlign", ScreenNodeDescription::HAlign::Center, hAligns, "\"left\", \"center\" or \"right\"");
    spec.vAlign =
        choice(node, "vAlign", ScreenNodeDescription::VAlign::Center, vAligns, "\"top\", \"center\" or \"bottom\"");
    spec.percent = numberIn(node, "percent", 0, 0, 100, "a number 0..100");
    // The two words map straight to fillFromRight, with "left" as false and as the default.
    const std::pair<const char*, bool> directions[] = {{"left", false}, {"right", true}};
    spec.fillFromRight = choice(node, "direction", false, directions, "\"left\" or \"right\"");
    spec.touchEnabled = node.getBool("touchEnabled", touchable);
    spec.clipping = node.getBool("clipping", false);
    spec.backgroundColor = bytes<4>(node, "backgroundColor", "[r, g, b, a] with integers 0..255");
    spec.customProperty = node.getString("customProperty");
    if (auto layout = node.optionalMember("layout")) spec.layout = parseLayout(*layout);
    // Children keep their order in the file. An error in one of them ends the parse, so no node is
    // returned with some of its children missing.
    if (auto children = node.optionalMember("children"))
        for (const JsonReader& child : children->elements()) spec.children.push_back(parseNode(child, depth + 1));
    return spec;
}

// Reads the settings that RelativeLayout::place applies. Percent values are fractions there: a
// percentSize of 0.5 in a parent 400 wide gives 200.
LayoutSpec ScreenFileParser::parseLayout(const JsonReader& layout) {
    if (!layout.isObject()) layout.expected("an object");
    warnUnknownMembers(layout, {"percentPosition", "percentSize", "margin", "stretch"});
    LayoutSpec spec;
    spec.percentPosition = floats<2>(layout, "percentPosition");
    spec.percentSize = floats<2>(layout, "percentSize");
    if (auto margin = layout.optionalMember("margin")) {
        if (!margin->isObject()) margin->expected("an object with left, right, top, bottom");
        warnUnknownMembers(*margin, {"left", "right", "top", "bottom"});
        // An absent edge must stay empty and not become 0, because a margin of 0 pins the node to
        // the parent's edge while an empty one leaves it free.
        auto edge = [&](const char* name) -> std::optional<float> {
            if (!margin->has(name)) return std::nullopt;
            return static_cast<float>(margin->member(name).asNumber());
        };
        spec.marginLeft = edge("left");
        spec.marginRight = edge("right");
        spec.marginTop = edge("top");
        spec.marginBottom = edge("bottom");
    }
    // Read after the margins, since the checks below need to know which edges were given.
    if (auto stretch = layout.optionalMember("stretch")) {
        const rapidjson::Value& value = stretch->value();
        // The order of the tests matters: the array and its length are confirmed before elements 0
        // and 1 are looked at.
        if (!value.IsArray() || value.Size() != 2 || !value[0].IsBool() || !value[1].IsBool())
            stretch->expected("[bool, bool]");
        spec.stretchWidth = value[0].GetBool();
        spec.stretchHeight = value[1].GetBool();
        // placeAxis stretches only when both margins of the axis exist and would otherwise ignore
        // the flag, so the combination is refused here. [true, false] therefore needs left and
        // right but neither top nor bottom.
        if (spec.stretchWidth && !(spec.marginLeft && spec.marginRight))
            stretch->fail("stretching the width needs both a left and a right margin");
        if (spec.stretchHeight && !(spec.marginTop && spec.marginBottom))
            stretch->fail("stretching the height needs both a top and a bottom margin");
    }
    return spec;
}

}  // namespace engine
