// Named layout animations: timing by unit time, end callbacks, loops, release by file name, and reloads.
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "ui/UiTestScene.h"

using namespace engine;
using namespace engine::ui;
using settings_test::LogCapture;

namespace {

// "dakai": 10 frames of 0.05 s growing and fading the panel in; "daiji": a looping sway of the button.
const char* ANIMATED = R"({
  "root": {"class": "Panel", "name": "root", "width": 640, "height": 960, "children": [
    {"class": "Panel", "name": "Image_29", "actionTag": 29, "width": 200, "height": 200, "x": 100, "y": 100,
     "children": [{"class": "Button", "name": "btn", "actionTag": 7, "width": 50, "height": 50}]}
  ]},
  "animations": [
    {"name": "dakai", "unitTime": 0.05, "tracks": [
      {"actionTag": 29, "frames": [{"frame": 0, "scale": 0.5, "opacity": 0, "x": 100},
                                    {"frame": 10, "scale": 1, "opacity": 255, "x": 200, "easing": "linear"}]},
      {"actionTag": 99, "frames": [{"frame": 0, "x": 1}]}]},
    {"name": "daiji", "unitTime": 0.1, "loop": true, "tracks": [
      {"actionTag": 7, "frames": [{"frame": 0, "rotation": 0}, {"frame": 4, "rotation": 10},
                                   {"frame": 8, "rotation": 0}]}]},
    {"name": "blink", "unitTime": 0.1, "tracks": [
      {"actionTag": 7, "frames": [{"frame": 0, "visible": false}, {"frame": 2, "visible": true},
                                   {"frame": 3, "color": [255, 0, 0]}]}]}
  ]
})";

// Plays the animations of one small layout and reads the widgets' properties after a counted
// number of engine frames. SetUp() loads the file, which also registers its animations under the
// file's name, and puts the tree on the scene; the tests then start them through the shared
// ActionManagerEx. An animation's frame number is the time passed divided by its unit time, so six
// engine frames of 1/24 s are 0.25 s, or frame 5 at 0.05 s a frame. Time only moves forward while
// the tree is on the scene.
class LayoutAnimationTest : public ui_test::UiTestScene {
protected:
    // The base must run first, since it makes the scene used here. The root is checked before it
    // is added, and a failed ASSERT in SetUp() keeps the test body from running with null widgets.
    void SetUp() override
    {
        UiTestScene::SetUp();
        path = writeFile("anim.json", ANIMATED);
        root = LayoutReader::widgetFromJsonFile(path);
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        panel = Helper::seekWidgetByName(root, "Image_29");
        button = Helper::seekWidgetByName(root, "btn");
    }
    // The manager is shared by the whole process, so the registered animations do not belong to
    // this fixture.
    ActionManagerEx* manager() { return ActionManagerEx::getInstance(); }

    // Kept so that a test can read the same file a second time.
    std::string path;
    // Plain pointers into a tree that the scene holds; they are not to be used once the root has
    // been removed and let go.
    Widget* root = nullptr;
    Widget* panel = nullptr;
    Widget* button = nullptr;
};

} // namespace

TEST_F(LayoutAnimationTest, PlaysAtItsUnitTimeAndCallsBackAtTheEnd)
{
    int ended = 0;
    // The track for actionTag 99 has no widget in the tree. It must be passed over without
    // stopping the play.
    ASSERT_NE(manager()->playActionByName("anim.json", "dakai", [&] { ++ended; }), nullptr);
    EXPECT_EQ(panel->getScale(), 0.5f) << "the first frame shows at once";
    frames(6);  // 0.25 s: frame 5 of 10
    // Halfway between the two key frames: scale 0.5 + 0.25, x 100 + 50, and opacity 127.5, hence
    // the tolerance of 1.
    EXPECT_NEAR(panel->getScale(), 0.75f, 1e-4);
    EXPECT_NEAR(panel->getPositionX(), 150, 1e-3);
    EXPECT_NEAR(panel->getOpacity(), 128, 1);
    // Eleven frames make 0.458 s, just short of the 0.5 s that ten animation frames take.
    frames(5);
    EXPECT_EQ(ended, 0);
    frames(1);  // 12 frames of 1/24 s = 0.5 s
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(panel->getScale(), 1.0f);
    // A further second shows that the callback is not repeated and the animation does not start
    // over.
    frames(24);
    EXPECT_EQ(ended, 1);
}

TEST_F(LayoutAnimationTest, OpeningThenIdleLoopsForEver)
{
    // The next animation starts from inside the end callback of the first, so the manager must
    // allow a new play while it is still finishing one.
    manager()->playActionByName("anim.json", "dakai", [&] { manager()->playActionByName("anim.json", "daiji"); });
    frames(12);
    ActionObject* idle = manager()->getActionByName("ui/anim.json", "daiji");
    ASSERT_NE(idle, nullptr) << "a path with a folder names the same file";
    EXPECT_TRUE(idle->isPlaying());
    frames(1);
    EXPECT_GT(button->getRotation(), 0);
    // One round of the sway lasts 8 x 0.1 = 0.8 s, so these ten seconds cover twelve full rounds.
    frames(24 * 10);
    EXPECT_TRUE(idle->isPlaying());
}

TEST_F(LayoutAnimationTest, StepsVisibilityAndBlendsColour)
{
    manager()->playActionByName("anim.json", "blink");
    EXPECT_FALSE(button->isVisible());
    // Visibility is not blended: it switches when frame 2 is reached, at 0.2 s. Four engine frames
    // (0.167 s) would still be too few.
    frames(5);  // frame 2.08
    EXPECT_TRUE(button->isVisible());
    // Eight frames in all are 0.333 s, past the last key frame at 0.3 s, so the colour has fully
    // arrived.
    frames(3);
    EXPECT_EQ(button->getColor(), Color3B(255, 0, 0));
}

TEST_F(LayoutAnimationTest, ReleaseStopsWithoutCallbackAndForgets)
{
    int ended = 0;
    manager()->playActionByName("anim.json", "dakai", [&] { ++ended; });
    // The play is stopped at 0.125 s, animation frame 2.5. The panel must keep the scale it has
    // there and not jump to the end value.
    frames(3);
    float scale = panel->getScale();
    manager()->releaseActions("anim.json");
    // Long enough for the play to have ended by itself, so ended == 0 proves that the callback
    // went with the release.
    frames(20);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(panel->getScale(), scale);
    EXPECT_FALSE(manager()->hasActions("anim.json"));
    // Made only now, so that it holds just the lines logged by the failed play.
    LogCapture log;
    EXPECT_EQ(manager()->playActionByName("anim.json", "dakai"), nullptr);
    EXPECT_TRUE(log.contains("no animation dakai in anim.json"));
}

TEST_F(LayoutAnimationTest, ReadingTheFileAgainDrivesTheNewTree)
{
    manager()->playActionByName("anim.json", "daiji");
    // Reading the file again replaces the animations registered under its name, and these are
    // bound to the new widgets. The old tree stays on the scene, to show that it is no longer
    // moved.
    Widget* second = LayoutReader::widgetFromJsonFile(path);
    ASSERT_NE(second, nullptr);
    scene->addChild(second);
    Widget* secondButton = Helper::seekWidgetByName(second, "btn");
    frames(2);
    // Taken after the old play has stopped, so any later change would come from the new play
    // reaching the wrong button.
    float oldRotation = button->getRotation();
    EXPECT_FALSE(manager()->getActionByName("anim.json", "daiji")->isPlaying()) << "the reload stopped the old play";
    manager()->playActionByName("anim.json", "daiji");
    frames(6);
    EXPECT_GT(secondButton->getRotation(), 0);
    EXPECT_EQ(button->getRotation(), oldRotation);
}

TEST_F(LayoutAnimationTest, WaitsWhileTheLayoutIsOffTheScene)
{
    // The extra reference keeps the tree alive between removal and re-adding. Removal without
    // cleanup matters too: with cleanup the play would end instead of waiting.
    root->retain();
    root->removeFromParentAndCleanup(false);
    manager()->playActionByName("anim.json", "dakai");
    // 30 frames are 1.25 s, more than the whole animation. The first frame is shown at once, but
    // no time is counted.
    frames(30);
    EXPECT_EQ(panel->getScale(), 0.5f);
    scene->addChild(root);
    root->release();
    // Six frames give the same 0.75 as an undisturbed play, so the time spent off the scene was
    // not made up.
    frames(6);
    EXPECT_NEAR(panel->getScale(), 0.75f, 1e-4);
}

TEST_F(LayoutAnimationTest, CleanedUpTreeEndsThePlayQuietly)
{
    int ended = 0;
    ActionObject* opening = manager()->playActionByName("anim.json", "dakai", [&] { ++ended; });
    root->removeFromParent();
    frames(30);
    EXPECT_EQ(ended, 0);
    // The ActionObject is read after its tree was removed, so its life must not depend on the
    // widgets.
    EXPECT_FALSE(opening->isPlaying());
}

TEST_F(LayoutAnimationTest, PlayedAtAnotherUnitTime)
{
    int ended = 0;
    // The given 0.1 s takes the place of the file's 0.05 s for this play: ten frames last 1 s,
    // which is 24 engine frames.
    manager()->playActionByName("anim.json", "dakai", 0.1f, [&] { ++ended; });
    frames(23);
    EXPECT_EQ(ended, 0);
    frames(1);
    EXPECT_EQ(ended, 1);
}
