// Sprites on the offscreen surface: turned, scaled, tinted, mirrored, from a sheet with turned and trimmed frames,
// and the progress timer's bar and sweep.
#include "RenderTestSupport.h"

using namespace engine;
using rendertest::near;

namespace {
// Builds small sprite trees, renders them offscreen and probes points whose colours follow from
// position, anchor, scale and turn. Helpers supply a two-coloured picture and a sprite sheet
// written to a scratch folder. A test hangs its nodes on the fixture's root, calls render(root)
// and reads with at(), where y points up. Probes come in pairs, one inside the expected shape and
// one just outside, so a wrong size or turn shows as well as a wrong colour. The sprite frame
// cache is shared, so the sheet test empties it at the end.
const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), YELLOW(255, 255, 0, 255);

// A picture 8 wide and 4 high: red on the left half, green on the right.
Texture* halves() { return rendertest::makeTexture(8, 4, [](int x, int) { return x < 4 ? RED : GREEN; }); }

// A sheet of three frames: plain, turned a quarter, and trimmed with an offset.
std::string writeSheet()
{
    std::string dir = rendertest::scratchFolder("sheet");
    // "b.png" is 6 x 2 (green then blue) stored turned: 2 wide, 6 high at (8, 0)
    rendertest::writePng(dir + "atlas.png", 16, 8, [](int x, int y) {
        // Rows count from the top here: frame a is the red square in the corner and frame c the
        // yellow one directly below it.
        if (x < 4 && y < 4) return RED;
        if (x < 4) return YELLOW;
        // The frame's left half, green, is stored on top and its right half, blue, beneath.
        // Turning it back a quarter puts green on the left again.
        if (x >= 8 && x < 10 && y < 6) return y < 3 ? GREEN : BLUE;
        return Color4B::TRANSPARENT;
    });
    // A turned frame is listed with its upright size, {6,2}, though it takes up 2 x 6 in the
    // sheet. The offset runs from the centre of the source to the centre of the trimmed part, y
    // up: for c.png the 4 x 4 part starts at (8 - 4) / 2 + 2 = 4 on both axes.
    const char* plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict>
  <key>b.png</key><dict><key>frame</key><string>{{8,0},{6,2}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><true/><key>sourceSize</key><string>{6,2}</string></dict>
  <key>c.png</key><dict><key>frame</key><string>{{0,4},{4,4}}</string><key>offset</key><string>{2,2}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>atlas.png</string></dict>
</dict></plist>)";
    // The list names its texture as plain atlas.png, so it has to be written to the same folder.
    FileUtils::getInstance()->writeStringToFile(plist, dir + "sheet.plist");
    return dir + "sheet.plist";
}

class SpriteDraw : public rendertest::OffscreenTest {
protected:
    Node* root = nullptr;
    void SetUp() override
    {
        OffscreenTest::SetUp();
        root = Node::create();
        // Paired with the release in TearDown, this keeps the root alive for the whole test,
        // including tests that render more than once.
        root->retain();
    }
    void TearDown() override
    {
        // The root goes before the base fixture is torn down, the reverse of the order in SetUp.
        root->release();
        OffscreenTest::TearDown();
    }
};
} // namespace

TEST_F(SpriteDraw, TurnedAndScaledAroundItsAnchor)
{
    Sprite* s = Sprite::createWithTexture(halves());
    s->setPosition(32, 32);
    s->setScale(2);
    s->setRotation(90);  // clockwise: the left (red) half ends on top
    root->addChild(s);
    render(root);
    // The 8 x 4 picture doubled is 16 x 8, and turned it spans x 28 to 36 and y 24 to 40. Red
    // fills the part above y = 32.
    EXPECT_TRUE(near(at(32, 38), RED, 0));
    EXPECT_TRUE(near(at(32, 26), GREEN, 0));
    EXPECT_TRUE(near(at(38, 32), Color4B::BLACK, 0));  // 8 wide after turning
    EXPECT_TRUE(near(at(32, 46), Color4B::BLACK, 0));  // 16 high: ends at 40
}

TEST_F(SpriteDraw, TintAndOpacityModulateThePicture)
{
    // On white the result is the tint itself, and over the black clear an opacity of 128 reads as
    // 128.
    Texture* white = rendertest::makeTexture(4, 4, [](int, int) { return Color4B::WHITE; });
    Sprite* tinted = Sprite::createWithTexture(white);
    tinted->setPosition(10, 10);
    tinted->setColor(Color3B(255, 128, 0));
    Sprite* faded = Sprite::createWithTexture(white);
    faded->setPosition(30, 10);
    faded->setOpacity(128);
    // The parent stays at its default position, so the child's coordinates are also the root's.
    Node* parent = Node::create();  // opacity cascades to children
    parent->setOpacity(128);
    Sprite* child = Sprite::createWithTexture(white);
    child->setPosition(50, 10);
    parent->addChild(child);
    root->addChild(tinted);
    root->addChild(faded);
    root->addChild(parent);
    render(root);
    EXPECT_TRUE(near(at(10, 10), Color4B(255, 128, 0, 255)));
    EXPECT_TRUE(near(at(30, 10), Color4B(128, 128, 128, 255)));
    EXPECT_TRUE(near(at(50, 10), Color4B(128, 128, 128, 255)));
}

TEST_F(SpriteDraw, FlipsMirrorThePicture)
{
    Sprite* s = Sprite::createWithTexture(halves());
    s->setPosition(32, 32);
    s->setScale(2);
    s->setFlippedX(true);
    root->addChild(s);
    render(root);
    // The sprite spans x 24 to 40 and is mirrored within that box, so it keeps its place and only
    // the halves change sides.
    EXPECT_TRUE(near(at(26, 32), GREEN, 0));
    EXPECT_TRUE(near(at(38, 32), RED, 0));
}

TEST_F(SpriteDraw, AdditiveSpritesBrighten)
{
    Sprite* below = Sprite::createWithTexture(rendertest::makeTexture(4, 4, [](int, int) { return RED; }));
    Sprite* glow = Sprite::createWithTexture(rendertest::makeTexture(4, 4, [](int, int) { return GREEN; }));
    below->setPosition(10, 10);
    glow->setPosition(10, 10);
    // Under the default blend the opaque green, added later and so drawn on top, would hide the
    // red; adding gives 255 in both channels.
    glow->setBlendFunc(BlendFunc::ADDITIVE);
    root->addChild(below);
    root->addChild(glow);
    render(root);
    EXPECT_TRUE(near(at(10, 10), YELLOW, 0));
}

TEST_F(SpriteDraw, FramesFromASheetKeepTheirTurnAndTrim)
{
    // Checked with ASSERT because the sprites below are looked up by frame names from this sheet.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(writeSheet()));
    Sprite* plain = Sprite::createWithSpriteFrameName("a.png");
    // The leading # makes create look up a sprite frame instead of a picture file.
    Sprite* turned = Sprite::create("#b.png");
    Sprite* trimmed = Sprite::createWithSpriteFrameName("c.png");
    ASSERT_TRUE(plain && turned && trimmed);
    // Content sizes are those of the source pictures, with the turn undone and the trimmed border
    // counted in.
    EXPECT_EQ(turned->getContentSize(), Size(6, 2));
    EXPECT_EQ(trimmed->getContentSize(), Size(8, 8));
    plain->setPosition(8, 8);
    turned->setPosition(32, 32);
    turned->setScale(4);  // 24 x 8: green on the left, blue on the right
    trimmed->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    trimmed->setPosition(40, 0);
    root->addChild(plain);
    root->addChild(turned);
    root->addChild(trimmed);
    render(root);
    EXPECT_TRUE(near(at(8, 8), RED, 0));
    // At scale 4 the frame spans x 20 to 44 and y 28 to 36. Left as stored it would be 8 wide and
    // 24 high: this point would be black and (32, 37) filled.
    EXPECT_TRUE(near(at(24, 32), GREEN, 0));
    EXPECT_TRUE(near(at(40, 32), BLUE, 0));
    EXPECT_TRUE(near(at(32, 37), Color4B::BLACK, 0));
    // the trimmed yellow square fills the top right quarter of its 8 x 8 frame
    EXPECT_TRUE(near(at(46, 6), YELLOW, 0));
    EXPECT_TRUE(near(at(42, 2), Color4B::BLACK, 0));
    // Later tests must not find these frames in the shared cache.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
}

TEST_F(SpriteDraw, EmptySpriteDrawsNothingButHoldsChildren)
{
    Sprite* holder = Sprite::create();
    holder->setContentSize(Size(20, 20));
    holder->setPosition(32, 32);
    Sprite* inside = Sprite::createWithTexture(rendertest::makeTexture(4, 4, [](int, int) { return BLUE; }));
    // Child positions count from the holder's bottom left corner, (22, 22), so this lands on (32,
    // 32) even though the holder has no picture.
    inside->setPosition(10, 10);  // the holder's centre
    holder->addChild(inside);
    root->addChild(holder);
    render(root);
    EXPECT_TRUE(near(at(32, 32), BLUE, 0));
    // Inside the holder's 20 x 20 box but outside the child, which spans 30 to 34.
    EXPECT_TRUE(near(at(25, 25), Color4B::BLACK, 0));
}

TEST_F(SpriteDraw, ProgressBarGrowsFromItsMidpoint)
{
    Texture* white = rendertest::makeTexture(40, 8, [](int, int) { return Color4B::WHITE; });
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(white));
    bar->setType(ProgressTimer::Type::BAR);
    // The midpoint is the fixed end of the bar: x = 0 holds the left edge, so the bar grows to the
    // right.
    bar->setMidpoint(Vec2(0, 0.5f));
    // A rate of 1 across and 0 upwards lets the percentage change the width while the height stays
    // full.
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(25);
    bar->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    bar->setPosition(10, 10);
    ProgressTimer* centred = ProgressTimer::create(Sprite::createWithTexture(white));
    centred->setType(ProgressTimer::Type::BAR);
    // The midpoint is left at its default, the centre, so the bar grows both ways from x = 30.
    centred->setBarChangeRate(Vec2(1, 0));
    centred->setPercentage(50);
    centred->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    centred->setPosition(10, 30);
    root->addChild(bar);
    root->addChild(centred);
    render(root);
    EXPECT_TRUE(near(at(12, 14), Color4B::WHITE, 0));
    EXPECT_TRUE(near(at(19, 14), Color4B::WHITE, 0));
    EXPECT_TRUE(near(at(21, 14), Color4B::BLACK, 0));  // 25 % of 40 ends at x = 20
    EXPECT_TRUE(near(at(12, 34), Color4B::BLACK, 0));  // 50 % around the middle: 20 to 40
    EXPECT_TRUE(near(at(30, 34), Color4B::WHITE, 0));
    EXPECT_TRUE(near(at(45, 34), Color4B::BLACK, 0));
}

TEST_F(SpriteDraw, RadialProgressSweepsClockwiseFromTwelve)
{
    Texture* white = rendertest::makeTexture(40, 40, [](int, int) { return Color4B::WHITE; });
    ProgressTimer* gauge = ProgressTimer::create(Sprite::createWithTexture(white));
    gauge->setPosition(32, 32);
    gauge->setPercentage(25);  // the top right quarter
    root->addChild(gauge);
    render(root);
    EXPECT_TRUE(near(at(40, 40), Color4B::WHITE, 0));
    EXPECT_TRUE(near(at(24, 40), Color4B::BLACK, 0));
    EXPECT_TRUE(near(at(40, 24), Color4B::BLACK, 0));
    // 62.5 % of a circle is 225 degrees. (29, 20) lies at about 194 degrees from twelve and is
    // covered; (20, 29) lies at about 256 and is not.
    gauge->setPercentage(62.5f);  // past six o'clock, up to the middle of the bottom left quarter
    render(root);
    EXPECT_TRUE(near(at(40, 24), Color4B::WHITE, 0));
    EXPECT_TRUE(near(at(29, 20), Color4B::WHITE, 0));
    EXPECT_TRUE(near(at(20, 29), Color4B::BLACK, 0));
    gauge->setReverseDirection(true);
    gauge->setPercentage(25);  // now the top left quarter
    render(root);
    EXPECT_TRUE(near(at(24, 40), Color4B::WHITE, 0));
    // This point was white in the two renders before, so it also shows that a render starts from a
    // cleared frame.
    EXPECT_TRUE(near(at(40, 40), Color4B::BLACK, 0));
}
