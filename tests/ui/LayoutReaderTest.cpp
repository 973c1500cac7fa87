// Layout files: widget trees, lookups by name and path, damaged files, and buttons taking touches.
#include <gtest/gtest.h>

#include <vector>

#include "support/LogCapture.h"
#include "ui/UiTestScene.h"

using namespace engine;
using namespace engine::ui;
using settings_test::LogCapture;

namespace {

// A dialog-like tree: two buttons named alike under different panels, as the layout editor leaves them.
// World boxes: Image_29 spans (120..520, 280..680); the first btnClose (130..210, 300..360); the second one
// (380..460, 600..660).
const char* DIALOG = R"({
  "sheets": ["ingame/bubbles.plist"],
  "root": {"class": "Panel", "name": "root", "width": 640, "height": 960, "children": [
    {"class": "ImageView", "name": "Image_29", "x": 320, "y": 480, "width": 400, "height": 400,
     "image": {"frame": "bubble_blue.png"}, "children": [
      {"class": "Panel", "name": "Panel_35", "width": 400, "height": 100, "children": [
        {"class": "Button", "name": "btnClose", "tag": 1, "x": 50, "y": 50, "width": 80, "height": 60,
         "normal": {"frame": "bubble_red.png"}, "titleText": "X", "titleFontSize": 20}]},
      {"class": "Panel", "name": "Panel_58", "y": 300, "width": 400, "height": 100, "children": [
        {"class": "Button", "name": "btnClose", "tag": 2, "x": 300, "y": 50, "width": 80, "height": 60}]},
      {"class": "Text", "name": "MsgLabel", "x": 200, "y": 200, "text": "Hello", "fontSize": 24,
       "shadow": {"x": 2, "y": -2}},
      {"class": "TextBMFont", "name": "level", "fntFile": "fonts/num_5.fnt", "text": "12"},
      {"class": "Gizmo", "name": "odd", "children": [{"class": "Text", "name": "inner", "text": "a"}]}
    ]}
  ]}
})";

// Builds a dialog from JSON text and checks the tree that results, first through lookups and
// properties, then through touches. load() writes the text to a file, has LayoutReader build the
// widgets and hands the root to the scene. ButtonTouchTest below builds on this fixture and
// records what the first btnClose reports. Touches are given in world coordinates, so the boxes
// noted above the JSON decide whether a point hits the button.
class LayoutReaderTest : public ui_test::UiTestScene {
protected:
    // Null comes back when the reader fails, with nothing added to the scene, so callers check it
    // before use. On success the scene holds the tree and the returned pointer is a loan.
    Widget* load()
    {
        Widget* root = LayoutReader::widgetFromJsonFile(writeFile("dialog.json", DIALOG));
        if (root) scene->addChild(root);
        return root;
    }
};

} // namespace

TEST_F(LayoutReaderTest, PathLookupTellsAlikeNamesApart)
{
    // Must exist before load(), because the unknown class is reported while the tree is being
    // built.
    LogCapture log;
    Widget* root = load();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.contains("unknown widget class Gizmo"));
    struct Case {
        const char* path;
        int tag;  // 0: none expected
    };
    // The first name of a path may be the start widget itself ("root/...") or lie deeper than its
    // children (Panel_58 sits under Image_29). A name that is not found ends the search: "Missing"
    // is not skipped to reach a btnClose further down. One widget cannot serve two names in a row
    // either, so "btnClose/btnClose" finds nothing.
    const Case cases[] = {
        {"Image_29/Panel_35/btnClose", 1},
        {"Image_29/Panel_58/btnClose", 2},
        {"root/Image_29/Panel_58/btnClose", 2},
        {"Panel_58/btnClose", 2},
        {"Image_29/Missing/btnClose", 0},
        {"Image_29/Panel_35/btnClose/btnClose", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Widget* w = Helper::seekWidgetByPath(root, c.path);
        // Zero stands for "none expected", which works because the two buttons carry tags 1 and 2.
        if (c.tag == 0) {
            EXPECT_EQ(w, nullptr);
        } else {
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->getTag(), c.tag);
        }
    }
    // Both buttons lie equally deep, so the order in the file decides, and Panel_35 comes first.
    EXPECT_EQ(Helper::seekWidgetByName(root, "btnClose")->getTag(), 1) << "the nearest, earliest one";
    EXPECT_NE(Helper::seekWidgetByPath(root, "odd/inner"), nullptr) << "an unknown class still holds its children";
}

TEST_F(LayoutReaderTest, WidgetsTakeTheirPropertiesFromTheFile)
{
    Widget* root = load();
    ASSERT_NE(root, nullptr);
    Widget* image = Helper::seekWidgetByName(root, "Image_29");
    EXPECT_EQ(image->getContentSize(), Size(400, 400));
    // Image_29 is placed by its centre, so its lower left corner is (320 - 200, 480 - 200) = (120,
    // 280), and Panel_35 starts there. The button's centre is 50 further each way, at (170, 330);
    // half of 80 x 60 taken off gives (130, 300).
    Rect box = Helper::seekWidgetByPath(root, "Panel_35/btnClose")->getWorldBoundingBox();
    EXPECT_EQ(box, Rect(130, 300, 80, 60));
    // The cast checks that the class named in the file produced that very widget type, and not
    // just a plain Widget carrying the name.
    auto* text = dynamic_cast<Text*>(Helper::seekWidgetByName(root, "MsgLabel"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_EQ(text->getFontSize(), 24);
    EXPECT_TRUE(text->getVirtualRenderer()->isShadowEnabled());
    auto* level = dynamic_cast<TextBMFont*>(Helper::seekWidgetByName(root, "level"));
    ASSERT_NE(level, nullptr);
    // The file gives this label no size, so a width above zero can only come from its text and
    // font.
    EXPECT_GT(level->getContentSize().width, 0) << "sized by its text";
    auto* button = dynamic_cast<Button*>(Helper::seekWidgetByPath(root, "Panel_35/btnClose"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleText(), "X");
    EXPECT_TRUE(button->isTouchEnabled());
}

TEST_F(LayoutReaderTest, DamagedOrMissingFilesLogAndYieldNone)
{
    struct Case {
        const char* name;
        const char* text;  // none: the file is not written
        const char* logged;
    };
    // The failures are told apart by their message: a file that cannot be read, text that does not
    // parse, and valid JSON without a usable root. An array belongs to the last kind, as it parses
    // but has no members to look up.
    const Case cases[] = {
        {"missing.json", nullptr, "LayoutReader: cannot read"},
        {"broken.json", "{\"root\": {\"class\": \"Panel\"", "is not JSON"},
        {"empty-root.json", "{\"root\": 3}", "has no root widget"},
        {"array.json", "[1, 2]", "has no root widget"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built by hand because the missing file is never written and so has no path from
        // writeFile().
        std::string path = FileUtils::getInstance()->getWritablePath() + c.name;
        if (c.text) writeFile(c.name, c.text);
        // A new capture for each case clears the lines of the one before, so an earlier message
        // cannot satisfy a later check.
        LogCapture log;
        EXPECT_EQ(LayoutReader::widgetFromJsonFile(path), nullptr);
        EXPECT_TRUE(log.contains(c.logged));
    }
}

namespace {
// Records the touch events and clicks of the first btnClose. Both listeners are set together, so a
// test can tell the raw end of a touch from a completed click.
class ButtonTouchTest : public LayoutReaderTest {
protected:
    void SetUp() override
    {
        LayoutReaderTest::SetUp();
        root = load();
        ASSERT_NE(root, nullptr);
        // The full path is needed because two buttons share the name; this one has its centre at
        // (170, 330).
        button = dynamic_cast<Button*>(Helper::seekWidgetByPath(root, "Image_29/Panel_35/btnClose"));
        ASSERT_NE(button, nullptr);
        button->addTouchEventListener([this](Ref*, Widget::TouchEventType type) { events.push_back(type); });
        button->addClickEventListener([this](Ref*) { ++clicks; });
    }

    // Held by the scene, not by the fixture. A test that takes it off the scene and still needs it
    // must retain it first.
    Widget* root = nullptr;
    Button* button = nullptr;
    // In the order they arrived, so a test can check the whole course of a touch.
    std::vector<Widget::TouchEventType> events;
    int clicks = 0;
};
using T = Widget::TouchEventType;
using P = EventTouch::Phase;
} // namespace

TEST_F(ButtonTouchTest, BeganAndEndedInsideIsAClick)
{
    touch(P::BEGAN, 170, 330);
    EXPECT_TRUE(button->isHighlighted());
    // The finger may shift a little: (172, 331) is still inside 130..210 by 300..360.
    touch(P::ENDED, 172, 331);
    EXPECT_EQ(events, (std::vector<T>{T::BEGAN, T::ENDED}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ButtonTouchTest, EndedOutsideIsCancelledWithoutClick)
{
    touch(P::BEGAN, 170, 330);
    // x = 300 is well to the right of the button's edge at 210. The button still hears the move,
    // because a touch stays with the widget that took its beginning.
    touch(P::MOVED, 300, 330);
    EXPECT_FALSE(button->isHighlighted()) << "the pressed look goes when the finger leaves";
    touch(P::ENDED, 300, 330);
    // The release outside is reported as CANCELED in place of ENDED, so a listener acting on ENDED
    // does nothing here.
    EXPECT_EQ(events, (std::vector<T>{T::BEGAN, T::MOVED, T::CANCELED}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTouchTest, LeavingAndComingBackStillClicks)
{
    touch(P::BEGAN, 170, 330);
    touch(P::MOVED, 300, 330);
    // Back inside the box, the pressed look returns. What counts for the click is where the finger
    // is lifted, not where it went in between.
    touch(P::MOVED, 180, 340);
    EXPECT_TRUE(button->isHighlighted());
    touch(P::ENDED, 180, 340);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTouchTest, SwitchedOffButtonsLetTheTouchThrough)
{
    // The panel below the buttons hears whatever they let through.
    root->setTouchEnabled(true);
    int below = 0;
    // Adds 1 for a BEGAN and 0 for other events, so one tap counts once.
    root->addTouchEventListener([&](Ref*, Widget::TouchEventType type) { below += type == T::BEGAN; });
    struct Case {
        const char* what;
        std::function<void()> switchOff, switchOn;
    };
    // Two cases act on the button and two on its parent, since a button must also stop reacting
    // when the panel holding it is hidden or disabled. Each case undoes its own change, so the
    // next one starts from a working button.
    const Case cases[] = {
        {"disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }},
        {"not touchable", [&] { button->setTouchEnabled(false); }, [&] { button->setTouchEnabled(true); }},
        {"hidden parent", [&] { button->getParent()->setVisible(false); }, [&] { button->getParent()->setVisible(true); }},
        {"disabled parent", [&] { static_cast<Widget*>(button->getParent())->setEnabled(false); },
         [&] { static_cast<Widget*>(button->getParent())->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        below = 0;
        // While switched off the button hears nothing and the tap arrives at the root, making
        // below 1. After switching on, the second tap stops at the button and below stays 1.
        c.switchOff();
        tap(170, 330);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(below, 1);
        c.switchOn();
        tap(170, 330);
        EXPECT_EQ(events, (std::vector<T>{T::BEGAN, T::ENDED}));
        EXPECT_EQ(below, 1) << "a reacting button swallows the touch";
    }
    // One click per case, from the tap after switching on; the taps while switched off added none.
    EXPECT_EQ(clicks, 4);
}

TEST_F(ButtonTouchTest, DisabledWhilePressedEndsCancelled)
{
    touch(P::BEGAN, 170, 330);
    // The press is already under way, so the button still gets its end and listeners are not left
    // with a BEGAN alone. The point is inside, so only the disabling turns ENDED into CANCELED and
    // prevents the click.
    button->setEnabled(false);
    touch(P::ENDED, 170, 330);
    EXPECT_EQ(events, (std::vector<T>{T::BEGAN, T::CANCELED}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTouchTest, ListenerMayRemoveTheDialog)
{
    button->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        // The tree is taken down from inside the button's own callback. The click that follows
        // ENDED must still arrive, so the button has to outlive the handling of this touch.
        if (type == T::ENDED) root->removeFromParent();
    });
    tap(170, 330);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Runs one more frame after the removal, so that anything still working on the removed tree
    // would show up in this test.
    frames(1);
}

TEST_F(ButtonTouchTest, ReaddedWidgetTakesTouchesAgain)
{
    // A removal with cleanup drops the listeners; entering a scene again must bring them back.
    root->retain();
    root->removeFromParent();
    scene->addChild(root);
    root->release();
    // A single click shows that the button is registered for touches again, and that the click
    // listener set in SetUp() survived the removal.
    tap(170, 330);
    EXPECT_EQ(clicks, 1);
}
