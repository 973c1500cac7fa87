// The in-game bars fed by hand as the game view feeds them: the progress bar's geometry and star marks, the
// flying stars, the task label, the prop badges, the pet-skill gauge and its one-time spotlight.
#include "InGame/BottomBar.h"
#include "InGame/TopBar.h"
#include "dialogs/DialogTestSupport.h"
#include "engine/armature/armature.h"
#include "engine/render/SoftwareRenderer.h"
#include "state/GameSettings.h"
#include "state/Props.h"
#include "state/PropsManager.h"
#include "ui/ScrollingNumber.h"
#include "ui/TutorialTipLayer.h"

using namespace dialog_test;

namespace {
// Builds the top and bottom bars in a test scene, feeds them scores, stock and energy directly,
// and checks the nodes they expose. The stock and the spotlight's flag live in the shared
// GameSettings, so SetUp resets both before each case. Animated results such as landing stars and
// the score count appear only after the case lets time pass with wait. The drawing cases add a
// software renderer and check pixels at computed layout positions.
class BarsTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        loadUiContent();
        // This flag records that the pet-skill spotlight has been used. Left true by an earlier
        // case, it would keep the spotlight from appearing.
        GameSettings::getInstance()->setBoolForKey("KEY2007", false, false);
        for (int type = 0; type < 3; ++type) setStock(type, 3);
    }
    static void setStock(int type, int n)
    {
        GameSettings::getInstance()->setIntForKey(props_type_cv2_key_str(type), n, false);
    }
    TopBar* topBar(int t1 = 300, int t2 = 600, int t3 = 1000, const std::string& mode = "classic")
    {
        // The last two arguments are the task's total and its current count, so the label starts
        // at "2/7".
        TopBar* bar = TopBar::create(90, t1, t2, t3, mode, 7, 2);
        // With the anchor at the top left, placing the bar at the window's height lines up its
        // upper edge with the top of the window.
        bar->setAnchorPoint(engine::Vec2(0, 1));
        bar->setPosition(0, engine::Director::getInstance()->getWinSize().height);
        scene->addChild(bar, 7);
        return bar;
    }
    BottomBar* bottomBar()
    {
        BottomBar* bar = BottomBar::create(122, "skill", 1);
        scene->addChild(bar, 7);
        return bar;
    }
    static int litCount(TopBar* bar)
    {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += bar->getLitStar(i)->isVisible() ? 1 : 0;
        return n;
    }
    static void press(engine::MenuItem* item)
    {
        // A node's position is given in its parent's space, so the parent does the conversion to
        // the world point that gets tapped.
        engine::Vec2 p = item->getParent()->convertToWorldSpace(item->getPosition());
        tap(p);
    }
};
} // namespace

// Marks and fill use different scales. A mark sits at its threshold divided by the third one, so
// 300 of 1000 lands at 0.3 of the 231-wide bar, while the fill divides by 1086. A score of 1000
// therefore fills only about 92 percent.
TEST_F(BarsTest, TheBarFillsALittleAfterTheThirdStarAndTheMarksSitAtTheThresholds)
{
    TopBar* bar = topBar(300, 600, 1000);
    EXPECT_EQ(bar->getFullBarScore(), 1086);
    EXPECT_FLOAT_EQ(bar->getStarX(0), 218 + 231 * 0.3f);
    EXPECT_FLOAT_EQ(bar->getStarX(1), 218 + 231 * 0.6f);
    EXPECT_FLOAT_EQ(bar->getStarX(2), 218 + 231);
    // 543 is exactly half of 1086.
    bar->showScore(543, 1);
    EXPECT_NEAR(bar->getProgressBar()->getPercentage(), 50, 0.01);
    // Scores beyond the full value are held at 100 percent.
    bar->showScore(5000, 3);
    EXPECT_FLOAT_EQ(bar->getProgressBar()->getPercentage(), 100);
}

// The table brackets both ends of the visible range. A score of 20 gives x = 4.25 and stays
// hidden, while 24 gives 5.10 and shows; 1060 gives 225.5 and shows, while 1065 gives 226.5 and is
// hidden.
TEST_F(BarsTest, TheShineShowsOnlyAlongTheBarsMiddle)
{
    TopBar* bar = topBar(300, 600, 1000);
    struct Case {
        int score;
        bool shown;
    };
    // x = score / 1086 * 231
    const Case cases[] = {{20, false}, {24, true}, {543, true}, {1060, true}, {1065, false}, {2000, false}};
    for (const Case& c : cases) {
        // The same bar serves all the scores, so the shine must switch both on and off. Passing 0
        // stars keeps flying stars out of this case.
        bar->showScore(c.score, 0);
        EXPECT_EQ(bar->getShine()->isVisible(), c.shown) << c.score;
        if (c.shown) {
            EXPECT_NEAR(bar->getShine()->getPositionX(), 218 + c.score / 1086.0 * 231, 0.01) << c.score;
        }
    }
}

TEST_F(BarsTest, StarsFlyInWhenEarnedAndNeverGoOut)
{
    TopBar* bar = topBar();
    bar->showScore(350, 1);
    EXPECT_EQ(litCount(bar), 0) << "lit when the flying star lands";
    wait(2);
    EXPECT_EQ(litCount(bar), 1);
    bar->showScore(1200, 3);
    // The count of shown stars rises as soon as the score is reported, ahead of the lit marks,
    // which follow when the flying stars land.
    EXPECT_EQ(bar->getShownStars(), 3);
    wait(2);
    EXPECT_EQ(litCount(bar), 3) << "two stars at once fly together";
    // A star count below the one already reached, or a negative one, must change nothing.
    bar->showScore(1300, 1);
    bar->showStar(-2);
    wait(1);
    EXPECT_EQ(litCount(bar), 3);
    EXPECT_EQ(bar->getShownStars(), 3);
}

TEST_F(BarsTest, TheScoreCountsUpAndTheTaskShowsCurrentOverTotal)
{
    TopBar* bar = topBar();
    EXPECT_EQ(bar->getTaskLabel()->getString(), "2/7");
    bar->showTaskProgress(5);
    EXPECT_EQ(bar->getTaskLabel()->getString(), "5/7");
    bar->showScore(480, 0);
    // The counter runs up to the new score over time, so the label is read only after it has had
    // 0.6 seconds to arrive.
    wait(0.6f);
    EXPECT_EQ(bar->getScoreCounter()->getLabel()->getString(), "480");
}

TEST_F(BarsTest, TheModeIconFollowsTheModeText)
{
    struct Case {
        const char* mode;
        const char* frame;
    };
    for (const Case& c : {Case{"wheel", "zc-ui-ty-3.png"}, Case{"save", "zc-ui-ty-2.png"}, Case{"classic", "zc-ui-ty-1.png"},
                          Case{"", "zc-ui-ty-1.png"}}) {
        // The mode is fixed at creation, so each case needs a bar of its own. An empty mode gets
        // the same icon as "classic".
        TopBar* bar = topBar(300, 600, 1000, c.mode);
        EXPECT_TRUE(bar->getModeIcon()->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frame)))
            << c.mode;
    }
}

// A prop in use is taken off the number shown: a stock of 1 in use reads 0 and hides the badge.
// Negative stock also counts as 0, and anything from 100 up reads "99+". The label shrinks with
// its length, from 1 for one character to 0.9 for two and 0.7 for three.
TEST_F(BarsTest, BadgesFollowTheStock)
{
    struct Case {
        int stock;
        bool inUse;
        bool badge;
        const char* text;
        float scale;
    };
    const Case cases[] = {{0, false, false, "0", 1}, {1, true, false, "0", 1},  {1, false, true, "1", 1},
                          {9, false, true, "9", 1},  {10, false, true, "10", 0.9f}, {99, false, true, "99", 0.9f},
                          {100, false, true, "99+", 0.7f}, {-4, false, false, "0", 1}};
    BottomBar* bar = bottomBar();
    for (const Case& c : cases) {
        // The stock goes into the settings first, because updatePropsNum is told only the prop
        // type and whether it is in use.
        setStock(Props::props_fireball, c.stock);
        bar->updatePropsNum(Props::props_fireball, c.inUse);
        engine::Label* label = bar->getPropLabel(Props::props_fireball);
        ASSERT_NE(label, nullptr);
        // The label's parent is the badge itself, so its visibility hides the number along with
        // it. The text is still updated while hidden.
        EXPECT_EQ(label->getParent()->isVisible(), c.badge) << c.stock;
        EXPECT_EQ(label->getString(), c.text) << c.stock;
        EXPECT_FLOAT_EQ(label->getScale(), c.scale) << c.stock;
    }
}

TEST_F(BarsTest, TheSkillButtonWakesWhenTheGaugeIsFullAndSleepsAgainBelow)
{
    BottomBar* bar = bottomBar();
    ASSERT_NE(bar->getSkillAnimation(), nullptr);
    EXPECT_EQ(bar->getSkillAnimation()->getAnimation()->getCurrentMovementID(), "zhadan2");
    bar->setPetEnergyPercent(0.5f);
    EXPECT_FLOAT_EQ(bar->getGauge()->getPercentage(), 50);
    EXPECT_FALSE(bar->getReadyMarker()->isVisible());
    // Energy above 1 is clamped to 1. At full, the ready marker takes the place of the gauge and
    // the skill animation changes its movement.
    bar->setPetEnergyPercent(1.7f);
    EXPECT_FLOAT_EQ(bar->getEnergyShown(), 1);
    EXPECT_TRUE(bar->getReadyMarker()->isVisible());
    EXPECT_FALSE(bar->getGauge()->isVisible());
    EXPECT_EQ(bar->getSkillAnimation()->getAnimation()->getCurrentMovementID(), "jnsf2");
    // Dropping below full must undo all three changes, as happens when the skill has been spent.
    bar->setPetEnergyPercent(0.5f);
    EXPECT_FALSE(bar->getReadyMarker()->isVisible());
    EXPECT_TRUE(bar->getGauge()->isVisible());
    EXPECT_EQ(bar->getSkillAnimation()->getAnimation()->getCurrentMovementID(), "zhadan2");
}

TEST_F(BarsTest, TheButtonsCallBackAndThePetSkillSpotlightHoldsThePropsOnce)
{
    BottomBar* bar = bottomBar();
    std::vector<std::string> pressed;
    bar->setRainbowCallback([&](engine::Ref*) { pressed.push_back("rainbow"); });
    bar->setFireballCallback([&](engine::Ref*) { pressed.push_back("fireball"); });
    bar->setEnergyTankCallback([&](engine::Ref*) { pressed.push_back("tank"); });
    bar->setMenuCallback([&](engine::Ref*) { pressed.push_back("menu"); });
    bar->setPetSkillCallback([&](engine::Ref*) { pressed.push_back("skill"); });
    // Asking for the spotlight while the gauge isn't full does nothing and doesn't use up its
    // single showing, so the second request below still works.
    bar->showPetSkillTut();
    EXPECT_EQ(bar->getTutorialTip(), nullptr) << "not before the skill is ready";
    bar->setPetEnergyPercent(1);
    bar->showPetSkillTut();
    ASSERT_NE(bar->getTutorialTip(), nullptr);
    ASSERT_NE(bar->getTipWidget(), nullptr);
    // The handlers are called directly, so what holds the props back must be a check inside them
    // and not just an overlay that catches touches.
    bar->onButton1Pressed(bar->getButton(0));
    bar->onButton2Pressed(bar->getButton(1));
    bar->onButton3Pressed(bar->getButton(2));
    EXPECT_TRUE(pressed.empty()) << "the props wait while the spotlight is up";
    // Button 4 is the pet skill. Its tap does three things at once: it runs the callback, takes
    // down the spotlight and its tip, and sets the flag that prevents another showing.
    press(bar->getButton(4));
    EXPECT_EQ(pressed, std::vector<std::string>{"skill"});
    EXPECT_EQ(bar->getTutorialTip(), nullptr);
    EXPECT_EQ(bar->getTipWidget(), nullptr);
    EXPECT_TRUE(GameSettings::getInstance()->getBoolForKey("KEY2007"));
    bar->showPetSkillTut();
    EXPECT_EQ(bar->getTutorialTip(), nullptr) << "once per player";
    frames(1);
    // Indexes 0 to 3 are rainbow, fireball, energy tank and menu, which gives the order expected
    // below.
    for (int which : {0, 1, 2, 3}) press(bar->getButton(which));
    EXPECT_EQ(pressed, (std::vector<std::string>{"skill", "rainbow", "fireball", "tank", "menu"}));
}

namespace {
// Gives the director a renderer owned by the fixture. TearDown must detach it before the base
// class cleans up, so that the director isn't left pointing at a destroyed member.
class BarsDrawingTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        renderer.setProjection(engine::Projection::identity(engine::Director::getInstance()->getWinSize()));
        engine::Director::getInstance()->setRenderer(&renderer);
    }
    void TearDown() override
    {
        engine::Director::getInstance()->setRenderer(nullptr);
        BarsTest::TearDown();
    }
    engine::Color4B at(float x, float y) const { return renderer.readDesignPoint(engine::Vec2(x, y)); }
    // Gold needs strong red, fair green and little blue. The limit on blue is what rules out
    // white.
    static bool gold(const engine::Color4B& c) { return c.r > 200 && c.g > 120 && c.b < 120; }
    engine::SoftwareRenderer renderer{1};
};
} // namespace

TEST_F(BarsDrawingTest, TheBarsDrawWhereTheLayoutPutsThem)
{
    TopBar* top = topBar(300, 600, 1000);
    top->showScore(543, 0); // half the bar
    BottomBar* bottom = bottomBar();
    // A wobbling button would carry its badge away from the fixed positions sampled below.
    for (int type = 0; type < 3; ++type) bottom->getButton(type)->stopAllActions(); // hold the idle wobble
    frames(1);
    float y = engine::Director::getInstance()->getWinSize().height - 45; // the top bar's middle line
    // The fill ends at x = 333.5. The first sample, at 264.2, is inside it and left of the first
    // star mark at 287.3; the second, at 402.8, is beyond it and between the other two marks.
    EXPECT_TRUE(gold(at(218 + 231 * 0.2f, y))) << "filled";
    EXPECT_FALSE(gold(at(218 + 231 * 0.8f, y + 5))) << "not filled yet";
    // The first mark lies within the filled half, so it has to cover the gold fill while unlit.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(gold(at(top->getStarX(i), y))) << "star " << i << " unlit";
    top->showScore(1100, 3);
    // The stars need time to fly in and land before their marks turn gold.
    wait(2);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(gold(at(top->getStarX(i), y))) << "star " << i << " lit";
    // the left column: a red badge on each stocked prop button, the pause button's white bars at the bottom
    for (int type = 0; type < 3; ++type) {
        engine::Node* badge = bottom->getPropLabel(type)->getParent();
        engine::Vec2 centre = badge->convertToWorldSpace(
            engine::Vec2(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
        // The badges stand 100 apart, with centres expected at heights 171, 271 and 371, give or
        // take 3.
        EXPECT_NEAR(centre.y, 150 + 100 * type + 21, 3) << "badge " << type;
        // Sampling 15 to the left of the centre reads the badge's own colour clear of the digit.
        engine::Color4B rim = at(centre.x - 15, centre.y);
        EXPECT_GT(rim.r, rim.b + 60) << "red badge " << type;
    }
    engine::Color4B pause = at(53.5f - 6, 61);
    EXPECT_GT(pause.r, 200) << "the white pause bars";
}
