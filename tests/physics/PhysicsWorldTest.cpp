// The world: stepping with the frame, speed, gravity, determinism, the scene's life, and a quiet stdout.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/physics/BucketScene.h"
#include "tests/physics/PhysicsTestSupport.h"

using namespace engine;
namespace bs = bucket_scene;

// Steps whole worlds and checks their time, motion, bodies and output. In the fixture tests frames
// advances the director, which steps the running scene's world; at speed 1, 24 frames make one
// simulated second. The two plain tests have no fixture and reset the director themselves. This
// one catches stdout while a world is made and the pool drained, because debug builds of Chipmunk
// print a banner there when the first space is created.
TEST(PhysicsBanner, FirstWorldPrintsNothingOnStdout)
{
    Director::getInstance()->reset();
    ::testing::internal::CaptureStdout();
    {
        Scene* scene = Scene::createWithPhysics();
        ASSERT_NE(scene, nullptr);
        EXPECT_NE(scene->getPhysicsWorld(), nullptr);
        AutoreleasePool::current().drain();
    }
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("Chipmunk"), std::string::npos) << out;
}

TEST(PhysicsDeterminism, SameSetupGivesTheSameRunToTheBit)
{
    struct Run {
        std::vector<float> positions;
        std::vector<int> landings;
        int spiderHits;
    };
    auto run = [] {
        Director::getInstance()->reset();
        Run r;
        {
            // The inner block ends area before the director is reset; its results are copied into
            // r while it is still alive.
            bs::BucketScene area(60, 12345);
            for (int i = 0; i < 120; ++i) Director::getInstance()->step(1.0f / 24);
            r = {area.positions(), area.landings(), area.spiderHits()};
        }
        Director::getInstance()->reset();
        return r;
    };
    Run first = run();
    Run second = run();
    ASSERT_EQ(first.positions.size(), 180u);
    // Two runs in which nothing happened would also match, so at least one landing and one spider
    // hit are required.
    EXPECT_FALSE(first.landings.empty());
    EXPECT_GT(first.spiderHits, 0);
    EXPECT_EQ(first.landings, second.landings);
    EXPECT_EQ(first.spiderHits, second.spiderHits);
    // Compared as bits: equal floats that differ in sign of zero or NaN would count as different runs.
    ASSERT_EQ(first.positions.size(), second.positions.size());
    // The length comes from the first run only, so the sizes must have been found equal before
    // this reads both buffers.
    EXPECT_EQ(0, std::memcmp(first.positions.data(), second.positions.data(), first.positions.size() * sizeof(float)));
}

class PhysicsWorldStepping : public PhysicsTest {};

TEST_F(PhysicsWorldStepping, SpeedScalesSimulatedTime)
{
    world->setSpeed(3.25f);
    Node* ball = addNode(scene, "ball", Vec2(320, 5000), PhysicsBody::createCircle(10));
    frames(24);
    // One frame second is 3.25 simulated seconds of free fall.
    EXPECT_NEAR(ball->getPhysicsBody()->getVelocity().y, -98 * 3.25f, 0.01f);
    // The node must follow its body, not just the body move.
    EXPECT_NEAR(ball->getPositionY(), ball->getPhysicsBody()->getPosition().y, 1e-3f);
}

TEST_F(PhysicsWorldStepping, GravityOffKeepsTheBodyOnItsLine)
{
    Node* still = addNode(scene, "still", Vec2(100, 500), PhysicsBody::createCircle(10));
    Node* drifting = addNode(scene, "drifting", Vec2(200, 500), PhysicsBody::createCircle(10));
    Node* falling = addNode(scene, "falling", Vec2(300, 500), PhysicsBody::createCircle(10));
    still->getPhysicsBody()->setGravityEnable(false);
    drifting->getPhysicsBody()->setGravityEnable(false);
    drifting->getPhysicsBody()->setVelocity(Vec2(10, 0));
    // In this second the drifting ball goes from 200 to 210, and the falling one drops about 49
    // units to about 451, under the bound of 460.
    frames(24);
    EXPECT_EQ(still->getPosition(), Vec2(100, 500));
    EXPECT_NEAR(drifting->getPositionX(), 210, 1e-3f);
    EXPECT_EQ(drifting->getPositionY(), 500);
    EXPECT_LT(falling->getPositionY(), 500 - 40);
    falling->getPhysicsBody()->setGravityEnable(false);
    // Switching gravity off in mid-fall must keep the speed gained so far, neither resetting it
    // nor letting it grow.
    Vec2 v = falling->getPhysicsBody()->getVelocity();
    frames(6);
    EXPECT_EQ(falling->getPhysicsBody()->getVelocity(), v);
}

TEST_F(PhysicsWorldStepping, AutoStepOffLeavesSteppingToTheCaller)
{
    Node* ball = addNode(scene, "ball", Vec2(320, 500), PhysicsBody::createCircle(10));
    world->setAutoStep(false);
    frames(5);
    EXPECT_EQ(ball->getPosition(), Vec2(320, 500));
    // With auto-step off the frames above moved nothing; only this direct call does.
    world->step(FRAME);
    EXPECT_LT(ball->getPositionY(), 500);
}

TEST_F(PhysicsWorldStepping, OddSettingsAreRefused)
{
    // The first three values are dropped and the defaults stay, but the sub-step count is treated
    // differently: 1000 is cut down to MAX_SUBSTEPS.
    world->setSpeed(-1);
    world->setGravity(Vec2(NAN, 0));
    world->setMaxStepLength(0);
    world->setSubsteps(1000);
    EXPECT_EQ(world->getSpeed(), 1);
    EXPECT_EQ(world->getGravity(), Vec2(0, -98));
    EXPECT_EQ(world->getMaxStepLength(), 1.0f / 60);
    EXPECT_EQ(world->getSubsteps(), PhysicsWorld::MAX_SUBSTEPS);
    // Nothing is asserted about these two steps; they only have to return.
    world->step(NAN);
    world->step(1e9f); // capped sub-steps, no hang
}

TEST_F(PhysicsWorldStepping, BodiesComeAndGoWithTheirNodes)
{
    Node* holder = Node::create();
    Node* ball = Node::create();
    ball->setPhysicsBody(PhysicsBody::createCircle(10));
    holder->addChild(ball);
    PhysicsBody* body = ball->getPhysicsBody();
    // Having a parent is not enough: the body joins only when holder, and ball with it, enters the
    // scene.
    EXPECT_EQ(body->getWorld(), nullptr);
    scene->addChild(holder);
    EXPECT_EQ(body->getWorld(), world);
    EXPECT_EQ(world->getAllBodies(), std::vector<PhysicsBody*>{body});
    // Keeps ball, and the body read below, alive while it has no parent; holder takes over before
    // the release.
    ball->retain();
    ball->removeFromParent();
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_TRUE(world->getAllBodies().empty());
    holder->addChild(ball);
    ball->release();
    EXPECT_EQ(body->getWorld(), world);
    ball->setPhysicsBody(nullptr);
    EXPECT_TRUE(world->getAllBodies().empty());
}

TEST_F(PhysicsWorldStepping, ReplacingTheSceneFreesTheWorldWithItsBodies)
{
    Node* kept = addNode(scene, "kept", Vec2(100, 100), PhysicsBody::createCircle(10));
    // This node outlives its scene, so its body can be asked afterwards whether it still points at
    // the old world.
    kept->retain();
    addNode(scene, "other", Vec2(100, 130), PhysicsBody::createCircle(10));
    record();
    frames(2);
    // The frames after this call let the switch take place; scene and world are not used again, as
    // they belong to the old scene.
    Director::getInstance()->replaceScene(Scene::createWithPhysics());
    frames(2);
    EXPECT_EQ(kept->getPhysicsBody()->getWorld(), nullptr);
    kept->release();
    frames(1);
}
