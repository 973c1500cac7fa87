// The counting label: it reaches its target in its duration, moves at least one a frame, never passes it.
#include <climits>

#include "support/SceneTest.h"
#include "ui/ScrollingNumber.h"

namespace {
class ScrollingNumberTest : public scene_test::SceneTest {
protected:
    ScrollingNumber* number(float duration, int start)
    {
        auto* n = ScrollingNumber::create(engine::Label::createWithSystemFont("", "Arial", 20), "%d", duration, start);
        scene->addChild(n);
        return n;
    }
};
} // namespace

TEST_F(ScrollingNumberTest, CountsToItsTargetWithoutPassingIt)
{
    struct Case {
        int from, to;
        float duration;
        int framesAtMost;
    };
    const Case cases[] = {
        {0, 3, 0.5f, 3},            // slower than a frame per unit: one a frame
        {10, 7, 0.5f, 3},           // the same going down
        {0, 1000, 0.5f, 13},        // in its duration (12 frames), with a frame for rounding
        {0, 10000, 0.0f, 3},        // no duration: 100000 a second
        {INT_MAX - 5, INT_MIN + 5, 0.25f, 7},
        {0, INT_MAX, 1e-30f, 1},    // a speed far past any int
        {5, INT_MIN, 1e-30f, 1},
    };
    for (const Case& c : cases) {
        ScrollingNumber* n = number(c.duration, c.from);
        n->setValue(c.to);
        int previous = c.from, steps = 0;
        while (n->getShownValue() != c.to && steps <= c.framesAtMost) {
            frames(1);
            ++steps;
            int shown = n->getShownValue();
            EXPECT_NE(shown, previous) << c.from << " to " << c.to << ": stood still";
            EXPECT_TRUE(c.to > c.from ? shown <= c.to : shown >= c.to) << c.from << " to " << c.to << ": passed";
            previous = shown;
        }
        EXPECT_EQ(n->getShownValue(), c.to) << c.from << " to " << c.to;
        EXPECT_LE(steps, c.framesAtMost) << c.from << " to " << c.to;
        EXPECT_EQ(n->getLabel()->getString(), std::to_string(c.to));
        frames(3);
        EXPECT_EQ(n->getShownValue(), c.to) << "stays";
    }
}

TEST_F(ScrollingNumberTest, ANewTargetMidwayTurnsTheCountAround)
{
    ScrollingNumber* n = number(0.5f, 0);
    n->setValue(1000);
    frames(4);
    int midway = n->getShownValue();
    EXPECT_GT(midway, 0);
    n->setValue(0);
    frames(1);
    EXPECT_LT(n->getShownValue(), midway);
    frames(13);
    EXPECT_EQ(n->getShownValue(), 0);
}

TEST_F(ScrollingNumberTest, NoLabelNoNumber) { EXPECT_EQ(ScrollingNumber::create(nullptr, "%d", 1, 0), nullptr); }
