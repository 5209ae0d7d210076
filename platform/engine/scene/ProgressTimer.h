#pragma once
#include <vector>

#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Shows part of a sprite: a bar that grows from the midpoint along the change rate, or a
// radial sweep about the midpoint starting at twelve o'clock, clockwise (counter-clockwise
// reversed). The percentage is kept within 0..100.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    void setReverseProgress(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }
    // In the sprite's unit square, (0, 0) bottom left.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    // Per axis: 1 grows along it, 0 shows it whole.
    void setBarChangeRate(const Vec2& rate) { m_barChangeRate = rate; }
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite; }

    void draw(Renderer& renderer, const VisitState& self) override;

    // The shown outline as a fan around its first point, in the unit square (for tests and
    // for other backends).
    std::vector<Vec2> radialOutline() const;
    Rect barRect() const;

protected:
    ProgressTimer() = default;

private:
    Vertex vertexAt(const Vec2& unit, const VisitState& self, const Color4B& color) const;

    Sprite* m_sprite = nullptr;
    Type m_type = Type::RADIAL;
    float m_percentage = 0.0f;
    bool m_reverse = false;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.0f, 1.0f};
};

}  // namespace engine
