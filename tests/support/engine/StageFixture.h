#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace engine {
class Scene;
}

namespace quorvel::test {

// A clean director (fixed 1/60 s steps, 1280 x 720) and a resource root in a fresh
// temporary folder, for tests of the engine layer.
class StageFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs n frames of the director.
    void frames(int n);
    // A new scene, running at once.
    engine::Scene* runNewScene();
    // Writes a PNG of one colour (or the image) under the resource root; returns the name.
    std::string writePicture(const std::string& name, int width, int height, const engine::Color4B& fill);
    std::string writePicture(const std::string& name, const engine::Image& image);
    void writeFile(const std::string& name, const std::string& content);
    static engine::Image solidImage(int width, int height, const engine::Color4B& fill);

    std::string m_root;
};

}  // namespace quorvel::test
