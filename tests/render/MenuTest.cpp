// Menus: press selects, lifting on the item activates, leaving it cancels; disabled and hidden items let touches
// through; pictures follow the item's state.
#include "RenderTestSupport.h"
#include "support/SceneTest.h"

using namespace engine;

namespace {
// Tests put a menu into the scene, send it touches and then read two counters, which start at zero
// because gtest makes a new fixture for each test. A lift that activates the item raises
// activations; a touch the menu declines raises reachedBelow, once listenBelow has been called.
class MenuTest : public scene_test::SceneTest {
protected:
    // The painter ignores its coordinates, so the picture is one flat colour and an item's states
    // differ in nothing but that colour.
    Sprite* picture(const Color4B& c) { return Sprite::createWithTexture(rendertest::makeTexture(40, 20, [c](int, int) { return c; })); }
    // An item 40 x 20 centred at (100, 100) counting its activations.
    MenuItemSprite* addItem(Menu*& menu)
    {
        // The pictures go in as normal, selected, disabled. The callback holds this fixture's
        // pointer, so the item must not be activated after the test object is gone.
        MenuItemSprite* item = MenuItemSprite::create(picture(Color4B::WHITE), picture(Color4B(255, 0, 0, 255)),
                                                      picture(Color4B(90, 90, 90, 255)), [this](Ref*) { ++activations; });
        // Centred here, the item covers x 80 to 120 and y 90 to 110; the touch points of the tests
        // are chosen against that box.
        item->setPosition(100, 100);
        menu = Menu::create(item);
        scene->addChild(menu);
        return item;
    }
    // A full-screen listener below the menu that notes what reaches it.
    void listenBelow()
    {
        // Order -1 puts the node behind the menu, so its listener is offered a touch after the
        // menu has had its turn.
        Node* below = Node::create();
        scene->addChild(below, -1);
        auto* l = EventListenerTouchOneByOne::create();
        // Counts presses and not lifts, so a BEGAN and ENDED pair adds one.
        l->onTouchBegan = [this](Touch*, Event*) {
            ++reachedBelow;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, below);
    }

    int activations = 0;
    int reachedBelow = 0;
};
} // namespace

TEST_F(MenuTest, LiftingOnThePressedItemActivatesIt)
{
    Menu* menu = nullptr;
    MenuItemSprite* item = addItem(menu);
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    touch(EventTouch::Phase::BEGAN, 110, 105);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // A press alone must not activate; that waits for the lift.
    EXPECT_EQ(activations, 0);
    // A small slide that stays inside the item's box keeps the press alive.
    touch(EventTouch::Phase::MOVED, 112, 104);
    touch(EventTouch::Phase::ENDED, 112, 104);
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(MenuTest, LeavingTheItemBeforeLiftingCancels)
{
    Menu* menu = nullptr;
    MenuItemSprite* item = addItem(menu);
    touch(EventTouch::Phase::BEGAN, 100, 100);
    touch(EventTouch::Phase::MOVED, 200, 200);
    // The selection is dropped as soon as the finger leaves, not at the lift.
    EXPECT_FALSE(item->isSelected());
    touch(EventTouch::Phase::ENDED, 200, 200);
    EXPECT_EQ(activations, 0);
    // coming back onto it before lifting counts again
    touch(EventTouch::Phase::BEGAN, 100, 100);
    // (300, 100) is off the item and (101, 99) is on it again, so one press goes out and back
    // before the lift counts.
    touch(EventTouch::Phase::MOVED, 300, 100);
    touch(EventTouch::Phase::MOVED, 101, 99);
    touch(EventTouch::Phase::ENDED, 101, 99);
    EXPECT_EQ(activations, 1);
    touch(EventTouch::Phase::BEGAN, 100, 100);
    // A cancelled touch ends on the item's centre and still does not activate it, so the count
    // stays at 1.
    touch(EventTouch::Phase::CANCELLED, 100, 100);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, DisabledHiddenOrMissedItemsLetTouchesThrough)
{
    listenBelow();
    Menu* menu = nullptr;
    MenuItemSprite* item = addItem(menu);
    touch(EventTouch::Phase::BEGAN, 10, 10);  // beside the item
    touch(EventTouch::Phase::ENDED, 10, 10);
    EXPECT_EQ(reachedBelow, 1);
    touch(EventTouch::Phase::BEGAN, 100, 100);  // on it: the menu swallows
    touch(EventTouch::Phase::ENDED, 100, 100);
    EXPECT_EQ(reachedBelow, 1);

    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    touch(EventTouch::Phase::BEGAN, 100, 100);
    touch(EventTouch::Phase::ENDED, 100, 100);
    EXPECT_EQ(reachedBelow, 2);
    item->setEnabled(true);
    // The item is enabled again here, so it is the menu's own switch that lets this touch through.
    menu->setEnabled(false);
    touch(EventTouch::Phase::BEGAN, 100, 100);
    touch(EventTouch::Phase::ENDED, 100, 100);
    menu->setEnabled(true);
    // The listening node hangs under the same hidden scene and still hears the touch; hiding stops
    // the menu, not a plain listener.
    scene->setVisible(false);  // a hidden ancestor hides the menu
    touch(EventTouch::Phase::BEGAN, 100, 100);
    touch(EventTouch::Phase::ENDED, 100, 100);
    // 2 so far, plus one for the disabled menu and one for the hidden scene.
    EXPECT_EQ(reachedBelow, 4);
    // The single activation is from the press on the enabled item near the start.
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, ACallbackMayRemoveTheMenu)
{
    Menu* menu = nullptr;
    MenuItemSprite* item = addItem(menu);
    // Replaces the counting callback of addItem. Capturing locals by reference works because the
    // touches are delivered before the test returns.
    item->setCallback([&](Ref* sender) {
        EXPECT_EQ(sender, item);
        ++activations;
        // The menu is still handling the lift at this moment, so it and the item have to survive
        // until the callback has returned.
        menu->removeFromParent();
    });
    touch(EventTouch::Phase::BEGAN, 100, 100);
    touch(EventTouch::Phase::ENDED, 100, 100);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // One more frame runs with the menu gone, to catch anything that would still reach for it.
    Director::getInstance()->step(1 / 24.0f);
}

TEST_F(MenuTest, LabelItemsTakeTheirFacesSizeAndGreyWhenDisabled)
{
    Label* label = Label::createWithSystemFont("Start", "Arial", 30);
    MenuItemLabel* item = MenuItemLabel::create(label, [this](Ref*) { ++activations; });
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), Color3B(126, 126, 126));
    item->setEnabled(true);
    // Enabling must bring back the label's earlier colour, not leave the grey.
    EXPECT_EQ(label->getColor(), Color3B::WHITE);
    item->setPosition(200, 200);
    Menu* menu = Menu::create(item);
    scene->addChild(menu);
    touch(EventTouch::Phase::BEGAN, 200, 200);
    touch(EventTouch::Phase::ENDED, 200, 200);
    EXPECT_EQ(activations, 1);
    // a menu of image files: an empty name means no picture
    MenuItemImage* image = MenuItemImage::create("white_pixel.png", "");
    ASSERT_NE(image, nullptr);
    // A missing picture is a null pointer, so callers must check before using it.
    EXPECT_EQ(image->getSelectedImage(), nullptr);
}
