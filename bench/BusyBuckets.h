#pragma once

// The bucket area at its busiest, shared by the frame benchmarks: six creatures in every colour and fever, the air
// kept at 60 falling bubbles, and the loop that steps and draws such frames.
#include <benchmark/benchmark.h>

#include "InGame/Scoring.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "services/GameRandom.h"

namespace busy_buckets {

constexpr float FRAME = 1.0f / 24;
constexpr size_t BUBBLES = 60;

/// Six creatures, the first yellow and the second green, and fever from the hits.
inline void wakeCreatures(Scoring* scoring)
{
    for (int i = 0; i < 6; ++i) scoring->onShootHit(engine::Vec2(320, 600));
    scoring->getSpiders()[0]->changeSpiderColor(Spider::yellow);
    scoring->getSpiders()[1]->changeSpiderColor(Spider::green);
}

/// Tops the air up to 60 bubbles under drops, dropped from over the lower field as a big fall would.
inline void refill(Scoring* scoring, engine::Node* drops, GameRandom::Stream& random)
{
    BubbleSet set;
    for (size_t i = scoring->getFallingBubbles().size(); i < BUBBLES; ++i) {
        Bubble* b = Bubble::create(Bubble::bubble_normal, static_cast<int>(i % 5));
        b->setCell(static_cast<int>(i % 11), static_cast<int>(100 + i));
        b->setPosition(40 + 560 * random.unit(), 250 + 400 * random.unit());
        b->setEffectDelay(0);
        drops->addChild(b);
        set.insert(b);
    }
    scoring->onDropBubbles(set);
}

/// Whole frames (actions, creatures, physics, drawing at 640 x 1138) with the air kept busy; argument 1 of the
/// state draws only what changed, 0 every pixel.
inline void runFrames(benchmark::State& state, Scoring* scoring, engine::Node* drops, GameRandom::Stream& random)
{
    engine::SoftwareRenderer renderer;
    renderer.setDrawOnlyChanges(state.range(0) != 0);
    renderer.setProjection(engine::Projection::identity(engine::Size(640, 1138)));
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    double inAir = 0;
    for (auto _ : state) {
        if (scoring->getFallingBubbles().size() < BUBBLES * 3 / 4) {
            state.PauseTiming();
            refill(scoring, drops, random);
            state.ResumeTiming();
        }
        director->step(FRAME);
        inAir += static_cast<double>(scoring->getFallingBubbles().size());
    }
    state.counters["bubbles_in_air"] = benchmark::Counter(inAir, benchmark::Counter::kAvgIterations);
    state.counters["fever"] = scoring->isFever();
    director->setRenderer(nullptr);
    director->reset();
}

} // namespace busy_buckets
