// The busiest in-game frame of the bucket area: 60 bubbles falling through it, six creatures, fever with its
// flames and fizz, the field of level 1 drawn behind, on the offscreen renderer at 640 x 1138; and the physics
// step of that frame alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "BenchContent.h"
#include "BusyBuckets.h"
#include "InGame/LevelLoader.h"
#include "app/FieldStage.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "services/GameRandom.h"

using namespace engine;

namespace {
using busy_buckets::BUBBLES;
using busy_buckets::FRAME;

struct BusyArea {
    Scene* scene = nullptr;
    FieldStage stage;
    Node* drops = nullptr;
    GameRandom::Stream random{7, 11, 13};

    BusyArea()
    {
        useContentAndScratchFolder();
        Director* director = Director::getInstance();
        director->reset();
        ::srand48(3);
        FieldStage::loadContent();
        scene = FieldStage::createScene();
        director->runWithScene(scene);
        scene->addChild(LayerGradient::create(Color4B(92, 150, 214, 255), Color4B(28, 46, 98, 255)), -1);
        std::unique_ptr<LevelData> level = LevelLoader::load(1);
        stage = FieldStage::build(scene, 0, *level);
        stage.field->startGame();
        for (int i = 0; i < 48; ++i) director->step(FRAME);
        Scoring* scoring = stage.scoring;
        // Six creatures in every colour, then fever.
        busy_buckets::wakeCreatures(scoring);
        drops = Node::create();
        stage.view->addChild(drops, 6);
        for (int i = 0; i < 24; ++i) director->step(FRAME);
    }

    void refill() { busy_buckets::refill(stage.scoring, drops, random); }
};

// One whole frame: actions, creatures, the physics step and the drawing. Argument 1: the game's renderer, drawing
// only what changed; 0: every pixel redrawn.
void BM_BucketAreaBusiestFrame(benchmark::State& state)
{
    BusyArea area;
    busy_buckets::runFrames(state, area.stage.scoring, area.drops, area.random);
}

// The physics step of that frame alone, contacts and their rules included.
void BM_BucketAreaBusiestPhysicsStep(benchmark::State& state)
{
    BusyArea area;
    PhysicsWorld* world = area.scene->getPhysicsWorld();
    world->setAutoStep(false);
    Director* director = Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        if (area.stage.scoring->getFallingBubbles().size() < BUBBLES * 3 / 4) area.refill();
        director->step(FRAME);
        state.ResumeTiming();
        world->step(FRAME);
    }
    director->reset();
}
} // namespace

BENCHMARK(BM_BucketAreaBusiestFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BucketAreaBusiestPhysicsStep)->Unit(benchmark::kMicrosecond);
