// The in-game scene's busiest frame: a campaign stage in its full scene (background, field, launcher with its aim
// line shown, both bars) while the buckets are in fever with 60 bubbles in the air and six creatures, updated and
// drawn offscreen at 640 x 1138.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchContent.h"
#include "InGame/GameView.h"
#include "InGame/InGameScene.h"
#include "InGame/Scoring.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "services/GameRandom.h"
#include "state/CharactarManager.h"
#include "state/StageManager.h"

using namespace engine;

namespace {
constexpr float FRAME = 1.0f / 24;
constexpr size_t BUBBLES = 60;
// The eighth stage of the first map: a classic field, no tutorial page.
constexpr int MAP = 0, STAGE = 7;

struct BusyScene {
    InGameScene* layer = nullptr;
    Node* drops = nullptr;
    GameRandom::Stream random{7, 11, 13};

    BusyScene()
    {
        useContentAndScratchFolder();
        Director* director = Director::getInstance();
        director->reset();
        director->setOpenGLView(new View("bench", Size(640, 1138)));
        director->getOpenGLView()->setDesignResolutionSize(Size(640, 1138));
        ::srand48(3);
        StageManager::getInstance()->init();
        Scene* scene = InGameScene::createScene(StageManager::getInstance()->getStageData(MAP, STAGE)->toLevelData(),
                                                CharactarManager::getInstance()->getCharactar(charactar_datou));
        director->runWithScene(scene);
        for (Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<InGameScene*>(child)) layer = found;
        GameView* view = layer->getGameView();
        for (int i = 0; i < 96 && !view->getShooter()->isReady(); ++i) director->step(FRAME);
        Scoring* scoring = view->getScoring();
        for (int i = 0; i < 6; ++i) scoring->onShootHit(Vec2(320, 600));
        scoring->getSpiders()[0]->changeSpiderColor(Spider::yellow);
        scoring->getSpiders()[1]->changeSpiderColor(Spider::green);
        drops = Node::create();
        view->addChild(drops, 6);
        view->getShooter()->showAimLine(Vec2(0.35f, 0.94f).getNormalized());
        for (int i = 0; i < 24; ++i) director->step(FRAME);
    }

    Scoring* scoring() const { return layer->getGameView()->getScoring(); }

    /// Tops the air up to 60 bubbles, dropped from over the lower field as a big fall would.
    void refill()
    {
        BubbleSet set;
        for (size_t i = scoring()->getFallingBubbles().size(); i < BUBBLES; ++i) {
            Bubble* b = Bubble::create(Bubble::bubble_normal, static_cast<int>(i % 5));
            b->setCell(static_cast<int>(i % 11), static_cast<int>(100 + i));
            b->setPosition(40 + 560 * random.unit(), 250 + 400 * random.unit());
            b->setEffectDelay(0);
            drops->addChild(b);
            set.insert(b);
        }
        scoring()->onDropBubbles(set);
    }
};

// One whole frame: actions, creatures, the physics step and the drawing with the game's renderer (argument 1:
// only what changed; 0: every pixel redrawn).
void BM_InGameSceneBusiestFrame(benchmark::State& state)
{
    BusyScene busy;
    SoftwareRenderer renderer;
    renderer.setDrawOnlyChanges(state.range(0) != 0);
    renderer.setProjection(Projection::identity(Size(640, 1138)));
    Director* director = Director::getInstance();
    director->setRenderer(&renderer);
    double inAir = 0;
    for (auto _ : state) {
        if (busy.scoring()->getFallingBubbles().size() < BUBBLES * 3 / 4) {
            state.PauseTiming();
            busy.refill();
            state.ResumeTiming();
        }
        director->step(FRAME);
        inAir += static_cast<double>(busy.scoring()->getFallingBubbles().size());
    }
    state.counters["bubbles_in_air"] = benchmark::Counter(inAir, benchmark::Counter::kAvgIterations);
    state.counters["fever"] = busy.scoring()->isFever();
    director->setRenderer(nullptr);
    director->reset();
}
} // namespace

BENCHMARK(BM_InGameSceneBusiestFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
