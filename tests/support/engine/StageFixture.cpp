/*
 * Gives each test a fresh Director and a temporary folder as resource root, with helpers that fill
 * the folder, run a scene and draw frames. SetUp() and TearDown() both destroy the Director and
 * reset the FileUtils delegate, so neither carries over between tests. Files written in mid-test
 * are followed by a purge of the cached entries.
 */
#include "engine/StageFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Scene.h"

namespace quorvel::test {

void StageFixture::SetUp() {
    engine::Director::destroyInstance();
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-stage-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    engine::FileUtils::setDelegate(nullptr);
    engine::FileUtils::getInstance()->setResourceRoot(m_root);
    engine::FileUtils::getInstance()->setSearchPaths({"/"});
    // The log is off unless the variable exists; even an empty value turns it on.
    engine::Log::setEnabled(getenv("QUORVEL_TEST_LOG") != nullptr);
}

void StageFixture::TearDown() {
    engine::Director::destroyInstance();
    engine::FileUtils::setDelegate(nullptr);
    engine::Log::setEnabled(true);
    std::error_code ignored;
    // The folder goes last, after the Director, and a failure to remove it is ignored instead of
    // thrown.
    std::filesystem::remove_all(m_root, ignored);
}

void StageFixture::frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->drawScene();
}

engine::Scene* StageFixture::runNewScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    return scene;
}

engine::Image StageFixture::solidImage(int width, int height, const engine::Color4B& fill) {
    // The cast comes first so that the product is computed in size_t. A 2 by 3 picture takes 24
    // bytes, four per pixel.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
    return engine::Image(width, height, std::move(pixels), fill.a != 255);
}

std::string StageFixture::writePicture(const std::string& name, int width, int height, const engine::Color4B& fill) {
    return writePicture(name, solidImage(width, height, fill));
}

std::string StageFixture::writePicture(const std::string& name, const engine::Image& image) {
    const auto path = std::filesystem::path(m_root) / name;
    // The name may contain folders: "ui/a.png" creates ui first. The name comes back unchanged,
    // relative to the resource root.
    std::filesystem::create_directories(path.parent_path());
    // A failed write marks the test as failed but does not stop it.
    EXPECT_TRUE(engine::PngWriter::write(image, path.string()));
    engine::FileUtils::getInstance()->purgeCachedEntries();
    return name;
}

void StageFixture::writeFile(const std::string& name, const std::string& content) {
    const auto path = std::filesystem::path(m_root) / name;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode stores content byte for byte, and an existing file is replaced.
    std::ofstream(path, std::ios::binary) << content;
    engine::FileUtils::getInstance()->purgeCachedEntries();
}

}  // namespace quorvel::test
