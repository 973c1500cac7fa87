// One frame of the bucket area's physics: 60 falling bubbles, 5 buckets with rims and sensor floors,
// 6 static creatures, at the game's speed (3.25 simulated seconds per second, 1/24 s frames).
#include <benchmark/benchmark.h>

#include <memory>

#include "tests/physics/BucketScene.h"

namespace {
// The argument is how many frames each scene runs before a fresh one: bubbles start 560 to 1000 points up, so
// over 20 frames all 60 are falling; over 120 they meet the creatures and rims and most land.
void BM_PhysicsBucketAreaFrame(benchmark::State& state)
{
    const int framesPerScene = static_cast<int>(state.range(0));
    engine::Director* director = engine::Director::getInstance();
    std::unique_ptr<bucket_scene::BucketScene> area;
    uint64_t seed = 1;
    int frame = 0;
    double inAir = 0;
    auto rebuild = [&] {
        area.reset();
        director->reset();
        area = std::make_unique<bucket_scene::BucketScene>(60, seed++);
        area->world()->setAutoStep(false);
        frame = 0;
    };
    rebuild();
    for (auto _ : state) {
        if (frame == framesPerScene) {
            state.PauseTiming();
            rebuild();
            state.ResumeTiming();
        }
        area->world()->step(1.0f / 24);
        ++frame;
        inAir += static_cast<double>(area->bubblesInTheAir());
    }
    state.counters["bubbles_in_air"] = benchmark::Counter(inAir, benchmark::Counter::kAvgIterations);
    state.counters["spider_hits"] = static_cast<double>(area->spiderHits());
    area.reset();
    director->reset();
}
BENCHMARK(BM_PhysicsBucketAreaFrame)->Arg(20)->Arg(120)->Unit(benchmark::kMicrosecond);
} // namespace
