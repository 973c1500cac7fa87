// Armatures: the file reader, posing by keyframes, movement events, display changes and the bounding box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/ArmatureFileReader.h"
#include "engine/armature/armature.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/scene.h"
#include "engine/textures/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "support/SceneTest.h"

using namespace engine;
using settings_test::LogCapture;

namespace {

// A root showing a bubble, an arm 100 to its right that can show two other bubbles or nothing, and a tip on
// the arm. Frames are those of the generated bubble sheet.
const char* TESTER = R"({
  "frameRate": 24,
  "sheets": ["@SHEET@"],
  "armatures": [{
    "name": "tester",
    "bones": [
      {"name": "tip", "parent": "arm", "x": 50},
      {"name": "root", "displays": ["bubble_blue.png"]},
      {"name": "arm", "parent": "root", "x": 100, "z": 1,
       "displays": [{"frame": "bubble_red.png"}, {"frame": "bubble_green.png"}, ""]}
    ],
    "movements": [
      {"name": "once", "duration": 10, "bones": {
        "arm": [{"frame": 0}, {"frame": 10, "y": 40, "rotation": 90, "display": 1}],
        "root": [{"frame": 0}, {"frame": 10, "opacity": 55}]}},
      {"name": "cycle", "duration": 8, "loop": true, "bones": {
        "arm": [{"frame": 0, "easing": "quadIn"}, {"frame": 8, "x": 180}]}},
      {"name": "blink", "duration": 6, "loop": true, "bones": {
        "arm": [{"frame": 0, "display": 0}, {"frame": 3, "display": 1}, {"frame": 6, "display": 1}]}}
    ]
  }]
})";

// One movement event as a listener received it. Because equality covers both members, EXPECT_EQ on
// two vectors of these also checks the number and order of events, so a missing, repeated or
// misplaced event fails a test.
struct Seen {
    MovementEventType type;
    std::string movement;
    bool operator==(const Seen& o) const { return type == o.type && movement == o.movement; }
};

// Gives each test a fresh "tester" armature in the scene and a record of its events. The expected
// values rest on one test frame moving a movement on by one of its own frames: frames(5) is the
// middle of "once".
class ArmatureTest : public scene_test::SceneTest {
protected:
    // The order matters: the file must name a real sheet and be written before the manager can
    // read it, and the armature can be made only once its name is registered. A failed ASSERT here
    // makes gtest skip the test body.
    void SetUp() override
    {
        SceneTest::SetUp();
        std::string doc = TESTER;
        // The reader joins relative sheet names to the folder it is given, and the tester file
        // lies in the writable folder, so the sheet goes in by its full path.
        std::string sheet = FileUtils::getInstance()->fullPathForFilename("ingame/bubbles.plist");
        ASSERT_FALSE(sheet.empty()) << "the generated bubble sheet is missing";
        // 7 is the length of the marker "@SHEET@"; the quotes round it stay and keep the document
        // valid JSON.
        doc.replace(doc.find("@SHEET@"), 7, sheet);
        file = FileUtils::getInstance()->getWritablePath() + "tester.ExportJson";
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(doc, file));
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
        armature = Armature::create("tester");
        ASSERT_NE(armature, nullptr);
        scene->addChild(armature);
        // Set before any test calls play, so that the START of the first movement is recorded too.
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) { events.push_back({type, id}); });
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        // Drops the registration however many adds are outstanding. Otherwise "tester" would stay
        // known to later tests, and the one that counts adds and removes would start from the
        // wrong number.
        ArmatureDataManager::getInstance()->removeAll();
    }
    Vec2 boneAt(const char* bone) const
    {
        // Vec2() is the bone's own origin, carried through its parents into the armature's space.
        // In the setup pose the tip comes out at (150, 0): 100 from the arm and 50 of its own. The
        // armature's position in the scene does not enter.
        return armature->getBone(bone)->getBoneToArmatureTransform().apply(Vec2());
    }
    static Size frameSize(const char* name)
    {
        SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        // A frame the cache does not know gives a zero size, so a caller that computes edges from
        // it must first check that the size is positive.
        return f ? f->getOriginalSize() : Size();
    }

    // A plain pointer: the scene holds the armature as a child, so a test that takes it out of the
    // scene must not use this afterwards.
    Armature* armature = nullptr;
    std::string file;
    // Events in order of arrival. gtest builds a new fixture for each test, but a test that starts
    // over midway has to clear this itself.
    std::vector<Seen> events;
};

} // namespace

TEST_F(ArmatureTest, KeyframesInterpolateThroughTheBoneHierarchy)
{
    armature->getAnimation()->play("once");
    // Half of the ten frames: y goes from 0 to 40 and stands at 20, rotation at 45 of 90, and the
    // root's opacity at 155 between 255 and 55. The keys give no x, so the setup value 100 stays.
    frames(5);
    EXPECT_NEAR(boneAt("arm").x, 100, 1e-3);
    EXPECT_NEAR(boneAt("arm").y, 20, 1e-3);
    EXPECT_NEAR(armature->getBone("arm")->getPose().rotation, 45, 1e-3);
    EXPECT_NEAR(armature->getBone("root")->getPose().opacity, 155, 1e-3);
    EXPECT_EQ(armature->getBone("arm")->getDisplayIndex(), 0) << "a display holds until its key is reached";
    frames(5);
    // Turned a quarter clockwise, the arm carries the tip from its right to below it.
    EXPECT_NEAR(boneAt("tip").x, 100, 1e-3);
    // The arm is at (100, 40) and the tip hangs 50 below it, hence 40 - 50 = -10.
    EXPECT_NEAR(boneAt("tip").y, -10, 1e-3);
    EXPECT_EQ(armature->getBone("arm")->getDisplayIndex(), 1);
}

TEST_F(ArmatureTest, EasingShapesTheWayBetweenKeys)
{
    // The easing named on a key shapes the stretch from that key to the next. Frame 4 of 8 is half
    // time, so x is 100 + 80 * 0.25 = 120; a straight blend would give 140.
    armature->getAnimation()->play("cycle");
    frames(4);
    // quadIn at half time covers a quarter of the way from 100 to 180.
    EXPECT_NEAR(boneAt("arm").x, 120, 1e-3);
}

TEST_F(ArmatureTest, LoopSettingComesFromTheFileUnlessTold)
{
    struct Case {
        const char* movement;
        // The last argument of play: -1 takes the file's own setting, 0 plays once and 1 loops,
        // whatever the file says.
        int loop;
        std::vector<Seen> expected;
    };
    const Case cases[] = {
        {"once", -1, {{MovementEventType::START, "once"}, {MovementEventType::COMPLETE, "once"}}},
        {"cycle", -1,
         {{MovementEventType::START, "cycle"}, {MovementEventType::LOOP_COMPLETE, "cycle"},
          {MovementEventType::LOOP_COMPLETE, "cycle"}}},
        {"cycle", 0, {{MovementEventType::START, "cycle"}, {MovementEventType::COMPLETE, "cycle"}}},
        {"once", 1,
         {{MovementEventType::START, "once"}, {MovementEventType::LOOP_COMPLETE, "once"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.movement) + " loop " + std::to_string(c.loop));
        // The movement of the previous case may still be looping. Playing the next one replaces it
        // without an event, so clearing here is enough to keep the cases apart.
        events.clear();
        armature->getAnimation()->play(c.movement, -1, c.loop);
        // 17 frames tell the cases apart: "cycle" reaches its end at 8 and 16, so two loop events
        // are due, while a looping "once" ends at 10 and would next end at 20.
        frames(17);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(armature->getAnimation()->isComplete(), c.expected.back().type == MovementEventType::COMPLETE);
    }
}

TEST_F(ArmatureTest, CompleteComesOnTheLastFrameExactly)
{
    armature->getAnimation()->play("once");
    // One frame short of the end, START is still the sole event; the tenth frame must bring
    // COMPLETE and end the playing in the same step.
    frames(9);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    frames(1);
    EXPECT_EQ(events.back(), (Seen{MovementEventType::COMPLETE, "once"}));
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, MovementReplacedMidwaySendsNoCompleteForTheOldOne)
{
    armature->getAnimation()->play("once");
    frames(5);
    armature->getAnimation()->play("cycle", -1, 0);
    // Played without looping, "cycle" is over after 8 of these frames; the other 12 show that
    // neither movement sends anything later.
    frames(20);
    EXPECT_EQ(events, (std::vector<Seen>{{MovementEventType::START, "once"},
                                          {MovementEventType::START, "cycle"},
                                          {MovementEventType::COMPLETE, "cycle"}}));
    // Replaced before its first step, a movement is not even reported as started.
    events.clear();
    // START comes with a movement's first step and not from play itself, so a movement replaced in
    // the same frame leaves no trace in the events.
    armature->getAnimation()->play("cycle");
    armature->getAnimation()->play("once");
    frames(10);
    EXPECT_EQ(events, (std::vector<Seen>{{MovementEventType::START, "once"}, {MovementEventType::COMPLETE, "once"}}));
}

TEST_F(ArmatureTest, StopAndPauseHoldThePoseWithoutEvents)
{
    armature->getAnimation()->play("once");
    // Three of ten frames put the arm at 40 * 0.3 = 12. After resuming, two more give 20, the
    // value of frame 5, which shows that the 20 paused frames did not count.
    frames(3);
    armature->getAnimation()->pause();
    frames(20);
    EXPECT_NEAR(boneAt("arm").y, 12, 1e-3);
    armature->getAnimation()->resume();
    frames(2);
    EXPECT_NEAR(boneAt("arm").y, 20, 1e-3);
    armature->getAnimation()->stop();
    frames(20);
    EXPECT_NEAR(boneAt("arm").y, 20, 1e-3);
    EXPECT_EQ(events, (std::vector<Seen>{{MovementEventType::START, "once"}}));
}

TEST_F(ArmatureTest, ListenerMayPlayAgainOrRemoveTheArmature)
{
    // The characters' pattern: when a cheer completes, stop and go back to idle.
    armature->getAnimation()->setMovementEventCallFunc([this](Armature* a, MovementEventType type, const std::string& id) {
        events.push_back({type, id});
        if (type == MovementEventType::COMPLETE) {
            a->getAnimation()->stop();
            a->getAnimation()->play("cycle");
        }
    });
    armature->getAnimation()->play("once");
    // COMPLETE arrives at frame 10, where the listener starts "cycle" from inside the callback;
    // its 8 frames end at frame 18 with the loop event. The animation has to bear being stopped
    // and restarted while it is reporting an event.
    frames(10 + 8);
    EXPECT_EQ(events.back(), (Seen{MovementEventType::LOOP_COMPLETE, "cycle"}));

    // The card's pattern: removed from its parent when a round completes.
    armature->getAnimation()->setMovementEventCallFunc([](Armature* a, MovementEventType type, const std::string&) {
        if (type == MovementEventType::LOOP_COMPLETE) a->removeFromParent();
    });
    // "cycle" is still looping, so its next end comes after 8 frames and the armature leaves the
    // scene during its own step. The two frames at the end check that the scene runs on without
    // it.
    frames(8);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    frames(2);
}

TEST_F(ArmatureTest, ForcedDisplayChangeOutlastsTheKeys)
{
    Bone* arm = armature->getBone("arm");
    armature->getAnimation()->play("blink");
    arm->changeDisplayWithIndex(2, true);
    // Eight frames pass the key at 3, the wrap at 6 and the key at 0 again; none of them may
    // replace the forced display.
    frames(8);
    EXPECT_EQ(arm->getDisplayIndex(), 2);
    EXPECT_EQ(arm->getDisplayRenderNode(), nullptr) << "display 2 is the empty one";
    // Two more frames reach frame 4 of the second round, past the key at 3, so display 1 shows
    // that the keys are in charge again; without them it would stay 0.
    arm->changeDisplayWithIndex(0, false);
    frames(2);
    EXPECT_EQ(arm->getDisplayIndex(), 1) << "unforced, the keys take over again";
    arm->changeDisplayWithIndex(7, true);
    EXPECT_EQ(arm->getDisplayIndex(), -1) << "an index past the displays shows none";
}

TEST_F(ArmatureTest, BoundingBoxFollowsTheShownPictures)
{
    Size blue = frameSize("bubble_blue.png"), red = frameSize("bubble_red.png"), green = frameSize("bubble_green.png");
    // Guards the arithmetic below, which would compare zeros if the sheet's frames were not
    // loaded.
    ASSERT_GT(blue.width, 0);
    // Setup pose: the blue bubble round the origin, the red one round (100, 0); the node keeps the origin at its
    // position.
    float left = -blue.width / 2, bottom = std::min(-blue.height / 2, -red.height / 2);
    // The tip has no display and adds nothing to the box, so the right edge comes from the red
    // bubble alone.
    float right = 100 + red.width / 2, top = std::max(blue.height / 2, red.height / 2);
    EXPECT_NEAR(armature->getContentSize().width, right - left, 1e-3);
    // The content size is in the armature's own space, while the bounding box is in the parent's,
    // so position and, further down, scale are added to the expected edges.
    armature->setPosition(200, 300);
    Rect box = armature->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 200 + left, 1e-3);
    EXPECT_NEAR(box.getMinY(), 300 + bottom, 1e-3);
    EXPECT_NEAR(box.getMaxX(), 200 + right, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 300 + top, 1e-3);

    armature->getAnimation()->play("once");
    frames(10);
    box = armature->getBoundingBox();
    // The green bubble, turned a quarter, now sits round (100, 40).
    EXPECT_NEAR(box.getMaxY(), 300 + 40 + green.width / 2, 1e-3);

    // With the arm showing nothing, the box shrinks to the blue bubble at once, without a frame in
    // between.
    armature->getBone("arm")->changeDisplayWithIndex(2, true);
    box = armature->getBoundingBox();
    EXPECT_NEAR(box.getMaxX(), 200 + blue.width / 2, 1e-3);
    armature->setScale(2);
    box = armature->getBoundingBox();
    EXPECT_NEAR(box.size.width, blue.width * 2, 1e-3);
}

TEST_F(ArmatureTest, DrawsEachBonesPictureWhereTheBoneIs)
{
    SoftwareRenderer renderer(1);
    renderer.setProjection(Projection::identity(Size(640, 960)));
    // The renderer is a local object, so the Director must be given nullptr before the test
    // returns. The checks here are EXPECTs, which do not leave the test early and skip that.
    Director::getInstance()->setRenderer(&renderer);
    armature->setPosition(200, 300);
    frames(1);
    Color4B blue = renderer.readDesignPoint(Vec2(200, 300)), red = renderer.readDesignPoint(Vec2(300, 300));
    EXPECT_GT(blue.b, blue.r);
    EXPECT_GT(red.r, red.b);
    // Index -1 shows no display. The next frame has to be drawn before the points are read, as the
    // picture still holds the previous one.
    armature->getBone("arm")->changeDisplayWithIndex(-1, true);
    armature->setOpacity(0);
    frames(1);
    EXPECT_EQ(renderer.readDesignPoint(Vec2(300, 300)), Color4B::BLACK);
    EXPECT_EQ(renderer.readDesignPoint(Vec2(200, 300)), Color4B::BLACK) << "the armature's opacity reaches its bones";
    Director::getInstance()->setRenderer(nullptr);
}

TEST_F(ArmatureTest, DataManagerCountsAddsAndRemoves)
{
    auto* manager = ArmatureDataManager::getInstance();
    // The second add of the same file, after the one in SetUp: the first remove leaves one
    // outstanding and the second takes the name away.
    EXPECT_TRUE(manager->addArmatureFileInfo(file));
    manager->removeArmatureFileInfo(file);
    EXPECT_NE(Armature::create("tester"), nullptr) << "one add is still outstanding";
    manager->removeArmatureFileInfo(file);
    LogCapture log;
    EXPECT_EQ(Armature::create("tester"), nullptr);
    EXPECT_TRUE(log.contains("no armature named tester"));
    // An armature made before keeps playing its own copy of the data.
    armature->getAnimation()->play("once");
    frames(10);
    EXPECT_EQ(events.back().type, MovementEventType::COMPLETE);
}

TEST_F(ArmatureTest, UnknownMovementLogsAndChangesNothing)
{
    LogCapture log;
    armature->getAnimation()->play("cycle");
    // A name that is not found must leave the current movement in place, so a wrong name does not
    // stop a running animation.
    armature->getAnimation()->play("nonesuch");
    EXPECT_TRUE(log.contains("tester has no movement nonesuch"));
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "cycle");
}

TEST(ArmatureFileReaderTest, DamagedFilesLogAndKeepWhatIsSound)
{
    struct Case {
        const char* text;
        // False when nothing usable can be read. Where just a bone's parent or an easing is wrong,
        // the file still reads, and the damage is only logged.
        bool readable;
        const char* logged;
    };
    const Case cases[] = {
        {"{not json", false, "is not JSON"},
        {R"({"armatures": []})", false, "holds no armature"},
        {R"({"armatures": [{"bones": []}]})", false, "without a name"},
        {R"({"armatures": [{"name": "a", "bones": [{"name": "x", "parent": "y"}]}]})", true, "unknown parent"},
        {R"({"armatures": [{"name": "a", "bones": [{"name": "x", "parent": "y"}, {"name": "y", "parent": "x"}]}]})",
         true, "its own ancestor"},
        {R"({"armatures": [{"name": "a", "bones": [{"name": "x"}],
             "movements": [{"name": "m", "bones": {"x": [{"frame": 2, "easing": "wobbly"}]}}]}]})",
         true, "unknown easing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        ArmatureFileData data;
        EXPECT_EQ(ArmatureFileReader::read(c.text, "", "test.json", data), c.readable);
        EXPECT_TRUE(log.contains(c.logged));
        // Parents before children lets one pass over the bones find each parent already placed. A
        // root has a negative parent index, so it passes at index 0 too. A file with no armatures
        // leaves nothing to check.
        for (const auto& armature : data.armatures)
            for (size_t i = 0; i < armature->bones.size(); ++i)
                EXPECT_LT(armature->bones[i].parent, static_cast<int>(i)) << "parents come first";
    }
}

TEST(ArmatureFileReaderTest, MovementLengthDefaultsToTheLastKey)
{
    ArmatureFileData data;
    ASSERT_TRUE(ArmatureFileReader::read(
        R"({"sheets": ["a.plist", "/abs/b.plist"], "armatures": [{"name": "a", "bones": [{"name": "x"}],
            "movements": [{"name": "m", "bones": {"x": [{"frame": 7}, {"frame": 3}]}}, {"name": "empty"}]}]})",
        "ingame/a/", "a.json", data));
    // A relative sheet name is put behind the folder passed in; an absolute one stays as it is.
    EXPECT_EQ(data.sheets, (std::vector<std::string>{"ingame/a/a.plist", "/abs/b.plist"}));
    const MovementData* m = data.armatures[0]->findMovement("m");
    ASSERT_NE(m, nullptr);
    // The keys stand in the file as 7, then 3, so the length is the highest frame and not that of
    // the key written last. A movement without keys gets length 1.
    EXPECT_EQ(m->duration, 7);
    EXPECT_EQ(m->tracks[0].front().frame, 3) << "keys are sorted by frame";
    EXPECT_EQ(data.armatures[0]->findMovement("empty")->duration, 1);
}

TEST(GeneratedArmatureTest, BubbleFieldCharactersHaveTheirMovements)
{
    struct Case {
        const char* name;
        std::vector<std::string> movements;
    };
    const Case cases[] = {
        {"houzipaopao", {"idle"}},
        {"xiaohuaizhu", {"zhengyizhiyan", "zhengliangzhiyan", "tupaopao"}},
        {"cangshu", {"happy"}},
        {"songshu", {"happy"}},
        {"tuzi", {"happy"}},
    };
    Director::getInstance()->reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = std::string("ingame/") + c.name + "/" + c.name + ".ExportJson";
        LogCapture log;
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
        // This armature is in no scene, so the RefPtr is what keeps it alive for the checks.
        RefPtr<Armature> a(Armature::create(c.name));
        ASSERT_TRUE(a);
        for (const std::string& m : c.movements) EXPECT_TRUE(a->getAnimation()->hasMovement(m)) << m;
        a->getAnimation()->play(c.movements.front());
        // No frame is run here: the box must already have a width right after play.
        EXPECT_GT(a->getBoundingBox().size.width, 20);
        EXPECT_FALSE(log.contains("missing sprite frame")) << "every display's frame is in the sheet";
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
    }
}

TEST(ArmaturePoses, AnOvershootingEaseKeepsTheFadeBetweenNothingAndFull)
{
    engine::BonePose from, to;
    from.opacity = 0;
    to.opacity = 255;
    // An overshooting ease hands in more than 1: 255 * 1.09 is about 278 and is held at 255, and
    // the way back, about -23, is held at 0. Inside the range the value is left alone, fractions
    // included.
    EXPECT_FLOAT_EQ(engine::blendPoses(from, to, 1.09f).opacity, 255);
    EXPECT_FLOAT_EQ(engine::blendPoses(to, from, 1.09f).opacity, 0);
    EXPECT_FLOAT_EQ(engine::blendPoses(from, to, 0.5f).opacity, 127.5f);
}
