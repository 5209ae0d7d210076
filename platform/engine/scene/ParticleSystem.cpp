/*
 * Simulates a particle emitter on the CPU and draws its particles as tinted quads. Initialisation
 * schedules update, which ages and moves the live particles, drops the expired ones, then emits
 * new ones up to the cap. The draw step changes no particle: it works out size and colour from age
 * and maps positions through toDrawSpace. Emission state (active flag, elapsed time, fractional
 * counter) is separate from the particle list, so a stopped emitter still plays out what it has
 * already released.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

Texture2D* softDot() {
    constexpr int kSize = 32;
    std::vector<uint8_t> pixels(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Pixels stay white and only alpha varies, so the particle colour tints the dot
            // evenly. Squaring the falloff softens the rim: near the centre alpha is about 232,
            // while beyond the unit circle the clamp gives 0.
            pixels[(y * kSize + x) * 4 + 3] = static_cast<uint8_t>(falloff * falloff * 255);
        }
    return Texture2D::createWithImage(Image(kSize, kSize, std::move(pixels), true));
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& textureFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) return nullptr;
    ParticleSystem* system = createWithTotalParticles(50);
    if (system) system->setTexture(texture);
    return system;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned totalParticles) {
    auto* system = new ParticleSystem();
    return autoreleaseIfInitialised(system, system->initWithTotalParticles(totalParticles));
}

bool ParticleSystem::initWithTotalParticles(unsigned totalParticles) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setTotalParticles(totalParticles);
    setTexture(softDot());
    scheduleUpdate();
    return true;
}

ParticleSystem::~ParticleSystem() {
    if (m_texture) m_texture->release();
}

// Null is ignored and leaves the current texture in place. The new texture is retained before the
// old one is released.
void ParticleSystem::setTexture(Texture2D* texture) {
    if (!texture || texture == m_texture) return;
    texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

void ParticleSystem::setTotalParticles(unsigned count) {
    m_totalParticles = count;
    // Lowering the cap drops the newest particles at once, since emit appends at the end.
    if (m_particles.size() > count) m_particles.resize(count);
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_particles.clear();
}

// Ends emission only; live particles keep moving in update until they expire, and auto-removal
// waits for the last of them.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_duration;
}

// Uniform between -variance and +variance. Even a zero variance uses up a random number, so adding
// or reordering calls changes what a given seed produces.
float ParticleSystem::spread(float variance) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    return variance * unit(m_random);
}

void ParticleSystem::emit() {
    Particle particle;
    const Vec2 local(spread(m_posVar.x), spread(m_posVar.y));
    particle.position = m_positionType == PositionType::FREE ? convertToWorldSpace(local) : local;
    const float angle = (m_angle + spread(m_angleVar)) * kDegreesToRadians;
    const float speed = m_speed + spread(m_speedVar);
    // The velocity applies in the same space as the position, so for free particles the angle is
    // relative to the world axes and node rotation does not turn it.
    particle.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    // The lower bound keeps the age / life division in draw away from zero.
    particle.life = std::max(0.01f, m_life + spread(m_lifeVar));
    particle.startSize = std::max(0.0f, m_startSize + spread(m_startSizeVar));
    particle.startColor = {std::clamp(m_startColor.r + spread(m_startColorVar.r), 0.0f, 1.0f),
                           std::clamp(m_startColor.g + spread(m_startColorVar.g), 0.0f, 1.0f),
                           std::clamp(m_startColor.b + spread(m_startColorVar.b), 0.0f, 1.0f),
                           std::clamp(m_startColor.a + spread(m_startColorVar.a), 0.0f, 1.0f)};
    m_particles.push_back(particle);
}

void ParticleSystem::update(float dt) {
    for (Particle& particle : m_particles) {
        particle.age += dt;
        // Velocity changes before position: with speed 60, gravity -100 and dt 0.1, the particle
        // moves at 50 and covers 5 points.
        particle.velocity += m_gravity * dt;
        particle.position += particle.velocity * dt;
    }
    // Expired particles go first, which frees room under the cap for this step's emission.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.life; });
    if (m_active && m_emissionRate > 0.0f) {
        // The fraction carries over between steps: rate 25 and dt 0.1 give 2.5, so two particles
        // now and 0.5 kept. At the cap the count is still used up, so no burst follows once room
        // appears.
        m_emitCounter += dt * m_emissionRate;
        while (m_emitCounter >= 1.0f) {
            m_emitCounter -= 1.0f;
            if (m_particles.size() < m_totalParticles) emit();
        }
        m_elapsed += dt;
        // A negative duration never ends emission.
        if (m_duration >= 0.0f && m_elapsed >= m_duration) m_active = false;
    }
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish) removeFromParent();
}

Vec2 ParticleSystem::toDrawSpace(const Vec2& position) const {
    return m_positionType == PositionType::FREE ? convertToNodeSpace(position) : position;
}

void ParticleSystem::draw(Renderer& renderer, const VisitState& self) {
    if (!m_texture || m_particles.empty() || self.opacity == 0) return;
    Texture2D* texture = ShaderProgram::textureToDraw(m_texture, getShaderProgram());
    const Rect texels(Vec2::ZERO, m_texture->getContentSize());
    for (const Particle& particle : m_particles) {
        const float t = std::clamp(particle.age / particle.life, 0.0f, 1.0f);
        // Halfway through life, a start size of 16 and an end size of 4 give 10, hence a half
        // extent of 5.
        const float half = lerp(particle.startSize, m_endSize, t) * 0.5f;
        if (half <= 0.0f) continue;
        const Color4F c{lerp(particle.startColor.r, m_endColor.r, t), lerp(particle.startColor.g, m_endColor.g, t),
                        lerp(particle.startColor.b, m_endColor.b, t),
                        lerp(particle.startColor.a, m_endColor.a, t) * self.opacity / 255.0f};
        // Clamping comes before the narrowing to bytes because the configured end colour is not
        // limited to 0..1.
        const Color4B color(static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * self.color.r),
                            static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * self.color.g),
                            static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * self.color.b),
                            static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
        if (color.a == 0) continue;
        const Vec2 p = toDrawSpace(particle.position);
        const AffineTransform& m = self.transform;
        const Vec2 corners[4] = {m.apply({p.x - half, p.y - half}), m.apply({p.x + half, p.y - half}),
                                 m.apply({p.x + half, p.y + half}), m.apply({p.x - half, p.y + half})};
        renderer.drawQuad(texture, corners, texels, color);
    }
}

}  // namespace engine
