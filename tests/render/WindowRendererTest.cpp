// The window backend on SDL's display-less video driver: without a GPU it presents through the window surface,
// the frame shows letterboxed, and a resized window keeps the whole design area visible.
#include <SDL.h>

#include "RenderTestSupport.h"

using namespace engine;

namespace {
// Draws small scenes through a WindowRenderer on SDL's dummy video driver and reads single pixels
// back from the window's own surface, so the checks see what was really presented. The helper here
// takes window pixels counted from the top left and converts one of them to RGBA bytes; it answers
// transparent when there is no surface or the point lies past the right or bottom edge. The
// fixture resets the Director around each test, and a test must set the view before it hands over
// the renderer and steps.
Color4B windowPixel(uint32_t windowId, int x, int y)
{
    SDL_Surface* s = SDL_GetWindowSurface(SDL_GetWindowFromID(windowId));
    uint8_t p[4] = {};
    if (!s || x >= s->w || y >= s->h) return Color4B::TRANSPARENT;
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    // The surface's pixel format is chosen by SDL, so the pixel is converted to a fixed byte order
    // before it is compared.
    SDL_ConvertPixels(1, 1, s->format->format, row, s->pitch, SDL_PIXELFORMAT_RGBA32, p, 4);
    return {p[0], p[1], p[2], p[3]};
}

class WindowRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL reads this hint when its video part starts, so it has to be set before a test
        // creates its window.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        Director::getInstance()->reset();
    }
    void TearDown() override
    {
        // The WindowRenderer is a local of the test body and is already destroyed here, so the
        // Director must drop its pointer before it does anything else.
        Director::getInstance()->setRenderer(nullptr);
        Director::getInstance()->reset();
        Director::getInstance()->setOpenGLView(nullptr);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    }
};
} // namespace

TEST_F(WindowRendererTest, ResizedWindowKeepsTheLetterbox)
{
    rendertest::LogLines log;
    WindowRenderer window("test", 100, 200);
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(window.getPresentation(), WindowRenderer::Presentation::WINDOW_SURFACE);
    // one line says which path and why (the reason depends on the machine)
    auto lines = rendertest::LogLines::lines();
    // rfind with position 0 matches only at the start of a line, and the open bracket leaves the
    // reason free to differ.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("window presents through the window surface (", 0) == 0; }),
              1);
    Director* director = Director::getInstance();
    director->setOpenGLView(new View("test", Size(100, 200)));
    director->getOpenGLView()->setDesignResolutionSize(Size(50, 50));
    Scene* scene = Scene::create();
    // The red layer fills the whole 50 by 50 design area, so a black pixel can only belong to a
    // bar.
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 50, 50));
    director->runWithScene(scene);
    director->setRenderer(&window);

    // The scale is the smaller of 100/50 and 200/50, so 2: the picture covers rows 50 to 149 and
    // row 20 lies in the upper bar.
    director->step();  // tall window: bars above and below
    EXPECT_TRUE(rendertest::near(windowPixel(window.getWindowId(), 50, 100), Color4B(255, 0, 0, 255), 0));
    EXPECT_TRUE(rendertest::near(windowPixel(window.getWindowId(), 50, 20), Color4B::BLACK, 0));

    // Only the SDL window is resized; the test never tells the view, which has to pick up the new
    // size during the next step.
    SDL_SetWindowSize(SDL_GetWindowFromID(window.getWindowId()), 200, 100);
    director->step();  // wide window: bars left and right, the view follows
    EXPECT_EQ(director->getOpenGLView()->getFrameSize(), Size(200, 100));
    EXPECT_TRUE(rendertest::near(windowPixel(window.getWindowId(), 100, 50), Color4B(255, 0, 0, 255), 0));
    EXPECT_TRUE(rendertest::near(windowPixel(window.getWindowId(), 20, 50), Color4B::BLACK, 0));
    // At scale 2 the picture now starts at column 50. Pixel rows count down and design y counts
    // up, so its top left pixel is design point (0, 50).
    EXPECT_EQ(director->getOpenGLView()->pixelToDesign(Vec2(50, 0)), Vec2(0, 50));

    std::string path = rendertest::scratchFolder("window") + "shot.png";
    EXPECT_TRUE(window.saveScreenshot(path));
}

TEST_F(WindowRendererTest, PresentsTheRowsThatChangedAndNothingForAStillFrame)
{
    WindowRenderer window("test", 64, 64);
    ASSERT_TRUE(window.isOpen());
    Director* director = Director::getInstance();
    director->setOpenGLView(new View("test", Size(64, 64)));
    director->getOpenGLView()->setDesignResolutionSize(Size(64, 64));
    Scene* scene = Scene::create();
    LayerColor* top = LayerColor::create(Color4B(255, 0, 0, 255), 64, 16);
    // Design y counts up, so 48 to 64 is the top strip of the window: pixel rows 0 to 15.
    top->setPosition(0, 48);
    scene->addChild(top);
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 64, 16));
    director->runWithScene(scene);
    director->setRenderer(&window);

    director->step();
    // The first step draws the scene; the second finds nothing altered, so its list of rows must
    // be empty.
    director->step();
    EXPECT_TRUE(window.getFrameRenderer().getChangedRows().empty()) << "a still frame draws nothing";
    top->setColor(Color3B(0, 255, 0));
    director->step();
    ASSERT_EQ(window.getFrameRenderer().getChangedRows().size(), 1u);
    EXPECT_EQ(window.getFrameRenderer().getChangedRows()[0].begin, 0);
    // The end is exclusive: rows 0 to 15 changed, and the blue strip at rows 48 to 63 is not drawn
    // again.
    EXPECT_EQ(window.getFrameRenderer().getChangedRows()[0].end, 16);
    EXPECT_TRUE(rendertest::near(windowPixel(window.getWindowId(), 30, 8), Color4B(0, 255, 0, 255), 0));
    EXPECT_TRUE(rendertest::near(windowPixel(window.getWindowId(), 30, 56), Color4B(0, 0, 255, 255), 0));
}
