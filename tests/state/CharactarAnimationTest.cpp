// A character's figure: made from its animation file, idling, cheering and back.
#include <gtest/gtest.h>

#include "bridge/BridgeTestSupport.h"
#include "engine/armature/armature.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

// A one-bone figure under the character's own file and skeleton name.
const char* FIGURE = R"({
  "frameRate": 24,
  "sheets": ["@SHEET@"],
  "armatures": [{
    "name": "datou",
    "bones": [{"name": "body", "displays": ["bubble_blue.png"]}],
    "movements": [
      {"name": "daiji", "duration": 8, "loop": true, "bones": {"body": [{"frame": 0}, {"frame": 8, "y": 4}]}},
      {"name": "qingzhu1", "duration": 6, "bones": {"body": [{"frame": 0}, {"frame": 6, "y": 20}]}},
      {"name": "qingzhu2", "duration": 4, "loop": true, "bones": {"body": [{"frame": 0}, {"frame": 4, "x": 9}]}}
    ]
  }]
})";

// Plays a small figure written into the test's own folder, which is searched before the shipped
// pictures. Time moves only through steps, at 1/24 s each; that is the figure's own frame rate, so
// one step is one frame and the step counts can be checked against the durations in the figure
// file.
class CharactarAnimationTest : public bridge_test::PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        auto* files = FileUtils::getInstance();
        // The search paths belong to a shared object, so they are kept here and put back in
        // TearDown.
        searchPaths_ = files->getSearchPaths();
        // The test's own figure comes before the shipped one.
        files->setSearchPaths({folder_, "images"});
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        // The scene with its figures goes first, then the data they were built from. Data left
        // under the name datou would still be there for the next test after its file is gone.
        Director::getInstance()->reset();
        ArmatureDataManager::getInstance()->removeAll();
        FileUtils::getInstance()->setSearchPaths(searchPaths_);
        PlayerTest::TearDown();
    }
    void writeFigure()
    {
        std::string doc = FIGURE;
        std::string sheet = FileUtils::getInstance()->fullPathForFilename("ingame/bubbles.plist");
        ASSERT_FALSE(sheet.empty());
        // The marker is 7 characters long. The full path replaces it because the sheet lies
        // outside the test's folder.
        doc.replace(doc.find("@SHEET@"), 7, sheet);
        FileUtils::getInstance()->createDirectory(folder_ + "ingame/characters/datou");
        writeRaw("ingame/characters/datou/datou.ExportJson", doc);
    }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i) Director::getInstance()->step(1.0f / 24);
    }
    std::string playing(Armature* figure) const
    {
        ArmatureAnimation* a = figure->getAnimation();
        // The stopped form keeps the last movement's name, so one comparison checks both.
        return a->isPlaying() ? a->getCurrentMovementID() : "(stopped " + a->getCurrentMovementID() + ")";
    }

    Scene* scene = nullptr;

private:
    std::vector<std::string> searchPaths_;
};

TEST_F(CharactarAnimationTest, TheFigureIdlesCheersAndReturnsToIdle)
{
    writeFigure();
    Charactar* c = player->charactars->getCharactar(1);
    Armature* figure = c->armature();
    ASSERT_NE(figure, nullptr);
    // Only a figure on the running scene is moved on by the steps.
    scene->addChild(figure);
    c->playAwaitAnim();
    // Past two rounds of the 8-frame idle, so it has to loop.
    steps(20);
    EXPECT_EQ(playing(figure), "daiji");

    c->playKaiJiAnim(true);
    EXPECT_EQ(playing(figure), "qingzhu1");
    // The cheer lasts 6 frames, so 8 steps go past its end.
    steps(8);
    EXPECT_EQ(playing(figure), "daiji") << "back to idle when the cheer ends";

    c->playAnim2(true);
    // Frame 2 of 4 is inside the round, and 4 more steps pass its end.
    steps(2);
    EXPECT_EQ(playing(figure), "qingzhu2");
    steps(4);
    EXPECT_EQ(playing(figure), "daiji") << "back after one round";

    c->playKaiJiAnim(true);
    // Replaces the call before it, whose return to idle must not remain in force.
    c->playKaiJiAnim(false);
    steps(8);
    EXPECT_EQ(playing(figure), "(stopped qingzhu1)") << "without the way back the cheer just ends";
    c->playAnim2(false);
    // Three rounds of 4 frames.
    steps(12);
    EXPECT_EQ(playing(figure), "qingzhu2") << "and a looping one keeps going";

    c->stopAnim();
    EXPECT_EQ(playing(figure), "(stopped qingzhu2)");
}

TEST_F(CharactarAnimationTest, EachCallMakesANewFigureAndTheNewestIsDriven)
{
    writeFigure();
    Charactar* c = player->charactars->getCharactar(1);
    Armature* first = c->armature();
    Armature* second = c->armature();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Neither figure is on a scene, as starting a movement shows without any steps.
    c->playAnim2(false);
    EXPECT_EQ(playing(second), "qingzhu2");
    EXPECT_FALSE(first->getAnimation()->isPlaying());
}

TEST_F(CharactarAnimationTest, WithoutItsFileThereIsNoFigureAndThePlaysDoNothing)
{
    // Only the test's folder is searched, and no figure was written there. The calls below pass by
    // not crashing.
    FileUtils::getInstance()->setSearchPaths({folder_});
    Charactar* c = player->charactars->getCharactar(0);
    EXPECT_EQ(c->armature(), nullptr);
    c->playAwaitAnim();
    c->playKaiJiAnim(true);
    c->playAnim2(true);
    c->stopAnim();
}

} // namespace
