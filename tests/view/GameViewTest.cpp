// The game view: stars, the touch rules, the end of the level, the reactions to the field's and the launcher's
// states, the energy tank, and the layout at both ends of the design heights.
#include <gtest/gtest.h>

#include <cmath>

#include "InGame/AimLine.h"
#include "InGame/Character.h"
#include "InGame/GameModeWheel.h"
#include "InGame/GameView.h"
#include "InGame/InGameLayout.h"
#include "InGame/LevelLoader.h"
#include "InGame/Pet.h"
#include "app/FieldStage.h"
#include "engine/core/core.h"
#include "engine/scene/scene.h"
#include "state/CharactarManager.h"
#include "state/PetManager.h"
#include "state/PropsManager.h"

using engine::Vec2;

namespace {
constexpr float FRAME = 1.0f / 24;
constexpr float R = Bubble::BUBBLE_RADIO;
constexpr int NORMAL = Bubble::bubble_normal;

// Holds what the view passed to its end callback; the -1 values show that no report has come yet.
struct EndReport {
    bool won = false;
    int stars = -1, score = -1;
};

// A full roof in three colours and one more row: nothing one shot can finish.
LevelData plainLevel(int shots)
{
    LevelData level;
    // Past the first stage, whose shooting tutorial holds the touches.
    level.stageIndex = 10;
    level.queue = shots;
    level.starLevel[0] = 1000, level.starLevel[1] = 2000, level.starLevel[2] = 3000;
    // Eleven roof bubbles take the colours 0, 1, 2 in turn. The ten below start one colour later,
    // so each has the colour of the roof bubble in the next column: column 0 gets (0 + 1) % 3 = 1.
    for (int c = 0; c < 11; ++c) level.graph.push_back({c, 0, c % 3, NORMAL});
    for (int c = 0; c < 10; ++c) level.graph.push_back({c, 1, (c + 1) % 3, NORMAL});
    return level;
}

// SetUp starts a scene and loads the shared content; a test then calls build() to get a view
// playing its level. The scene owns the view, so the pointer here is plain. The end callback
// counts its calls in ends, which lets tests check that a result is reported once.
class GameViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance()->reset();
        scene = FieldStage::createScene();
        engine::Director::getInstance()->runWithScene(scene);
        ::srand48(3);
        FieldStage::loadContent();
    }
    void TearDown() override
    {
        // Tests that never call build() have no view. Drop mode is switched off while the field
        // still exists, before the reset takes the scene down.
        if (view) view->getField()->setDropMode(false);
        engine::Director::getInstance()->reset();
    }

    /// A view as the in-game screen lays it out on a screen of this height, playing the level until it is ready.
    void build(const LevelData& level, float screenHeight = 1138)
    {
        auto* director = engine::Director::getInstance();
        director->setOpenGLView(new engine::View("test", engine::Size(640, screenHeight)));
        director->getOpenGLView()->setDesignResolutionSize(engine::Size(640, screenHeight));
        layout = InGameLayout::forVisibleSize(engine::Size(640, screenHeight));
        view = GameView::create(CharactarManager::getInstance()->getCharactar(charactar_datou));
        // The view keeps its design height on each screen; only the scale and the position from
        // the layout fit it to the screen.
        view->setContentSize(engine::Size(640, InGameLayout::VIEW_HEIGHT));
        view->setScale(layout.scale);
        view->setPosition(layout.view.origin);
        scene->addChild(view);
        // Set before the level data, so an end reported while the level starts would be counted
        // too.
        view->setGameEndCallback([this](bool won, int stars, int score) {
            ++ends;
            end = {won, stars, score};
        });
        view->setLevelData(level);
        stepUntil([this] { return view->getShooter()->isReady(); });
    }
    // Steps one frame at a time until the condition holds, for at most 30 s of game time unless
    // told otherwise. Reaching the limit does not fail by itself, so callers check the outcome
    // afterwards.
    template <class Done>
    static void stepUntil(Done done, int limit = 24 * 30)
    {
        for (int i = 0; i < limit && !done(); ++i) steps(1);
    }
    static void steps(int n)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->step(FRAME);
    }
    /// A touch phase at a point of the view.
    void touch(engine::EventTouch::Phase phase, const Vec2& viewPoint)
    {
        // The view is scaled and moved, so its points must be turned into world points before they
        // are dispatched.
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, 1,
                                                                             view->convertToWorldSpace(viewPoint));
    }
    /// A point at a distance and an angle (degrees from the horizontal) from the launcher.
    Vec2 fromLauncher(float degrees, float distance = 300) const
    {
        // 0 degrees points right and 90 straight up, so 15 and 165 are equally flat shots to
        // either side.
        const float a = degrees * 3.14159265f / 180;
        return view->getLauncherPosition() + Vec2(std::cos(a), std::sin(a)) * distance;
    }

    engine::Scene* scene = nullptr;
    GameView* view = nullptr;
    InGameLayout layout;
    int ends = 0;
    EndReport end;
};
} // namespace

TEST_F(GameViewTest, StarsFollowTheThresholds)
{
    const std::array<int, 3> t{1000, 2000, 3000};
    // Each threshold belongs to the higher count: 999 gives no star and 1000 gives one. Scores far
    // above the last threshold stay at three.
    const std::pair<int, int> cases[] = {{0, 0}, {999, 0}, {1000, 1}, {1999, 1}, {2000, 2}, {2999, 2}, {3000, 3}, {9999, 3}};
    for (auto [score, stars] : cases) EXPECT_EQ(GameView::starsFor(score, t), stars) << score;
}

TEST_F(GameViewTest, TouchWindowAndExclusion)
{
    build(plainLevel(30));
    struct Case {
        const char* what;
        Vec2 point;
        bool aims;
    };
    const Vec2 launcher = view->getLauncherPosition();
    // The flattest allowed angle lies between 15 and 20.5 degrees, the same on both sides. Points
    // near the launcher and points at or above the top edge do not aim; aimDirection answers those
    // with a zero vector.
    const Case cases[] = {
        {"straight up", fromLauncher(90), true},
        {"20.5 degrees", fromLauncher(20.5f), true},
        {"15 degrees", fromLauncher(15), false},
        {"165 degrees", fromLauncher(165), false},
        {"below, lower left", fromLauncher(225, 100), true},
        {"inside the exclusion square", launcher + Vec2(R, -R), false},
        {"at the top edge", Vec2(launcher.x, InGameLayout::VIEW_HEIGHT), false},
        {"above the view", Vec2(launcher.x, InGameLayout::VIEW_HEIGHT + 10), false},
    };
    for (const Case& c : cases) EXPECT_EQ(view->aimDirection(c.point) != Vec2::ZERO, c.aims) << c.what;
    // Below the launcher aims as the mirror through it: up and to the right.
    const Vec2 mirrored = view->aimDirection(fromLauncher(225, 100));
    // The touch at 225 degrees is turned through the launcher to 45 degrees. The direction has
    // length 1, so both parts are the square root of 0.5, about 0.707.
    EXPECT_NEAR(mirrored.x, std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(mirrored.y, std::sqrt(0.5f), 1e-4);
}

TEST_F(GameViewTest, TouchesAimAndFire)
{
    build(plainLevel(30));
    Shooter* shooter = view->getShooter();
    touch(engine::EventTouch::Phase::BEGAN, fromLauncher(80));
    EXPECT_TRUE(shooter->getAimLine()->isVisible());
    // Moving out of the allowed angles hides the line, so the player sees that letting go here
    // will not shoot.
    touch(engine::EventTouch::Phase::MOVED, fromLauncher(15));
    EXPECT_FALSE(shooter->getAimLine()->isVisible());
    // Released at 15 degrees nothing flies.
    touch(engine::EventTouch::Phase::ENDED, fromLauncher(15));
    EXPECT_EQ(shooter->getShotsLaunched(), 0);
    touch(engine::EventTouch::Phase::BEGAN, fromLauncher(90));
    touch(engine::EventTouch::Phase::ENDED, fromLauncher(90));
    // A press and a release with no move between them are enough to fire.
    EXPECT_EQ(shooter->getShotsLaunched(), 1);
    EXPECT_FALSE(shooter->getAimLine()->isVisible());
    EXPECT_EQ(shooter->getQueue(), 29);
}

TEST_F(GameViewTest, TheLastShotLosesOnlyOnceTheFieldIsReadyAgain)
{
    build(plainLevel(1));
    // The launcher is empty as soon as the only bubble leaves, but that bubble is still flying and
    // could yet finish the level. The loss must wait until the field is ready again.
    view->getShooter()->shootBubble(Vec2(0, 1));
    EXPECT_EQ(view->getShooter()->getState(), Shooter::shooter_empty);
    EXPECT_NE(view->getField()->getState(), GameBase::map_state_ready);
    EXPECT_EQ(ends, 0);
    stepUntil([this] { return ends > 0; });
    EXPECT_EQ(view->getField()->getState(), GameBase::map_state_ready);
    ASSERT_EQ(ends, 1);
    EXPECT_FALSE(end.won);
    EXPECT_EQ(view->getPhase(), GameView::phase_finished);
    // Reported once.
    view->checkIsGameFinish();
    EXPECT_EQ(ends, 1);
}

TEST_F(GameViewTest, TheFinishStateSpurtsOrCutsByMode)
{
    build(plainLevel(30));
    // The handler is called directly, so the level need not be played to its finish. A plain level
    // then fires off the bubbles left over.
    view->onMapStateChanged(GameBase::map_state_task_complete, GameBase::map_state_finish);
    EXPECT_EQ(view->getShooter()->getState(), Shooter::shooter_spurt_bubbles);

    std::unique_ptr<LevelData> wheel = LevelLoader::load(11);
    ASSERT_EQ(wheel->mode, "wheel");
    // Moved past the first stage for the same reason as in plainLevel, so that no tutorial holds
    // the touches.
    wheel->stageIndex = 10;
    // The first view has to leave the scene before build() puts another one in and overwrites the
    // pointer.
    view->removeFromParent();
    build(*wheel);
    ASSERT_NE(dynamic_cast<GameModeWheel*>(view->getField()), nullptr);
    view->onMapStateChanged(GameBase::map_state_task_complete, GameBase::map_state_finish);
    // The launcher empties in cut mode and then has only its empty state left.
    const Shooter* shooter = view->getShooter();
    // The launcher may already have left cut mode by now, so the state before the current one
    // counts as well.
    EXPECT_TRUE(shooter->getState() == Shooter::shooter_cut_mode || shooter->getPreviousState() == Shooter::shooter_cut_mode);
}

TEST_F(GameViewTest, AMovingFieldAtTheDangerLineLoses)
{
    LevelData level = plainLevel(30);
    level.moving = true;
    level.moveSpeed = 24;
    build(level);
    ASSERT_NE(view->getDangerLine(), nullptr);
    EXPECT_EQ(view->getDangerLine()->getParent(), view);
    EXPECT_TRUE(view->getField()->getDropMode());
    EXPECT_TRUE(view->getField()->getIsStartDrop());
    // The line belongs to the view and not to the field, so it stays 70 above the launcher while
    // the field comes down to it.
    EXPECT_FLOAT_EQ(view->getDangerLine()->getPositionY(), view->getLauncherPosition().y + 70);
    // No shots are fired. The field needs time to come down, so the limit is raised from 30 s to
    // 120 s.
    stepUntil([this] { return ends > 0; }, 24 * 120);
    ASSERT_EQ(ends, 1);
    EXPECT_FALSE(end.won);
    EXPECT_FALSE(view->getField()->getIsOver());
}

TEST_F(GameViewTest, TheEnergyTankDoesNothingAtFullEnergy)
{
    build(plainLevel(30));
    PropsManager* props = PropsManager::getInstance();
    // Makes sure there is at least one tank, so an unchanged count means the button refused and
    // not that there was nothing to use.
    props->gainProps(Props::props_tank, 1);
    const int tanks = props->getOnePropsNumber(Props::props_tank);
    view->setPetEnergy(100);
    view->onBtnPowerTank();
    EXPECT_EQ(props->getOnePropsNumber(Props::props_tank), tanks);
    // Below full energy one tank is spent and the energy goes to 100, not up by a fixed amount.
    view->setPetEnergy(40);
    view->onBtnPowerTank();
    EXPECT_EQ(props->getOnePropsNumber(Props::props_tank), tanks - 1);
    EXPECT_FLOAT_EQ(view->getPetEnergy(), 100);
}

TEST_F(GameViewTest, LayoutKeepsTheWholeFieldOnScreenAtBothEnds)
{
    // Both ends of the screen heights are tried with a plain level and with the wheel level, whose
    // field has another shape.
    for (float height : {960.0f, 1138.0f}) {
        for (int n : {1, 11}) {
            if (view) view->removeFromParent();
            std::unique_ptr<LevelData> level = LevelLoader::load(n);
            level->stageIndex = 10;
            build(*level, height);
            // The view's top edge meets the lower edge of the top bar exactly, with no gap or
            // overlap.
            EXPECT_NEAR(layout.view.getMaxY() + layout.topHeight, height, 1e-3) << height;
            EXPECT_NEAR(layout.view.getMidX(), 320, 1e-3) << height;
            // Every bubble on the grid lies between the bars and inside the screen's width.
            for (const auto& row : view->getField()->getRows()) {
                for (const Bubble* b : row) {
                    // Rows keep null for empty cells.
                    if (!b) continue;
                    // Bubbles are placed in their parent's space, and the field and the view both
                    // add to that, so only world points can be compared with the screen.
                    const Vec2 p = b->getParent()->convertToWorldSpace(b->getPosition());
                    EXPECT_LE(p.y, height - layout.topHeight) << "level " << n << " at " << height;
                    EXPECT_GE(p.x, 0) << "level " << n << " at " << height;
                    EXPECT_LE(p.x, 640) << "level " << n << " at " << height;
                }
            }
            const Vec2 launcher = view->convertToWorldSpace(view->getLauncherPosition());
            EXPECT_GT(launcher.y, layout.bottomHeight) << height;
        }
    }
    // On the short screen the height decides the scale: 842 / 926 is about 0.909.
    EXPECT_NEAR(InGameLayout::forVisibleSize(engine::Size(640, 960)).scale, (960 - 50 - 68) / 926.0f, 1e-5);
    EXPECT_FLOAT_EQ(GameView::bucketHeightFor(68), 70);
    EXPECT_FLOAT_EQ(GameView::bucketHeightFor(122), 124);
}

TEST_F(GameViewTest, TheCharacterStandsByTheLauncherAndThePetComesPastTheFirstStage)
{
    PetManager* pets = PetManager::getInstance();
    // Chosen before build(), because the view takes its pet from the manager while it is being set
    // up.
    pets->setUsedPet(pets->getPet(1)); // the mole, pet type 3: kind 4
    build(plainLevel(10));
    ASSERT_NE(view->getCharacter(), nullptr);
    EXPECT_EQ(view->getCharacter()->getKind(), 1) << "Big Head";
    EXPECT_FLOAT_EQ(view->getCharacter()->getPositionX(), 640 - 80);
    EXPECT_FLOAT_EQ(view->getCharacter()->getPositionY(), 2 * R + view->getLauncherPosition().y);
    ASSERT_NE(view->getPet(), nullptr);
    EXPECT_EQ(view->getPet()->getKind(), 4);
    // The pet begins outside the visible view, left of and below its corner.
    EXPECT_EQ(view->getPet()->getPosition(), Vec2(-200, -200));
    view->playAnimQingZhu2();
    EXPECT_EQ(view->getCharacter()->currentMovement(), "qingzhu2");
    view->enterCutMode();
    EXPECT_TRUE(view->getPet()->isShooting());

    LevelData first = plainLevel(10);
    // Stage and mission are both 0 here, and that combination leaves the pet out.
    first.stageIndex = 0;
    first.missionIndex = 0;
    build(first);
    EXPECT_EQ(view->getPet(), nullptr) << "no pet on the very first stage";
}

TEST_F(GameViewTest, AReachedGoalWinsOnlyOnceTheBucketsHaveSettled)
{
    // Two roof bubbles of colour 2 hold a third bubble; bursting them empties the two roof cells the task needs.
    LevelData level = plainLevel(3);
    level.graph.clear();
    // The roof keeps black bubbles without a colour in columns 2 to 6. The goal does not need them
    // gone: only the two coloured cells are still missing.
    for (int c = 2; c <= 6; ++c) level.graph.push_back({c, 0, -1, Bubble::bubble_black});
    level.graph.push_back({0, 0, 2, NORMAL});
    level.graph.push_back({1, 0, 2, NORMAL});
    level.graph.push_back({0, 1, 3, NORMAL});
    build(level);
    ASSERT_EQ(view->getGoalTotal() - view->getGoalCurrent(), 2);
    bool fallingAtEnd = true;
    GameBase::map_state fieldAtEnd = GameBase::map_state_not_init;
    // Replaces the fixture's callback to record the field and the falling bubbles at the very
    // moment of the report; both may have changed by the time the loop ends.
    view->setGameEndCallback([&](bool won, int stars, int score) {
        ++ends;
        end = {won, stars, score};
        fallingAtEnd = view->getScoring()->hasFallingBubbles();
        fieldAtEnd = view->getField()->getState();
    });
    // The loaded bubble gets colour 2, so it makes a group of three with the two roof bubbles
    // instead of depending on the random queue.
    view->getShooter()->getCurrentBubble()->setTo(Bubble::bubble_normal, 2);
    GameBase* field = view->getField();
    // Cell (1, 1) lies just under the roof pair. The cell position is in the field's space and the
    // launcher's in the view's, so it is converted before the two are subtracted.
    const Vec2 target = field->convertNodeToParentSpace(field->getBubblePos(1, 1));
    view->getShooter()->shootBubble((target - view->getLauncherPosition()).getNormalized());
    bool waitedForTheBuckets = false;
    for (int i = 0; i < 24 * 60 && ends == 0; ++i) {
        steps(1);
        // True only if a frame was seen with the goal reached, bubbles still falling and no result
        // yet. Without it the test could pass although the view never had to wait.
        if (view->getGoalCurrent() >= view->getGoalTotal() && view->getScoring()->hasFallingBubbles() && ends == 0)
            waitedForTheBuckets = true;
    }
    EXPECT_TRUE(waitedForTheBuckets);
    ASSERT_EQ(ends, 1);
    EXPECT_TRUE(end.won);
    EXPECT_FALSE(fallingAtEnd);
    EXPECT_EQ(fieldAtEnd, GameBase::map_state_finish);
    EXPECT_EQ(end.score, view->getScore());
}

TEST_F(GameViewTest, AnEmptyPropButtonSellsThePropWhileTheDescentWaits)
{
    LevelData level = plainLevel(30);
    level.moving = true;
    build(level);
    PropsManager* props = PropsManager::getInstance();
    // Gaining minus the current count brings it to zero, whatever earlier tests left in the shared
    // manager.
    props->gainProps(Props::props_rainbow, -props->getOnePropsNumber(Props::props_rainbow));
    std::function<void(bool)> closeDialog;
    // Starts with another value than the expected one, so the check below proves that the dialog
    // was asked for the rainbow.
    GameView::Purchase offered = GameView::Purchase::pet_energy;
    view->setPurchaseDialog([&](GameView::Purchase what, std::function<void(bool)> done) {
        offered = what;
        // Only stored, so the dialog counts as open until the test calls it. This gives a moment
        // in which the stopped descent can be checked.
        closeDialog = std::move(done);
    });
    std::vector<Props::PropsType> refreshed;
    view->setPropsInUseCallback([&](Props::PropsType type, bool) { refreshed.push_back(type); });

    view->onBtnRainbow();
    ASSERT_TRUE(closeDialog);
    EXPECT_EQ(offered, GameView::Purchase::rainbow);
    EXPECT_FALSE(view->getField()->getIsStartDrop()) << "the field waits while the dialog is open";
    // The dialog sells one: the counts are refreshed, the rainbow loads and the descent goes on.
    props->gainProps(Props::props_rainbow, 1);
    closeDialog(true);
    // Only the first three refreshes have a fixed order. Loading the rainbow may add more after
    // them, so the total is not pinned down.
    ASSERT_GE(refreshed.size(), 3u);
    EXPECT_EQ(std::vector<Props::PropsType>(refreshed.begin(), refreshed.begin() + 3),
              (std::vector<Props::PropsType>{Props::props_rainbow, Props::props_fireball, Props::props_tank}));
    EXPECT_TRUE(view->getField()->getIsStartDrop());
    // The rainbow is not in place at once; the launcher has to become ready again before its
    // current bubble can be checked.
    stepUntil([this] { return view->getShooter()->isReady(); });
    ASSERT_NE(view->getShooter()->getCurrentBubble(), nullptr);
    EXPECT_EQ(view->getShooter()->getCurrentBubble()->getType(), Bubble::bubble_rainbow);
}
