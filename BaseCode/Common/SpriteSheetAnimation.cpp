/*
 * Shows one cell of a sheet at a time by moving the sprite's texture rectangle. Creation works out
 * the cell size and shows the first cell; entering the stage starts a timer whose ticks select the
 * next cells, and leaving stops it. The current frame is kept, so the loop resumes where it
 * stopped.
 */
#include "Common/SpriteSheetAnimation.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

SpriteSheetAnimation* SpriteSheetAnimation::create(const std::string& sheet, int rows, int columns, float interval) {
    auto* animation = new SpriteSheetAnimation();
    return engine::autoreleaseIfInitialised(animation, animation->init(sheet, rows, columns, interval));
}

bool SpriteSheetAnimation::init(const std::string& sheet, int rows, int columns, float interval) {
    // The counts are divisors below, and the negated comparison also refuses a NaN interval.
    if (!Node::init() || rows <= 0 || columns <= 0 || !(interval > 0)) return false;
    m_sprite = engine::Sprite::create(sheet);
    if (!m_sprite) return false;
    m_sheet = sheet;
    m_rows = rows;
    m_columns = columns;
    m_interval = interval;
    m_frameCount = rows * columns;
    m_currentFrame = 0;
    const engine::Size sheetSize = m_sprite->getTexture()->getContentSize();
    m_frameWidth = sheetSize.width / static_cast<float>(columns);
    m_frameHeight = sheetSize.height / static_cast<float>(rows);
    m_sprite->setTextureRect(engine::Rect(0, 0, m_frameWidth, m_frameHeight));
    addChild(m_sprite);
    return true;
}

void SpriteSheetAnimation::onEnter() {
    Node::onEnter();
    schedule([this](float dt) { update(dt); }, m_interval, kUpdateKey);
}

void SpriteSheetAnimation::onExit() {
    unschedule(kUpdateKey);
    Node::onExit();
}

// Shows the current frame, then advances, so the index afterwards names the next one. With 4
// columns, frame 5 is column 1, row 1.
void SpriteSheetAnimation::update(float /*dt*/) {
    const float column = static_cast<float>(m_currentFrame % m_columns);
    const float row = static_cast<float>(m_currentFrame / m_columns);
    m_sprite->setTextureRect(engine::Rect(m_frameWidth * column, m_frameHeight * row, m_frameWidth, m_frameHeight));
    m_currentFrame = m_currentFrame + 1 == m_frameCount ? 0 : m_currentFrame + 1;
}
