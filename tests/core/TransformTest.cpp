// Transforms and point conversions under rotated, scaled and anchored parents.
#include <gtest/gtest.h>

#include <ostream>
#include "engine/scene/scene.h"

using namespace engine;

namespace {
// The tolerance is absolute and applies to each coordinate by itself, leaving room for float
// rounding in the chained transforms.
void expectNear(const Vec2& a, const Vec2& b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

struct ParentSetup {
    Vec2 position;
    float rotation;
    float scaleX, scaleY;
    Vec2 anchor;
    Size size;
};

// Plain node checks; the pool drains after each so nothing waits in it at exit.
class Transform : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ParentSetup. It makes failure messages readable, though the anchor and size are not printed.
void PrintTo(const ParentSetup& s, std::ostream* os)
{
    *os << "at " << s.position.x << "," << s.position.y << " turned " << s.rotation << " scaled " << s.scaleX << "x"
        << s.scaleY;
}

class TransformRoundTrip : public ::testing::TestWithParam<ParentSetup> {
protected:
    void SetUp() override
    {
        // A chain of three nodes, each set up alike, so the parents' transforms compound.
        for (Node*& n : chain) {
            n = Node::create();
            // The array holds plain pointers, so each node is retained here and released in
            // TearDown; otherwise the first drain could free the head of the chain.
            n->retain();
            const ParentSetup& s = GetParam();
            n->setPosition(s.position);
            n->setRotation(s.rotation);
            n->setScale(s.scaleX, s.scaleY);
            n->setAnchorPoint(s.anchor);
            n->setContentSize(s.size);
        }
        chain[0]->addChild(chain[1]);
        chain[1]->addChild(chain[2]);
    }
    void TearDown() override
    {
        // Releasing first lets the drain drop the last references, so no node outlives its test.
        for (Node* n : chain) n->release();
        AutoreleasePool::current().drain();
    }
    Node* chain[3] = {};
};
} // namespace

TEST_P(TransformRoundTrip, PointsSurviveWorldAndBack)
{
    Node* leaf = chain[2];
    for (Vec2 p : {Vec2(0, 0), Vec2(13, -7), Vec2(-250, 400), Vec2(0.5f, 0.25f)}) {
        // Going there and back needs an inverse transform, so no set of parameters may use a scale
        // of zero.
        expectNear(leaf->convertToNodeSpace(leaf->convertToWorldSpace(p)), p);
        expectNear(leaf->convertToWorldSpace(leaf->convertToNodeSpace(p)), p);
        expectNear(leaf->convertToNodeSpaceAR(leaf->convertToWorldSpaceAR(p)), p);
    }
}

TEST_P(TransformRoundTrip, WorldTransformIsTheProductOfParentTransforms)
{
    Node* leaf = chain[2];
    Vec2 p(3, 5);
    // Applied from the inside out: leaf to its parent, that parent to the head, and the head to
    // the world, since the head has no parent of its own.
    Vec2 byHand = chain[0]->getNodeToParentTransform().apply(
        chain[1]->getNodeToParentTransform().apply(leaf->getNodeToParentTransform().apply(p)));
    expectNear(leaf->convertToWorldSpace(p), byHand);
    expectNear(leaf->getParentToNodeTransform().apply(leaf->getNodeToParentTransform().apply(p)), p);
}

TEST_P(TransformRoundTrip, TheAnchorSitsAtThePosition)
{
    Node* leaf = chain[2];
    // The position is measured in the parent's space and the anchor point in the leaf's own, yet
    // both must name the same place in the world.
    expectNear(chain[1]->convertToWorldSpace(leaf->getPosition()), leaf->convertToWorldSpace(leaf->getAnchorPointInPoints()));
    expectNear(leaf->convertToWorldSpaceAR(Vec2::ZERO), leaf->convertToWorldSpace(leaf->getAnchorPointInPoints()));
}

// The sets cover an identity, a negative and uneven scale, an anchor off the centre, a size
// without height, and 721 degrees, which must act like 1 degree.
INSTANTIATE_TEST_SUITE_P(
    Parents, TransformRoundTrip,
    ::testing::Values(ParentSetup{{0, 0}, 0, 1, 1, {0, 0}, {0, 0}}, ParentSetup{{100, 50}, 30, 1, 1, {0.5f, 0.5f}, {40, 20}},
                      ParentSetup{{-20, 300}, -135, 2, 0.5f, {0.25f, 1}, {64, 64}},
                      ParentSetup{{7, 7}, 90, -1, 1, {0.5f, 0.5f}, {10, 30}},
                      ParentSetup{{320, 568}, 721, 0.5f, 2, {0, 0.5f}, {100, 0}}));

TEST_F(Transform, RotationIsClockwiseOnScreen)
{
    // The parent is held by the RefPtr and the child by its parent, so the child may stay a plain
    // pointer.
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    parent->setRotation(90);
    child->setPosition(10, 0);
    // +x turned a quarter clockwise points down (y up).
    expectNear(child->convertToWorldSpace(Vec2::ZERO), Vec2(0, -10));
    parent->setRotation(-90);
    expectNear(child->convertToWorldSpace(Vec2::ZERO), Vec2(0, 10));
}

TEST_F(Transform, ScaleAndAnchorOfTheParent)
{
    RefPtr<Node> parent(Node::create());
    parent->setContentSize(Size(100, 50));
    parent->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    parent->setPosition(200, 200);
    parent->setScale(2, 3);
    Node* child = Node::create();
    parent->addChild(child);
    child->setPosition(50, 25); // the parent's centre in its own space
    // Scaling happens about the anchor, so the centre stays at (200, 200) whatever the scale.
    expectNear(child->convertToWorldSpace(Vec2::ZERO), Vec2(200, 200));
    // The offset from the position is (10, 30); divided by the scale (2, 3) it is (5, 10). Adding
    // the anchor point (50, 25) gives (55, 35), and the AR form leaves that addition out.
    expectNear(parent->convertToNodeSpace(Vec2(210, 230)), Vec2(55, 35));
    expectNear(parent->convertToNodeSpaceAR(Vec2(210, 230)), Vec2(5, 10));
}

TEST_F(Transform, IgnoringTheAnchorPlacesTheBottomLeftAtThePosition)
{
    RefPtr<Node> n(Node::create());
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    n->setPosition(10, 20);
    // The corner lies half the size away from the position: 10 - 50 = -40 and 20 - 25 = -5.
    expectNear(n->getNodeToParentTransform().apply(Vec2::ZERO), Vec2(-40, -5));
    n->setIgnoreAnchorPointForPosition(true);
    expectNear(n->getNodeToParentTransform().apply(Vec2::ZERO), Vec2(10, 20));
}

TEST_F(Transform, BoundingBoxOfARotatedNode)
{
    RefPtr<Node> n(Node::create());
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    n->setPosition(100, 100);
    n->setRotation(90);
    Rect box = n->getBoundingBox();
    // A quarter turn swaps the sides, so 40 x 20 becomes 20 x 40 around (100, 100): x runs from 90
    // to 110 and y from 80 to 120.
    EXPECT_NEAR(box.getMinX(), 90, 1e-3);
    EXPECT_NEAR(box.getMaxX(), 110, 1e-3);
    EXPECT_NEAR(box.getMinY(), 80, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 120, 1e-3);
}

TEST_F(Transform, ChangesAfterACachedTransformAreSeen)
{
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    child->setPosition(1, 0);
    // This first conversion gives the transforms a chance to be cached, so the changes below must
    // make any stored result stale, in the child as well as in the changed parent.
    expectNear(child->convertToWorldSpace(Vec2::ZERO), Vec2(1, 0));
    parent->setPosition(5, 5);
    parent->setScale(2);
    // The child's offset is doubled by the parent's scale: 5 + 2 * 1 = 7.
    expectNear(child->convertToWorldSpace(Vec2::ZERO), Vec2(7, 5));
    child->setRotation(180);
    // Half a turn sends (1, 0) to (-1, 0), which cancels the child's own offset of 1 and lands on
    // the parent's position.
    expectNear(child->convertToWorldSpace(Vec2(1, 0)), Vec2(5, 5));
}
