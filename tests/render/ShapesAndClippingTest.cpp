// Drawn shapes and clipping: coloured triangles, colour layers, the spotlight hole of a dimmed screen.
#include "RenderTestSupport.h"

using namespace engine;
using rendertest::near;

namespace {
class ShapesAndClipping : public rendertest::OffscreenTest {};

// The tutorial spotlight: a circle of 200 points as the stencil of an inverted clipping node dimming the screen.
ClippingNode* spotlight(const Vec2& centre, float radius)
{
    DrawNode* circle = DrawNode::create();
    std::vector<Vec2> points;
    for (int i = 0; i < 200; ++i) points.push_back(Vec2(radius * std::cos(i * 0.03141593f), radius * std::sin(i * 0.03141593f)));
    circle->drawPolygon(points.data(), points.size(), Color4F(0, 0, 0, 1), 0, Color4F(0, 0, 0, 0));
    circle->setPosition(centre);
    ClippingNode* clip = ClippingNode::create(circle);
    clip->setInverted(true);
    clip->addChild(LayerColor::create(Color4B(0, 0, 0, 120), 64, 64));
    return clip;
}
} // namespace

TEST_F(ShapesAndClipping, TrianglesWithAColourPerCorner)
{
    DrawNode* shapes = DrawNode::create();
    shapes->drawColoredTriangle(Vec2(0, 0), Color4F(1, 1, 1, 1), Vec2(64, 0), Color4F(1, 0.784f, 0, 1), Vec2(0, 64),
                                Color4F(1, 0.784f, 0, 1));
    shapes->drawSolidRect(Vec2(40, 40), Vec2(60, 60), Color4F(0, 0, 1, 1));
    shapes->drawDot(Vec2(50, 50), 4, Color4F(1, 0, 0, 1));
    render(shapes);
    EXPECT_TRUE(near(at(0.5f, 0.5f), Color4B(255, 255, 255, 255), 4));  // the white corner
    EXPECT_TRUE(near(at(31, 31), Color4B(255, 202, 8, 255), 4));       // by the orange edge's middle
    EXPECT_TRUE(near(at(16, 16), Color4B(255, 227, 128, 255), 6));      // half way between
    EXPECT_TRUE(near(at(45, 45), Color4B(0, 0, 255, 255), 0));
    EXPECT_TRUE(near(at(50.5f, 50.5f), Color4B(255, 0, 0, 255), 0));
}

TEST_F(ShapesAndClipping, SpotlightDimsEverythingButTheHole)
{
    LayerColor* screen = LayerColor::create(Color4B::WHITE, 64, 64);
    ClippingNode* clip = spotlight(Vec2(32, 32), 12);
    screen->addChild(clip);
    Director::getInstance()->runWithScene(Scene::create());
    Director::getInstance()->getRunningScene()->addChild(screen);
    render(screen);
    Color4B dimmed(135, 135, 135, 255);  // white under black at 120 / 255
    EXPECT_TRUE(near(at(32, 32), Color4B::WHITE, 0));
    EXPECT_TRUE(near(at(40, 32), Color4B::WHITE, 0));
    EXPECT_TRUE(near(at(32, 46), dimmed, 1));
    EXPECT_TRUE(near(at(2, 2), dimmed, 1));
    EXPECT_TRUE(near(at(42, 42), dimmed, 1));  // inside the square around the hole, outside the circle

    // the stencil is part of the scene: a shrink on it narrows the hole
    clip->getStencil()->setScale(0.5f);
    render(screen);
    EXPECT_TRUE(near(at(32, 32), Color4B::WHITE, 0));
    EXPECT_TRUE(near(at(40, 32), dimmed, 1));
    EXPECT_TRUE(clip->getStencil()->isRunning());
}

TEST_F(ShapesAndClipping, PlainClipShowsOnlyTheShape)
{
    DrawNode* square = DrawNode::create();
    square->drawSolidRect(Vec2(16, 16), Vec2(48, 48), Color4F(1, 1, 1, 1));
    ClippingNode* clip = ClippingNode::create(square);
    clip->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 64, 64));
    render(clip);
    EXPECT_TRUE(near(at(20, 20), Color4B(0, 255, 0, 255), 0));
    EXPECT_TRUE(near(at(8, 8), Color4B::BLACK, 0));
}

TEST_F(ShapesAndClipping, GradientShadesFromStartToEnd)
{
    LayerGradient* g = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    g->changeWidthAndHeight(64, 64);
    render(g);
    EXPECT_TRUE(near(at(32, 63.5f), Color4B(253, 0, 2, 255), 3));  // the start at the top
    EXPECT_TRUE(near(at(32, 0.5f), Color4B(2, 0, 253, 255), 3));
    EXPECT_TRUE(near(at(32, 32), Color4B(127, 0, 127, 255), 3));
}

TEST_F(ShapesAndClipping, ColourLayerOpacityDoesNotFadeItsChildren)
{
    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 0), 64, 64);
    DrawNode* content = DrawNode::create();
    content->drawSolidRect(Vec2(0, 0), Vec2(10, 10), Color4F(1, 1, 1, 1));
    shade->addChild(content);
    render(shade);
    EXPECT_TRUE(near(at(5, 5), Color4B::WHITE, 0));
}
