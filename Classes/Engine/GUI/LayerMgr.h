// Placeholder until the real class lands.
#pragma once
#include <memory>

#include "Utils/Log.h"

class LayerMgr {
public:
    static std::unique_ptr<LayerMgr> create() { return std::make_unique<LayerMgr>(); }
    virtual ~LayerMgr() = default;

    void runGameScene() {}
    void updateByTime(float /*dt*/) {}
    // No screen exists yet, so the main layer's id is -1.
    void updateByAction(int id, const std::shared_ptr<void>& /*payload*/) { QLOG("updateByAction %d - %d", id, -1); }
};
