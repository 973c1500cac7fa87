// Page, scroll and list views: swipes, turning events, percent jumps, bounce, drags taken over from buttons.
#include <gtest/gtest.h>

#include <vector>

#include "ui/UiTestScene.h"

using namespace engine;
using namespace engine::ui;
using P = EventTouch::Phase;
using T = Widget::TouchEventType;

namespace {

// Three empty pages sit side by side in a 300 x 200 view at the scene's origin, so touch points
// are also view points. Each page view event adds the index current at that moment to turns. The
// button on page 1 logs its own touch events, which shows which of the two widgets kept a touch.
class PageViewTest : public ui_test::UiTestScene {
protected:
    void SetUp() override
    {
        UiTestScene::SetUp();
        pages = PageView::create();
        pages->setContentSize(Size(300, 200));
        for (int i = 0; i < 3; ++i) pages->addPage(Layout::create());
        // A button in the middle of page 1.
        button = Button::create();
        button->setContentSize(Size(100, 100));
        button->setPosition(150, 100);
        button->addTouchEventListener([this](Ref*, T type) { buttonEvents.push_back(type); });
        pages->getPage(1)->addChild(button);
        pages->addEventListener([this](Ref*, PageView::EventType) { turns.push_back(pages->getCurPageIndex()); });
        scene->addChild(pages);
    }
    // Moves in two steps at half the view's height and steps no frames itself, so a test can look
    // at the state between the release and the end of the slide.
    void swipe(float fromX, float toX)
    {
        touch(P::BEGAN, fromX, 100);
        touch(P::MOVED, (fromX + toX) / 2, 100);
        touch(P::MOVED, toX, 100);
        touch(P::ENDED, toX, 100);
    }

    PageView* pages = nullptr;
    Button* button = nullptr;
    std::vector<int> turns;
    std::vector<T> buttonEvents;
};

} // namespace

TEST_F(PageViewTest, SwipesTurnPagesAndReportWhenTheSlideEnds)
{
    EXPECT_EQ(pages->getCurPageIndex(), 0);
    // 150 to the left is half the page width of 300, enough to turn from page 0 to page 1.
    swipe(250, 100);
    EXPECT_TRUE(turns.empty()) << "reported once the slide has ended";
    frames(5);
    EXPECT_EQ(turns, (std::vector<int>{1}));
    EXPECT_NEAR(pages->getPage(1)->getPositionX(), 0, 1e-3);
    swipe(100, 60);  // too short: springs back, and still reports
    frames(5);
    // The second 1 comes from the spring back after only 40 of 300, so a listener can get the same
    // index twice and must not take an event as proof of a turn.
    EXPECT_EQ(turns, (std::vector<int>{1, 1}));
    swipe(20, 280);
    frames(5);
    EXPECT_EQ(turns.back(), 0);
    swipe(20, 280);  // past the first page: stays
    frames(5);
    EXPECT_EQ(turns.back(), 0);
}

TEST_F(PageViewTest, ScrollToPageClampsAndJumpsAreSilent)
{
    // With three pages, index 7 is clamped to the last one, 2.
    pages->scrollToPage(7);
    frames(5);
    EXPECT_EQ(turns, (std::vector<int>{2}));
    pages->setCurrentPageIndex(0);
    frames(5);
    EXPECT_EQ(pages->getCurPageIndex(), 0);
    // Still the one event from the scroll: the jump to page 0 changed the index without telling
    // the listener.
    EXPECT_EQ(turns.size(), 1u);
    // Pages are placed relative to the current one, so with page 0 showing page 2 sits at 2 * 300
    // = 600.
    EXPECT_NEAR(pages->getPage(2)->getPositionX(), 600, 1e-3);
}

TEST_F(PageViewTest, SwipeThatStartsOnAButtonCancelsIt)
{
    pages->setCurrentPageIndex(1);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    // The press at 160 lands on the button, which covers 100 to 200. The first move goes 60 to the
    // left and the page view takes the touch over, so the button gets CANCELED instead of ENDED
    // and no click follows.
    swipe(160, 40);
    EXPECT_EQ(buttonEvents, (std::vector<T>{T::BEGAN, T::CANCELED}));
    frames(5);
    EXPECT_EQ(turns, (std::vector<int>{2}));
    EXPECT_EQ(clicks, 0);
    // A tap on it still clicks once it is back in view; off view it cannot be touched.
    pages->setCurrentPageIndex(1);
    tap(150, 100);
    EXPECT_EQ(clicks, 1);
    // Page 1 moves 300 to the right with its button, so the same tap now lands on page 0.
    pages->setCurrentPageIndex(0);
    tap(150, 100);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PageViewTest, RemovingPagesKeepsTheIndexInRange)
{
    pages->setCurrentPageIndex(2);
    // Removing the last page while it is current steps the index back to 1. With no pages left it
    // becomes -1, and a scroll request then does nothing and reports nothing.
    pages->removePageAtIndex(2);
    EXPECT_EQ(pages->getCurPageIndex(), 1);
    pages->removeAllPages();
    EXPECT_EQ(pages->getCurPageIndex(), -1);
    pages->scrollToPage(0);
    frames(5);
    EXPECT_TRUE(turns.empty());
}

namespace {
// A 960 high view over a 3000 high inner panel. The panel's y runs from 960 - 3000 = -2040, where
// its top shows, up to 0, where its bottom shows.
class ScrollViewTest : public ui_test::UiTestScene {
protected:
    void SetUp() override
    {
        UiTestScene::SetUp();
        view = ScrollView::create();
        view->setContentSize(Size(640, 960));
        view->setInnerContainerSize(Size(640, 3000));
        scene->addChild(view);
    }
    float innerY() const { return view->getInnerContainerPosition().y; }
    // Splits the way into four equal moves with no frames between them: 500 to 800 passes 575, 650
    // and 725.
    void drag(float fromY, float toY)
    {
        touch(P::BEGAN, 320, fromY);
        for (int i = 1; i <= 4; ++i) touch(P::MOVED, 320, fromY + (toY - fromY) * i / 4);
        touch(P::ENDED, 320, toY);
    }

    ScrollView* view = nullptr;
};
} // namespace

TEST_F(ScrollViewTest, PercentJumpsCountFromTheTop)
{
    EXPECT_EQ(innerY(), -2040) << "a new inner panel shows its top";
    struct Case {
        float percent, y;
    };
    // The position is -2040 * (1 - percent / 100), so 50 gives -1020. Values outside 0 to 100 are
    // clamped: 250 acts as 100 and -5 as 0.
    for (const Case& c : {Case{0, -2040}, Case{100, 0}, Case{50, -1020}, Case{250, 0}, Case{-5, -2040}}) {
        view->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(innerY(), c.y) << c.percent;
    }
}

TEST_F(ScrollViewTest, WithoutBounceADragStopsAtTheEdge)
{
    // Without inertia the release adds no glide, so the position depends on the drag alone.
    view->setInertiaScrollEnabled(false);
    view->jumpToBottom();
    // The panel is already at 0, so a drag of 300 upwards has no room. The drag back then moves it
    // the full 300, which shows that the blocked distance was not stored up.
    drag(500, 800);
    EXPECT_EQ(innerY(), 0);
    drag(800, 500);
    EXPECT_FLOAT_EQ(innerY(), -300);
}

TEST_F(ScrollViewTest, WithBounceItSpringsBack)
{
    view->setInertiaScrollEnabled(false);
    view->setBounceEnabled(true);
    view->jumpToBottom();
    drag(500, 700);
    EXPECT_GT(innerY(), 0) << "pulled past the bottom";
    // Twelve frames are half a second at 24 frames a second, enough for the panel to return to
    // exactly 0.
    frames(12);
    EXPECT_FLOAT_EQ(innerY(), 0);
}

TEST_F(ScrollViewTest, ReleasedDragGlidesOnAndStops)
{
    view->jumpToPercentVertical(50);
    touch(P::BEGAN, 320, 300);
    for (int i = 1; i <= 5; ++i) {
        touch(P::MOVED, 320, 300 + 40.0f * i);
        // A frame passes after each move, so the view sees 40 units per frame and has a speed to
        // glide on with after the release.
        frames(1);
    }
    touch(P::ENDED, 320, 500);
    float released = innerY();
    frames(2);
    EXPECT_GT(innerY(), released);
    frames(200);
    float settled = innerY();
    frames(5);
    EXPECT_EQ(innerY(), settled);
    // Bounce is off unless a test turns it on, so the glide may not carry the panel past the
    // bottom at 0.
    EXPECT_LE(settled, 0);
}

TEST_F(ScrollViewTest, TimedScrollArrivesOnTime)
{
    std::vector<ScrollView::EventType> seen;
    view->addEventListener([&](Ref*, ScrollView::EventType e) { seen.push_back(e); });
    view->scrollToBottom(0.5f, true);
    // 0.5 s is 12 frames of 1/24 s: after 11 the panel must still be on its way, and the twelfth
    // must land it exactly on 0.
    frames(11);
    EXPECT_LT(innerY(), 0);
    frames(1);
    EXPECT_FLOAT_EQ(innerY(), 0);
    // The end of the timed scroll has to be the last event. Reaching the bottom need only be
    // reported somewhere before it.
    EXPECT_EQ(seen.back(), ScrollView::EventType::AUTOSCROLL_ENDED);
    EXPECT_NE(std::find(seen.begin(), seen.end(), ScrollView::EventType::SCROLL_TO_BOTTOM), seen.end());
}

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerPanel)
{
    Widget* child = Widget::create();
    view->addChild(child, 3, "child");
    // Children given to the view end up in its inner panel, which is what makes them scroll. Path
    // lookup and removal still work through the view itself.
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    EXPECT_EQ(Helper::seekWidgetByPath(view, "child"), child);
    view->removeChild(child);
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
}

TEST(ListViewTest, StacksItemsFromTheTopWithMargins)
{
    Director::getInstance()->reset();
    // No scene holds this list, so the RefPtr keeps it alive for the length of the test.
    RefPtr<ListView> list(ListView::create());
    list->setContentSize(Size(200, 300));
    list->setItemsMargin(10);
    for (float h : {100.0f, 150.0f, 120.0f}) {
        Layout* item = Layout::create();
        item->setContentSize(Size(100, h));
        list->pushBackCustomItem(item);
    }
    // 100 + 150 + 120 plus two margins of 10 makes 390; no margin is added above the first item or
    // below the last.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 390));
    // Items are panels (anchor bottom left), centred across.
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(50, 290));
    // Counted down from the top at 390: 390 - 100 = 290, then 290 - 10 - 150 = 130, then 130 - 10
    // - 120 = 0. Across, (200 - 100) / 2 = 50.
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(50, 130));
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(50, 0));
    list->removeItem(1);
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 300)) << "never smaller than the view";
    // The two items left need only 230, so the panel stays at the view's 300 and they still hang
    // from its top: 300 - 100 - 10 - 120 = 70.
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(50, 70));
    Director::getInstance()->reset();
}
