/*
 * Maps short keys to armature names and builds nodes from that map. Registration loads the
 * skeleton and atlas through the shared ArmatureFactory and keeps just an armature name. Building
 * looks that name up and hands it to BaseAnimation, which asks the same factory for the display,
 * so registration has to come first.
 */
#include "Animation/AnimationMgr.h"

#include "Animation/BaseAnimation.h"
#include "Utils/Log.h"
#include "engine/skeletal/ArmatureFactory.h"

std::unique_ptr<AnimationMgr> AnimationMgr::create() { return std::unique_ptr<AnimationMgr>(new AnimationMgr()); }

void AnimationMgr::preLoadAnimations(const std::vector<std::array<std::string, 3>>& list) {
    for (const auto& [key, skeletonFile, atlasFile] : list) addAnimation(key, skeletonFile, atlasFile);
}

void AnimationMgr::addAnimation(const std::string& key, const std::string& skeletonFile, const std::string& atlasFile) {
    // An empty name stands for "not registered", so a key whose skeleton failed to load is tried
    // again here.
    if (!getArmatureName(key).empty()) return;
    QLOG("_key %s - %s - %s", key.c_str(), skeletonFile.c_str(), atlasFile.c_str());
    auto* factory = engine::ArmatureFactory::getInstance();
    const engine::ArmatureDataSet* data = factory->loadSkeletonData(skeletonFile, "", 1.0f);
    factory->loadTextureAtlasData(atlasFile, "", 1.0f);
    // A file that does not load registers nothing: the key keeps giving "" and its node stays empty.
    if (!data || data->armatures.empty()) return;
    m_armatures.emplace_back(key, data->armatures.front().name);
}

std::string AnimationMgr::getArmatureName(const std::string& key) const {
    for (const auto& [registeredKey, armatureName] : m_armatures)
        if (registeredKey == key) return armatureName;
    return {};
}

BaseAnimation* AnimationMgr::buildArmatureNode(const std::string& key) {
    return BaseAnimation::create(getArmatureName(key));
}
