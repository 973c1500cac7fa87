// The input script: timed taps, drags and keys, injected at their frames.
#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace engine;

TEST(InputScript, TapDragAndKeyExpandToFrameSteps)
{
    InputScript script;
    ASSERT_TRUE(script.parse(R"([
        {"frame": 3, "type": "tap", "at": [10, 20]},
        {"time": 0.5, "type": "drag", "from": [0, 0], "to": [40, 0], "frames": 4},
        {"frame": 1, "type": "key", "key": "back"}
    ])"));
    const auto& s = script.steps();
    // The key makes one step, the tap two (down and up), and the drag six: a down, four moves and
    // an up.
    ASSERT_EQ(s.size(), 1u + 2u + 6u);
    // The key stands last in the text but first here, because steps are ordered by frame.
    EXPECT_EQ(s[0].kind, InputScript::Step::Kind::KEY);
    EXPECT_EQ(s[0].frame, 1u);
    EXPECT_EQ(s[1].kind, InputScript::Step::Kind::DOWN);
    EXPECT_EQ(s[2].kind, InputScript::Step::Kind::UP);
    EXPECT_EQ(s[2].frame, 4u);
    EXPECT_EQ(s[3].frame, 12u);  // 0.5 s at 24 frames per second
    // The drag starts at s[3] and covers 40 units in four moves, 10 each, so s[5], its second
    // move, is at x = 20.
    EXPECT_EQ(s[5].point, Vec2(20, 0));
    EXPECT_EQ(s.back().kind, InputScript::Step::Kind::UP);
    // Down on frame 12, four frames of moves, then up on the next: 12 + 4 + 1 = 17.
    EXPECT_EQ(s.back().frame, 17u);
    EXPECT_EQ(script.lastFrame(), 17u);
}

TEST(InputScript, MalformedScriptsAreRefused)
{
    // The last three are well-formed but out of range. 4294967295 is the largest 32-bit unsigned
    // value, so the tap's up, one frame later, would wrap to 0; 1e300 seconds gives no usable
    // frame number; 1e39 is beyond the largest float, about 3.4e38.
    const char* bad[] = {
        "{}",
        "[{\"type\": \"tap\", \"at\": [1, 2]}]",
        "[{\"frame\": 1, \"type\": \"tap\"}]",
        "[{\"frame\": 1, \"type\": \"key\", \"key\": \"f13\"}]",
        "[{\"frame\": 1, \"type\": \"wave\"}]",
        "not json",
        "[{\"frame\": 4294967295, \"type\": \"tap\", \"at\": [1, 2]}]",
        "[{\"time\": 1e300, \"type\": \"tap\", \"at\": [1, 2]}]",
        "[{\"frame\": 1, \"type\": \"tap\", \"at\": [1e39, 2]}]",
    };
    for (const char* text : bad) {
        InputScript script;
        EXPECT_FALSE(script.parse(text)) << text;
        EXPECT_TRUE(script.steps().empty()) << text;
    }
}

TEST(InputScript, InjectDispatchesTheFramesEvents)
{
    InputScript script;
    ASSERT_TRUE(script.parse(R"([{"frame": 2, "type": "tap", "at": [5, 5]}])"));
    EventDispatcher dispatcher;
    int began = 0, ended = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) { ++began; return true; };
    l->onTouchEnded = [&](Touch* t, Event*) {
        ++ended;
        EXPECT_EQ(t->getLocation(), Vec2(5, 5));
    };
    dispatcher.addEventListenerWithFixedPriority(l, -1);
    // The tap is down on frame 2 and up on frame 3; the other frames must dispatch nothing.
    for (unsigned f = 0; f < 5; ++f) script.inject(f, &dispatcher);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
}

TEST(InputScript, AnEndlessDragIsCutToAMinute)
{
    InputScript script;
    ASSERT_TRUE(script.parse(R"([{"frame": 0, "type": "drag", "from": [0, 0], "to": [100, 0], "frames": 2147483647}])"));
    // A minute at 24 frames per second is 1440 moves, so the up lands on frame 1441. The shortened
    // drag still ends at its "to" point.
    EXPECT_EQ(script.steps().size(), 1u + 1440u + 1u);
    EXPECT_EQ(script.lastFrame(), 1441u);
    EXPECT_EQ(script.steps().back().point, Vec2(100, 0));
}
