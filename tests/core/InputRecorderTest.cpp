// The input recorder: what it writes reads back as the very steps it was given, after every event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"

using namespace engine;
using Step = InputScript::Step;

namespace {
// The default arguments fill the fields that a kind of step does not use, so same() can compare
// all five fields whatever the kind.
Step step(unsigned frame, Step::Kind kind, Vec2 point = Vec2(), KeyCode key = KeyCode::KEY_NONE, bool foreground = true)
{
    Step s;
    s.frame = frame;
    s.kind = kind;
    s.point = point;
    s.key = key;
    s.foreground = foreground;
    return s;
}

bool same(const Step& a, const Step& b)
{
    return a.frame == b.frame && a.kind == b.kind && a.point == b.point && a.key == b.key &&
           a.foreground == b.foreground;
}
} // namespace

TEST(InputRecorder, EveryStepReadsBackExactlyAndTheFileIsAScriptAfterEachEvent)
{
    // Frame 2 holds both an UP and a KEY_DOWN, so the order of steps within one frame is checked
    // too. The points carry many digits because a float can need nine significant ones to survive
    // a trip through decimal text.
    const std::vector<Step> session = {
        step(0, Step::Kind::DOWN, Vec2(320.123456f, 1020.98765f)),
        step(1, Step::Kind::MOVE, Vec2(-0.000123f, 1e-7f)),
        step(2, Step::Kind::UP, Vec2(639.999939f, 0)),
        step(2, Step::Kind::KEY_DOWN, Vec2(), KeyCode::KEY_TAB),
        step(3, Step::Kind::KEY_UP, Vec2(), KeyCode::KEY_TAB),
        step(4, Step::Kind::KEY, Vec2(), KeyCode::KEY_BACK),
        step(5, Step::Kind::KEY_DOWN, Vec2(), KeyCode::KEY_LEFT),
        step(9, Step::Kind::WINDOW, Vec2(), KeyCode::KEY_NONE, false),
        step(30, Step::Kind::WINDOW, Vec2(), KeyCode::KEY_NONE, true),
    };
    const std::string path = FileUtils::getInstance()->getWritablePath() + "recorded.json";
    InputRecorder recorder;
    ASSERT_TRUE(recorder.open(path));
    InputScript empty;
    // Nothing has been added yet, so open() itself must leave a complete, empty list in the file.
    EXPECT_TRUE(empty.load(path)) << "an empty list from the start";
    EXPECT_TRUE(empty.steps().empty());
    // The recorder stays open while a fresh script reads the file, so each add() must leave a
    // finished list behind, not only the last one.
    for (size_t n = 0; n < session.size(); ++n) {
        recorder.add(session[n]);
        InputScript read;
        ASSERT_TRUE(read.load(path)) << "after event " << n;
        // Asserted, not expected, because the loop below indexes steps up to n.
        ASSERT_EQ(read.steps().size(), n + 1);
        for (size_t i = 0; i <= n; ++i) EXPECT_TRUE(same(read.steps()[i], session[i])) << "step " << i << " after " << n;
    }
}

TEST(InputRecorder, AFileThatCannotBeWrittenIsRefused)
{
    InputRecorder recorder;
    EXPECT_FALSE(recorder.open(FileUtils::getInstance()->getWritablePath() + "no-such-folder/recorded.json"));
    EXPECT_FALSE(recorder.isOpen());
    recorder.add(step(0, Step::Kind::DOWN));  // nothing to write to, nothing happens
}
