// One frame of 5,000 nodes each running a looping sequence of moves and fades: the cost per node per frame.
#include <benchmark/benchmark.h>

#include "engine/actions/actions.h"

using namespace engine;

namespace {
constexpr int kNodes = 5000;

// Short children so that every few frames each node crosses into the next one, as the game's effects do.
ActionInterval* movesAndFades(int i)
{
    float d = 0.25f + 0.01f * static_cast<float>(i % 7);
    return Sequence::create({MoveBy::create(d, Vec2(10, 5)), FadeTo::create(d, 100), MoveTo::create(d, Vec2(0, 0)),
                             Spawn::create(MoveBy::create(d, Vec2(-3, 8)), FadeOut::create(d)), FadeIn::create(d)});
}

void BM_ActionFrame(benchmark::State& state)
{
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(RepeatForever::create(movesAndFades(i)));
    }
    director->step(1.0f / 24);
    for (auto _ : state) director->step(1.0f / 24);
    state.counters["per_node"] =
        benchmark::Counter(static_cast<double>(kNodes), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    director->reset();
}
} // namespace

BENCHMARK(BM_ActionFrame)->Unit(benchmark::kMicrosecond);
