/*
 * Takes screen captures from a headless DesktopApp inside the test process and decodes the files
 * that result. Each test configures the app with headlessOptions, captures to paths in its
 * temporary folder, and at the end takes down the Director and the FileUtils delegate, which are
 * shared by the whole process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DesktopApp.h"
#include "Platforms/PlatformUtils.h"
#include "TempDir.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"

namespace {

// A missing file gives no bytes to decode. The tests tell a file that holds no picture by its
// width of 0.
engine::Image readPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return engine::Image::decode(bytes.data(), bytes.size());
}

DesktopOptions headlessOptions(const TempDir& dir) {
    DesktopOptions options;
    options.headless = true;
    options.quiet = true;
    options.resources = QUORVEL_BINARY_DIR "/assets";
    options.writablePath = dir.file("data");
    return options;
}

TEST(ScreenCapture, TheJavaSideCaptureWritesAPngOfTheScreenAlsoHeadless) {
    TempDir dir;
    DesktopApp app(headlessOptions(dir));
    const engine::Result<> configured = app.configure();
    ASSERT_TRUE(configured) << configured.error();

    const std::string shot = dir.file("capture.png");
    BaseCode::PlatformUtils::captureScreen(shot);
    const engine::Image image = readPng(shot);
    EXPECT_EQ(image.getWidth(), 1280);
    EXPECT_EQ(image.getHeight(), 720);
    EXPECT_EQ(engine::Director::getInstance()->getRenderer(), nullptr) << "headless frames stay undrawn";
    // Done while `app` still exists, so the next test in this process can configure an app of its
    // own from the start.
    engine::Director::destroyInstance();
    engine::FileUtils::setDelegate(nullptr);
}

TEST(ScreenCapture, OnlyARegularFileOrNothingIsReplacedByTheCapture) {
    TempDir dir;
    DesktopApp app(headlessOptions(dir));
    const engine::Result<> configured = app.configure();
    ASSERT_TRUE(configured) << configured.error();

    std::filesystem::create_directory(dir.file("folder"));
    // Opening a fifo for writing normally blocks until somebody reads from it, so a capture that
    // tried would hang here.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    std::ofstream(dir.file("kept.txt")) << "kept";
    // The link leads to a file with known content, so a capture written through it would show up
    // in kept.txt.
    std::filesystem::create_symlink(dir.file("kept.txt"), dir.file("link.png"));
    std::ofstream(dir.file("old.png")) << "old";
    for (const char* name : {"folder", "fifo", "link.png", "old.png", "new.png"})
        BaseCode::PlatformUtils::captureScreen(dir.file(name));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("fifo")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.png")));
    // Width 0 means that the text was not replaced by a picture.
    EXPECT_EQ(readPng(dir.file("kept.txt")).getWidth(), 0);
    EXPECT_EQ(readPng(dir.file("old.png")).getWidth(), 1280);
    EXPECT_EQ(readPng(dir.file("new.png")).getWidth(), 1280);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    // The directory iterator gives the names in no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data", "fifo", "folder", "kept.txt", "link.png", "new.png", "old.png"}))
        << "no temporary file is left beside a refused target";
    engine::Director::destroyInstance();
    engine::FileUtils::setDelegate(nullptr);
}

}  // namespace
