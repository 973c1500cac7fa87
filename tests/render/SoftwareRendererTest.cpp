// The offscreen rasteriser: coverage, shading, blending, clipping, letterboxing and stable output.
#include <cstring>

#include "RenderTestSupport.h"
#include "engine/render/Rasterizer.h"
#include "engine/textures/textures.h"

using namespace engine;
using rendertest::near;

namespace {
// Draws small scenes into an in-memory frame and compares single pixels or whole buffers with
// colours worked out by hand. A scene sets a projection, calls beginFrame, issues triangles and
// quads, calls endFrame and then reads back. The drawing helpers take design coordinates with y
// upwards, while readPixel counts rows from the top. The fixture's renderer runs on two threads;
// tests about views, thread counts or byte equality build further renderers beside it. Clip tests
// keep the order beginClip, shape, applyClip, contents, endClip.
class SoftwareRendererTest : public ::testing::Test {
protected:
    // The projection is set before beginFrame so that the frame opens at the wanted size. Identity
    // makes one design unit one pixel, so test coordinates can be read as pixels.
    void begin(int w = 32, int h = 32)
    {
        renderer.setProjection(Projection::identity(Size(float(w), float(h))));
        renderer.beginFrame();
    }
    // Colours carry straight alpha although the default blend is premultiplied: white at alpha 128
    // over black comes out as 128, not 255. With a null texture the shading comes from the corner
    // colours alone.
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color4B ca, Color4B cb, Color4B cc, const BlendFunc& blend = BlendFunc::ALPHA_PREMULTIPLIED)
    {
        Vertex v[3] = {{a, ca, {}}, {b, cb, {}}, {c, cc, {}}};
        renderer.drawTriangles(nullptr, v, 3, blend);
    }
    void rect(float x0, float y0, float x1, float y1, Color4B c, const BlendFunc& blend = BlendFunc::ALPHA_PREMULTIPLIED)
    {
        // Corners go bottom left, bottom right, top left, top right, a zigzag and not a walk
        // around the outline. The quads built by hand in the tests keep the same order.
        Vertex q[4] = {{{x0, y0}, c, {}}, {{x1, y0}, c, {}}, {{x0, y1}, c, {}}, {{x1, y1}, c, {}}};
        renderer.drawQuad(nullptr, q, blend);
    }
    void circle(Vec2 centre, float r, Color4B c)
    {
        const int n = 48;
        for (int i = 0; i < n; ++i) {
            // One slice's end angle and the next one's start angle come from the same expression,
            // so neighbours share exactly the same edge and no gap opens. At radius 8 the flat
            // chords of the 7.5 degree slices fall at most 0.02 pixels inside the true circle.
            float a0 = 6.2831853f * i / n, a1 = 6.2831853f * (i + 1) / n;
            triangle(centre, centre + Vec2(std::cos(a0), std::sin(a0)) * r, centre + Vec2(std::cos(a1), std::sin(a1)) * r, c, c, c);
        }
    }
    Color4B at(float x, float y) const { return renderer.readDesignPoint(Vec2(x, y)); }

    SoftwareRenderer renderer{2};
};
} // namespace

TEST_F(SoftwareRendererTest, TriangleCoversItsInsideOnly)
{
    begin();
    // The long edge is the line x + y = 32. The probes on the diagonal sum to 29, just inside, and
    // 41, outside; (2.5, 2.5) lies before the corner at (4, 4).
    triangle({4, 4}, {28, 4}, {4, 28}, Color4B(255, 0, 0, 255), Color4B(255, 0, 0, 255), Color4B(255, 0, 0, 255));
    renderer.endFrame();
    EXPECT_TRUE(near(at(6.5f, 6.5f), Color4B(255, 0, 0, 255), 0));
    EXPECT_TRUE(near(at(14.5f, 14.5f), Color4B(255, 0, 0, 255), 0));  // just inside the long edge
    EXPECT_TRUE(near(at(20.5f, 20.5f), Color4B::BLACK, 0));           // beyond it
    EXPECT_TRUE(near(at(2.5f, 2.5f), Color4B::BLACK, 0));
}

TEST_F(SoftwareRendererTest, TrianglesSharingAnEdgeDrawEachPixelOnce)
{
    begin();
    // half-transparent white twice over a pixel would be brighter than once
    Color4B half(255, 255, 255, 128);
    // Fractional corners keep the shared edge off the pixel grid, so both triangles cut through
    // the same pixels and must agree on which of them owns each one.
    triangle({3.3f, 2.1f}, {29.7f, 5.2f}, {11.9f, 30.6f}, half, half, half);
    triangle({29.7f, 5.2f}, {27.2f, 29.9f}, {11.9f, 30.6f}, half, half, half);
    renderer.endFrame();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            Color4B c = renderer.readPixel(x, y);
            // A pixel drawn by both would read about 192: 128 from the second layer plus 128 x
            // 127/255, about 64, kept from the first. 0 is accepted because the loop also visits
            // pixels outside both triangles.
            EXPECT_TRUE(c.r == 0 || c.r == 128) << x << "," << y << " " << int(c.r);
        }
}

TEST_F(SoftwareRendererTest, CornerColoursBlendAcrossTheTriangle)
{
    begin(64, 64);
    triangle({0, 0}, {64, 0}, {0, 64}, Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255));
    renderer.endFrame();
    EXPECT_TRUE(near(at(0.5f, 0.5f), Color4B(253, 1, 1, 255), 3));
    // A third of the way along both legs the three corners weigh about the same, and 255 / 3 = 85.
    // The tolerance of 3 leaves room for sampling at pixel centres.
    EXPECT_TRUE(near(at(21.3f, 21.3f), Color4B(85, 85, 85, 255), 3));
    EXPECT_TRUE(near(at(32.5f, 0.5f), Color4B(127, 127, 1, 255), 3));
}

TEST_F(SoftwareRendererTest, BlendsOverAddAndCopy)
{
    begin();
    rect(0, 0, 32, 32, Color4B(0, 0, 255, 255));
    rect(0, 0, 16, 32, Color4B(255, 255, 255, 128));                   // over: half white on blue
    // Adding leaves the blue below at 255. With the default blend this opaque red would replace
    // it.
    rect(16, 0, 32, 16, Color4B(255, 0, 0, 255), BlendFunc::ADDITIVE);  // add: red + blue
    rect(16, 16, 32, 32, Color4B(0, 255, 0, 64), BlendFunc::DISABLE);   // copy, alpha kept
    renderer.endFrame();
    // White at alpha 128 adds 128 to a channel and keeps 127/255 of what was there: red and green
    // go from 0 to 128, blue becomes 128 + 127 = 255.
    EXPECT_TRUE(near(at(8, 8), Color4B(128, 128, 255, 255)));
    EXPECT_TRUE(near(at(24, 8), Color4B(255, 0, 255, 255), 0));
    EXPECT_TRUE(near(at(24, 24), Color4B(0, 255, 0, 64), 1));
}

TEST_F(SoftwareRendererTest, TexturedQuadCopiesPixelsOneToOne)
{
    // No two texels share a colour, so a shifted, mirrored or transposed copy fails the
    // comparison. The largest value, 7 * 30 = 210, still fits a byte.
    RefPtr<Texture> tex = rendertest::makeTexture(8, 8, [](int x, int y) { return Color4B(uint8_t(x * 30), uint8_t(y * 30), 77, 255); });
    begin(16, 16);
    // at (4, 4), y up: texel row 0 is the top
    Vertex q[4] = {{{4, 4}, Color4B::WHITE, {0, 8}}, {{12, 4}, Color4B::WHITE, {8, 8}},
                   {{4, 12}, Color4B::WHITE, {0, 0}}, {{12, 12}, Color4B::WHITE, {8, 0}}};
    // Texture coordinates are in texels, not 0 to 1: 8 texels over 8 pixels gives a scale of one,
    // which is why the comparison can demand exact colours.
    renderer.drawQuad(tex.get(), q, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer.endFrame();
    // The quad lies 4 pixels from the top and from the bottom of the 16-row frame, so row 4
    // counted from the top meets texel row 0.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_TRUE(near(renderer.readPixel(4 + x, 4 + y), Color4B(uint8_t(x * 30), uint8_t(y * 30), 77, 255), 0));
    EXPECT_TRUE(near(renderer.readPixel(3, 3), Color4B::BLACK, 0));
}

TEST_F(SoftwareRendererTest, InvertedClipDrawsEverywhereButTheShape)
{
    begin();
    rect(0, 0, 32, 32, Color4B(255, 0, 0, 255));
    // What is drawn between beginClip and applyClip forms the mask and does not appear in the
    // frame. The argument is an alpha threshold; at 1 the shape's outline counts whatever its
    // alpha.
    renderer.beginClip(1);
    circle({16, 16}, 8, Color4B(0, 0, 0, 0));  // an invisible shape still clips
    renderer.applyClip(true);
    rect(0, 0, 32, 32, Color4B(0, 0, 255, 255));
    renderer.endClip();
    rect(0, 0, 4, 4, Color4B(0, 255, 0, 255));  // after the clip ends everything draws again
    renderer.endFrame();
    EXPECT_TRUE(near(at(16, 16), Color4B(255, 0, 0, 255), 0));
    // (16, 26) is 10 units above the centre of a circle of radius 8, so it lies outside the shape
    // and takes the blue.
    EXPECT_TRUE(near(at(16, 26), Color4B(0, 0, 255, 255), 0));
    EXPECT_TRUE(near(at(2, 2), Color4B(0, 255, 0, 255), 0));
}

TEST_F(SoftwareRendererTest, NestedClipsIntersect)
{
    begin();
    renderer.beginClip(1);
    rect(0, 0, 20, 32, Color4B::WHITE);
    renderer.applyClip(false);
    // The inner clip opens while the outer one is still in force, so its mask narrows the outer
    // mask instead of replacing it. One endClip is needed for each beginClip.
    renderer.beginClip(1);
    rect(12, 0, 32, 32, Color4B::WHITE);
    renderer.applyClip(false);
    rect(0, 0, 32, 32, Color4B(255, 255, 0, 255));
    renderer.endClip();
    renderer.endClip();
    renderer.endFrame();
    // The strips 0 to 20 and 12 to 32 overlap from 12 to 20. x = 6 is in the outer strip alone and
    // x = 26 in the inner alone; both stay black, which also shows that the white shapes are not
    // painted.
    EXPECT_TRUE(near(at(16, 16), Color4B(255, 255, 0, 255), 0));
    EXPECT_TRUE(near(at(6, 16), Color4B::BLACK, 0));
    EXPECT_TRUE(near(at(26, 16), Color4B::BLACK, 0));
}

TEST_F(SoftwareRendererTest, AlphaThresholdClipsByThePicture)
{
    // left half opaque, right half faint: only the opaque half counts above 0.5
    RefPtr<Texture> tex = rendertest::makeTexture(8, 8, [](int x, int) { return Color4B(255, 255, 255, x < 4 ? 255 : 40); });
    begin(8, 8);
    renderer.beginClip(0.5f);
    Vertex q[4] = {{{0, 0}, Color4B::WHITE, {0, 8}}, {{8, 0}, Color4B::WHITE, {8, 8}},
                   {{0, 8}, Color4B::WHITE, {0, 0}}, {{8, 8}, Color4B::WHITE, {8, 0}}};
    // The corners are opaque white, so the texture's alpha decides: 255 gives 1.0 and passes, 40
    // gives about 0.16 and fails.
    renderer.drawQuad(tex.get(), q, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer.applyClip(false);
    rect(0, 0, 8, 8, Color4B(255, 0, 0, 255));
    renderer.endClip();
    renderer.endFrame();
    EXPECT_TRUE(near(at(1.5f, 4), Color4B(255, 0, 0, 255), 0));
    EXPECT_TRUE(near(at(6.5f, 4), Color4B::BLACK, 0));
}

TEST_F(SoftwareRendererTest, LetterboxKeepsDrawingInsideTheViewport)
{
    // a 100 x 50 design area on a 100 x 100 frame: bars of 25 rows above and below
    renderer.setProjection({Size(100, 100), Rect(0, 25, 100, 50), Size(100, 50)});
    renderer.beginFrame();
    // The rectangle overshoots the design area by at least 50 units on each side, enough to paint
    // both bars if drawing were not cut to the viewport.
    rect(-50, -50, 150, 150, Color4B(0, 255, 0, 255));
    renderer.endFrame();
    EXPECT_TRUE(near(renderer.readPixel(50, 10), Color4B::BLACK, 0));
    EXPECT_TRUE(near(renderer.readPixel(50, 50), Color4B(0, 255, 0, 255), 0));
    EXPECT_TRUE(near(renderer.readPixel(50, 90), Color4B::BLACK, 0));
    // The design point goes through the viewport offset: y = 49 of 50 is just below the upper bar
    // and must already be green.
    EXPECT_TRUE(near(renderer.readDesignPoint(Vec2(10, 49)), Color4B(0, 255, 0, 255), 0));
}

TEST_F(SoftwareRendererTest, FollowsTheDirectorsView)
{
    Director* director = Director::getInstance();
    director->setOpenGLView(new View("test", Size(40, 80)));
    // The scale is the smaller of 40/20 and 80/20, which is 2. The 20 x 20 design becomes 40 x 40,
    // centred with (80 - 40) / 2 = 20 rows on either side.
    director->getOpenGLView()->setDesignResolutionSize(Size(20, 20));
    SoftwareRenderer follower(1);
    // No projection is set here, so beginFrame has to take its size from the director's view.
    follower.beginFrame();
    follower.endFrame();
    // The director is shared, so the view is removed for the tests that follow. The follower must
    // still report the frame it has drawn.
    director->setOpenGLView(nullptr);
    EXPECT_EQ(follower.getWidth(), 40);
    EXPECT_EQ(follower.getHeight(), 80);
    EXPECT_EQ(follower.getProjection().viewport, Rect(0, 20, 40, 40));
}

TEST_F(SoftwareRendererTest, CrossThreadBandsAndPlainCodeGiveTheSameBytes)
{
    RefPtr<Texture> tex = rendertest::makeTexture(16, 16, [](int x, int y) { return Color4B(uint8_t(x * 16), uint8_t(y * 16), 200, uint8_t(128 + x * 8)); });
    auto drawScene = [&](SoftwareRenderer& r) {
        r.setProjection(Projection::identity(Size(96, 96)));
        r.beginFrame();
        for (int i = 0; i < 40; ++i) {
            // Angle, size and place vary with i to give overlapping squares at many slants, some
            // running over the frame's edge. For i = 10 the half side is 13 and the centre is (60,
            // 46).
            float a = i * 0.37f, s = 10 + i % 7;
            Vec2 c(10 + (i * 13) % 80, 8 + (i * 29) % 84);
            Vec2 x = Vec2(std::cos(a), std::sin(a)) * s, y = x.getPerp();
            Vertex q[4] = {{c - x - y, Color4B(255, uint8_t(i * 6), 255, 200), {0, 16}}, {c + x - y, Color4B(255, uint8_t(i * 6), 255, 200), {16, 16}},
                           {c - x + y, Color4B(255, uint8_t(i * 6), 255, 200), {0, 0}}, {c + x + y, Color4B(255, uint8_t(i * 6), 255, 200), {16, 0}}};
            r.drawQuad(tex.get(), q, i % 5 ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ADDITIVE);
        }
        r.endFrame();
    };
    SoftwareRenderer one(1), many(6), plain(1);
    drawScene(one);
    drawScene(many);
    drawScene(renderer);
    // The switch affects whichever renderer draws next, so the other three scenes are drawn first.
    // Plain code runs on one thread, which leaves the vector code as the only difference from the
    // first renderer.
    raster::useVectorCode(false);
    drawScene(plain);
    // Turned back on before the ASSERT below, which can leave the test early and would otherwise
    // pass the plain setting on to later tests.
    raster::useVectorCode(true);
    ASSERT_EQ(one.getWidth() * one.getHeight(), 96 * 96);
    EXPECT_EQ(std::memcmp(one.getPixels(), many.getPixels(), 96 * 96 * 4), 0);
    EXPECT_EQ(std::memcmp(one.getPixels(), renderer.getPixels(), 96 * 96 * 4), 0);
    // the processor's vector code and the plain code agree to the byte
    EXPECT_EQ(std::memcmp(one.getPixels(), plain.getPixels(), 96 * 96 * 4), 0);
}

TEST_F(SoftwareRendererTest, ScreenshotIsAPngOfTheFrame)
{
    begin(20, 10);
    rect(0, 0, 10, 10, Color4B(10, 200, 30, 255));
    renderer.endFrame();
    std::string path = rendertest::scratchFolder("shots") + "frame.png";
    ASSERT_TRUE(renderer.saveScreenshot(path));
    Image image;
    ASSERT_TRUE(image.initWithImageFile(path));
    ASSERT_EQ(image.getWidth(), 20);
    ASSERT_EQ(image.getHeight(), 10);
    // Four bytes a pixel, rows from the top: row 5, column 2 starts at byte (5 * 20 + 2) * 4 =
    // 408. Column 15 lies in the undrawn half and must be opaque black.
    const uint8_t* left = &image.getData()[(5 * 20 + 2) * 4];
    const uint8_t* right = &image.getData()[(5 * 20 + 15) * 4];
    EXPECT_EQ(left[0], 10);
    EXPECT_EQ(left[1], 200);
    EXPECT_EQ(right[1], 0);
    EXPECT_EQ(right[3], 255);
    EXPECT_FALSE(renderer.saveScreenshot("/nonexistent-folder/frame.png"));
    // The path was writable a moment ago, so this refusal comes from a renderer that has no
    // picture to save.
    NullRenderer nothing;
    EXPECT_FALSE(nothing.saveScreenshot(path));
}

TEST_F(SoftwareRendererTest, StartsOnOneThreadAndAddsOneOnlyWhenFramesRunLong)
{
    // Without a constructor argument the renderer chooses its own thread count from how long
    // frames take.
    SoftwareRenderer fitted;
    EXPECT_EQ(fitted.getThreadCount(), 1u);
    uint8_t shade = 0;
    auto frame = [&] {
        fitted.setProjection(Projection::identity(Size(64, 64)));
        fitted.beginFrame();
        Color4B c(255, 255, ++shade, 255);  // a new colour each frame, so each frame is rasterised
        Vertex q[4] = {{{0, 0}, c, {}}, {{64, 0}, c, {}}, {{0, 64}, c, {}}, {{64, 64}, c, {}}};
        fitted.drawQuad(nullptr, q, BlendFunc::ALPHA_PREMULTIPLIED);
        fitted.endFrame();
    };
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(fitted.getThreadCount(), 1u);  // a tiny frame never needs help at 24 frames a second
    // a frame interval no frame can keep: a thread joins after a few slow frames in a row
    Director::getInstance()->setAnimationInterval(1e-12);
    for (int i = 0; i < 3; ++i) frame();
    // The interval belongs to the shared director and is put back before the checks.
    Director::getInstance()->setAnimationInterval(1.0 / 24);
    EXPECT_EQ(fitted.getThreadCount(), 2u);
    // The last frame's colour must be right even though a thread joined along the way.
    EXPECT_EQ(fitted.readPixel(10, 10), Color4B(255, 255, shade, 255));
}

TEST_F(SoftwareRendererTest, WhatAFullViewportDrawHidesIsSkippedAndNothingElse)
{
    // a 32 x 16 design area on a 32 x 32 frame (bars of 8 rows); a red background, then a full-viewport draw
    struct Case {
        const char* what;
        Color4B cover;
        bool clipped;       // drawn inside a clipping shape of the left half
        Color4B right;      // then seen at the right half
    } cases[] = {
        {"opaque fill hides the red", Color4B(0, 0, 255, 255), false, Color4B(0, 0, 255, 255)},
        {"translucent fill shows it", Color4B(0, 0, 255, 128), false, Color4B(127, 0, 128, 255)},
        {"clipped opaque fill leaves it outside the shape", Color4B(0, 0, 255, 255), true, Color4B(255, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        renderer.setProjection({Size(32, 32), Rect(0, 8, 32, 16), Size(32, 16)});
        renderer.beginFrame();
        rect(0, 0, 32, 16, Color4B(255, 0, 0, 255));
        if (c.clipped) {
            renderer.beginClip(1);
            rect(0, 0, 16, 16, Color4B::WHITE);
            renderer.applyClip(false);
        }
        // Reaching 4 units past the viewport on each side makes this a full-viewport draw, the
        // case in which earlier drawing may be dropped. The red may go only if the cover is opaque
        // and unclipped.
        rect(-4, -4, 40, 20, c.cover);
        if (c.clipped) renderer.endClip();
        renderer.endFrame();
        // Column 24 is right of the clipping shape, which ends at 16, and row 16 is inside the
        // viewport's rows 8 to 23. For the translucent cover, red keeps 255 x 127/255 = 127 and
        // blue gains 128.
        EXPECT_TRUE(near(renderer.readPixel(24, 16), c.right, 1)) << c.what;
        EXPECT_TRUE(near(renderer.readPixel(24, 2), Color4B::BLACK, 0)) << c.what << ": the bars keep the clear";
        EXPECT_TRUE(near(renderer.readPixel(24, 29), Color4B::BLACK, 0)) << c.what;
    }
}

TEST_F(SoftwareRendererTest, VerticalGradientRowsMatchTheSameShadingTurnedIntoPixels)
{
    // an upright gradient is one colour a row; a gradient turned by a hair is shaded pixel by pixel: at the
    // centre column both must agree within the turn's effect, and every row of the upright one is uniform
    begin(48, 48);
    Color4B top(200, 40, 90, 255), bottom(10, 120, 250, 180);
    Vertex q[4] = {{{0, 0}, bottom, {}}, {{48, 0}, bottom, {}}, {{0, 48}, top, {}}, {{48, 48}, top, {}}};
    renderer.drawQuad(nullptr, q, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer.endFrame();
    // Copied, because the second gradient is drawn by the same renderer and overwrites its pixels.
    std::vector<uint32_t> upright(renderer.getPixels(), renderer.getPixels() + 48 * 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 1; x < 48; ++x) ASSERT_EQ(upright[y * 48 + x], upright[y * 48]) << x << "," << y;
    begin(48, 48);
    // One step of alpha at a single corner makes the colour vary along the row, so it can no
    // longer be filled with one value.
    Color4B bottomRight(bottom.r, bottom.g, bottom.b, uint8_t(bottom.a + 1));
    Vertex t[4] = {{{0, 0}, bottom, {}}, {{48, 0}, bottomRight, {}}, {{0, 48}, top, {}}, {{48, 48}, top, {}}};
    renderer.drawQuad(nullptr, t, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer.endFrame();
    for (int y = 0; y < 48; ++y) {
        // Column 0 is where the extra alpha has least effect, about a hundredth of one step, so a
        // tolerance of 1 is enough.
        Color4B a = renderer.readPixel(0, y);
        uint32_t p = upright[y * 48];
        // A packed pixel holds red in the lowest byte, then green, blue and alpha.
        EXPECT_TRUE(near(a, Color4B(uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)), 1)) << y;
    }
}
