// The bubble node: pictures per kind and colour, re-making in place, and the upright highlight.
#include <gtest/gtest.h>

#include <cmath>

#include "InGame/Bubble.h"
#include "InGame/BubbleGroup.h"
#include "InGame/BubblePetSkill.h"
#include "InGame/ContentCache.h"

using namespace engine;

namespace {
// Supplies the pictures and animations that bubbles are built from, plus two helpers that judge a
// node by what is on screen: which frame it displays and at which angle it finally appears.
class BubbleNode : public ::testing::Test {
protected:
    // Runs once for all the tests here. Bubbles look up their frames by name when created, so the
    // caches have to be filled before the first create() and must outlast the Director reset after
    // each test.
    static void SetUpTestSuite()
    {
        cachePlist("ingame/bubbles.plist");
        cacheAnimationWithSpriteFrameNames("cloud_changing", "yunwu_%02d.png", 1, 9, 0.1f);
        cacheAnimationWithSpriteFrameNames("fireball_bubble", "huoqiu_%02d.png", 1, 6, 0.1f);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    // Gives false for a null node, a node that is not a sprite and a frame that is not cached, so
    // a missing picture fails the check instead of crashing the test.
    static bool shows(Node* node, const char* frameName)
    {
        auto* sprite = dynamic_cast<Sprite*>(node);
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
        return sprite && frame && sprite->isFrameDisplayed(frame);
    }
    // The screen angle of a node's x axis, in degrees clockwise.
    static float screenRotation(Node* node)
    {
        // Transforming a direction to world space takes in the rotation of all the parents, and
        // unlike transforming a point it ignores their positions.
        Vec2 axis = node->getNodeToWorldTransform().applyToVector(Vec2(1, 0));
        // atan2 counts counterclockwise while node rotation counts clockwise, hence the minus: an
        // x axis pointing straight down, (0, -1), gives -90 and so 90 degrees. Results lie within
        // 180 degrees either way.
        return -radiansToDegrees(std::atan2(axis.y, axis.x));
    }
};
} // namespace

// The lengths are fixed as the rules write them, not recomputed: every track and replay depends on their floats.
TEST(BubbleConstants, HoldTheTablesValues)
{
    // Exact comparison is intended, down to the last bit of the float. The line height shows why:
    // the diameter times half the square root of three comes to about 50.386934, not 50.386909, so
    // a tidier formula would already move the rows.
    EXPECT_EQ(Bubble::RES_DIAMETER, 56.0f);
    EXPECT_EQ(Bubble::BUBBLE_DIAMETER, 58.181820f);
    EXPECT_EQ(Bubble::BUBBLE_RADIO, 29.090910f);
    EXPECT_EQ(Bubble::COLLISON_RADIO, 7.2727275f);
    EXPECT_EQ(Bubble::LINE_HEIGHT, 50.386909f);
    EXPECT_EQ(Bubble::RES_SCALE, 1.0389611f);
}

TEST_F(BubbleNode, ColourFramesAndHighlights)
{
    for (int colour = 0; colour < 5; ++colour) {
        Bubble* b = Bubble::create(Bubble::bubble_normal, colour);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(shows(b->getIcon(), Bubble::BUBBLE_FRAME[colour])) << colour;
        EXPECT_TRUE(shows(b->getCover(), "bubble_Highlight.png")) << colour;
        // Column and row stay at -1 until the bubble is given a place.
        EXPECT_EQ(b->getColumn(), -1);
        EXPECT_EQ(b->getRow(), -1);
        EXPECT_EQ(b->getContentSize().width, Bubble::BUBBLE_DIAMETER * Bubble::RES_SCALE);
        // The scale brings a picture 56 wide to the bubble diameter: 56 times 1.0389611 is about
        // 58.18.
        EXPECT_EQ(b->getIcon()->getScale(), Bubble::RES_SCALE);
    }
    // These two are colours of the normal kind, not kinds of their own, and they go without the
    // highlight that the five plain colours have.
    for (int critical : {Bubble::COLOR_RAINBOW, Bubble::COLOR_FIREBALL}) {
        Bubble* b = Bubble::create(Bubble::bubble_normal, critical);
        EXPECT_NE(b->getIcon(), nullptr) << critical;
        EXPECT_EQ(b->getCover(), nullptr) << critical;
    }
}

TEST_F(BubbleNode, KindsPickTheirPictures)
{
    struct Case {
        Bubble::bubble_type kind;
        int colour;
        const char* icon;
        const char* cover;  // nullptr: no cover
    } cases[] = {
        {Bubble::bubble_save, 2, "bubble_save.png", "bubble_Highlight.png"},
        {Bubble::bubble_black, -1, "bubble_black.png", "bubble_Highlight.png"},
        {Bubble::bubble_arcane, -1, "bubble_bomb.png", "bubble_Highlight.png"},
        {Bubble::bubble_rainbow, -1, "bubble_rainbow.png", nullptr},
        {Bubble::bubble_blackhole, -3, "xuanfeng.png", nullptr},
        {Bubble::bubble_card, 3, "bubble_kapian_bg.png", "bubble_kapian_guangze.png"},
        {Bubble::bubble_lineblast, -1, "bubble_black.png", "bubble_Highlight.png"},
    };
    // Black and line-blast bubbles share the same two pictures, so the frames alone cannot tell
    // these kinds apart.
    for (const Case& c : cases) {
        Bubble* b = Bubble::create(c.kind, c.colour);
        EXPECT_TRUE(shows(b->getIcon(), c.icon)) << c.kind;
        if (c.cover) EXPECT_TRUE(shows(b->getCover(), c.cover)) << c.kind;
        else EXPECT_EQ(b->getCover(), nullptr) << c.kind;
    }
    Bubble* card = Bubble::create(Bubble::bubble_card, 3);
    // The card's own picture hangs on the background icon, not on the bubble. The assertion stops
    // the test before the child is read if there is none.
    ASSERT_EQ(card->getIcon()->getChildrenCount(), 1u);
    EXPECT_TRUE(shows(card->getIcon()->getChildren()[0], "bubble_kapian_xiong.png"));
}

TEST_F(BubbleNode, RevealedCloudShowsOnlyItsColourAndHighlight)
{
    Bubble* b = Bubble::create(Bubble::bubble_cloud, 1);
    EXPECT_EQ(b->getCover(), nullptr);
    b->setTo(Bubble::bubble_normal, 1);
    // Exactly the icon and the highlight: remaking a cloud in place has to remove the cloud's own
    // nodes, or they would stay drawn along with the revealed colour.
    ASSERT_EQ(b->getChildrenCount(), 2u);
    EXPECT_TRUE(shows(b->getIcon(), "bubble_green.png"));
    EXPECT_TRUE(shows(b->getCover(), "bubble_Highlight.png"));
    EXPECT_EQ(b->getType(), Bubble::bubble_normal);
}

TEST_F(BubbleNode, BlackholeTurnsFasterOnlyWhenRemade)
{
    Scene* scene = Scene::create();
    // The turning is an action, which advances only for nodes in the running scene while the
    // Director steps.
    Director::getInstance()->runWithScene(scene);
    Bubble* hole = Bubble::create(Bubble::bubble_blackhole, -3);
    scene->addChild(hole);
    // Twelve steps of 1/24 s make half a second. The icon is asked for anew on each call, because
    // setTo() may have replaced it; a kept pointer could refer to the old one.
    auto turnedAfterHalfASecond = [&] {
        float before = hole->getIcon()->getRotation();
        for (int i = 0; i < 12; ++i) Director::getInstance()->step(1.0f / 24);
        return hole->getIcon()->getRotation() - before;
    };
    // Half a second out of six is a twelfth of a turn, 30 degrees. At one turn in two seconds the
    // same time gives a quarter, 90 degrees.
    EXPECT_NEAR(turnedAfterHalfASecond(), 30, 0.01);  // one turn in 6 s
    hole->setColor(-2);
    EXPECT_NEAR(turnedAfterHalfASecond(), 30, 0.01);  // the speed was chosen with the icon
    hole->setTo(Bubble::bubble_blackhole, -2);
    EXPECT_NEAR(turnedAfterHalfASecond(), 90, 0.01);  // one turn in 2 s
}

TEST_F(BubbleNode, SkillBubbleOutsideTheFiveIdsHasNoPictures)
{
    for (int id = 1; id <= 5; ++id) {
        // The third argument is the number of shots, and a new bubble starts with all of them
        // left: 4 of 4.
        BubblePetSkill* b = BubblePetSkill::create(id, 2, 4);
        EXPECT_NE(b->getIcon(), nullptr) << id;
        EXPECT_EQ(b->getCover(), nullptr) << id;
        EXPECT_EQ(b->getType(), Bubble::bubble_petskill);
        EXPECT_EQ(b->getColor(), -1);
        EXPECT_EQ(b->getShotsTotal(), 4);
        EXPECT_EQ(b->getShotsLeft(), 4);
    }
    // An id outside 1 to 5 still gives a node and not null, but one with no pictures and zero
    // size, so callers cannot detect it by a null check.
    BubblePetSkill* none = BubblePetSkill::create(7, 1, 1);
    EXPECT_EQ(none->getIcon(), nullptr);
    EXPECT_EQ(none->getCover(), nullptr);
    EXPECT_EQ(none->getContentSize(), Size::ZERO);
}

TEST_F(BubbleNode, HighlightStaysUprightWhateverTurnsTheBubble)
{
    Node* wheel = Node::create();
    Node* arm = Node::create();
    wheel->addChild(arm);
    Bubble* b = Bubble::create(Bubble::bubble_normal, 0);
    arm->addChild(b);
    wheel->setRotation(35);
    arm->setRotation(-80);
    b->setRotation(120);
    // The icon turns with everything above it: 35 - 80 + 120 is 75 degrees.
    EXPECT_NEAR(screenRotation(b->getIcon()), 35 - 80 + 120, 0.01);
    // The highlight has to cancel the parents' turns as well as the bubble's own; undoing just the
    // bubble's 120 would leave it at -45. The remainder folds full turns away, so 360 also counts
    // as upright.
    EXPECT_NEAR(std::remainder(screenRotation(b->getCover()), 360.0f), 0, 0.01);
}

TEST_F(BubbleNode, GroupsSizeThemselvesFromTheirCover)
{
    for (auto shape : {BubbleGroup::group_circle, BubbleGroup::group_triangle, BubbleGroup::group_hexagon}) {
        BubbleGroup* g = BubbleGroup::create(shape);
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->getCover(), nullptr);
        // The group's size comes from its cover picture, enlarged by the same factor as a bubble's
        // icon, so cover and bubbles keep their proportions.
        EXPECT_EQ(g->getContentSize(), g->getCover()->getContentSize() * Bubble::RES_SCALE) << shape;
        EXPECT_EQ(g->getColumn(), -1);
        EXPECT_TRUE(g->members().empty());
    }
    // A shape outside the enum still yields a node, but an empty one: no base and no children.
    BubbleGroup* odd = BubbleGroup::create(static_cast<BubbleGroup::group_type>(9));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getBase(), nullptr);
    EXPECT_EQ(odd->getChildrenCount(), 0u);
}
