#pragma once
#include "engine/input/InputSink.h"

namespace engine {

// Delivers a window's input to the running director's event dispatcher, touches in design
// coordinates (the director's frame is the picture).
class DirectorInputSink : public InputSink {
public:
    void touchBegan(const Vec2& picturePixel) override;
    void touchMoved(const Vec2& picturePixel) override;
    void touchEnded(const Vec2& picturePixel) override;
    void touchCancelled() override;
    void key(EventKeyboard::KeyCode code, bool pressed) override;
    void secondaryClick(const Vec2& picturePixel) override;
    void text(const std::string& typed) override;
    bool wantsText() const override;
};

}  // namespace engine
