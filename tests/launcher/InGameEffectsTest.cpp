// The launcher's effect makers: the switch button's area and the two start effects, which leave by themselves.
#include <gtest/gtest.h>

#include "InGame/InGameEffects.h"
#include "app/FieldStage.h"
#include "support/SceneTest.h"

using namespace engine;

class InGameEffectsTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        // The override replaces the base set-up, so that is called by hand, and first, before the
        // content is loaded.
        SceneTest::SetUp();
        FieldStage::loadContent();
    }
};

TEST_F(InGameEffectsTest, SwitchHintIsA162SquareArea)
{
    Node* hint = InGameEffects::createShooterSwitchHint();
    EXPECT_EQ(hint->getContentSize(), Size(162, 162));
}

TEST_F(InGameEffectsTest, LightBeamsStayHiddenForTheirDelayThenPlayOnceAndGo)
{
    Sprite* beams = InGameEffects::createLightBeams(0.7f);
    scene->addChild(beams);
    // At 24 frames a second the 0.7 s delay is 16.8 frames: 12 frames fall inside it, and the 6
    // more below make 18, just past it.
    frames(12);
    EXPECT_EQ(beams->getOpacity(), 0) << "still waiting";
    frames(6);
    EXPECT_EQ(beams->getOpacity(), 255);
    EXPECT_EQ(beams->getParent(), scene);
    frames(24 * 2);
    EXPECT_TRUE(scene->getChildren().empty()) << "removed after its one play";
}

TEST_F(InGameEffectsTest, EnergyTrailAndOneShotsRemoveThemselves)
{
    scene->addChild(InGameEffects::createEnergyTrail());
    scene->addChild(InGameEffects::createOneShot("jinengjiazai", 0.2f));
    // An animation nobody cached only leaves the wait.
    scene->addChild(InGameEffects::createOneShot("no_such_animation", 0.1f));
    // Two frames are shorter than the shortest wait, 0.1 s or 2.4 frames, so all three nodes are
    // still there; two more seconds outlast the waits and the plays.
    frames(2);
    EXPECT_EQ(scene->getChildren().size(), 3u);
    frames(24 * 2);
    EXPECT_TRUE(scene->getChildren().empty());
}
