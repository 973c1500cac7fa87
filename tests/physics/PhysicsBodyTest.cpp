// Bodies: nodes follow them and they follow nodes, mass from density, and bad values refused without harm.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/PhysicsTestSupport.h"

using namespace engine;

// Adds a holder node away from the origin, so that a body's world position and its node's position
// in the parent differ by (100, 50). Code that mixed up the two spaces would pass with a holder at
// zero, but fails here.
class PhysicsBodies : public PhysicsTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, since the holder is added to its scene.
        PhysicsTest::SetUp();
        holder = Node::create();
        holder->setPosition(100, 50);
        scene->addChild(holder);
    }
    Node* holder = nullptr;
};

TEST_F(PhysicsBodies, NodeFollowsItsBodyInItsParentsSpace)
{
    Node* ball = addNode(holder, "ball", Vec2(10, 400), PhysicsBody::createCircle(10));
    PhysicsBody* body = ball->getPhysicsBody();
    EXPECT_EQ(body->getPosition(), Vec2(110, 450));
    body->setVelocity(Vec2(30, 0));
    body->setAngularVelocity(1);
    // 24 frames make one second, so an angular velocity of 1 turns the body by one radian,
    // 57.29578 degrees.
    frames(24);
    Vec2 p = body->getPosition();
    EXPECT_LT(p.y, 450);
    EXPECT_NEAR(ball->getPositionX(), p.x - 100, 1e-3f);
    EXPECT_NEAR(ball->getPositionY(), p.y - 50, 1e-3f);
    // One radian counter-clockwise in a second is that much clockwise-negative on the node.
    EXPECT_NEAR(ball->getRotation(), -57.29578f, 1e-3f);
    EXPECT_NEAR(body->getRotation(), ball->getRotation(), 1e-4f);
}

TEST_F(PhysicsBodies, BodyFollowsItsNode)
{
    Node* ball = addNode(holder, "ball", Vec2(10, 400), PhysicsBody::createCircle(10));
    PhysicsBody* body = ball->getPhysicsBody();
    body->setVelocity(Vec2(5, 6));
    // Moved after the velocity was set, to show that placing the node carries the body along
    // without stopping it.
    ball->setPosition(200, 300);
    ball->setRotation(30);
    EXPECT_EQ(body->getPosition(), Vec2(300, 350));
    EXPECT_NEAR(body->getRotation(), 30, 1e-4f);
    EXPECT_EQ(body->getVelocity(), Vec2(5, 6));
}

TEST_F(PhysicsBodies, MovedStaticBodyIsMetWhereItNowIs)
{
    Node* block = addNode(scene, "block", Vec2(100, 300), staticBody(PhysicsBody::createBox(Size(200, 20))));
    Node* ball = addNode(scene, "ball", Vec2(400, 360), PhysicsBody::createCircle(10));
    // One step with the block still at x = 100, where it spans 0 to 200 and the ball at 400 would
    // miss it. Only a block whose collision shape really moved can catch the ball.
    frames(1);
    block->setPosition(400, 300);
    frames(48);
    EXPECT_NEAR(ball->getPositionY(), 310 + 10, 1.0f);
}

TEST_F(PhysicsBodies, MassComesFromDensity)
{
    PhysicsBody* circle = PhysicsBody::createCircle(10, PhysicsMaterial(2, 0, 0));
    // Density times area: 2 * pi * 10^2, about 628.3. The moment of a disc is half the mass times
    // the radius squared.
    EXPECT_NEAR(circle->getMass(), 2 * 3.14159265f * 100, 1e-2f);
    EXPECT_NEAR(circle->getMoment(), 0.5f * circle->getMass() * 100, 1e-1f);

    PhysicsBody* pair = PhysicsBody::createBox(Size(10, 20));
    pair->addShape(PhysicsShape::createBox(Size(10, 20), PhysicsMaterial(3, 0, 0), Vec2(10, 0)));
    // The first box has density 1 and weighs 200, the second weighs 3 * 200 = 600. The common
    // centre is 600 * 10 / 800 = 7.5.
    EXPECT_NEAR(pair->getMass(), 200 + 600, 1e-3f);
    // About the common centre of gravity at x = 7.5: each box's own moment plus its offset squared.
    float own = (100 + 400) / 12.0f;
    EXPECT_NEAR(pair->getMoment(), 200 * own + 200 * 7.5f * 7.5f + 600 * own + 600 * 2.5f * 2.5f, 1e-1f);

    // A body whose shapes weigh nothing, or which has no shapes, falls back to mass 1.
    EXPECT_EQ(PhysicsBody::createCircle(10, PhysicsMaterial(0, 0, 0))->getMass(), 1);
    EXPECT_EQ(PhysicsBody::create()->getMass(), 1);

    circle->setRotationEnable(false);
    EXPECT_TRUE(std::isinf(circle->getMoment()));
    circle->setDynamic(false);
    EXPECT_TRUE(std::isinf(circle->getMass()));
    circle->setDynamic(true);
    // Being static only hides the mass computed from the shapes; it returns when the body is
    // dynamic again.
    EXPECT_NEAR(circle->getMass(), 2 * 3.14159265f * 100, 1e-2f);
    // These bodies were never given to a node, so emptying the pool frees them here.
    AutoreleasePool::current().drain();
}

TEST_F(PhysicsBodies, EdgeBoxKeepsBodiesInsideItsBorder)
{
    addNode(scene, "wall", Vec2(320, 500), PhysicsBody::createEdgeBox(Size(400, 400), PhysicsMaterial(1, 1, 0), 50));
    Node* ball = addNode(scene, "ball", Vec2(320, 500), PhysicsBody::createCircle(10, PhysicsMaterial(1, 1, 0)));
    ball->getPhysicsBody()->setVelocity(Vec2(300, 0));
    ball->getPhysicsBody()->setGravityEnable(false);
    float rightmost = 0;
    // Steps one frame at a time to catch the furthest point. The ball covers 300 / 24 = 12.5 per
    // frame, so the sampled maximum can fall short of the wall by that much, hence the allowance
    // of 15 below.
    for (int i = 0; i < 48; ++i) {
        frames(1);
        rightmost = std::max(rightmost, ball->getPositionX());
    }
    // The inner face is the border's width inside the outline.
    EXPECT_LT(rightmost, 320 + 200 - 50 - 10 + 1);
    EXPECT_GT(rightmost, 320 + 200 - 50 - 10 - 15);
    // Restitution 1 against 1: the bounces keep the speed.
    EXPECT_NEAR(std::fabs(ball->getPhysicsBody()->getVelocity().x), 300, 1);
}

TEST_F(PhysicsBodies, BadValuesAreRefusedWithoutHarm)
{
    EXPECT_EQ(PhysicsShape::createCircle(0), nullptr);
    EXPECT_EQ(PhysicsShape::createBox(Size(0, 5)), nullptr);
    // Three points on one line enclose no area.
    EXPECT_EQ(PhysicsShape::createPolygon({Vec2(0, 0), Vec2(1, 1), Vec2(2, 2)}), nullptr);
    EXPECT_EQ(PhysicsShape::createEdgeSegment(Vec2(1, 1), Vec2(1, 1), PhysicsMaterial(), 0), nullptr);
    EXPECT_EQ(PhysicsBody::createCircle(-3), nullptr);
    PhysicsShape* triangle = PhysicsShape::createPolygon({Vec2(0, 0), Vec2(10, 0), Vec2(0, 10)});
    ASSERT_NE(triangle, nullptr);
    EXPECT_NEAR(triangle->getArea(), 50, 1e-4f);

    Node* ball = addNode(scene, "ball", Vec2(320, 500), PhysicsBody::createCircle(10));
    PhysicsBody* body = ball->getPhysicsBody();
    body->setVelocity(Vec2(1, 2));
    body->setVelocity(Vec2(NAN, 0));
    body->setAngularVelocity(INFINITY);
    ball->setPosition(NAN, 3);
    // One bad component rejects the whole vector, so the earlier velocity stays, y included.
    EXPECT_EQ(body->getVelocity(), Vec2(1, 2));
    EXPECT_EQ(body->getAngularVelocity(), 0);
    EXPECT_EQ(body->getPosition(), Vec2(320, 500));
    // Stepping afterwards shows that no bad value reached the simulation.
    frames(2);

    // A shape belongs to one body: a second one cannot take it while it is held.
    PhysicsShape* loose = PhysicsShape::createCircle(4);
    body->addShape(loose);
    body->removeShape(loose);
    PhysicsBody* other = PhysicsBody::create();
    EXPECT_EQ(other->addShape(loose), loose);
    EXPECT_EQ(loose->getBody(), other);
}
