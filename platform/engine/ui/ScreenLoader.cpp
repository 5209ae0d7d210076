/*
 * Turns the text of a screen file into a tree of scene nodes. tryLoad reads and parses the file,
 * then hands the checked description to build, which creates the nodes recursively and ends with
 * one layout pass. For each description buildNode lets createForType pick a factory by type, has
 * applyCommon set what the types share, and only then builds and attaches the children. Failures
 * travel back up as a Result with a message, and load turns that into a log line and null.
 */
#include "engine/ui/ScreenLoader.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScreenFileParser.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiHelper.h"

namespace engine {
namespace {
using Type = ScreenNodeDescription::Type;

// The casts do not check anything, so each entry must already lie in 0..255; 256 would wrap to 0.
Color3B color3(const std::array<int, 3>& c) {
    return {static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])};
}

// Text colours carry no alpha in the description, so they become opaque here; applyCommon sets the
// node's opacity separately.
Color4B color4(const std::array<int, 3>& c) { return Color4B(color3(c), 255); }

TextHAlignment hAlignment(ScreenNodeDescription::HAlign align) {
    switch (align) {
        case ScreenNodeDescription::HAlign::Left: return TextHAlignment::LEFT;
        case ScreenNodeDescription::HAlign::Right: return TextHAlignment::RIGHT;
        default: return TextHAlignment::CENTER;
    }
}

TextVAlignment vAlignment(ScreenNodeDescription::VAlign align) {
    switch (align) {
        case ScreenNodeDescription::VAlign::Top: return TextVAlignment::TOP;
        case ScreenNodeDescription::VAlign::Bottom: return TextVAlignment::BOTTOM;
        default: return TextVAlignment::CENTER;
    }
}

// The nine-slice settings count only once a picture has loaded: with no picture, or one that fails
// to load, the result is a plain empty sprite.
Node* createSprite(const ScreenNodeDescription& spec) {
    if (spec.image.empty()) return Sprite::create();
    Texture2D* texture = TextureCache::getInstance()->addImage(spec.image);
    if (!texture) {
        ENGINE_LOG("picture %s cannot be loaded", spec.image.c_str());
        // Null here would make buildNode give up on the whole screen, so a missing picture yields
        // an empty sprite instead.
        return Sprite::create();
    }
    if (!spec.scale9) return Sprite::createWithTexture(texture);
    NineSliceSprite* slices = NineSliceSprite::createWithTexture(texture);
    if (slices) slices->setInsets((*spec.scale9)[0], (*spec.scale9)[1], (*spec.scale9)[2], (*spec.scale9)[3]);
    return slices;
}

// An emitter of the picture; a soft dot when there is none or it cannot be loaded.
Node* createParticle(const ScreenNodeDescription& spec) {
    if (!spec.image.empty()) {
        // A null emitter falls through to the log line and the default emitter below.
        if (ParticleSystem* emitter = ParticleSystem::create(spec.image)) return emitter;
        ENGINE_LOG("picture %s cannot be loaded", spec.image.c_str());
    }
    return ParticleSystem::createWithTotalParticles(50);
}

Node* createButton(const ScreenNodeDescription& spec) {
    Button* button = Button::create();
    if (!button) return nullptr;
    if (spec.scale9) {
        button->setScale9Enabled(true);
        button->setCapInsets((*spec.scale9)[0], (*spec.scale9)[1], (*spec.scale9)[2], (*spec.scale9)[3]);
    }
    // The names are passed on even when they are empty, unlike in createImage and createSlider,
    // which skip the call.
    button->loadTextures(spec.normal, spec.pressed, spec.disabled);
    button->setTitleFontName(spec.font);
    button->setTitleFontSize(spec.fontSize);
    button->setTitleColor(color3(spec.textColor));
    // The fourth entry is the outline's width, not an alpha: {0, 0, 0, 2} gives an opaque black
    // outline of width 2.
    if (spec.outline)
        button->getTitleRenderer()->enableOutline(
            Color4B(static_cast<uint8_t>((*spec.outline)[0]), static_cast<uint8_t>((*spec.outline)[1]),
                    static_cast<uint8_t>((*spec.outline)[2]), 255),
            (*spec.outline)[3]);
    button->setTitleText(spec.text);
    return button;
}

Node* createText(const ScreenNodeDescription& spec) {
    Text* text = Text::create(spec.text, spec.font, spec.fontSize);
    if (!text) return nullptr;
    text->setTextColor(color4(spec.textColor));
    if (spec.outline)
        text->enableOutline(Color4B(static_cast<uint8_t>((*spec.outline)[0]), static_cast<uint8_t>((*spec.outline)[1]),
                                    static_cast<uint8_t>((*spec.outline)[2]), 255),
                            (*spec.outline)[3]);
    // The alignments show once the text has a box of its own, which applyCommon gives it later
    // when the description has a size.
    text->setTextHorizontalAlignment(hAlignment(spec.hAlign));
    text->setTextVerticalAlignment(vAlignment(spec.vAlign));
    return text;
}

Node* createTextField(const ScreenNodeDescription& spec) {
    TextField* field = TextField::create(spec.text, spec.font, spec.fontSize);
    if (!field) return nullptr;
    field->setTextColor(color4(spec.textColor));
    field->setTextHorizontalAlignment(hAlignment(spec.hAlign));
    field->setTextVerticalAlignment(vAlignment(spec.vAlign));
    return field;
}

Node* createImage(const ScreenNodeDescription& spec) {
    ImageView* image = ImageView::create();
    if (!image) return nullptr;
    if (spec.scale9) {
        image->setScale9Enabled(true);
        image->setCapInsets((*spec.scale9)[0], (*spec.scale9)[1], (*spec.scale9)[2], (*spec.scale9)[3]);
    }
    if (!spec.image.empty()) image->loadTexture(spec.image);
    return image;
}

Node* createLoadingBar(const ScreenNodeDescription& spec) {
    LoadingBar* bar = LoadingBar::create(spec.image, spec.percent);
    // A null bar is passed through, and buildNode reports it.
    if (bar) bar->setDirection(spec.fillFromRight ? LoadingBar::Direction::RIGHT : LoadingBar::Direction::LEFT);
    return bar;
}

Node* createSlider(const ScreenNodeDescription& spec) {
    Slider* slider = Slider::create();
    if (!slider) return nullptr;
    if (!spec.image.empty()) slider->loadBarTexture(spec.image);
    // The normal picture decides: without it the pressed and disabled pictures are not loaded
    // either.
    if (!spec.normal.empty()) slider->loadSlidBallTextures(spec.normal, spec.pressed, spec.disabled);
    // The slider keeps the value within 0..100, so 150 would end up as 100.
    slider->setPercent(spec.percent);
    return slider;
}

Node* createPanel(const ScreenNodeDescription& spec) {
    Panel* panel = Panel::create();
    if (!panel) return nullptr;
    // Unlike the text colour, this one has its own alpha as the fourth entry. Without a colour the
    // panel keeps the background it was created with.
    if (spec.backgroundColor) {
        const auto& c = *spec.backgroundColor;
        panel->setBackgroundColor(Color4B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]),
                                          static_cast<uint8_t>(c[2]), static_cast<uint8_t>(c[3])));
    }
    if (!spec.image.empty()) {
        // Set both ways, so a panel without insets draws its picture unsliced. Insets without a
        // picture have no effect.
        panel->setBackgroundImageScale9Enabled(spec.scale9.has_value());
        if (spec.scale9)
            panel->setBackgroundImageCapInsets((*spec.scale9)[0], (*spec.scale9)[1], (*spec.scale9)[2],
                                               (*spec.scale9)[3]);
        panel->setBackgroundImage(spec.image);
    }
    // Clipping also limits touches: those outside the panel do not reach the widgets inside it.
    panel->setClippingEnabled(spec.clipping);
    return panel;
}
}  // namespace

Node* ScreenLoader::load(const std::string& file) {
    const Result<Node*> root = tryLoad(file);
    if (!root) {
        ENGINE_LOG("screen not loaded: %s", root.error().c_str());
        return nullptr;
    }
    return root.value();
}

Result<Node*> ScreenLoader::tryLoad(const std::string& file) {
    std::string text;
    if (FileUtils::getInstance()->getContents(file, text) != FileUtils::Status::OK)
        return Failure{file + ": cannot be read"};
    std::vector<std::string> warnings;
    const Result<ScreenFileDescription> spec = ScreenFileParser::parse(file, text, &warnings);
    // Returning here drops the collected warnings; they are logged only for a file that parsed.
    if (!spec) return Failure{spec.error()};
    for (const std::string& warning : warnings) ENGINE_LOG("%s", warning.c_str());
    return build(spec.value(), file);
}

Result<Node*> ScreenLoader::build(const ScreenFileDescription& spec, const std::string& file) {
    // The path starts at "root", so messages name nodes in the same way as the parser's do, such
    // as "root.children[2]".
    Result<Node*> root = buildNode(spec.root, "root", file);
    if (!root) return root;
    if (!spec.root.size) root.value()->setContentSize(Size(spec.designSize[0], spec.designSize[1]));
    // Layout places nodes against their parent's content size, so it has to wait until the tree is
    // complete and the root has its size.
    UiHelper::doLayout(root.value());
    return root;
}

Node* ScreenLoader::createForType(const ScreenNodeDescription& spec) {
    // There is no default case, so a compiler that warns about unhandled enum values points out a
    // new Type missing here. A value outside the enum gives null, which buildNode turns into a
    // failure.
    switch (spec.type) {
        case Type::Node: return Node::create();
        case Type::Sprite: return createSprite(spec);
        case Type::Particle: return createParticle(spec);
        case Type::Image: return createImage(spec);
        case Type::Button: return createButton(spec);
        case Type::Text: return createText(spec);
        case Type::TextField: return createTextField(spec);
        case Type::LoadingBar: return createLoadingBar(spec);
        case Type::Slider: return createSlider(spec);
        case Type::Panel: return createPanel(spec);
    }
    return nullptr;
}

// Runs after the factory, so the values set here replace what the factory left, such as a content
// size taken from a picture.
void ScreenLoader::applyCommon(Node* node, const ScreenNodeDescription& spec) {
    node->setName(spec.name);
    node->setTag(spec.tag);
    node->setAnchorPoint(Vec2(spec.anchor[0], spec.anchor[1]));
    if (spec.size) {
        // Must come before setContentSize: a widget that still adapts follows its picture or text
        // instead of keeping the given size.
        if (auto* widget = dynamic_cast<Widget*>(node)) widget->ignoreContentAdaptWithSize(false);
        node->setContentSize(Size((*spec.size)[0], (*spec.size)[1]));
    }
    node->setPosition(spec.position[0], spec.position[1]);
    node->setScale(spec.scale[0], spec.scale[1]);
    node->setRotation(spec.rotation);
    node->setVisible(spec.visible);
    // Expects 0..255, as the cast would wrap a larger value.
    node->setOpacity(static_cast<uint8_t>(spec.opacity));
    node->setColor(color3(spec.color));
    node->setLocalZOrder(spec.zOrder);
    node->setCustomProperty(spec.customProperty);
    // The component only stores the settings here; the node is moved by the layout pass at the end
    // of build.
    if (spec.layout) node->addComponent(LayoutComponent::create(*spec.layout));
    // Touch belongs to widgets, so the setting is ignored for plain nodes, sprites and other types
    // that are not widgets.
    if (auto* widget = dynamic_cast<Widget*>(node)) widget->setTouchEnabled(spec.touchEnabled);
}

// Builds one node and, by recursion, its subtree. `path` grows by one step per level, for example
// "root.children[2].children[0]", and serves only the failure message.
Result<Node*> ScreenLoader::buildNode(const ScreenNodeDescription& spec, const std::string& path,
                                      const std::string& file) {
    Node* node = createForType(spec);
    if (!node) return Failure{file + ": " + path + ": the node cannot be created"};
    // Held until the whole tree stands, so a failure further down frees everything built.
    RefPtr<Node> hold(node);
    applyCommon(node, spec);
    for (size_t i = 0; i < spec.children.size(); ++i) {
        const Result<Node*> child = buildNode(spec.children[i], path + ".children[" + std::to_string(i) + "]", file);
        // The message already holds the file and the full path of the failing node, so it goes up
        // unchanged.
        if (!child) return child;
        node->addChild(child.value(), spec.children[i].zOrder);
    }
    return node;
}

}  // namespace engine
