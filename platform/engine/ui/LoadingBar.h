#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Texture2D;

// A bar picture shown up to a percentage of its width, filling from the left or the right.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& textureFile, float percent = 0);
    bool init() override;
    ~LoadingBar() override;

    void loadTexture(const std::string& textureFile);
    // Kept within 0..100.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    Texture2D* getTexture() const { return m_texture; }

    void draw(Renderer& renderer, const VisitState& self) override;

protected:
    LoadingBar() = default;

private:
    Texture2D* m_texture = nullptr;
    float m_percent = 0;
    Direction m_direction = Direction::LEFT;
};

}  // namespace engine
