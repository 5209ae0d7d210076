/*
 * Sets up a scene node whose size is read from the Director once, during init; later changes are
 * not followed here.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    return autoreleaseIfInitialised(scene, scene->init());
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
