// What widgets put on screen: panel backgrounds, clipping, stretched pictures and the disabled look.
#include <gtest/gtest.h>

#include "engine/render/SoftwareRenderer.h"
#include "ui/UiTestScene.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Draws the scene into a software renderer and reads single pixels back. The projection covers 640
// x 960, so the points given to at() are scene coordinates.
class WidgetDrawingTest : public ui_test::UiTestScene {
protected:
    void SetUp() override
    {
        UiTestScene::SetUp();
        renderer.setProjection(Projection::identity(Size(640, 960)));
        // The Director gets the address of a fixture member, so TearDown must take it back before
        // the fixture is destroyed.
        Director::getInstance()->setRenderer(&renderer);
    }
    void TearDown() override
    {
        Director::getInstance()->setRenderer(nullptr);
        UiTestScene::TearDown();
    }
    // Reads what was drawn last, so a change to a widget shows only after another frame.
    Color4B at(float x, float y) const { return renderer.readDesignPoint(Vec2(x, y)); }
    // The position is the panel's lower left corner: 100 wide at x 50 covers 50 to 150.
    static Layout* panel(const Color3B& color, float x, float y, float w, float h)
    {
        Layout* p = Layout::create();
        p->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        p->setBackGroundColor(color);
        p->setContentSize(Size(w, h));
        p->setPosition(x, y);
        return p;
    }

    SoftwareRenderer renderer{1};
};
} // namespace

TEST_F(WidgetDrawingTest, PanelBackgroundFillsItsSize)
{
    scene->addChild(panel(Color3B::RED, 50, 50, 100, 100));
    frames(1);
    EXPECT_EQ(at(100, 100), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(160, 100), Color4B::BLACK);
}

TEST_F(WidgetDrawingTest, ClippingPanelCutsItsChildren)
{
    Layout* clip = panel(Color3B::BLUE, 300, 300, 100, 100);
    // In the scene the child covers 200 to 500 both ways, while its parent covers only 300 to 400.
    // The point (250, 250) is therefore on the child but outside the parent and tells whether
    // clipping works.
    clip->addChild(panel(Color3B::GREEN, -100, -100, 300, 300));
    scene->addChild(clip);
    frames(1);
    EXPECT_EQ(at(350, 350), Color4B(0, 255, 0, 255));
    EXPECT_EQ(at(250, 250), Color4B(0, 255, 0, 255)) << "no clipping yet";
    clip->setClippingEnabled(true);
    frames(1);
    EXPECT_EQ(at(350, 350), Color4B(0, 255, 0, 255));
    EXPECT_EQ(at(250, 250), Color4B::BLACK);
}

TEST_F(WidgetDrawingTest, ButtonStretchesItsPictureAndGreysWhenDisabled)
{
    Button* button = Button::create("white_pixel.png");
    button->setContentSize(Size(100, 60));
    button->setPosition(500, 100);
    scene->addChild(button);
    frames(1);
    // The button is centred on its position and covers 450 to 550 by 70 to 130. White close to its
    // corner shows that the picture was stretched to the full size; y 135 is just above it.
    EXPECT_EQ(at(455, 75), Color4B::WHITE);
    EXPECT_EQ(at(500, 135), Color4B::BLACK);
    button->setEnabled(false);
    frames(1);
    Color4B grey = at(500, 100);
    // Darker than white with red equal to green: the test asks for a grey look, not an exact
    // shade.
    EXPECT_LT(grey.r, 200);
    EXPECT_EQ(grey.r, grey.g);
}

TEST_F(WidgetDrawingTest, OpacityCascadesToOwnedPictures)
{
    Layout* root = panel(Color3B::BLACK, 0, 0, 640, 960);
    ImageView* image = ImageView::create("white_pixel.png");
    image->setContentSize(Size(50, 50));
    image->setPosition(320, 480);
    root->addChild(image);
    scene->addChild(root);
    // The opacity is set on the root alone, so the picture vanishes only if it is passed down.
    // Setting 255 again must bring it back in full.
    root->setOpacity(0);
    frames(1);
    EXPECT_EQ(at(320, 480), Color4B::BLACK);
    root->setOpacity(255);
    frames(1);
    EXPECT_EQ(at(320, 480), Color4B::WHITE);
}
