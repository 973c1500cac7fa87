// Masks and groups: who collides, who hears of a contact, sensors, and pre-solve ignoring a pair.
#include <gtest/gtest.h>

#include "tests/physics/BucketScene.h"
#include "tests/physics/PhysicsTestSupport.h"

using namespace engine;
namespace bs = bucket_scene;

namespace {
// Checks which pairs collide and which report a contact, first as bare rules and then in a stepped
// world. A table of mask pairs goes through PhysicsShape::collides and reportsContact with no
// world at all. Collision needs each side's collision mask to hold the other's category, while one
// side's contact mask is enough for a report; a shared positive group makes a pair collide
// whatever the masks say. The fixture tests then let bubbles fall or slide, and tell a bounce from
// a pass by velocity, position and the recorded events.
struct MaskCase {
    const char* name;
    bs::Masks a;
    int groupA;
    bs::Masks b;
    int groupB;
    bool collides;
    bool reports;
};

constexpr bs::Masks ALL{-1, -1, -1};
// By the table, a bubble with these masks falls through a spider, yet the contact is still
// reported.
constexpr bs::Masks BUBBLE_PAST_SPIDERS{8, bs::BUBBLE_PAST_SPIDER_CONTACT, bs::BUBBLE_PAST_SPIDER_COLLISION};

// In "contact heard from one side", b's contact mask 1 holds a's category 1, so the pair reports
// although a's own mask is 0. In "collision wanted by one side only", a's collision mask 2 matches
// b's category 2, but b's mask is 0, so they pass.
const MaskCase MASK_CASES[] = {
    {"bubbles in their group", bs::BUBBLE_MASKS, -1, bs::BUBBLE_MASKS, -1, false, false},
    {"bubbles by masks alone", bs::BUBBLE_MASKS, 0, bs::BUBBLE_MASKS, 0, false, false},
    {"bubble and rim", bs::BUBBLE_MASKS, -1, bs::RIM_MASKS, 0, true, false},
    {"bubble and floor", bs::BUBBLE_MASKS, -1, bs::FLOOR_MASKS, 0, false, true},
    {"bubble and spider", bs::BUBBLE_MASKS, -1, bs::SPIDER_MASKS, 0, true, true},
    {"bubble past spiders and spider", BUBBLE_PAST_SPIDERS, -1, bs::SPIDER_MASKS, 0, false, true},
    {"bubble past spiders and floor", BUBBLE_PAST_SPIDERS, -1, bs::FLOOR_MASKS, 0, false, true},
    {"bubble and the default wall", bs::BUBBLE_MASKS, -1, ALL, 0, true, true},
    {"contact heard from one side", {1, 0, 0}, 0, {2, 1, 0}, 0, false, true},
    {"collision wanted by one side only", {1, 0, 2}, 0, {2, 0, 0}, 0, false, false},
    {"one positive group beats the masks", {1, 0, 0}, 3, {2, 0, 0}, 3, true, false},
    {"different groups leave it to the masks", {1, 0, 0}, 3, {2, 0, 0}, 4, false, false},
};

PhysicsShape* shapeWith(const bs::Masks& m, int group)
{
    PhysicsShape* s = PhysicsShape::createCircle(10);
    s->setCategoryBitmask(m.category);
    s->setContactTestBitmask(m.contactTest);
    s->setCollisionBitmask(m.collision);
    s->setGroup(group);
    return s;
}
} // namespace

TEST(PhysicsMaskRules, CollideAndReportAsTheTableSays)
{
    for (const MaskCase& c : MASK_CASES) {
        SCOPED_TRACE(c.name);
        PhysicsShape* a = shapeWith(c.a, c.groupA);
        PhysicsShape* b = shapeWith(c.b, c.groupB);
        // Each rule is asked both ways round, because the order of the pair must not change the
        // answer.
        EXPECT_EQ(PhysicsShape::collides(*a, *b), c.collides);
        EXPECT_EQ(PhysicsShape::collides(*b, *a), c.collides);
        EXPECT_EQ(PhysicsShape::reportsContact(*a, *b), c.reports);
        EXPECT_EQ(PhysicsShape::reportsContact(*b, *a), c.reports);
    }
    // No director frame runs in this test, so it drains the pool itself.
    AutoreleasePool::current().drain();
}

TEST(PhysicsMaskRules, NewShapesHaveEveryBitAndNoGroup)
{
    PhysicsShape* s = PhysicsShape::createBox(Size(4, 4));
    EXPECT_EQ(s->getCategoryBitmask(), PhysicsShape::ALL_BITS);
    EXPECT_EQ(s->getContactTestBitmask(), PhysicsShape::ALL_BITS);
    EXPECT_EQ(s->getCollisionBitmask(), PhysicsShape::ALL_BITS);
    EXPECT_EQ(s->getGroup(), 0);
    AutoreleasePool::current().drain();
}

class PhysicsMasks : public PhysicsTest {
protected:
    // Contact mask 3 = 1 | 2 reports spiders (1) and floors (2); collision mask 7 = 1 | 2 | 4 adds
    // rims (4), though the other side must agree before anything bounces. The bubble's own
    // category 8 is in neither mask, so bubbles ignore each other even without group -1.
    Node* bubble(const std::string& name, const Vec2& at, int group = -1)
    {
        PhysicsBody* body = masked(PhysicsBody::createCircle(bs::RADIUS, bs::BUBBLE_MATERIAL), 8, 3, 7);
        body->setGroup(group);
        return addNode(scene, name, at, body);
    }
    Node* spider(const Vec2& at)
    {
        return addNode(scene, "spider", at,
                       masked(staticBody(PhysicsBody::createCircle(bs::RADIUS / 2, bs::SPIDER_MATERIAL)), 1, 8, 8));
    }
};

TEST_F(PhysicsMasks, BubblesPassThroughEachOther)
{
    // The second round, with group 0, leaves it to the masks alone to let the bubbles through.
    for (int group : {-1, 0}) {
        SCOPED_TRACE(group);
        world->setGravity(Vec2::ZERO);
        Node* left = bubble("left", Vec2(200, 500), group);
        Node* right = bubble("right", Vec2(300, 500), group);
        // Closing at 200 units per second, the two meet at x = 250 after half a second; after a
        // full second they have swapped places, left at 300 and right at 200.
        left->getPhysicsBody()->setVelocity(Vec2(100, 0));
        right->getPhysicsBody()->setVelocity(Vec2(-100, 0));
        record();
        frames(24);
        EXPECT_EQ(left->getPhysicsBody()->getVelocity(), Vec2(100, 0));
        EXPECT_EQ(right->getPhysicsBody()->getVelocity(), Vec2(-100, 0));
        EXPECT_GT(left->getPositionX(), right->getPositionX());
        EXPECT_TRUE(events.empty());
        // Takes this pair out so that the next round starts with its own two bubbles only.
        left->removeFromParent();
        right->removeFromParent();
    }
}

TEST_F(PhysicsMasks, BubbleBouncesOffARimWithoutAWord)
{
    const float w = bs::DIAMETER / 3;
    PhysicsBody* rim = masked(staticBody(PhysicsBody::createBox(Size(w, 100), bs::RIM_WALL_MATERIAL)), 4, 0, 8);
    rim->addShape(PhysicsShape::createCircle(w / 2, bs::RIM_BALL_MATERIAL, Vec2(0, 50)));
    // A new shape starts with every bit set, so the masks are given again once the ball is on the
    // body. A ball still testing for category 8 would report the bubble, and events would not stay
    // empty.
    rim->setCategoryBitmask(4);
    rim->setContactTestBitmask(0);
    rim->setCollisionBitmask(8);
    addNode(scene, "rim", Vec2(320, 100), rim);
    Node* b = bubble("bubble", Vec2(320, 300));
    record();
    float lowest = b->getPositionY();
    bool rose = false;
    // Sampled frame by frame, since the final position alone would not show a bounce or how deep
    // the bubble sank.
    for (int i = 0; i < 48; ++i) {
        frames(1);
        lowest = std::min(lowest, b->getPositionY());
        rose = rose || b->getPhysicsBody()->getVelocity().y > 0;
    }
    EXPECT_TRUE(rose);
    // The rim top is at 150 + w/2; the bubble may sink in by Chipmunk's slop only.
    EXPECT_GT(lowest, 150 + w / 2 + bs::RADIUS - 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(PhysicsMasks, FloorIsTouchedOnlyAsASensor)
{
    addNode(scene, "floor", Vec2(320, 100),
            masked(staticBody(PhysicsBody::createBox(Size(200, 200), PhysicsMaterial(0, 0, 0))), 2, 8, 0));
    Node* b = bubble("bubble", Vec2(320, 260));
    record();
    float lastVy = 0;
    for (int i = 0; i < 72; ++i) {
        frames(1);
        float vy = b->getPhysicsBody()->getVelocity().y;
        ASSERT_LT(vy, lastVy) << "frame " << i; // free fall all the way: nothing pushes back
        lastVy = vy;
    }
    // Three seconds of fall at 98 cover about 441 units, from 260 to about -181, past the floor's
    // lower edge at 0.
    EXPECT_LT(b->getPositionY(), 0 - bs::RADIUS);
    // The floor's collision mask is 0, so the pair is reported but never solved: no pre-solve or
    // post-solve is heard.
    EXPECT_EQ(events, (std::vector<std::string>{"begin bubble/floor", "separate bubble/floor"}));
}

TEST_F(PhysicsMasks, PreSolveIgnoringAPairLastsUntilItSeparates)
{
    spider(Vec2(320, 300));
    Node* b = bubble("bubble", Vec2(320, 360));
    // Answering false drops the pair until it separates, so one pre-solve is heard for the whole
    // overlap instead of one per sub-step.
    record(nullptr, [](PhysicsContact&) { return false; });
    frames(48);
    EXPECT_EQ(events,
              (std::vector<std::string>{"begin bubble/spider", "presolve bubble/spider", "separate bubble/spider"}));
    EXPECT_LT(b->getPositionY(), 300 - bs::RADIUS);

    // Once apart the pair is new again.
    b->setPosition(320, 360);
    b->getPhysicsBody()->setVelocity(Vec2::ZERO);
    frames(48);
    // events holds both falls, so 2 means one begin and one pre-solve for each.
    EXPECT_EQ(count("begin"), 2u);
    EXPECT_EQ(count("presolve"), 2u);
    EXPECT_EQ(count("postsolve"), 0u);
}

TEST_F(PhysicsMasks, SolvedSpiderContactsBounceAndAreHeard)
{
    spider(Vec2(320, 300));
    Node* b = bubble("bubble", Vec2(320, 360));
    record();
    bool rose = false;
    for (int i = 0; i < 24; ++i) {
        frames(1);
        rose = rose || b->getPhysicsBody()->getVelocity().y > 0;
    }
    EXPECT_TRUE(rose);
    EXPECT_GE(count("presolve"), 1u);
    // With no hook every pre-solve is answered true, and each is then matched by a post-solve.
    EXPECT_EQ(count("presolve"), count("postsolve"));
}

TEST_F(PhysicsMasks, MasksChangedInPostSolveApplyFromTheNextStep)
{
    spider(Vec2(320, 300));
    Node* b = bubble("bubble", Vec2(320, 360));
    int hits = 0;
    record(nullptr, nullptr, [&](PhysicsContact&) {
        // Counts solved sub-steps, not bounces, and changes the masks once, in the middle of a
        // live contact.
        if (++hits == 3) {
            b->getPhysicsBody()->setContactTestBitmask(bs::BUBBLE_PAST_SPIDER_CONTACT);
            b->getPhysicsBody()->setCollisionBitmask(bs::BUBBLE_PAST_SPIDER_COLLISION);
        }
    });
    frames(120);
    // With the spider out of the collision mask the pair is not solved again, so a fourth hit
    // would mean the old masks were still in use.
    EXPECT_EQ(hits, 3);
    EXPECT_LT(b->getPositionY(), 300 - bs::RADIUS);
    // Changing masks during a contact must not lose its end: each begin still gets its separate.
    EXPECT_EQ(count("separate"), count("begin"));
}
