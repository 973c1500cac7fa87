// Redrawing only what changed must give, frame after frame, the bytes of a full redraw. Scripted scenes (the
// engine's moving parts and the game's own screens) are drawn by both at once and compared on every frame, so a
// new node or effect that the change tracking misses fails here.
#include <cstring>

#include "RenderTestSupport.h"
#include "app/AppDelegate.h"
#include "app/FieldStage.h"
#include "app/GalleryLayer.h"
#include "app/LevelPlayLayer.h"
#include "app/FieldStage.h"
#include "app/LevelPlayLayer.h"
#include "app/ScreenSwitch.h"
#include "engine/actions/actions.h"
#include "engine/core/core.h"

using namespace engine;

namespace {
// Hands every draw to two renderers: one redrawing only what changed, one redrawing everything.
class TeeRenderer : public Renderer {
public:
    TeeRenderer() : changes(1), full(1) { full.setDrawOnlyChanges(false); }

    void beginFrame() override
    {
        changes.beginFrame();
        full.beginFrame();
    }
    void endFrame() override
    {
        changes.endFrame();
        full.endFrame();
        ++frames;
        if (changes.getChangedRows().empty()) ++unchanged;
        size_t bytes = static_cast<size_t>(full.getWidth()) * full.getHeight() * 4;
        if (firstDifferent < 0 && (changes.getWidth() != full.getWidth() || changes.getHeight() != full.getHeight() ||
                                   std::memcmp(changes.getPixels(), full.getPixels(), bytes) != 0))
            firstDifferent = frames - 1;
    }
    void drawTriangles(Texture* t, const Vertex* v, size_t n, const BlendFunc& b) override
    {
        changes.drawTriangles(t, v, n, b);
        full.drawTriangles(t, v, n, b);
    }
    void drawQuad(Texture* t, const Vertex c[4], const BlendFunc& b) override
    {
        changes.drawQuad(t, c, b);
        full.drawQuad(t, c, b);
    }
    void beginClip(float threshold) override
    {
        changes.beginClip(threshold);
        full.beginClip(threshold);
    }
    void applyClip(bool inverted) override
    {
        changes.applyClip(inverted);
        full.applyClip(inverted);
    }
    void endClip() override
    {
        changes.endClip();
        full.endClip();
    }

    SoftwareRenderer changes, full;
    int frames = 0, unchanged = 0, firstDifferent = -1;
};

class RedrawOnlyChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(&tee);
    }
    void TearDown() override
    {
        Director::getInstance()->setRenderer(nullptr);
        Director::getInstance()->reset();
        Director::getInstance()->setOpenGLView(nullptr);
    }
    // Steps frames, replaying a script's touches, and expects every frame equal to a full redraw.
    void play(int count, const InputScript& script = InputScript())
    {
        for (int i = 0; i < count; ++i) {
            script.inject(static_cast<unsigned>(i), Director::getInstance()->getEventDispatcher());
            Director::getInstance()->step();
        }
        EXPECT_EQ(tee.firstDifferent, -1) << "the first frame unlike a full redraw";
    }

    TeeRenderer tee;
};

Sprite* disc(Color4B colour)
{
    Texture* t = rendertest::makeTexture(24, 24, [colour](int x, int y) {
        float dx = x - 11.5f, dy = y - 11.5f;
        return dx * dx + dy * dy < 121 ? colour : Color4B::TRANSPARENT;
    });
    return Sprite::createWithTexture(t);
}
} // namespace

TEST_F(RedrawOnlyChangesTest, EngineNodesInMotionMatchAFullRedraw)
{
    Director::getInstance()->setOpenGLView(new View("test", Size(160, 240)));
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(Size(160, 200));
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(LayerGradient::create(Color4B(40, 60, 120, 255), Color4B(10, 10, 30, 255)));

    Sprite* mover = disc(Color4B(250, 80, 20, 255));
    mover->setPosition(20, 30);
    mover->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(1, Vec2(100, 120))));
    scene->addChild(mover);
    Sprite* fader = disc(Color4B(20, 200, 90, 200));
    fader->setPosition(80, 100);
    fader->runAction(Sequence::create(DelayTime::create(1.5f), FadeTo::create(0.5f, 60), TintTo::create(0.5f, Color3B(255, 0, 0)),
                                      RotateBy::create(0.5f, 90), ScaleTo::create(0.5f, 1.7f)));
    scene->addChild(fader);
    Sprite* under = disc(Color4B(200, 200, 255, 255));  // overlaps the fader; swaps order with it later
    under->setPosition(90, 104);
    scene->addChild(under, -1);

    Label* counter = Label::createWithSystemFont("0", "Arial", 18);
    counter->setPosition(30, 180);
    scene->addChild(counter);
    int ticks = 0;
    counter->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.4f), CallFunc::create([counter, &ticks] { counter->setString(std::to_string(++ticks)); }))));

    Sprite* stencil = disc(Color4B::WHITE);
    stencil->setScale(2);
    stencil->setPosition(40, 60);
    stencil->runAction(Sequence::create(DelayTime::create(3), MoveBy::create(1, Vec2(60, 0))));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5f);
    LayerColor* lit = LayerColor::create(Color4B(255, 255, 0, 120), 160, 200);
    clip->addChild(lit);
    scene->addChild(clip);

    ParticleSystem* stars = ParticleSystem::create("ingame/aim_star01.plist");
    ASSERT_NE(stars, nullptr);
    stars->setPosition(120, 40);
    scene->addChild(stars);

    ProgressTimer* bar = ProgressTimer::create(disc(Color4B(255, 255, 255, 255)));
    bar->setPosition(130, 170);
    scene->addChild(bar);

    play(20);
    bar->setPercentage(40);
    play(20);
    scene->reorderChild(under, 5);
    play(20);
    // the pixels of a drawn texture replaced in place
    Texture* picture = mover->getTexture();
    std::vector<uint32_t> red(24 * 24, packPixel(255, 0, 0, 255));
    picture->setPixels(24, 24, red);
    play(10);
    scene->removeChild(fader);
    stars->removeFromParent();
    play(30);
    Director::getInstance()->replaceScene(Scene::create());
    play(5);
    // still scenes between the changes: most of the frames had nothing to redraw
    EXPECT_GT(tee.unchanged, 0);
    EXPECT_EQ(tee.frames, 105);
}

TEST_F(RedrawOnlyChangesTest, GameScreensMatchAFullRedraw)
{
    AppDelegate app(Size(360, 640), 42);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    play(3);  // the loading screen, still until its loading work opens the home screen
    EXPECT_GE(tee.unchanged, 1) << "a still screen is drawn once";

    ScreenSwitch::show(GalleryLayer::create());
    play(30);

    ScreenSwitch::show(FieldStage::createScene(), LevelPlayLayer::create(5, "levels/levels.json"));
    InputScript shots;
    ASSERT_TRUE(shots.parse(R"([
        {"frame": 5, "type": "drag", "from": [320, 200], "to": [200, 500], "frames": 8},
        {"frame": 60, "type": "drag", "from": [320, 200], "to": [450, 600], "frames": 6},
        {"frame": 110, "type": "drag", "from": [320, 200], "to": [100, 420], "frames": 6},
        {"frame": 160, "type": "drag", "from": [320, 200], "to": [330, 700], "frames": 6}
    ])"));
    play(240, shots);

    // the game view: field, launcher and bucket area with its creatures and physics
    tee.firstDifferent = -1;
    ScreenSwitch::show(FieldStage::createScene(), LevelPlayLayer::create(3, "levels/levels.json"));
    play(240, shots);
}
