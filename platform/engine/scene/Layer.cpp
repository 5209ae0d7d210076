/*
 * Sizes a node to the director's visible area and places it by its lower-left corner, while
 * scaling and rotation keep the middle as pivot.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    return autoreleaseIfInitialised(layer, layer->init());
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
