/*
 * Times how long it takes to render one 1280 by 720 frame of a board-like scene, with and without
 * pixels being produced. Each benchmark builds a BoardScene, which installs a renderer in the
 * shared Director, fills a scene from generated images and renders it once, so that first frame
 * stays out of the timed loop. The loop then calls the Director's render. The two drawing
 * benchmarks invalidate their renderer before each frame, while the unchanged-frame one must not.
 * The last one swaps in a NullRenderer, which leaves the cost of walking the scene.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

// A picture with rounded, soft corners, as the board's tiles have.
Image tileImage(int width, int height, Color4B fill) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    const float radius = 10.0f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Zero in the middle band and growing to 10 at either edge: with width 62, x = 0 and x
            // = 61 both give 10, and x = 10 to 51 give 0.
            const float dx = std::max({radius - x, 0.0f, x - (width - 1 - radius)});
            const float dy = std::max({radius - y, 0.0f, y - (height - 1 - radius)});
            // Distance turned into a soft edge one pixel wide. At the corner pixel dx = dy = 10,
            // the distance is about 14.1 and coverage clamps to 0; halfway along a straight side
            // it is 10, so coverage is 0.5 and alpha 127; one pixel further in it is already 1.
            const float coverage = std::clamp(radius + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = fill.r;
            p[1] = static_cast<uint8_t>(fill.g ^ (x * 3));
            p[2] = fill.b;
            p[3] = static_cast<uint8_t>(coverage * 255);
        }
    return Image(width, height, std::move(pixels), true);
}

Image opaqueBackground(int width, int height) {
    // Filling with 255 settles blue and alpha, so the loop below writes just red and green.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // Evaluated left to right: pixel index, then column, then a fifth of it. The last column,
        // 1279, gives 255, so a width of 1280 just fits a byte.
        pixels[i] = static_cast<uint8_t>(i / 4 % width / 5);
        pixels[i + 1] = static_cast<uint8_t>(i / 4 / width / 3);
    }
    return Image(width, height, std::move(pixels), false);
}

// The game screen's load: a full-screen background and 300 sprites (tiles, and pictures on
// them at 0.7 scale), optionally inside a clipping window like the settings panel's.
class BoardScene {
public:
    explicit BoardScene(std::shared_ptr<Renderer> renderer, bool withClipping = false) {
        Log::setEnabled(false);
        Director* director = Director::getInstance();
        director->setRenderer(std::move(renderer));
        Scene* scene = Scene::create();
        Texture2D* background = Texture2D::createWithImage(opaqueBackground(1280, 720));
        Texture2D* tile = Texture2D::createWithImage(tileImage(62, 68, {240, 220, 180, 255}));
        Texture2D* picture = Texture2D::createWithImage(tileImage(72, 72, {200, 60, 60, 255}));
        Sprite* backdrop = Sprite::createWithTexture(background);
        backdrop->setPosition(640, 360);
        scene->addChild(backdrop);
        for (int i = 0; i < 300; ++i) {
            const bool isTile = i % 2 == 0;
            Sprite* sprite = Sprite::createWithTexture(isTile ? tile : picture);
            // A tile and the picture after it share a cell: i = 298 and 299 both give cell 149,
            // column 5 of row 8, at (380, 600). The picture is added second, to lie over its tile.
            const int cell = i / 2;
            sprite->setPosition(static_cast<float>(60 + (cell % 18) * 64), static_cast<float>(40 + (cell / 18) * 70));
            if (!isTile) sprite->setScale(0.7f);
            scene->addChild(sprite);
        }
        if (withClipping) {
            Sprite* stencil = Sprite::createWithTexture(tile);
            stencil->setScale(4.0f);
            ClippingNode* clip = ClippingNode::create(stencil);
            clip->setAlphaThreshold(0.01f);
            clip->setPosition(1000, 500);
            // At four times its size the panel is 288 by 288 against the stencil's 248 by 272, so
            // there is something to cut off.
            Sprite* panel = Sprite::createWithTexture(picture);
            panel->setScale(4.0f);
            clip->addChild(panel);
            scene->addChild(clip);
        }
        director->runWithScene(scene);
        director->render();
    }
    // The Director is shared by the whole process, so two BoardScenes must not be alive at once:
    // the first to go would take the other's scene with it.
    ~BoardScene() { Director::destroyInstance(); }
};

void RenderBoardFrameSoftware(benchmark::State& state) {
    auto renderer = SdlRenderer::createOffscreen(1280, 720);
    // Declared after the renderer, so the scene is torn down first while this function still holds
    // the renderer.
    BoardScene board(renderer);
    for (auto _ : state) {
        // An unchanged frame is not drawn again; this measures drawing one.
        renderer->invalidate();
        Director::getInstance()->render();
    }
    state.counters["draw_calls"] = static_cast<double>(renderer->getDrawCalls());
}
BENCHMARK(RenderBoardFrameSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void RenderBoardFrameWithClippingSoftware(benchmark::State& state) {
    auto renderer = SdlRenderer::createOffscreen(1280, 720);
    BoardScene board(renderer, true);
    for (auto _ : state) {
        renderer->invalidate();
        Director::getInstance()->render();
    }
    state.counters["masked_pixels"] = static_cast<double>(renderer->getMaskedPixels());
}
BENCHMARK(RenderBoardFrameWithClippingSoftware)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A frame equal to the last: recorded and compared, not drawn.
void UnchangedBoardFrameSoftware(benchmark::State& state) {
    auto renderer = SdlRenderer::createOffscreen(1280, 720);
    BoardScene board(renderer);
    // The frames after the first draw the pictures again from their resampled and composed
    // copies; measured is a frame once the screen has come to rest.
    for (int i = 0; i < 10 && (i == 0 || renderer->frameDrawn()); ++i) Director::getInstance()->render();
    // No invalidate here, or each frame would be drawn again.
    for (auto _ : state) Director::getInstance()->render();
    // Looks at the last frame only; if that was drawn, the run is reported as an error instead of
    // a time.
    if (renderer->frameDrawn()) state.SkipWithError("the unchanged frame was drawn");
}
BENCHMARK(UnchangedBoardFrameSoftware)->Unit(benchmark::kMicrosecond);

// The tree walk alone: transforms, colours and ordering without pixels.
void VisitBoardFrameNull(benchmark::State& state) {
    BoardScene board(std::make_shared<NullRenderer>());
    for (auto _ : state) Director::getInstance()->render();
}
BENCHMARK(VisitBoardFrameNull)->Unit(benchmark::kMicrosecond);

}  // namespace
