// The idle wobble of the round buttons: its 4.5 s cycle, the stop while pressed and the restart after release.
#include "support/SceneTest.h"
#include "ui/ShakingMenuItemLabel.h"

namespace {
// Checks the wobble action by itself and then on an item in a menu, by stepping frames and reading
// the item's scale and its tagged action. At 24 frames a second, 12 frames are 0.5 s, which places
// each check before or after the delay. Pressing and releasing are done by calling selected() and
// unselected() directly.
class ShakingMenuItemLabelTest : public scene_test::SceneTest {
protected:
    ShakingMenuItemLabel* item(float delay)
    {
        auto* face = engine::Node::create();
        face->setContentSize(engine::Size(80, 80));
        auto* made = ShakingMenuItemLabel::create(face, [this](engine::Ref*) { ++activated; }, delay);
        scene->addChild(engine::Menu::create(made));
        return made;
    }
    int activated = 0;
};
} // namespace

TEST_F(ShakingMenuItemLabelTest, OneCycleLastsFourAndAHalfSecondsWhateverTheDelay)
{
    // Since the cycle is equally long for each delay, buttons keep their offset: one with 0.8
    // stays 0.8 s behind one with 0 in every round.
    for (float delay : {0.0f, 0.8f, 2.4f}) {
        engine::Action* loop = createShakingAction(delay);
        auto* repeat = dynamic_cast<engine::RepeatForever*>(loop);
        ASSERT_NE(repeat, nullptr);
        EXPECT_EQ(loop->getTag(), ShakingMenuItemLabel::SHAKING_ACTION_TAG);
        EXPECT_NEAR(repeat->getInnerAction()->getDuration(), 4.5f, 1e-4) << delay;
    }
}

TEST_F(ShakingMenuItemLabelTest, TheDelayOnlyShiftsThePhase)
{
    ShakingMenuItemLabel* late = item(1.0f);
    frames(12); // 0.5 s: still waiting
    EXPECT_FLOAT_EQ(late->getScale(), 1.0f);
    // Together with the first 12 this makes 26 frames, about 1.08 s.
    frames(14); // past 1 s: the squash began
    EXPECT_LT(late->getScale(), 1.0f);
}

TEST_F(ShakingMenuItemLabelTest, PressingStopsTheLoopAndReleasingRestartsItNextFrame)
{
    ShakingMenuItemLabel* button = item(0.5f);
    bool pressedCallback = false;
    button->GetObj([&] { pressedCallback = true; });
    // Thirty frames are 1.25 s, past the 0.5 s delay, so the press interrupts a wobble that is
    // under way.
    frames(30);
    button->selected();
    EXPECT_TRUE(pressedCallback);
    EXPECT_EQ(button->getActionByTag(ShakingMenuItemLabel::SHAKING_ACTION_TAG), nullptr);
    // The press sets the scale outright, whatever the interrupted wobble had reached.
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
    button->unselected();
    EXPECT_EQ(button->getActionByTag(ShakingMenuItemLabel::SHAKING_ACTION_TAG), nullptr);
    frames(1);
    auto* loop = button->getActionByTag(ShakingMenuItemLabel::SHAKING_ACTION_TAG);
    ASSERT_NE(loop, nullptr);
    // With the frame before, 11 frames or 0.46 s have passed since the release, still under the
    // delay of 0.5 s.
    frames(10); // within the restarted delay the scale holds at the pressed 0.9
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
    button->selected();
    // This release asks for a restart on the next frame, and the press after it comes before that
    // frame. The pending restart must be dropped, or the button would wobble under the finger.
    button->unselected();
    button->selected();
    frames(2);
    EXPECT_EQ(button->getActionByTag(ShakingMenuItemLabel::SHAKING_ACTION_TAG), nullptr) << "pressed again";
}

TEST_F(ShakingMenuItemLabelTest, WithoutACallbackItPopsInFromNothing)
{
    auto* face = engine::Node::create();
    face->setContentSize(engine::Size(80, 80));
    ShakingMenuItemLabel* popping = ShakingMenuItemLabel::create(face, 0.2f, false);
    scene->addChild(engine::Menu::create(popping));
    EXPECT_FLOAT_EQ(popping->getScale(), 0.0f);
    // Six frames are 0.25 s, by which time the item must be at 0.9 or more.
    frames(6);
    EXPECT_GE(popping->getScale(), 0.9f);
}
