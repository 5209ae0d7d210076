// Placeholder until the real class lands.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

class AnimationMgr {
public:
    static std::unique_ptr<AnimationMgr> create() { return std::make_unique<AnimationMgr>(); }
    virtual ~AnimationMgr() = default;

    // Each triple: animation name, skeleton data file, texture atlas file.
    void preLoadAnimations(const std::vector<std::array<std::string, 3>>& /*list*/) {}
};
