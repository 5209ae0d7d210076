#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BaseAnimation;

// Registers armature files under short keys and builds the animation nodes for them.
class AnimationMgr {
public:
    static std::unique_ptr<AnimationMgr> create();
    virtual ~AnimationMgr() = default;

    // Each triple: key, skeleton data file, texture atlas file.
    void preLoadAnimations(const std::vector<std::array<std::string, 3>>& list);
    // Loads both files and registers the key with the data's first armature. A key already
    // registered keeps its first registration and nothing is loaded.
    void addAnimation(const std::string& key, const std::string& skeletonFile, const std::string& atlasFile);
    // The armature registered for key (exact match), or "".
    std::string getArmatureName(const std::string& key) const;
    // A node for the key's armature; an empty node for a key never registered.
    BaseAnimation* buildArmatureNode(const std::string& key);

private:
    AnimationMgr() = default;

    std::vector<std::pair<std::string, std::string>> m_armatures;
};
