// The bubble field: one shot's logic on a full 11 x 30 field, and shots per second with the animations stepped
// as the field simulator steps them.
#include <benchmark/benchmark.h>

#include "BenchContent.h"

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

#include "InGame/GameModeClassic.h"
#include "InGame/LevelLoader.h"
#include "app/FieldStage.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
constexpr int W = 11;
constexpr int ROWS = 30;

// The field with its resolution steps in reach.
class BenchField : public GameModeClassic {
public:
    static BenchField* create() { return createWithInit<BenchField>(FieldStage::launchPoint(), FieldStage::fieldRect()); }
    using GameBase::check_hit_explode;
    using GameBase::init;
};

// No two neighbours share a colour: (column + 2 row) mod 5 differs by 1 to 4 between any two neighbours.
int patternColour(int column, int row) { return (column + 2 * row) % 5; }

// A full field of ROWS rows whose cells (4, r) and (5, r) share a colour that no other neighbour of theirs has.
struct FullField {
    RefPtr<BenchField> field;
    int pairRow;
    int colour = 0;

    FullField(int pairRow_, bool bridge) : pairRow(pairRow_)
    {
        field = BenchField::create();
        LevelData level;
        std::vector<GraphData>& graph = level.graph;
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < W - r % 2; ++c)
                if (!bridge || r != pairRow || c == 4 || c == 5) graph.push_back({c, r, patternColour(c, r), Bubble::bubble_normal});
        // A colour none of the pair's neighbours has.
        for (colour = 0; colour < 5; ++colour) {
            bool clash = false;
            for (int c : {4, 5}) {
                for (const BeehiveMap::CellPos& o : BeehiveMap::ROUND_OFFSET[pairRow & 1]) {
                    int nc = c + o.column, nr = pairRow + o.row;
                    if ((nc == 4 || nc == 5) && nr == pairRow) continue;
                    if (nr >= 0 && nr < ROWS && nc >= 0 && nc < W - nr % 2 && patternColour(nc, nr) == colour) clash = true;
                }
            }
            if (!clash) break;
        }
        for (GraphData& g : graph)
            if (g.row == pairRow && (g.column == 4 || g.column == 5)) g.color = colour;
        field->setLevelData(level);
    }
};

// One shot's logic: the shot is placed beside a pair of its colour, its neighbours are looked at, the three are
// matched and burst, the whole field is walked from the roof and whatever lost its hold is classified. Then the
// grid is put back as it was (that is timed too: a few cells, or everything that fell).
void shotLogic(benchmark::State& state, int pairRow, int shotColumn, int shotRow, bool bridge)
{
    useContentAndScratchFolder();
    FullField full(pairRow, bridge);
    BenchField* field = full.field.get();
    RefPtr<Bubble> shot(Bubble::create(Bubble::bubble_normal, full.colour));
    field->addChild(shot.get());
    size_t burstCount = 0, fallCount = 0;
    int n = 0;
    for (auto _ : state) {
        shot->setCell(shotColumn, shotRow);
        field->addToMap(shot.get());
        BubbleSet trigger, burst, fall;
        benchmark::DoNotOptimize(field->getRoundBubbles(shotColumn, shotRow));
        field->check_hit_explode(shot.get(), burst);
        field->check_drop(0, trigger, burst, fall);
        burstCount = burst.size();
        fallCount = fall.size();
        for (Bubble* b : burst)
            if (b != shot.get()) field->addToMap(b);
        for (Bubble* b : fall) field->addToMap(b);
        if (++n % 256 == 0) {
            state.PauseTiming();
            AutoreleasePool::current().drain();
            state.ResumeTiming();
        }
    }
    AutoreleasePool::current().drain();
    state.counters["burst"] = static_cast<double>(burstCount);
    state.counters["fall"] = static_cast<double>(fallCount);
}

void BM_ShotLogicFullField(benchmark::State& state) { shotLogic(state, ROWS - 1, 5, ROWS, false); }
BENCHMARK(BM_ShotLogicFullField);

// The pair is the only hold of the 14 rows below it: they all fall.
void BM_ShotLogicFullFieldDropping(benchmark::State& state) { shotLogic(state, 15, 6, 15, true); }
BENCHMARK(BM_ShotLogicFullFieldDropping);

// Shots as the field simulator plays them: fired at random angles with the colours the launcher would get,
// the director stepped at 1/24 s until the field is ready again. A fresh level 5 when it ends or grows past 30 rows.
void BM_FieldShotsStepped(benchmark::State& state)
{
    useContentAndScratchFolder();
    Director* director = Director::getInstance();
    director->reset();
    // With the bucket area's physics, as the simulator runs it.
    Scene* scene = FieldStage::createScene();
    director->runWithScene(scene);
    std::unique_ptr<LevelData> level = LevelLoader::load(5);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> angle(0.36f, 2.78f);
    ::srand48(7);
    FieldStage stage;
    long frames = 0;
    auto fresh = [&] {
        if (stage.view) stage.view->removeFromParent();
        stage = FieldStage::build(scene, 0, *level);
        stage.field->startGame();
        for (int i = 0; i < 24 * 10 && !stage.field->isReady(); ++i) director->step(1.0f / 24);
    };
    fresh();
    for (auto _ : state) {
        GameBase* field = stage.field;
        float a = angle(rng);
        Bubble* bubble = Bubble::create(Bubble::bubble_normal, field->randColorInMap());
        if (field->shoot_bubble(bubble, Vec2(std::cos(a), std::sin(a)))) {
            for (int i = 0; i < 24 * 60; ++i) {
                director->step(1.0f / 24);
                ++frames;
                if (field->isReady() || field->getState() == GameBase::map_state_finish) break;
            }
        }
        if (!field->isReady() || field->getRows().size() > 30) {
            state.PauseTiming();
            fresh();
            state.ResumeTiming();
        }
    }
    state.counters["shots/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/shot"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    director->reset();
}
BENCHMARK(BM_FieldShotsStepped)->Unit(benchmark::kMicrosecond);
} // namespace
