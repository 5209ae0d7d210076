// Inputs that once broke a reader, found by the fuzz targets of fuzz/; each stays here so the
// fault cannot come back unnoticed in the normal test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(dir.path().string());
    }
    void TearDown() override { engine::UserDefault::destroyInstance(); }
    engine::UserDefault* loadFrom(const std::string& content) {
        std::ofstream(dir.file(engine::UserDefault::kFileName), std::ios::binary) << content;
        engine::UserDefault::destroyInstance();
        return engine::UserDefault::getInstance();
    }

    TempDir dir;
};

}  // namespace

TEST_F(SettingsFile, AKeyWithAZeroCharacterKeepsItsWholeName) {
    // The key was cut at the zero character on loading, so the next save renamed it.
    auto* store = loadFrom(std::string(R"({"Us\u0000er":"kept","other":"too"})"));
    EXPECT_EQ(store->getStringForKey(std::string("Us\0er", 5)), "kept");
    EXPECT_FALSE(store->hasKey("Us"));
    store->setStringForKey("other", "changed");
    engine::UserDefault::destroyInstance();
    store = engine::UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey(std::string("Us\0er", 5)), "kept");
    EXPECT_EQ(store->getStringForKey("other"), "changed");
}
