#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "Engine/AppEntry.h"
#include "Engine/GameEngine.h"
#include "TempDir.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

// A fresh program on the built assets, with a writable folder of its own. Tests launch `app`
// themselves; TearDown releases the globals, then the application object, then the platform.
class LaunchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        engine::FileUtils::setDelegate(nullptr);
        engine::FileUtils::getInstance()->setResourceRoot(QUORVEL_BINARY_DIR "/assets");
        engine::FileUtils::getInstance()->setWritablePath(writable.path().string());
        engine::UserDefault::destroyInstance();
    }
    void TearDown() override {
        GameEngine::release();
        app.reset();
        releaseMore();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::setDelegate(nullptr);
        engine::Director::destroyInstance();
    }
    // What a test set up beyond the program, released before the platform goes.
    virtual void releaseMore() {}

    TempDir writable;
    std::unique_ptr<AppEntry> app;
};
