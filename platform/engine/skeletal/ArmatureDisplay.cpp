/*
 * Plays an armature inside the scene graph and draws its slots as textured quads. While the node
 * is on stage, update advances the armature; the animation's notifications come back through the
 * sink set in initWithArmature and are passed on by deliver. draw then reads the slots' current
 * displays, transforms and alphas, and looks up their picture areas in the atlas.
 */
#include "engine/skeletal/ArmatureDisplay.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

ArmatureDisplay* ArmatureDisplay::create(std::unique_ptr<Armature> armature,
                                         std::shared_ptr<const ArmatureTextureAtlas> atlas) {
    auto* display = new ArmatureDisplay();
    return autoreleaseIfInitialised(display, display->initWithArmature(std::move(armature), std::move(atlas)));
}

ArmatureDisplay::~ArmatureDisplay() {
    if (m_texture) m_texture->release();
}

bool ArmatureDisplay::initWithArmature(std::unique_ptr<Armature> armature,
                                       std::shared_ptr<const ArmatureTextureAtlas> atlas) {
    // Without an armature the node can't work, so initialisation fails. A missing atlas or picture
    // is tolerated: the animation still runs and sends events, but draw shows nothing.
    if (!armature || !Node::init()) return false;
    m_armature = std::move(armature);
    m_atlas = std::move(atlas);
    if (m_atlas) {
        m_texture = TextureCache::getInstance()->addImage(m_atlas->imageFile);
        // The node holds its own reference for as long as it may draw; the destructor gives it
        // back.
        if (m_texture)
            m_texture->retain();
        else
            ENGINE_LOG("armature picture %s cannot be loaded", m_atlas->imageFile.c_str());
    }
    // The sink captures this without holding a reference. That works because the node owns the
    // armature, and with it the animation that keeps the sink.
    m_armature->getAnimation().setEventSink([this](const ArmatureEvent& event) { deliver(event); });
    return true;
}

void ArmatureDisplay::addEventListener(const std::string& type, EventListener listener, const void* owner) {
    m_listeners.push_back({type, std::move(listener), owner});
}

void ArmatureDisplay::removeEventListener(const std::string& type, const void* owner) {
    // Both type and owner must match, so a null owner removes the listeners registered without one
    // and leaves those of named owners.
    std::erase_if(m_listeners, [&](const Registration& each) { return each.type == type && each.owner == owner; });
}

void ArmatureDisplay::removeEventListeners(const void* owner) {
    std::erase_if(m_listeners, [&](const Registration& each) { return each.owner == owner; });
}

bool ArmatureDisplay::hasEventListener(const std::string& type) const {
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [&](const Registration& each) { return each.type == type; });
}

void ArmatureDisplay::deliver(const ArmatureEvent& event) {
    // Events that arrive while delivery is off are dropped, not kept for later.
    if (!m_eventsEnabled) return;
    // A listener may add or remove listeners: call the ones registered when the event came.
    std::vector<EventListener> listeners;
    // Because of the copy, a listener removed by an earlier one still receives the current event,
    // and one added now waits for the next.
    for (const Registration& each : m_listeners)
        if (each.type == event.type && each.listener) listeners.push_back(each.listener);
    for (const EventListener& listener : listeners) listener(event);
}

void ArmatureDisplay::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ArmatureDisplay::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ArmatureDisplay::update(float dt) {
    RefPtr<ArmatureDisplay> keepAlive(this);  // listeners may remove the node
    m_armature->advanceTime(dt);
}

void ArmatureDisplay::draw(Renderer& renderer, const VisitState& self) {
    if (!m_texture || !m_atlas || self.opacity == 0) return;
    // The armature's y points down; the scene's up.
    const AffineTransform flip{1, 0, 0, -1, 0, 0};
    const auto& slots = m_armature->slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const ArmatureDisplayData* display = slots[i].display;
        // A slot may show nothing, or name a region the atlas lacks; either is skipped and the
        // remaining slots are drawn.
        if (!display) continue;
        const ArmatureTextureAtlas::Region* region = m_atlas->findRegion(display->region);
        if (!region) continue;
        const SkeletalTransform placed = m_armature->displayTransform(i);
        // The display is placed in armature space, then flipped to y-up, then moved by the node's
        // transform.
        const AffineTransform t =
            self.transform * flip * AffineTransform{placed.a, placed.b, placed.c, placed.d, placed.tx, placed.ty};
        // Dividing by the atlas scale turns picture pixels into armature units: 100 pixels at
        // scale 2 span 50 units, so the half width is 25. The quad is centred on the display's
        // origin.
        const float halfWidth = region->width / m_atlas->scale * 0.5f;
        const float halfHeight = region->height / m_atlas->scale * 0.5f;
        // In y-down space the picture's bottom edge has the larger y.
        const Vec2 corners[4] = {t.apply({-halfWidth, halfHeight}), t.apply({halfWidth, halfHeight}),
                                 t.apply({halfWidth, -halfHeight}), t.apply({-halfWidth, -halfHeight})};
        // Slot alpha and node opacity multiply: 0.5 at opacity 200 gives 100.
        const Color4B color(self.color, static_cast<uint8_t>(slots[i].alpha * self.opacity));
        renderer.drawQuad(ShaderProgram::textureToDraw(m_texture, getShaderProgram()), corners,
                          Rect(region->x, region->y, region->width, region->height), color);
    }
}

}  // namespace engine
