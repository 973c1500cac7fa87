// Sprite sheets (frame rectangles, offsets, turned frames, source sizes, both key styles, damage) and frame
// animations played by Animate.
#include "RenderTestSupport.h"

using namespace engine;

namespace {
// Wraps ready-made XML in a sheet. The frames text goes inside the frames dictionary, while
// metadata must be a complete key and value, since it lands beside that dictionary. Nothing is
// escaped, which lets tests pass damaged entries through unchanged.
std::string plistWith(const std::string& frames, const std::string& metadata = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict>" + metadata + "</dict></plist>";
}

// Each test writes its sheets into a scratch folder beside page.png, loads them through the shared
// caches and looks frames up by name.
class SheetsAndAnimation : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::getInstance()->reset();
        dir = rendertest::scratchFolder("sheets");
        // Red rises by 8 per column, up to 248 at column 31, so it still fits a byte.
        rendertest::writePng(dir + "page.png", 32, 32, [](int x, int) { return Color4B(uint8_t(x * 8), 0, 0, 255); });
    }
    void TearDown() override
    {
        // The caches are singletons that outlive a test; a frame left behind could be found by a
        // later test that expects null.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        AnimationCache::getInstance()->removeAllAnimations();
        Director::getInstance()->reset();
    }
    // Returns the full path, so a call can stand directly as the argument of a load.
    std::string write(const std::string& name, const std::string& text)
    {
        FileUtils::getInstance()->writeStringToFile(text, dir + name);
        return dir + name;
    }
    // Gives null for a name the cache does not hold, which the tests use to check that a frame was
    // refused or removed.
    SpriteFrame* frame(const std::string& name) { return SpriteFrameCache::getInstance()->getSpriteFrameByName(name); }

    std::string dir;
};
} // namespace

TEST_F(SheetsAndAnimation, FramesKeepTheirRectangleOffsetTurnAndSourceSize)
{
    // The first rectangle has a space after a comma and the others have none, so both spellings
    // have to be read.
    std::string sheet = write("two.plist", plistWith(
        "<key>turned.png</key><dict><key>frame</key><string>{{2, 3},{10,4}}</string><key>offset</key>"
        "<string>{-1,2}</string><key>rotated</key><true/><key>sourceSize</key><string>{14,10}</string></dict>"
        "<key>plain.png</key><dict><key>frame</key><string>{{20,0},{6,6}}</string><key>offset</key><string>{0,0}</string>"
        "<key>rotated</key><false/><key>sourceSize</key><string>{6,6}</string></dict>",
        "<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>page.png</string></dict>"));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameNamesOfFile(sheet).size(), 2u);
    SpriteFrame* turned = frame("turned.png");
    ASSERT_NE(turned, nullptr);
    // The rectangle keeps the upright size, 10 x 4, although a turned frame takes up 4 columns and
    // 10 rows of the page.
    EXPECT_EQ(turned->getRectInPixels(), Rect(2, 3, 10, 4));
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getOffsetInPixels(), Vec2(-1, 2));
    EXPECT_EQ(turned->getOriginalSizeInPixels(), Size(14, 10));
    EXPECT_EQ(turned->getTexture()->getPixelsWide(), 32);
    // stored turned: the picture's bottom left is the stored top left, its top right the stored bottom right
    Vec2 uv[4];
    turned->getTexCoords(uv);
    // Coordinates are in page pixels, not 0 to 1. From (2, 3) the stored block is 4 wide and 10
    // high, so the opposite corner is (2 + 4, 3 + 10) = (6, 13).
    EXPECT_EQ(uv[0], Vec2(2, 3));
    EXPECT_EQ(uv[3], Vec2(6, 13));
    EXPECT_FALSE(frame("plain.png")->isRotated());

    // a sprite of the trimmed frame is as big as the source and places the picture by the offset
    Sprite* s = Sprite::createWithSpriteFrame(turned);
    EXPECT_EQ(s->getContentSize(), Size(14, 10));
    Vertex q[4];
    ASSERT_TRUE(s->getQuad(q));
    EXPECT_EQ(q[0].position, Vec2(1, 5));   // (14 - 10) / 2 - 1, (10 - 4) / 2 + 2
    // The corner at (1, 5) plus the upright size of 10 x 4; the turn changes the texture
    // coordinates, not the placing.
    EXPECT_EQ(q[3].position, Vec2(11, 9));
}

TEST_F(SheetsAndAnimation, OlderKeysAndAliasesAreRead)
{
    // Two older layouts in one sheet: a.png uses other key names and a list of aliases, b.png
    // spells out each number under its own key, with integers and reals mixed.
    std::string sheet = write("three.plist", plistWith(
        "<key>a.png</key><dict><key>textureRect</key><string>{{1,1},{4,4}}</string><key>spriteOffset</key><string>{1,0}</string>"
        "<key>textureRotated</key><false/><key>spriteSourceSize</key><string>{6,4}</string>"
        "<key>aliases</key><array><string>alias.png</string></array></dict>"
        "<key>b.png</key><dict><key>x</key><integer>8</integer><key>y</key><integer>0</integer><key>width</key><real>3</real>"
        "<key>height</key><integer>5</integer><key>offsetX</key><real>0.5</real><key>offsetY</key><integer>0</integer>"
        "<key>originalWidth</key><integer>4</integer><key>originalHeight</key><integer>5</integer></dict>"));
    // no metadata: the texture is the sheet's name with .png
    write("three.png", FileUtils::getInstance()->getStringFromFile(dir + "page.png"));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet));
    ASSERT_NE(frame("a.png"), nullptr);
    EXPECT_EQ(frame("a.png")->getOriginalSizeInPixels(), Size(6, 4));
    // Compares pointers: an alias is a second name for the same frame, not a copy.
    EXPECT_EQ(frame("alias.png"), frame("a.png"));
    ASSERT_NE(frame("b.png"), nullptr);
    EXPECT_EQ(frame("b.png")->getRectInPixels(), Rect(8, 0, 3, 5));
    // The half pixel must survive; rounding the offset would shift the picture.
    EXPECT_EQ(frame("b.png")->getOffsetInPixels(), Vec2(0.5f, 0));
    // Shows that three.png was really found by the sheet's name, rather than a fallback texture
    // taking its place.
    EXPECT_FALSE(TextureCache::getInstance()->isFallback(frame("b.png")->getTexture()));
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    EXPECT_EQ(frame("b.png"), nullptr);
}

TEST_F(SheetsAndAnimation, DamagedOrMissingSheetsAreReported)
{
    rendertest::LogLines log;
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir + "none.plist"));
    // The text breaks off inside an open tag. Only the refusal is checked here, not the wording of
    // a log line.
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(write("cut.plist", "<plist><dict><key>frames")));
    // Well-formed XML, but the root is an array where a dictionary is needed.
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(write("array.plist", "<plist><array/></plist>")));
    // one bad frame among good ones: the good ones stay
    std::string mixed = write("mixed.plist", plistWith("<key>bad.png</key><string>nope</string>"
                                                       "<key>good.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict>",
                                                       "<key>metadata</key><array/>"));
    // The metadata is an array and cannot name a texture, so the page is passed in. One usable
    // frame is enough for the load to succeed.
    EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(mixed, dir + "page.png"));
    EXPECT_NE(frame("good.png"), nullptr);
    EXPECT_EQ(frame("bad.png"), nullptr);
    EXPECT_EQ(log.count("missing sprite sheet " + dir + "none.plist"), 1u);
    EXPECT_EQ(log.count("damaged sprite sheet " + dir + "array.plist"), 1u);
    EXPECT_EQ(log.count("damaged sprite frame bad.png in " + mixed), 1u);
}

TEST_F(SheetsAndAnimation, FramesWithNumbersNoPictureHasAreRefused)
{
    rendertest::LogLines log;
    // Covers both layouts, since braces in a string and separate number keys are read from
    // different text. 1e300 is a valid double but beyond the range of a float; 1e30 fits a float
    // and is still far outside any picture.
    const char* bad[] = {
        "<key>f.png</key><dict><key>frame</key><string>{{0,0},{nan,2}}</string></dict>",
        "<key>f.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string><key>offset</key><string>{inf,0}</string></dict>",
        "<key>f.png</key><dict><key>frame</key><string>{{1e30,0},{2,2}}</string></dict>",
        "<key>f.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string><key>sourceSize</key><string>{2,-1e9}</string></dict>",
        "<key>f.png</key><dict><key>x</key><real>0</real><key>y</key><real>0</real><key>width</key><real>1e300</real>"
        "<key>height</key><real>2</real></dict>",
        "<key>f.png</key><dict><key>x</key><real>0</real><key>y</key><real>0</real><key>width</key><real>nan</real>"
        "<key>height</key><real>inf</real></dict>",
    };
    int n = 0;
    for (const char* frames : bad) {
        // A new file name per case keeps the log lines apart, so each count of 1 belongs to this
        // sheet alone.
        std::string sheet = write("odd" + std::to_string(n++) + ".plist", plistWith(frames, ""));
        // Loading succeeds even though its only frame is refused; the damage shows in the log and
        // in the missing name.
        EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet, dir + "page.png"));
        // The cases share one name, so a frame wrongly accepted would also make the later lookups
        // fail.
        EXPECT_EQ(frame("f.png"), nullptr) << frames;
        EXPECT_EQ(log.count("damaged sprite frame f.png in " + sheet), 1u) << frames;
    }
}

TEST_F(SheetsAndAnimation, AnimateStepsThroughFramesAndRestores)
{
    Texture* page = TextureCache::getInstance()->addImage(dir + "page.png");
    std::vector<SpriteFrame*> frames;
    // The frames start at x 0, 8 and 16, so the left edge of the sprite's rectangle tells which
    // one is showing.
    for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::createWithTexture(page, Rect(i * 8.0f, 0, 8, 8)));
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    AnimationCache::getInstance()->addAnimation(animation, "three");
    ASSERT_EQ(AnimationCache::getInstance()->getAnimation("three"), animation);
    // The duration is that of one play, 3 x 0.1 s; the two loops are not counted in it.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);

    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // This rectangle also starts at x 0, like the first frame, so x alone cannot prove the
    // restore. Its 4 x 4 size differs from the frames' 8 x 8 and can.
    Sprite* sprite = Sprite::createWithTexture(page, Rect(0, 16, 4, 4));
    // Taken before the action starts, as the sprite's frame changes from then on.
    SpriteFrame* original = sprite->getSpriteFrame();
    scene->addChild(sprite);
    sprite->runAction(Animate::create(AnimationCache::getInstance()->getAnimation("three")));
    std::vector<float> shown;  // the x of the frame after each step of 0.07 s
    // At 0.35 s the second play is 0.05 s in and shows x 0 again; at 0.49 s it is 0.19 s in, still
    // on x 8; at 0.63 s both plays, 0.6 s together, are over.
    for (int i = 0; i < 10; ++i) {
        Director::getInstance()->step(0.07f);
        shown.push_back(sprite->getTextureRect().getMinX());
    }
    // two plays of three frames, 0.1 s each; then the earlier picture again
    EXPECT_EQ(shown, (std::vector<float>{0, 8, 16, 16, 0, 8, 8, 16, 0, 0}));
    EXPECT_TRUE(sprite->isFrameDisplayed(original));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));

    // without restoring, the last frame stays; an empty sprite takes the frame's size
    animation->setRestoreOriginalFrame(false);
    Sprite* empty = Sprite::create();
    scene->addChild(empty);
    empty->runAction(Animate::create(animation));
    // 14 steps of 0.05 s make 0.7 s, past the 0.6 s of both plays.
    for (int i = 0; i < 14; ++i) Director::getInstance()->step(0.05f);
    EXPECT_EQ(empty->getTextureRect().getMinX(), 16);
    EXPECT_EQ(empty->getContentSize(), Size(8, 8));
    // A finished action has to leave the node's list by itself.
    EXPECT_EQ(empty->getNumberOfRunningActions(), 0u);
}
