#pragma once
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A small emitter: particles leave the node's origin (spread by the position variance) in a
// direction around the angle, live for a while, fall with gravity, and blend from the start
// to the end size and colour. Free particles stay where they were emitted when the node
// moves (a trail); grouped ones move with it. Draws the texture (a soft dot without one).
class ParticleSystem : public Node {
public:
    enum class PositionType { FREE, GROUPED };
    static constexpr float DURATION_INFINITY = -1.0f;

    // A spark emitter with this picture; null when the file cannot be loaded.
    static ParticleSystem* create(const std::string& textureFile);
    static ParticleSystem* createWithTotalParticles(unsigned totalParticles);
    bool initWithTotalParticles(unsigned totalParticles);
    ~ParticleSystem() override;

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }

    void setTotalParticles(unsigned count);
    unsigned getTotalParticles() const { return m_totalParticles; }
    void setDuration(float seconds) { m_duration = seconds; }
    float getDuration() const { return m_duration; }
    void setEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    float getEmissionRate() const { return m_emissionRate; }
    void setLife(float seconds) { m_life = seconds; }
    void setLifeVar(float seconds) { m_lifeVar = seconds; }
    // Degrees, counter-clockwise from the +x axis.
    void setAngle(float degrees) { m_angle = degrees; }
    void setAngleVar(float degrees) { m_angleVar = degrees; }
    void setSpeed(float speed) { m_speed = speed; }
    void setSpeedVar(float speed) { m_speedVar = speed; }
    void setGravity(const Vec2& gravity) { m_gravity = gravity; }
    void setPosVar(const Vec2& variance) { m_posVar = variance; }
    void setStartSize(float size) { m_startSize = size; }
    void setStartSizeVar(float size) { m_startSizeVar = size; }
    void setEndSize(float size) { m_endSize = size; }
    void setStartColor(const Color4F& color) { m_startColor = color; }
    void setStartColorVar(const Color4F& color) { m_startColorVar = color; }
    void setEndColor(const Color4F& color) { m_endColor = color; }
    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    // Removes the node from its parent once a finite emission has died out.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }
    // Random numbers of this emitter start from the seed (runs repeat exactly).
    void setSeed(unsigned seed) { m_random.seed(seed); }

    void resetSystem();
    void stopSystem();
    bool isActive() const { return m_active; }
    size_t getParticleCount() const { return m_particles.size(); }

    void update(float dt) override;
    void draw(Renderer& renderer, const VisitState& self) override;

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 position;  // world space for free particles, node space for grouped ones
        Vec2 velocity;
        float age = 0.0f;
        float life = 1.0f;
        float startSize = 0.0f;
        Color4F startColor;
    };
    float spread(float variance);
    void emit();
    Vec2 toDrawSpace(const Vec2& position) const;

    Texture2D* m_texture = nullptr;
    std::vector<Particle> m_particles;
    std::mt19937 m_random{20260101u};
    unsigned m_totalParticles = 50;
    float m_duration = DURATION_INFINITY;
    float m_emissionRate = 25.0f;
    float m_life = 1.0f, m_lifeVar = 0.25f;
    float m_angle = 90.0f, m_angleVar = 30.0f;
    float m_speed = 60.0f, m_speedVar = 20.0f;
    Vec2 m_gravity;
    Vec2 m_posVar;
    float m_startSize = 16.0f, m_startSizeVar = 4.0f, m_endSize = 4.0f;
    Color4F m_startColor{1.0f, 0.9f, 0.5f, 1.0f};
    Color4F m_startColorVar{0, 0, 0, 0};
    Color4F m_endColor{1.0f, 0.5f, 0.1f, 0.0f};
    PositionType m_positionType = PositionType::FREE;
    bool m_autoRemoveOnFinish = false;
    bool m_active = true;
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;
};

}  // namespace engine
