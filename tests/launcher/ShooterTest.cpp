// The launcher: its states, the refill, the count, critical bubbles, special loads, the aim-line budget and the
// end modes, on a real field.
#include "launcher/ShooterTestSupport.h"

#include <cmath>

#include "InGame/AimLine.h"
#include "support/LogCapture.h"

using namespace engine;
using launchertest::ShooterTest;

namespace {
// Three rows where no two neighbours share a colour: a shot lands and rarely bursts.
std::vector<GraphData> mixedField()
{
    std::vector<GraphData> bubbles = fieldtest::blackRoof();
    // Odd rows hold 10 cells, even rows 11. Colours differ by 1 along a row and by 1, 2 or 3
    // between touching cells of two rows, so never by a multiple of 5. Row 1 starts with colour 2,
    // row 2 with 4, row 3 with 6 % 5 = 1.
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 11 - (r & 1); ++c) bubbles.push_back({c, r, (c + 2 * r) % 5, Bubble::bubble_normal});
    return bubbles;
}

// Length of the path from points[from] to its end. With from = 1 the first segment is left out; a
// path that ends at that point gives 0.
float pathLength(const std::vector<Vec2>& points, size_t from)
{
    float total = 0;
    for (size_t i = from + 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).length();
    return total;
}
} // namespace

TEST_F(ShooterTest, StartLogsItsStatesAndLoadsBothBubbles)
{
    // The capture has to exist before the launcher starts, or the first state changes would go by
    // unrecorded.
    settings_test::LogCapture log;
    makeShooter(10);
    startAndWait();
    EXPECT_TRUE(log.has("Shooter:(shooter_not_init --> shooter_start)"));
    EXPECT_TRUE(log.has("Shooter:(shooter_start --> shooter_bubble_prepared)"));
    ASSERT_NE(shooter->getCurrentBubble(), nullptr);
    ASSERT_NE(shooter->getNextBubble(), nullptr);
    EXPECT_EQ(shooter->getNextBubble()->getPosition(), Shooter::NEXT_BUBBLE_POINT);
    EXPECT_FLOAT_EQ(shooter->getNextBubble()->getScale(), Shooter::NEXT_BUBBLE_SCALE);
    EXPECT_TRUE(shooter->getSwitchHint()->isVisible());
    EXPECT_NE(shooter->getHalo(), nullptr);
    EXPECT_EQ(soundCount(35), 1);
}

TEST_F(ShooterTest, OneShotLeftMakesNoNextBubble)
{
    makeShooter(1, 0, 0, mixedField());
    startAndWait();
    EXPECT_NE(shooter->getCurrentBubble(), nullptr);
    EXPECT_EQ(shooter->getNextBubble(), nullptr);
    EXPECT_FALSE(shooter->getSwitchHint()->isVisible());

    // The same end reached by playing: the first shot takes the count from 2 to 1 and moves the
    // next bubble up with nothing made behind it, the second leaves the launcher empty.
    makeShooter(2, 0, 0, mixedField());
    startAndWait();
    fireUp();
    EXPECT_EQ(shooter->getQueue(), 1);
    EXPECT_NE(shooter->getCurrentBubble(), nullptr) << "the next bubble moved up";
    EXPECT_EQ(shooter->getNextBubble(), nullptr);
    fireUp();
    EXPECT_EQ(shooter->getQueue(), 0);
    EXPECT_EQ(shooter->getState(), Shooter::shooter_empty);
}

// The count goes 7, 6, 5, 4 here. The pulse shows as one running action on the label; that it
// stays at one from 5 to 4 proves that a refill does not stack a second pulse on the first.
TEST_F(ShooterTest, CountPulsesFromFiveDownAndWarnsOnceAtFive)
{
    makeShooter(7, 0, 0, mixedField());
    startAndWait();
    EXPECT_EQ(shooter->getQueueLabel()->getNumberOfRunningActions(), 0u);
    fireUp();
    EXPECT_EQ(shooter->getQueue(), 6);
    EXPECT_EQ(soundCount(3), 0);
    EXPECT_EQ(shooter->getQueueLabel()->getNumberOfRunningActions(), 0u);
    fireUp();
    EXPECT_EQ(shooter->getQueue(), 5);
    EXPECT_EQ(soundCount(3), 1);
    EXPECT_EQ(shooter->getQueueLabel()->getNumberOfRunningActions(), 1u);
    fireUp();
    EXPECT_EQ(soundCount(3), 1) << "only the refill at exactly 5 warns";
    EXPECT_EQ(shooter->getQueueLabel()->getNumberOfRunningActions(), 1u);

    // A negative count is held at 0, and 0 also ends the pulse.
    shooter->setQueue(-3);
    EXPECT_EQ(shooter->getQueue(), 0);
    EXPECT_EQ(shooter->getQueueLabel()->getString(), "0");
    EXPECT_EQ(shooter->getQueueLabel()->getNumberOfRunningActions(), 0u);
}

// Draws the critical shots for several launcher levels and counts them: level 6 gives 10 of 30
// shots, level 3 gives 4 of 20, level 0 none. The launcher is not started, so no bubble has used
// up a number before the loop.
TEST_F(ShooterTest, CriticalCountsFollowTheLauncherLevel)
{
    struct Case {
        int level, shots;
        size_t expected;
    };
    for (const Case& c : {Case{6, 30, 10}, Case{6, 1, 0}, Case{1, 30, 3}, Case{0, 30, 0}, Case{3, 20, 4}}) {
        makeShooter(c.shots, c.level);
        shooter->updateShooterCrit();
        const std::set<int>& shots = shooter->getCriticalShots();
        EXPECT_EQ(shots.size(), c.expected) << "level " << c.level << ", " << c.shots << " shots";
        for (int n : shots) {
            // The drawn numbers run from 1 to shots - 1, the same range the loop below walks; with
            // one shot that range is empty, so even level 6 draws none.
            EXPECT_GE(n, 1);
            EXPECT_LT(n, c.shots);
        }
        // The next bubbles made afterwards are critical exactly on the drawn numbers.
        size_t critical = 0;
        for (int i = 1; i < c.shots; ++i) {
            const int colour = shooter->getNextBubbleColor();
            const bool isCritical = colour == Bubble::COLOR_RAINBOW || colour == Bubble::COLOR_FIREBALL;
            EXPECT_EQ(isCritical, shots.count(i) == 1) << "next bubble " << i;
            critical += isCritical;
        }
        EXPECT_EQ(critical, c.expected);
    }
}

TEST_F(ShooterTest, CriticalBubblesAimAsRainbowOrFireballAndUseNoProp)
{
    makeShooter(10, 0, 2, mixedField());
    PropsManager::getInstance()->gainProps(Props::props_rainbow, 1);
    startAndWait();
    Bubble* current = shooter->getCurrentBubble();

    // The type stays bubble_normal and the colour alone makes the bubble critical; the rainbow
    // taken from stock has the type bubble_rainbow instead.
    current->setTo(Bubble::bubble_normal, Bubble::COLOR_RAINBOW);
    EXPECT_EQ(shooter->aimColorIndex(), 5);
    current->setTo(Bubble::bubble_normal, Bubble::COLOR_FIREBALL);
    EXPECT_EQ(shooter->aimColorIndex(), 3);
    // A fireball never bounces: aimed at the wall its line ends there.
    shooter->showAimLine(Vec2(1, 0.4f).getNormalized());
    EXPECT_EQ(shooter->getAimPoints().size(), 2u);
    EXPECT_EQ(shooter->getAimLine()->getColorIndex(), 3);

    current->setTo(Bubble::bubble_normal, Bubble::COLOR_RAINBOW);
    fireUp();
    // The stock is still 1 and no prop was reported, but the shot cost one of the 10, as a normal
    // one does.
    EXPECT_EQ(PropsManager::getInstance()->getOnePropsNumber(Props::props_rainbow), 1);
    EXPECT_TRUE(propsReports.empty());
    EXPECT_EQ(soundCount(15), 1);
    EXPECT_EQ(shooter->getQueue(), 9);
}

// The same call loads the special bubble and, made again, takes it back. Loading shifts the
// bubbles by one place: the special becomes the current one, the current becomes the next, and the
// old next waits in the return queue. Unloading runs this backwards and must hand back the same
// objects, which is why pointers are compared.
TEST_F(ShooterTest, LoadingAndUnloadingARainbowRestoresCountAndProp)
{
    makeShooter(10, 0, 0, mixedField());
    startAndWait();
    EXPECT_FALSE(shooter->switchSpecialBubble(Bubble::bubble_rainbow)) << "no rainbow in stock";
    EXPECT_TRUE(propsReports.empty());

    PropsManager::getInstance()->gainProps(Props::props_rainbow, 1);
    Bubble* normal = shooter->getCurrentBubble();
    Bubble* next = shooter->getNextBubble();
    ASSERT_TRUE(shooter->switchSpecialBubble(Bubble::bubble_rainbow));
    // The special bubble counts on top, 10 + 1 = 11, so firing it brings the count back to 10.
    EXPECT_EQ(shooter->getQueue(), 11);
    EXPECT_EQ(shooter->getNextBubble(), normal);
    ASSERT_EQ(shooter->getReturnQueue().size(), 1u);
    EXPECT_EQ(shooter->getReturnQueue().front(), next);
    stepUntilLoaded();
    EXPECT_EQ(shooter->getCurrentBubble()->getType(), Bubble::bubble_rainbow);
    EXPECT_FALSE(shooter->getSwitchHint()->isVisible()) << "no swap with a special loaded";

    ASSERT_TRUE(shooter->switchSpecialBubble(Bubble::bubble_rainbow));
    stepUntilLoaded();
    EXPECT_EQ(shooter->getQueue(), 10);
    EXPECT_EQ(shooter->getCurrentBubble(), normal);
    EXPECT_EQ(shooter->getNextBubble(), next) << "the pushed-back bubble returns first";
    EXPECT_TRUE(shooter->getReturnQueue().empty());
    EXPECT_EQ(PropsManager::getInstance()->getOnePropsNumber(Props::props_rainbow), 1);
    // The refused attempt left no report, so the list holds just the load and the unload.
    const std::vector<std::pair<Props::PropsType, bool>> expected{{Props::props_rainbow, true},
                                                                  {Props::props_rainbow, false}};
    EXPECT_EQ(propsReports, expected);

    ASSERT_TRUE(shooter->switchSpecialBubble(Bubble::bubble_rainbow));
    stepUntilLoaded();
    fireUp();
    EXPECT_EQ(shooter->getQueue(), 10) << "the special shot uses no queue shot";
    EXPECT_EQ(PropsManager::getInstance()->getOnePropsNumber(Props::props_rainbow), 0);
    EXPECT_EQ(shooter->getCurrentBubble(), normal);
}

TEST_F(ShooterTest, SkillBubbleNeedsCharacterAndFullEnergyAndGivesItBack)
{
    makeShooter(10, 0, 0, mixedField());
    startAndWait();
    // The launcher reaches this variable through the two functions given below, so the test can
    // set the energy itself without causing a report.
    float energy = 100;
    int energyReports = 0;
    shooter->setPetEnergyChangedCallback([&] { ++energyReports; });
    EXPECT_FALSE(shooter->switchSpecialBubble(Bubble::bubble_petskill)) << "no character";
    shooter->setCharacter(3, 2, nullptr);
    shooter->setPetEnergyAccess([&] { return energy; }, [&](float e) { energy = e; });
    energy = 99;
    EXPECT_FALSE(shooter->switchSpecialBubble(Bubble::bubble_petskill));
    energy = 100;
    ASSERT_TRUE(shooter->switchSpecialBubble(Bubble::bubble_petskill));
    // The energy is taken when the bubble is loaded, not when it is fired; unloading gives all 100
    // back. Each of the two makes one report, and the two refusals make none.
    EXPECT_EQ(energy, 0);
    stepUntilLoaded();
    EXPECT_EQ(shooter->getCurrentBubble()->getType(), Bubble::bubble_petskill);
    EXPECT_EQ(shooter->aimColorIndex(), 3);
    ASSERT_TRUE(shooter->switchSpecialBubble(Bubble::bubble_petskill));
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(energyReports, 2);
    stepUntilLoaded();
    EXPECT_EQ(shooter->getCurrentBubble()->getType(), Bubble::bubble_normal);
    EXPECT_EQ(shooter->getQueue(), 10);
}

TEST_F(ShooterTest, RefusedShotStaysLoadedAndCanFireAgain)
{
    makeShooter(10, 0, 0, mixedField());
    startAndWait();
    Bubble* current = shooter->getCurrentBubble();
    current->setTo(Bubble::bubble_normal, Bubble::COLOR_RAINBOW);
    // A zero vector has no direction, so the shot is refused. The launcher must leave the bubble
    // as it was, rainbow colour included, and neither use up nor count a shot.
    shooter->shootBubble(Vec2::ZERO);
    EXPECT_EQ(shooter->getCurrentBubble(), current);
    EXPECT_EQ(current->getType(), Bubble::bubble_normal);
    EXPECT_EQ(current->getColor(), Bubble::COLOR_RAINBOW);
    EXPECT_TRUE(shooter->isReady());
    EXPECT_EQ(shooter->getQueue(), 10);
    EXPECT_EQ(shooter->getShotsLaunched(), 0);
}

TEST_F(ShooterTest, SwapExchangesTheBubbles)
{
    makeShooter(10, 0, 0, mixedField());
    startAndWait();
    Bubble* current = shooter->getCurrentBubble();
    Bubble* next = shooter->getNextBubble();
    int firstSwaps = 0;
    field->setFirstSwapCallback([&] { ++firstSwaps; });
    shooter->onBtnSwitchBubble();
    EXPECT_EQ(shooter->getState(), Shooter::shooter_switch_bubble);
    stepUntilLoaded();
    // Three swaps, an odd number, leave the two bubbles exchanged. Each is waited for, since the
    // launcher first has to leave its switching state. The first-swap callback runs once, while
    // the sound plays for all three.
    shooter->onBtnSwitchBubble();
    stepUntilLoaded();
    shooter->onBtnSwitchBubble();
    stepUntilLoaded();
    EXPECT_EQ(shooter->getCurrentBubble(), next);
    EXPECT_EQ(shooter->getNextBubble(), current);
    EXPECT_EQ(next->getPosition(), Vec2::ZERO);
    EXPECT_EQ(firstSwaps, 1);
    EXPECT_EQ(soundCount(37), 3);
}

TEST_F(ShooterTest, AimLineIsCutToTheLevelsBudget)
{
    struct Case {
        int level;
        float later;  // diameters shown after the first segment
    };
    const Vec2 direction = Vec2(1, 0.5f).getNormalized();
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{6, 20}}) {
        makeShooter(10, 0, c.level, fieldtest::blackRoof());
        startAndWait();
        // The full path is asked of the field rebuilt for this case, and needs three points, since
        // without a bounce there is no later part to cut.
        const std::vector<Vec2> full = field->get_aim_line(Bubble::bubble_normal, direction);
        ASSERT_GE(full.size(), 3u) << "the path must bounce";
        shooter->showAimLine(direction);
        const std::vector<Vec2>& shown = shooter->getAimPoints();
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[1], full[1]) << "the first segment is whole";
        // The budget covers what follows the first segment: nothing at level 0, 3 diameters at
        // level 3, 20 at level 6. A path that ends sooner is shown whole, hence the smaller of the
        // two lengths.
        EXPECT_NEAR(pathLength(shown, 1), std::min(c.later * Bubble::BUBBLE_DIAMETER, pathLength(full, 1)), 0.01f)
            << "level " << c.level;
    }
}

TEST_F(ShooterTest, SpurtFiresAtMostThirtyThenEmpties)
{
    makeShooter(45, 0, 0, mixedField());
    startAndWait();
    shooter->setQueue(45);
    shooter->enterSpurtMode();
    EXPECT_EQ(shooter->getQueue(), 30);
    EXPECT_EQ(shooter->getCurrentBubble(), nullptr);
    int fired = 0;
    int last = shooter->getQueue();
    // At most 120 steps, so a launcher that does not empty fails the test instead of hanging it.
    // Falls in the count are added up, so two shots within one step count as two.
    for (int i = 0; i < 24 * 5 && shooter->getState() != Shooter::shooter_empty; ++i) {
        steps(1);
        if (shooter->getQueue() < last) fired += last - shooter->getQueue();
        last = shooter->getQueue();
    }
    EXPECT_EQ(fired, 30);
    EXPECT_EQ(shooter->getState(), Shooter::shooter_empty);
    EXPECT_TRUE(scoring->hasFallingBubbles());
    EXPECT_EQ(shooter->getQueueLabel()->getNumberOfRunningActions(), 0u) << "no pulse while spurting";
}

TEST_F(ShooterTest, AfterCutModeOnlyEmptyCanBeEntered)
{
    makeShooter(10, 0, 0, mixedField());
    startAndWait();
    shooter->enterCutMode();
    EXPECT_EQ(shooter->getState(), Shooter::shooter_empty);
    EXPECT_EQ(shooter->getQueue(), 0);
    EXPECT_EQ(shooter->getCurrentBubble(), nullptr);
    EXPECT_EQ(shooter->getNextBubble(), nullptr);
    // The cut mode passes on to empty within the call, as no step is run here. The last two
    // recorded states show that both were entered, in that order.
    const std::vector<Shooter::shooter_state> tail(states.end() - 2, states.end());
    EXPECT_EQ(tail, (std::vector<Shooter::shooter_state>{Shooter::shooter_cut_mode, Shooter::shooter_empty}));
    for (auto s : {Shooter::shooter_start, Shooter::shooter_bubble_prepared, Shooter::shooter_cut_mode}) {
        shooter->enterState(s);
        EXPECT_EQ(shooter->getState(), Shooter::shooter_empty);
    }
}

TEST_F(ShooterTest, ResumeAddsShotsAndLoadsAFreeRainbow)
{
    makeShooter(1, 0, 0, mixedField());
    startAndWait();
    fireUp();
    ASSERT_EQ(shooter->getState(), Shooter::shooter_empty);
    shooter->resumeFailedGame(30);
    stepUntilLoaded();
    // The launcher ran empty first, so 30 added shots make 30. The rainbow is recognised by its
    // colour and marked as free.
    EXPECT_EQ(shooter->getQueue(), 30);
    Bubble* current = shooter->getCurrentBubble();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->getColor(), Bubble::COLOR_RAINBOW);
    EXPECT_TRUE(current->isFree());
}

TEST_F(ShooterTest, VanishedColourIsDealtAgain)
{
    makeShooter(10, 0, 0, mixedField());
    startAndWait();
    Bubble* current = shooter->getCurrentBubble();
    // Colour 7 lies outside the 0 to 4 of this field, so a colour in that range afterwards proves
    // a new deal.
    current->setTo(Bubble::bubble_normal, 7);
    shooter->onColorCleard(7);
    EXPECT_GE(current->getColor(), 0);
    EXPECT_LE(current->getColor(), 4);
}

TEST_F(ShooterTest, FirstStageTutorialAimsAtTheLowestRowAndFiresOnTheButton)
{
    makeShooter(10, 0, 0, mixedField());
    shooter->start(false, 0, 0);
    stepUntilLoaded();
    const Vec2 target = field->getTutorialPoint(0);
    shooter->showShootBubbleTut(target);
    EXPECT_TRUE(shooter->inShootBubbleTut());
    EXPECT_TRUE(shooter->getAimLine()->isVisible());
    // The tip can come up while the field still scrolls: the tap waits for the field.
    field->changeState(GameBase::map_state_preparing);
    shooter->onBtnShootBubble();
    EXPECT_TRUE(shooter->inShootBubbleTut());
    EXPECT_EQ(shooter->getShotsLaunched(), 0);
    field->changeState(GameBase::map_state_ready);
    shooter->onBtnShootBubble();
    EXPECT_FALSE(shooter->inShootBubbleTut());
    // Set-up cleared this key to 0, so the 1 was written during the test, once the tutorial was
    // under way.
    EXPECT_EQ(GameSettings::getInstance()->getIntForKey("KEY1024"), 1);
    EXPECT_EQ(shooter->getShotsLaunched(), 1);
}

TEST_F(ShooterTest, UpgradeTipShowsOnTheFirstStageOnlyAndTheButtonTakesItAway)
{
    makeShooter(10, 0, 0, mixedField());
    startAndWait();
    shooter->showShooterTut();
    EXPECT_FALSE(shooter->isUpgradeTipShown()) << "not the first stage";

    shooter->start(false, 0, 0);
    stepUntilLoaded();
    shooter->showShooterTut();
    ASSERT_TRUE(shooter->isUpgradeTipShown());
    settings_test::LogCapture log;
    shooter->onBtnUpgrade();
    EXPECT_TRUE(log.has("Shooter::onBtnUpgrade"));
    EXPECT_FALSE(shooter->isUpgradeTipShown());

    // This key also holds the launcher level that makeShooter sets, so 1 stands for a launcher
    // already upgraded, and the tip stays away even on the first stage.
    GameSettings::getInstance()->setIntForKey("KEY1013", 1, false);
    shooter->showShooterTut();
    EXPECT_FALSE(shooter->isUpgradeTipShown()) << "the launcher was upgraded before";
}
