// The spotlight tip: touches reach the control only through the hole's square, as a tap at its centre; the
// bubble shows only with a text; the back-key flags live as long as the tip.
#include "dialogs/DialogTestSupport.h"
#include "ui/TutorialTipLayer.h"

using namespace dialog_test;

namespace {
class TutorialTipTest : public DialogTest {
protected:
    // The listener sits at the scene's own priority, so a tip added above the scene hears a touch
    // first and decides what gets through. The tip's content has to be loaded before one is
    // created.
    void SetUp() override
    {
        DialogTest::SetUp();
        TutorialTipLayer::loadContent();
        auto* control = engine::EventListenerTouchOneByOne::create();
        // The location is stored as the control receives it, so a touch the tip has moved to the
        // hole's centre shows up here as moved.
        control->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            reached.push_back(t->getLocation());
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(control, scene);
    }
    TutorialTipLayer* tip(const std::string& text = "", std::function<void()> onTap = nullptr)
    {
        TutorialTipLayer* made =
            TutorialTipLayer::create(HOLE, 50, text, -1, false, 80, std::move(onTap), true, true);
        scene->addChild(made, 255);
        return made;
    }
    static constexpr engine::Vec2 HOLE{300, 400};
    std::vector<engine::Vec2> reached;
};
} // namespace

TEST_F(TutorialTipTest, OnlyTouchesInTheHolesSquareReachTheControlAsATapAtItsCentre)
{
    int taps = 0;
    tip("", [&] { ++taps; });
    struct Case {
        const char* what;
        engine::Vec2 at;
        bool reaches;
    };
    // With a hole size of 50 the square runs 50 to either side of the centre, so 48 is in and 52
    // is out. The corner at (48, 48) lies about 68 from the centre, which a test against the
    // circle would refuse.
    const Case cases[] = {
        {"the centre", HOLE, true},
        {"inside the circle", HOLE + engine::Vec2(30, -20), true},
        {"the square's corner, outside the circle", HOLE + engine::Vec2(48, 48), true},
        {"just outside the square", HOLE + engine::Vec2(52, 0), false},
        {"far away", engine::Vec2(20, 20), false},
    };
    for (const Case& c : cases) {
        reached.clear();
        tap(c.at);
        ASSERT_EQ(reached.size(), c.reaches ? 1u : 0u) << c.what;
        if (c.reaches) {
            EXPECT_EQ(reached[0], HOLE) << c.what;
        }
    }
    // One tip serves the five cases, so it has to stay up after a tap; the three touches that get
    // through run the callback three times.
    EXPECT_EQ(taps, 3);
}

TEST_F(TutorialTipTest, ABubbleShowsOnlyWithAText)
{
    EXPECT_EQ(tip()->getBubble(), nullptr);
    TutorialTipLayer* withText = tip("Tap here!");
    ASSERT_NE(withText->getBubble(), nullptr);
    EXPECT_FLOAT_EQ(withText->getBubble()->getPositionY(), withText->getContentSize().height / 2);
}

TEST_F(TutorialTipTest, TheFingerTapsBesideTheHole)
{
    TutorialTipLayer* made = tip();
    EXPECT_EQ(made->getFinger()->getPosition(), HOLE + engine::Vec2(10, -20));
    // The finger's picture comes from its animation, which needs a few frames to run before there
    // is a sprite frame to find.
    frames(3);
    EXPECT_NE(made->getFinger()->getSpriteFrame(), nullptr) << "playing tut_click";
}

TEST_F(TutorialTipTest, CleaningUpHidesTheCompanionRunsTheCallbackAndReleasesTheBackKey)
{
    TutorialTipLayer* made = tip();
    EXPECT_TRUE(m_id_Control_backKey);
    EXPECT_TRUE(m_b_Control_BackKey_Map);
    auto* page = engine::Node::create();
    scene->addChild(page);
    made->getWiget(page);
    bool cleaned = false;
    made->setCleanUpCallback([&] { cleaned = true; });
    made->getCleanUIInterface();
    EXPECT_TRUE(cleaned);
    EXPECT_FALSE(page->isVisible());
    frames(1); // a tip made this frame goes with the frame's pool
    EXPECT_FALSE(m_id_Control_backKey);
    EXPECT_FALSE(m_b_Control_BackKey_Map);
    reached.clear();
    // This point is far outside the hole, so a tip still listening would have kept the touch from
    // the control.
    tap(engine::Vec2(20, 20));
    EXPECT_EQ(reached.size(), 1u) << "the tip is gone";
}
