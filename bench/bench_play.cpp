// Whole levels as lumifrax-tool play plays them: the careful bot through the real game view, the director
// stepped at 1/24 s with every animation and the buckets' physics, until the view reports the end.
#include <benchmark/benchmark.h>

#include "BenchContent.h"

#include <memory>

#include "InGame/BotPlayer.h"
#include "InGame/LevelLoader.h"
#include "app/FieldStage.h"
#include "app/PlayStage.h"
#include "engine/scene/scene.h"
#include "state/CharactarManager.h"

using namespace engine;

namespace {
constexpr long FRAME_LIMIT = 24L * 60 * 30;

// Level 6 of levels.json: a classic level of 30 shots.
void BM_PlayWholeLevel(benchmark::State& state)
{
    useContentAndScratchFolder();
    std::unique_ptr<LevelData> level = LevelLoader::load(6);
    Director* director = Director::getInstance();
    long frames = 0, shots = 0;
    int seed = 1;
    for (auto _ : state) {
        director->reset();
        Scene* scene = FieldStage::createScene();
        director->runWithScene(scene);
        ::srand48(seed++);
        GameView* view = PlayStage::build(scene, *level, CharactarManager::getInstance()->getCharactar(1));
        BotPlayer player(view, Bot::Style::careful);
        frames += player.playToEnd(FRAME_LIMIT, nullptr);
        shots += player.getShotsFired();
    }
    director->reset();
    const double n = static_cast<double>(state.iterations());
    state.counters["levels/s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["frames/level"] = static_cast<double>(frames) / n;
    state.counters["shots/level"] = static_cast<double>(shots) / n;
}
BENCHMARK(BM_PlayWholeLevel)->Unit(benchmark::kMillisecond);
} // namespace
