#pragma once
#include <gtest/gtest.h>

#include "FakePresenter.h"
#include "engine/base/Director.h"

// A desktop ad service (a singleton) with a recording listener and a fake presenter, on a fresh
// director's frames.
template <typename Service, typename Recorder>
class AdServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        ads().reset();
        ads().setAdsEnabled(true);
        ads().setListener(&recorder);
        ads().setPresenter(&presenter);
    }
    void TearDown() override {
        ads().reset();
        ads().setListener(nullptr);
        ads().setPresenter(nullptr);
        engine::Director::destroyInstance();
    }
    static Service& ads() { return Service::getInstance(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->drawScene();
    }
    // Enough frames for s seconds to pass, with two to spare for answers posted in a frame.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f) + 2); }

    Recorder recorder;
    FakePresenter presenter;
};
