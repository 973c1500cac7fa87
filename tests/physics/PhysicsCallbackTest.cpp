// Changing the world from inside contact callbacks: removals, additions and type changes wait for the
// sub-step to end, and a removed body is heard of no more.
#include <gtest/gtest.h>

#include <string>

#include "tests/physics/BucketScene.h"
#include "tests/physics/PhysicsTestSupport.h"

using namespace engine;
namespace bs = bucket_scene;

// Drops a bubble onto a static spider and uses the contact hooks to change bodies, nodes or
// listeners, then checks what the world holds and what was heard. SetUp builds the pair with masks
// 1/8/8 and 8/3/7, each side naming the other's category, so the two both collide and report.
// Hooks given to record run after their event is written down, and nothing fires until frames
// steps the director. Hooks capture test locals by reference and hand their findings back through
// them.
class PhysicsCallbacks : public PhysicsTest {
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        spider = addNode(scene, "spider", Vec2(320, 300),
                         masked(staticBody(PhysicsBody::createCircle(bs::RADIUS / 2, bs::SPIDER_MATERIAL)), 1, 8, 8));
        bubble = addNode(scene, "bubble", Vec2(320, 360),
                         masked(PhysicsBody::createCircle(bs::RADIUS, bs::BUBBLE_MATERIAL), 8, 3, 7));
    }
    Node* spider = nullptr;
    Node* bubble = nullptr;
};

namespace {
enum class When { BEGIN, PRESOLVE, POSTSOLVE, SEPARATE };
enum class How { REMOVE_NODE, REMOVE_FROM_WORLD, DETACH_BODY };
struct RemovalCase {
    const char* name;
    When when;
    How how;
    bool spiderGoes;
};
const RemovalCase REMOVALS[] = {
    {"bubble node removed in begin", When::BEGIN, How::REMOVE_NODE, false},
    {"bubble body leaves the world in pre-solve", When::PRESOLVE, How::REMOVE_FROM_WORLD, false},
    {"bubble node removed in post-solve", When::POSTSOLVE, How::REMOVE_NODE, false},
    {"bubble body detached in separate", When::SEPARATE, How::DETACH_BODY, false},
    {"spider node removed in begin", When::BEGIN, How::REMOVE_NODE, true},
    {"spider node removed in post-solve", When::POSTSOLVE, How::REMOVE_NODE, true},
};

void removeNode(Node* node, How how)
{
    switch (how) {
    case How::REMOVE_NODE:
        node->removeFromParent();
        break;
    case How::REMOVE_FROM_WORLD:
        node->getPhysicsBody()->removeFromWorld();
        break;
    case How::DETACH_BODY:
        node->setPhysicsBody(nullptr);
        break;
    }
}
} // namespace

TEST_F(PhysicsCallbacks, RemovingInsideACallbackIsSafeAndFinal)
{
    for (const RemovalCase& c : REMOVALS) {
        SCOPED_TRACE(c.name);
        // gtest runs SetUp once per test, so each case rebuilds the scene by hand. This does not
        // clear events, which is why the check below is relative to removedAt.
        TearDown();
        SetUp();
        Node* victim = c.spiderGoes ? spider : bubble;
        // Holds the node through its own removal, which drops the parent's reference while the
        // contact is still being handled.
        victim->retain();
        bool done = false;
        size_t removedAt = 0;
        auto act = [&](When when) {
            if (done || when != c.when) return;
            done = true;
            // The recorder has already written the current event, so the count includes it: in the
            // first case removedAt is 1 after "begin", and a later "separate" would make the size
            // 2.
            removedAt = events.size();
            removeNode(victim, c.how);
        };
        PhysicsContactListener* l = record(
            [&](PhysicsContact&) {
                act(When::BEGIN);
                return true;
            },
            [&](PhysicsContact&) {
                act(When::PRESOLVE);
                return true;
            },
            [&](PhysicsContact&) { act(When::POSTSOLVE); });
        auto separate = l->onContactSeparate;
        // The recorder is copied out before its slot is overwritten and runs first, so the
        // separate event is counted in removedAt just as in the other hooks.
        l->onContactSeparate = [&, separate](PhysicsContact& contact) {
            separate(contact);
            act(When::SEPARATE);
        };
        frames(72);
        ASSERT_TRUE(done);
        EXPECT_EQ(events.size(), removedAt) << "heard after the removal: " << events.back();
        EXPECT_EQ(world->getAllBodies().size(), 1u);
        victim->release();
    }
}

TEST_F(PhysicsCallbacks, BodiesAddedInsideACallbackJoinAfterTheSubstep)
{
    Node* extra = nullptr;
    record(nullptr, nullptr, [&](PhysicsContact&) {
        // Post-solve can fire on many sub-steps, so the guard keeps it to one extra body.
        if (extra) return;
        extra = addNode(scene, "extra", Vec2(400, 400), PhysicsBody::createCircle(bs::RADIUS, bs::BUBBLE_MATERIAL));
        extra->getPhysicsBody()->setVelocity(Vec2(50, 0));
        EXPECT_EQ(extra->getPhysicsBody()->getWorld(), world);
    });
    frames(48);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(world->getAllBodies().size(), 3u);
    EXPECT_GT(extra->getPositionX(), 400);
    EXPECT_LT(extra->getPositionY(), 400);
}

TEST_F(PhysicsCallbacks, TypeChangedInsideACallbackAppliesAfterTheSubstep)
{
    record([&](PhysicsContact&) {
        spider->getPhysicsBody()->setDynamic(true);
        return true;
    });
    frames(48);
    EXPECT_TRUE(spider->getPhysicsBody()->isDynamic());
    // Mass above zero and a fall below 300 show that the spider is simulated as a dynamic body,
    // not merely flagged as one.
    EXPECT_GT(spider->getPhysicsBody()->getMass(), 0);
    EXPECT_LT(spider->getPositionY(), 300);
}

TEST_F(PhysicsCallbacks, ListenersHearOnlyWhileTheirOwnerRuns)
{
    Node* owner = Node::create();
    auto* heard = PhysicsContactListener::create();
    int begins = 0;
    heard->onContactBegin = [&](PhysicsContact& c) {
        ++begins;
        PhysicsContactData data = c.getContactData();
        EXPECT_GE(data.count, 1);
        EXPECT_NEAR(data.normal.length(), 1, 1e-4f);
        return true;
    };
    world->addContactListener(heard, owner);
    frames(48);
    EXPECT_EQ(begins, 0);
    scene->addChild(owner);
    // The bubble is put back above the spider at rest, so that a new contact begins now that the
    // owner is in the scene.
    bubble->setPosition(320, 360);
    bubble->getPhysicsBody()->setVelocity(Vec2::ZERO);
    frames(48);
    EXPECT_GE(begins, 1);
}

TEST_F(PhysicsCallbacks, AListenerMayRemoveItselfMidCall)
{
    PhysicsContactListener* self = nullptr;
    // Captured by reference because self gets its value only when record returns, after the lambda
    // is built.
    self = record([&](PhysicsContact&) {
        world->removeContactListener(self);
        return true;
    });
    // The listener is still asked for its world after the world has let go of it, so the test
    // takes its own reference before the first frame.
    self->retain();
    frames(48);
    EXPECT_EQ(count("begin"), 1u);
    // Removal counts at once: the pre-solve of the very same contact no longer reaches the
    // listener.
    EXPECT_EQ(count("presolve"), 0u);
    EXPECT_EQ(self->getWorld(), nullptr);
    self->release();
}
