#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// Plays a sheet of rows x columns equal frames, row by row from the top left, in a loop, one
// frame every interval seconds while on the stage.
class SpriteSheetAnimation : public engine::Node {
public:
    // Null when the sheet cannot be loaded or rows, columns or interval are not positive.
    static SpriteSheetAnimation* create(const std::string& sheet, int rows, int columns, float interval);

    bool init(const std::string& sheet, int rows, int columns, float interval);
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    engine::Sprite* getSprite() const { return m_sprite; }
    int getCurrentFrame() const { return m_currentFrame; }
    int getFrameCount() const { return m_frameCount; }

protected:
    SpriteSheetAnimation() = default;

private:
    // The engine's own init() stays declared beside this class's, not hidden by it, and private.
    using engine::Node::init;

    static constexpr const char* kUpdateKey = "SpriteSheetAnimation::update";

    engine::Sprite* m_sprite = nullptr;
    std::string m_sheet;
    int m_rows = -1;
    int m_columns = -1;
    float m_interval = -1;
    int m_frameCount = 0;
    int m_currentFrame = 0;
    float m_frameWidth = 0;
    float m_frameHeight = 0;
};
