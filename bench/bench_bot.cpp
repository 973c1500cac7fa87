// The bot: one careful choice of direction for the loaded bubble on a real level's field, every candidate
// direction foreseen with the field's own path, flight track, match and support walk.
#include <benchmark/benchmark.h>

#include "BenchContent.h"

#include <memory>
#include <string>
#include <unistd.h>

#include "InGame/Bot.h"
#include "InGame/LevelLoader.h"
#include "app/FieldStage.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
// Level 5 of levels.json standing ready; each iteration foresees every candidate of one kind and colour.
void BM_BotBestShot(benchmark::State& state)
{
    useContentAndScratchFolder();
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    std::unique_ptr<LevelData> level = LevelLoader::load(5);
    FieldStage stage = FieldStage::build(scene, 0, *level);
    stage.field->startGame();
    for (int i = 0; i < 24 * 10 && !stage.field->isReady(); ++i) director->step(1.0f / 24);
    Bot bot;
    const int kind = static_cast<int>(state.range(0));
    int colour = 0;
    for (auto _ : state) {
        ShotPredictor predictor(*stage.field);
        Bot::Move move = bot.bestShot(predictor, *stage.field, kind, colour);
        benchmark::DoNotOptimize(move);
        colour = (colour + 1) % 5;
    }
    state.counters["candidates"] = static_cast<double>(Bot::candidates().size());
    director->reset();
}
BENCHMARK(BM_BotBestShot)->Arg(Bubble::bubble_normal)->Arg(Bubble::bubble_rainbow)->Unit(benchmark::kMicrosecond);
} // namespace
