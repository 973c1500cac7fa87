// The offscreen backend's cost for one full frame: a 640 x 1138 background and 400 turned, tinted 56-point
// bubbles, drawn through sprites as the game does; the same frame when nothing or one bubble changed;
// and the cost of a counter label's new text (argument: 0 bitmap font, 1 TrueType).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Rasterizer.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
Texture* backgroundTexture()
{
    std::vector<uint8_t> rgba(640 * 1138 * 4);
    for (int y = 0; y < 1138; ++y)
        for (int x = 0; x < 640; ++x) {
            uint8_t* p = &rgba[(y * 640 + x) * 4];
            p[0] = static_cast<uint8_t>(40 + y * 120 / 1138);
            p[1] = static_cast<uint8_t>(60 + x * 80 / 640);
            p[2] = 160;
            p[3] = 255;
        }
    return Texture::createWithStraightRgba(640, 1138, rgba.data());
}

// A glossy disc with a soft edge, like a bubble picture.
Texture* bubbleTexture()
{
    std::vector<uint8_t> rgba(56 * 56 * 4);
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 56; ++x) {
            float dx = x + 0.5f - 28, dy = y + 0.5f - 28, d = std::sqrt(dx * dx + dy * dy);
            float alpha = std::fmin(1.0f, std::fmax(0.0f, 27.5f - d));
            uint8_t* p = &rgba[(y * 56 + x) * 4];
            p[0] = static_cast<uint8_t>(200 - d * 3);
            p[1] = static_cast<uint8_t>(220 - d * 2);
            p[2] = 255;
            p[3] = static_cast<uint8_t>(alpha * 255);
        }
    return Texture::createWithStraightRgba(56, 56, rgba.data());
}

// The background and 400 bubbles on a root node (retained: the caller releases it).
Node* bubbleScene()
{
    Node* root = Node::create();
    root->retain();
    Sprite* background = Sprite::createWithTexture(backgroundTexture());
    background->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    root->addChild(background);
    Texture* bubble = bubbleTexture();
    const Color3B tints[5] = {{120, 180, 255}, {140, 255, 120}, {255, 150, 200}, {255, 110, 100}, {255, 200, 90}};
    for (int i = 0; i < 400; ++i) {
        Sprite* s = Sprite::createWithTexture(bubble);
        s->setPosition(28 + (i % 20) * 30.5f, 40 + (i / 20) * 52.0f);
        s->setRotation(i * 17.0f);
        s->setColor(tints[i % 5]);
        root->addChild(s);
    }
    return root;
}

// Every frame rasterised whole. Argument: threads; a negative count runs the plain code instead of the vector code.
void BM_SoftwareFrame(benchmark::State& state)
{
    bool plain = state.range(0) < 0;
    raster::useVectorCode(!plain);
    Director::getInstance()->reset();
    Node* root = bubbleScene();
    SoftwareRenderer renderer(static_cast<unsigned>(plain ? -state.range(0) : state.range(0)));
    renderer.setDrawOnlyChanges(false);
    renderer.setProjection(Projection::identity(Size(640, 1138)));
    for (auto _ : state) {
        renderer.beginFrame();
        root->visit(&renderer, AffineTransform::IDENTITY);
        renderer.endFrame();
        benchmark::DoNotOptimize(renderer.getPixels());
    }
    root->release();
    Director::getInstance()->reset();
    raster::useVectorCode(true);
}

// The game's renderer (only what changed, threads fitted to the work) on the same scene. Argument: 0 nothing
// moves; 1 one bubble moves a little every frame (a flying shot).
void BM_SoftwareFrameChanges(benchmark::State& state)
{
    Director::getInstance()->reset();
    Node* root = bubbleScene();
    Node* shot = root->getChildren().back();
    SoftwareRenderer renderer;
    renderer.setProjection(Projection::identity(Size(640, 1138)));
    size_t rows = 0;
    for (auto _ : state) {
        if (state.range(0)) shot->setPosition(shot->getPosition() + Vec2(shot->getPositionX() > 600 ? -580 : 7, 0));
        renderer.beginFrame();
        root->visit(&renderer, AffineTransform::IDENTITY);
        renderer.endFrame();
        for (const RowRange& r : renderer.getChangedRows()) rows += r.end - r.begin;
        benchmark::DoNotOptimize(renderer.getPixels());
    }
    state.counters["rows_drawn"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
    state.counters["threads"] = renderer.getThreadCount();
    root->release();
    Director::getInstance()->reset();
}

// A score counter's new text every frame: the layout from cached glyphs, bitmap (num_5) and TrueType.
void BM_CounterText(benchmark::State& state)
{
    FileUtils::getInstance()->setAssetsRoot(LUMIFRAX_TEST_ASSETS_DIR);
    FileUtils::getInstance()->setSearchPaths({"images"});
    Label* label = state.range(0) ? Label::createWithSystemFont("0", "Arial", 32) : Label::createWithBMFont("fonts/num_5.fnt", "0");
    label->retain();
    int score = 0;
    for (auto _ : state) {
        score += 37;
        label->setString(std::to_string(score));
        benchmark::DoNotOptimize(label->getContentSize());
    }
    label->release();
}
} // namespace

BENCHMARK(BM_SoftwareFrame)->Arg(1)->Arg(2)->Arg(8)->Arg(-1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrameChanges)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CounterText)->Arg(0)->Arg(1);
