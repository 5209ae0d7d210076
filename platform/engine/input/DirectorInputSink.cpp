/*
 * Forwards each window input to the running director's event dispatcher, converting picture pixels
 * to design coordinates on the way and keeping no state of its own.
 */
#include "engine/input/DirectorInputSink.h"

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"

namespace engine {
namespace {
// One touch at a time: the mouse, or a finger as SDL's touch mouse.
constexpr int kTouchId = 0;

// Looked up on every call, so no dispatcher pointer is kept between inputs.
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

Vec2 design(const Vec2& picturePixel) { return Director::getInstance()->convertFramePixelToDesign(picturePixel); }
}  // namespace

void DirectorInputSink::touchBegan(const Vec2& picturePixel) {
    dispatcher()->dispatchTouchBegan(kTouchId, design(picturePixel));
}

void DirectorInputSink::touchMoved(const Vec2& picturePixel) {
    dispatcher()->dispatchTouchMoved(kTouchId, design(picturePixel));
}

void DirectorInputSink::touchEnded(const Vec2& picturePixel) {
    dispatcher()->dispatchTouchEnded(kTouchId, design(picturePixel));
}

// Needs no position: the dispatcher cancels each touch where it last was.
void DirectorInputSink::touchCancelled() { dispatcher()->cancelAllTouches(); }

void DirectorInputSink::key(EventKeyboard::KeyCode code, bool pressed) { dispatcher()->dispatchKey(code, pressed); }

void DirectorInputSink::secondaryClick(const Vec2& picturePixel) {
    // Sent as a release without a press before it, so it reaches onKeyReleased handlers only.
    dispatcher()->dispatchKeyAt(EventKeyboard::KeyCode::KEY_SECONDARY_CLICK, false, design(picturePixel));
}

void DirectorInputSink::text(const std::string& typed) { dispatcher()->dispatchTextInput(typed); }

bool DirectorInputSink::wantsText() const { return dispatcher()->isTextInputActive(); }

}  // namespace engine
