// Placeholder until the real class lands.
#pragma once
#include <memory>

class SoundMgr {
public:
    static std::unique_ptr<SoundMgr> create() { return std::make_unique<SoundMgr>(); }
    virtual ~SoundMgr() = default;
};
