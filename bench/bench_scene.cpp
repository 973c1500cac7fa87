// The in-game scene's busiest frame: a campaign stage in its full scene (background, field, launcher with its aim
// line shown, both bars) while the buckets are in fever with 60 bubbles in the air and six creatures, updated and
// drawn offscreen at 640 x 1138.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchContent.h"
#include "BusyBuckets.h"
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
using busy_buckets::FRAME;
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
        busy_buckets::wakeCreatures(scoring);
        drops = Node::create();
        view->addChild(drops, 6);
        view->getShooter()->showAimLine(Vec2(0.35f, 0.94f).getNormalized());
        for (int i = 0; i < 24; ++i) director->step(FRAME);
    }

    Scoring* scoring() const { return layer->getGameView()->getScoring(); }
};

// One whole frame: actions, creatures, the physics step and the drawing with the game's renderer (argument 1:
// only what changed; 0: every pixel redrawn).
void BM_InGameSceneBusiestFrame(benchmark::State& state)
{
    BusyScene busy;
    busy_buckets::runFrames(state, busy.scoring(), busy.drops, busy.random);
}
} // namespace

BENCHMARK(BM_InGameSceneBusiestFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
