/*
 * Loads a skeleton, plays its animations and draws it as a textured scene node. The create
 * functions run a plain create() and then one of the init functions, and a successful load ends in
 * adopt(), which builds the pose, the animation state and the list of page textures from one
 * shared data object. On each tick update() moves the state on, writes it into the pose and
 * recomputes the bones' world transforms, which draw() then turns into quads. Until adopt() has
 * run there is no state or pose, so the playback calls do nothing or return null.
 */
#include "engine/skeletal/SkeletonAnimation.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
// Runs init on a node that create() has already put in the autorelease pool. A failed init
// therefore just drops the pointer and gives the caller null; deleting the node here would free it
// twice.
template <typename Init>
SkeletonAnimation* createWith(Init init) {
    SkeletonAnimation* node = SkeletonAnimation::create();
    if (node && !init(node)) return nullptr;  // the pool frees it
    return node;
}

// Deleter for a shared_ptr around an object that stays the caller's: the pointer can be shared
// like an owned one, but the last copy to go leaves the object alone.
void noDelete(const void*) {}
}  // namespace

SkeletonAnimation* SkeletonAnimation::create() {
    auto* node = new SkeletonAnimation();
    return autoreleaseIfInitialised(node, node->init());
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                         float scale) {
    return createWith([&](SkeletonAnimation* node) { return node->initWithJsonFile(skeletonFile, atlasFile, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonFile, SkeletonAtlas* atlas,
                                                         float scale) {
    return createWith([&](SkeletonAnimation* node) { return node->initWithJsonFile(skeletonFile, atlas, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data, bool ownsData) {
    return createWith([&](SkeletonAnimation* node) { return node->initWithData(data, ownsData); });
}

SkeletonAnimation* SkeletonAnimation::createWithBinaryFile(const std::string& skeletonFile,
                                                           const std::string& atlasFile, float scale) {
    return createWith(
        [&](SkeletonAnimation* node) { return node->initWithBinaryFile(skeletonFile, atlasFile, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithBinaryFile(const std::string& skeletonFile, SkeletonAtlas* atlas,
                                                           float scale) {
    return createWith([&](SkeletonAnimation* node) { return node->initWithBinaryFile(skeletonFile, atlas, scale); });
}

// Gives back the references adopt() took. Entries are null for pages whose picture did not load,
// hence the test.
SkeletonAnimation::~SkeletonAnimation() {
    for (Texture2D* page : m_pages)
        if (page) page->release();
}

bool SkeletonAnimation::init() { return Node::init(); }

bool SkeletonAnimation::initWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    Result<std::unique_ptr<SkeletonAtlas>> atlas = SkeletonAtlas::load(atlasFile);
    if (!atlas) {
        ENGINE_LOG("skeleton not loaded: %s", atlas.error().c_str());
        return false;
    }
    // Shared rather than unique because the data keeps a reference too: its attachments point at
    // regions inside this atlas.
    std::shared_ptr<const SkeletonAtlas> shared = std::move(atlas).value();
    Result<std::unique_ptr<SkeletonData>> data = SkeletonData::loadJson(skeletonFile, shared, scale);
    if (!data) {
        ENGINE_LOG("skeleton not loaded: %s", data.error().c_str());
        return false;
    }
    // Set only once the data has loaded, so a failed load leaves the node's members as they were.
    m_ownedAtlas = shared;
    return adopt(std::move(data).value());
}

bool SkeletonAnimation::initWithJsonFile(const std::string& skeletonFile, SkeletonAtlas* atlas, float scale) {
    if (!atlas) {
        ENGINE_LOG("skeleton %s not loaded: no atlas", skeletonFile.c_str());
        return false;
    }
    // The data gets a shared_ptr that never deletes, so it handles a borrowed atlas and an owned
    // one alike.
    Result<std::unique_ptr<SkeletonData>> data =
        SkeletonData::loadJson(skeletonFile, std::shared_ptr<const SkeletonAtlas>(atlas, noDelete), scale);
    if (!data) {
        ENGINE_LOG("skeleton not loaded: %s", data.error().c_str());
        return false;
    }
    return adopt(std::move(data).value());
}

// With ownsData the shared_ptr takes over the raw pointer and deletes it with its last copy, so
// the caller must not delete it or pass it with ownsData again. Without it the data must outlive
// the node and whatever else shares it.
bool SkeletonAnimation::initWithData(SkeletonData* data, bool ownsData) {
    if (!data) return false;
    return adopt(ownsData ? std::shared_ptr<const SkeletonData>(data)
                          : std::shared_ptr<const SkeletonData>(data, noDelete));
}

bool SkeletonAnimation::initWithBinaryFile(const std::string& skeletonFile, const std::string&, float) {
    ENGINE_LOG("skeleton %s not loaded: binary skeleton files are not supported", skeletonFile.c_str());
    return false;
}

bool SkeletonAnimation::initWithBinaryFile(const std::string& skeletonFile, SkeletonAtlas*, float) {
    ENGINE_LOG("skeleton %s not loaded: binary skeleton files are not supported", skeletonFile.c_str());
    return false;
}

// Common end of the successful inits. Pose and state are built from the same data object, so the
// bone, slot and animation indices of one fit the other. It can run again on a loaded node: the
// old pose, state and page textures are replaced, which invalidates pointers got earlier from
// getSkeleton() or getState().
bool SkeletonAnimation::adopt(std::shared_ptr<const SkeletonData> data) {
    m_data = std::move(data);
    m_skeleton = std::make_unique<Skeleton>(m_data);
    m_state = std::make_unique<AnimationState>(m_data);
    // Captures the node, not a copy of its listeners, so a listener set after loading is still
    // heard.
    m_state->setListener([this](SkeletonEventType type, TrackEntry* entry, const SkeletonEvent* event) {
        m_listeners.notify(type, entry, event);
    });
    for (Texture2D* page : m_pages)
        if (page) page->release();
    m_pages.clear();
    // Data without an atlas is accepted: the animations run, but draw() has nothing to show.
    if (const SkeletonAtlas* atlas = m_data->atlas()) {
        for (const SkeletonAtlas::Page& page : atlas->pages()) {
            Texture2D* texture = TextureCache::getInstance()->addImage(page.file);
            if (!texture) ENGINE_LOG("skeleton page %s cannot be loaded", page.file.c_str());
            if (texture) texture->retain();
            // A null is stored for a failed page, because region.page indexes this list. Skipping
            // it would shift the later pages: with page 0 missing, a region of page 1 would look
            // for its picture at the wrong place.
            m_pages.push_back(texture);
        }
    }
    // Width and height were already multiplied by the load scale when the file was parsed, so they
    // are not scaled again here.
    setContentSize(Size(m_data->width, m_data->height));
    return true;
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    return m_state ? m_state->setAnimation(trackIndex, name, loop) : nullptr;
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    return m_state ? m_state->addAnimation(trackIndex, name, loop, delay) : nullptr;
}

void SkeletonAnimation::setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration) {
    if (m_state) m_state->setMix(fromAnimation, toAnimation, duration);
}

// Accepting "default" changes nothing in the pose, since it is the skin that is in use anyway.
bool SkeletonAnimation::setSkin(const std::string& skinName) {
    if (skinName == "default") return true;
    ENGINE_LOG("skeleton has no skin \"%s\" (only \"default\")", skinName.c_str());
    return false;
}

void SkeletonAnimation::clearTracks() {
    if (m_state) m_state->clearTracks();
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    if (m_state) m_state->clearTrack(trackIndex);
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    return m_state ? m_state->getCurrent(trackIndex) : nullptr;
}

// These per-entry setters ignore a null entry, so the result of setAnimation() or addAnimation()
// can be passed on unchecked.
void SkeletonAnimation::setTrackStartListener(TrackEntry* entry, Listener listener) {
    if (entry) entry->setStartListener(std::move(listener));
}
void SkeletonAnimation::setTrackInterruptListener(TrackEntry* entry, Listener listener) {
    if (entry) entry->setInterruptListener(std::move(listener));
}
void SkeletonAnimation::setTrackEndListener(TrackEntry* entry, Listener listener) {
    if (entry) entry->setEndListener(std::move(listener));
}
void SkeletonAnimation::setTrackDisposeListener(TrackEntry* entry, Listener listener) {
    if (entry) entry->setDisposeListener(std::move(listener));
}
void SkeletonAnimation::setTrackCompleteListener(TrackEntry* entry, Listener listener) {
    if (entry) entry->setCompleteListener(std::move(listener));
}
void SkeletonAnimation::setTrackEventListener(TrackEntry* entry, EventListener listener) {
    if (entry) entry->setEventListener(std::move(listener));
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void SkeletonAnimation::update(float dt) {
    if (!m_state) return;
    RefPtr<SkeletonAnimation> keepAlive(this);  // listeners may remove the node
    // The three steps depend on this order: the time moves on, the pose gets its local bone values
    // for that time, and the world transforms are computed from those. Without the last step
    // draw() would place attachments by the previous frame's bones.
    m_state->update(dt * m_timeScale);
    m_state->apply(*m_skeleton);
    m_skeleton->updateWorldTransform();
}

void SkeletonAnimation::draw(Renderer& renderer, const VisitState& self) {
    if (!m_skeleton || self.opacity == 0) return;
    const SkeletonAtlas* atlas = m_data->atlas();
    const auto& slots = m_skeleton->slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const SkeletonRegionAttachment* attachment = slots[i].attachment;
        // A slot may be empty in the current pose, and an attachment read without an atlas has no
        // region.
        if (!attachment || !attachment->atlasRegion || !atlas) continue;
        const SkeletonAtlas::Region& region = *attachment->atlasRegion;
        // A page that failed to load costs only the slots that use it; the others are still drawn.
        if (region.page < 0 || static_cast<size_t>(region.page) >= m_pages.size() || !m_pages[region.page]) continue;
        const SkeletalTransform placed = m_skeleton->attachmentTransform(i);
        const AffineTransform local{placed.a, placed.b, placed.c, placed.d, placed.tx, placed.ty};
        // The attachment's placement in the skeleton applies first, then the node's own transform.
        const AffineTransform t = self.transform * local;
        // The quad is centred on the attachment's origin. A width of 40 and height of 20 give
        // corners from (-20, -10) round to (-20, 10) before the transform. The size is the
        // attachment's, which carries the load scale, while texels below stay in picture pixels.
        const float halfWidth = attachment->width * 0.5f, halfHeight = attachment->height * 0.5f;
        const Vec2 corners[4] = {t.apply({-halfWidth, -halfHeight}), t.apply({halfWidth, -halfHeight}),
                                 t.apply({halfWidth, halfHeight}), t.apply({-halfWidth, halfHeight})};
        const SkeletonColor& c = slots[i].color;
        // Slot channels run from 0 to 1 and multiply the node's colour and opacity. The cast drops
        // the fraction: 0.5 of 255 is 127.5 and becomes 127.
        const Color4B color(static_cast<uint8_t>(c.r * self.color.r), static_cast<uint8_t>(c.g * self.color.g),
                            static_cast<uint8_t>(c.b * self.color.b), static_cast<uint8_t>(c.a * self.opacity));
        const Rect texels(static_cast<float>(region.x), static_cast<float>(region.y), static_cast<float>(region.width),
                          static_cast<float>(region.height));
        renderer.drawQuad(ShaderProgram::textureToDraw(m_pages[region.page], getShaderProgram()), corners, texels,
                          color);
    }
}

}  // namespace engine
