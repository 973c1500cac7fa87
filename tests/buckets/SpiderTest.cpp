// The creatures over the buckets: their slots, arrivals, upgrades, departures, hits and the extra bubble.
#include <cmath>
#include <cstdio>
#include <set>

#include "BucketTestSupport.h"
#include "support/LogCapture.h"

using bucket_test::BucketTest;
using engine::Vec2;

namespace {
// Checks the creatures through the area that owns them, with scoring shots and misses changing
// their number and colour, and direct hits testing points and the extra bubble. A level begins
// with two creatures, so tests that need one take the first at once, and those that need a full
// set make four scoring shots. Checks on scores and velocities follow a hit without stepping a
// frame, so gravity and landings can't alter the values.
constexpr float R = Bubble::BUBBLE_RADIO;

std::set<int> slotsOf(const Scoring* s)
{
    // A set merges equal slots, so its size matches the number of creatures only if no two of them
    // share one.
    std::set<int> slots;
    for (const Spider* sp : s->getSpiders()) slots.insert(sp->getSlot());
    return slots;
}
} // namespace

TEST_F(BucketTest, ALevelStartsWithTwoBlueCreaturesInTwoSlots)
{
    for (long seed = 1; seed <= 30; ++seed) {
        build(seed);
        ASSERT_EQ(scoring->getSpiders().size(), 2u);
        EXPECT_EQ(slotsOf(scoring).size(), 2u) << seed;
        for (const Spider* s : scoring->getSpiders()) {
            EXPECT_EQ(s->getColor(), Spider::blue);
            EXPECT_EQ(s->getPosition(), scoring->getSpiderSlots()[static_cast<size_t>(s->getSlot())]);
            // The first two stand in their slots with a body from the start, without a frame being
            // stepped, unlike later arrivals that have to walk in first.
            ASSERT_NE(s->getPhysicsBody(), nullptr);
        }
    }
}

TEST_F(BucketTest, SlotsComeFromEightColumnsOnTheLeftAndSevenOnTheRight)
{
    settings_test::LogCapture log;
    std::set<int> left, right;
    // Slot positions are random, so many areas are needed for each column to turn up at least
    // once. The capture must exist before the first build, because the positions are read from its
    // log lines.
    for (long seed = 1; seed <= 120; ++seed) build(seed);
    for (const std::string& line : settings_test::LogCapture::lines()) {
        int slot;
        float x, y;
        if (std::sscanf(line.c_str(), "+++++spider pos %d : (%f,%f)", &slot, &x, &y) != 3) continue;
        // Slots 0 to 2 are measured from the left edge and the others from the right, in bubble
        // radii. A right-hand slot at VIEW_WIDTH - 2 * R is therefore column 2. The result must be
        // a whole number, up to the rounding of the logged decimals.
        float column = slot < 3 ? x / R : (FieldStage::VIEW_WIDTH - x) / R;
        EXPECT_NEAR(column, std::round(column), 1e-3) << line;
        (slot < 3 ? left : right).insert(static_cast<int>(std::lround(column)));
    }
    EXPECT_EQ(left, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(right, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    for (const Vec2& p : scoring->getSpiderSlots()) EXPECT_GE(p.x, 50);
}

TEST_F(BucketTest, ScoringShotsBringCreaturesUpToSixThenOnlyUpgradeThem)
{
    // Two creatures are there already and each shot brings one more, so four shots fill all six
    // slots.
    for (int i = 0; i < 4; ++i) scoring->onShootHit(Vec2(320, 600));
    ASSERT_EQ(scoring->getSpiders().size(), 6u);
    EXPECT_EQ(slotsOf(scoring).size(), 6u);
    frames(24);
    for (const Spider* s : scoring->getSpiders()) {
        EXPECT_EQ(s->getPosition(), scoring->getSpiderSlots()[static_cast<size_t>(s->getSlot())]);
        EXPECT_NE(s->getPhysicsBody(), nullptr) << "a body once it has walked to its slot";
    }
    for (int shot = 0; shot < 40; ++shot) {
        std::vector<int> before;
        for (const Spider* s : scoring->getSpiders()) before.push_back(s->getColor());
        scoring->onShootHit(Vec2(320, 600));
        ASSERT_EQ(scoring->getSpiders().size(), 6u);
        int changed = 0;
        // Compares by index, which relies on the area keeping its creatures in the same order from
        // shot to shot.
        for (size_t i = 0; i < 6; ++i) {
            int now = scoring->getSpiders()[i]->getColor();
            EXPECT_GE(now, before[i]) << "colours only go up";
            changed += now != before[i];
        }
        // Looks at the colours before the shot. The shot that turns the last creature green must
        // therefore still count as one change, and only later ones as none.
        bool allGreen = std::all_of(before.begin(), before.end(), [](int c) { return c == Spider::green; });
        EXPECT_EQ(changed, allGreen ? 0 : 1) << shot;
    }
    for (const Spider* s : scoring->getSpiders()) EXPECT_EQ(s->getColor(), Spider::green);
}

TEST_F(BucketTest, EveryMissSendsTwoCreaturesAway)
{
    for (int i = 0; i < 4; ++i) scoring->onShootHit(Vec2(320, 600));
    scoring->onShootLost();
    EXPECT_EQ(scoring->getSpiders().size(), 4u);
    scoring->onShootLost();
    scoring->onShootLost();
    EXPECT_TRUE(scoring->getSpiders().empty());
    // A miss with no creatures left must be harmless. The list empties at once, while the
    // creatures stay children of the area until they have flown off, hence the wait before
    // counting.
    scoring->onShootLost();
    frames(24);
    int left = 0;
    for (engine::Node* child : scoring->getChildren()) left += dynamic_cast<Spider*>(child) != nullptr;
    EXPECT_EQ(left, 0) << "they fly off and are removed";
}

TEST_F(BucketTest, AHitScoresByColourAndMoreInFever)
{
    struct Case {
        Spider::spider_color colour;
        bool fever;
        int points;
    };
    // Yellow is worth twice blue or green. Fever multiplies a hit by four, 25 becoming 100, and
    // not by two as it does for the buckets.
    const Case cases[] = {{Spider::blue, false, 25},  {Spider::yellow, false, 50}, {Spider::green, false, 25},
                          {Spider::blue, true, 100},  {Spider::yellow, true, 200}, {Spider::green, true, 100}};
    for (const Case& c : cases) {
        build(2);
        if (c.fever) scoring->enterFeverStatus();
        Spider* spider = scoring->getSpiders()[0];
        spider->changeSpiderColor(c.colour);
        scoring->onSpiderHited(spider, bubbleAt(Vec2(320, 500)));
        EXPECT_EQ(scores, std::vector<int>{c.points}) << c.colour << " " << c.fever;
        ASSERT_NE(spider->getHitScoreLabel(), nullptr);
        EXPECT_EQ(spider->getHitScoreLabel()->getString(), std::to_string(c.points));
    }
}

TEST_F(BucketTest, AGreenCreaturesTenthHitTurnsItBlueWithoutTheBump)
{
    Spider* spider = scoring->getSpiders()[0];
    spider->changeSpiderColor(Spider::green);
    auto* figure = dynamic_cast<engine::Armature*>(spider->getAnimation());
    ASSERT_NE(figure, nullptr);
    // Nine hits stop one short of the change: the creature is still green and plays its hit
    // movement. The tenth turns it blue, sets the count back to 0 and must leave the "daiji"
    // movement running instead.
    for (int i = 0; i < 9; ++i) spider->hit();
    EXPECT_EQ(figure->getAnimation()->getCurrentMovementID(), "zhuangji");
    EXPECT_EQ(spider->getHitCount(), 9);
    spider->hit();
    EXPECT_EQ(spider->getColor(), Spider::blue);
    EXPECT_EQ(spider->getHitCount(), 0);
    // Asks for the figure again after the colour change instead of relying on the pointer taken
    // while the creature was green.
    auto* blue = dynamic_cast<engine::Armature*>(spider->getAnimation());
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->getAnimation()->getCurrentMovementID(), "daiji");
    spider->hit();
    EXPECT_EQ(spider->getHitCount(), 1);
}

TEST_F(BucketTest, ARestingBubbleAndTheGreenCreaturesExtraBubbleFlyOffAlike)
{
    Spider* spider = scoring->getSpiders()[0];
    spider->changeSpiderColor(Spider::green);
    Bubble* resting = bubbleAt(Vec2(320, 500));
    const size_t falling = scoring->getFallingBubbles().size();
    scoring->onSpiderHited(spider, resting);
    ASSERT_EQ(scoring->getFallingBubbles().size(), falling + 1);
    Bubble* extra = scoring->getFallingBubbles().back().get();
    // The resting bubble had zero velocity, so whatever it has now came from the hit, and the
    // extra bubble must have received exactly the same.
    Vec2 v = resting->getPhysicsBody()->getVelocity();
    EXPECT_GT(v.lengthSquared(), 0);
    EXPECT_EQ(extra->getPhysicsBody()->getVelocity(), v);
    // Allows a sideways distance between one and two radii, on either side of the bubble at x =
    // 320.
    EXPECT_NEAR(std::abs(extra->getPositionX() - 320), 1.5f * R, 0.5f * R + 1e-3f);
    EXPECT_EQ(extra->getParent(), scoring);

    // A fast bubble lends its own velocity.
    Bubble* fast = bubbleAt(Vec2(200, 500));
    fast->getPhysicsBody()->setVelocity(Vec2(300, -200));
    scoring->onSpiderHited(spider, fast);
    EXPECT_EQ(scoring->getFallingBubbles().back()->getPhysicsBody()->getVelocity(), Vec2(300, -200));
    EXPECT_EQ(fast->getPhysicsBody()->getVelocity(), Vec2(300, -200));
}
