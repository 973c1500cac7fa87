// One frame of 50 skeletal figures (ten of each bubble-field character) playing their looping movements.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/armature/armature.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
constexpr int kFigures = 50;

struct Character {
    const char* name;
    const char* movement;
};
constexpr Character kCharacters[] = {
    {"houzipaopao", "idle"}, {"xiaohuaizhu", "tupaopao"}, {"cangshu", "happy"}, {"songshu", "happy"}, {"tuzi", "happy"},
};

// Fifty figures on a fresh running scene, each started at another frame so their keys do not line up.
void buildScene()
{
    auto* files = FileUtils::getInstance();
    files->setAssetsRoot(LUMIFRAX_TEST_ASSETS_DIR);
    files->setSearchPaths({"images"});
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (const Character& c : kCharacters)
        ArmatureDataManager::getInstance()->addArmatureFileInfo(std::string("ingame/") + c.name + "/" + c.name +
                                                                ".ExportJson");
    for (int i = 0; i < kFigures; ++i) {
        const Character& c = kCharacters[i % 5];
        Armature* a = Armature::create(c.name);
        a->setPosition(40.0f + 60.0f * static_cast<float>(i % 10), 100.0f + 160.0f * static_cast<float>(i / 10));
        a->getAnimation()->play(c.movement);
        a->getAnimation()->gotoAndPlay(i % 7);
        scene->addChild(a);
    }
    director->step(1.0f / 24);
}

void tearDown()
{
    Director::getInstance()->reset();
    ArmatureDataManager::getInstance()->removeAll();
}

// The update alone: movements advanced, bones posed and transformed (no drawing).
void BM_ArmatureUpdate50(benchmark::State& state)
{
    buildScene();
    Director* director = Director::getInstance();
    for (auto _ : state) director->step(1.0f / 24);
    state.counters["per_figure"] = benchmark::Counter(
        kFigures, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    tearDown();
}

// The same frame drawn by the offscreen renderer at the game's frame size, one thread.
void BM_ArmatureFrameDrawn50(benchmark::State& state)
{
    buildScene();
    Director* director = Director::getInstance();
    SoftwareRenderer renderer(1);
    director->setRenderer(&renderer);
    for (auto _ : state) director->step(1.0f / 24);
    director->setRenderer(nullptr);
    tearDown();
}
} // namespace

BENCHMARK(BM_ArmatureUpdate50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArmatureFrameDrawn50)->Unit(benchmark::kMicrosecond);
