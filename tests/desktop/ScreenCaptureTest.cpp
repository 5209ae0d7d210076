#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "DesktopApp.h"
#include "Platforms/PlatformUtils.h"
#include "TempDir.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"

namespace {

TEST(ScreenCapture, TheJavaSideCaptureWritesAPngOfTheScreenAlsoHeadless) {
    TempDir dir;
    DesktopOptions options;
    options.headless = true;
    options.quiet = true;
    options.resources = QUORVEL_BINARY_DIR "/assets";
    options.writablePath = dir.file("data");
    DesktopApp app(options);
    ASSERT_EQ(app.configure(), "");

    const std::string shot = dir.file("capture.png");
    BaseCode::PlatformUtils::captureScreen(shot);
    std::ifstream file(shot, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const engine::Image image = engine::Image::decode(bytes.data(), bytes.size());
    EXPECT_EQ(image.getWidth(), 1280);
    EXPECT_EQ(image.getHeight(), 720);
    EXPECT_EQ(engine::Director::getInstance()->getRenderer(), nullptr) << "headless frames stay undrawn";
    engine::Director::destroyInstance();
    engine::FileUtils::setDelegate(nullptr);
}

}  // namespace
