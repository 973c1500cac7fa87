// The three short-text dialogs on the real "ui/commondlg.json": which buttons show, what they and the back key
// do, the OK spotlight of a guided question, and where the layout puts things on screen.
#include "dialogs/DialogTestSupport.h"
#include "engine/render/SoftwareRenderer.h"
#include "services/EngineUtil.h"
#include "ui/MsgDialog.h"
#include "ui/QueryDialog.h"
#include "ui/TutorialTipLayer.h"
#include "ui/WaitingDialog.h"

using namespace dialog_test;
using engine::ui::Button;
using engine::ui::Helper;
using engine::ui::Text;

namespace {
// Builds the message, question and waiting dialogs from the real layout and drives them with taps
// and back key presses as a player would. A test opens a dialog through open(), finds buttons by
// widget name and taps their centres on screen, then reads the dialog's state or what its
// callbacks recorded. Tests that close a dialog hold a RefPtr to it, so its state can still be
// read once the manager lets go. Whatever is left open is dismissed by DialogTest::TearDown.
class CommonDialogsTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // A guided question creates a tutorial tip, so the tip's content has to be loaded before
        // any dialog is built.
        TutorialTipLayer::loadContent();
    }
    static Button* button(DialogLayer* dialog, const char* name)
    {
        // The search starts at this dialog's content node, so another open dialog with the same
        // widget names is not hit. The cast gives null for a widget that is not a Button.
        return dynamic_cast<Button*>(Helper::seekWidgetByName(dialog->getContentNode(), name));
    }
    static engine::Vec2 centreOf(engine::Node* node)
    {
        // Taps are given in screen coordinates, so the box is taken in world space rather than
        // relative to the button's parent.
        engine::Rect box = EngineUtil::boundingBoxInWorld(node);
        return engine::Vec2(box.getMidX(), box.getMidY());
    }
    /// Opens without animation and lets the layout's own opening play out.
    static void open(DialogLayer* dialog)
    {
        dialog->show(false);
        wait(1);
    }
};
} // namespace

TEST_F(CommonDialogsTest, AMessageShowsItsTextAndClosesWithTheCloseButtonOnly)
{
    MsgDialog* dialog = MsgDialog::create("Your power is already full!");
    ASSERT_NE(dialog, nullptr);
    engine::RefPtr<MsgDialog> held(dialog);
    open(dialog);
    auto* text = dynamic_cast<Text*>(Helper::seekWidgetByName(dialog->getContentNode(), "MsgLabel"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Your power is already full!");
    EXPECT_FLOAT_EQ(text->getFontSize(), 24);
    EXPECT_FALSE(button(dialog, "OkButton")->isVisible());
    // outside() is 300 above the middle of the screen, measured for the 100 high test box. The
    // extra 200 puts the tap 500 above it, for a layout panel that may be taller.
    tap(BoxDialog::outside() + engine::Vec2(0, 200));
    EXPECT_EQ(dialog->getState(), DialogLayer::state_shown) << "no outside dismiss";
    tap(centreOf(button(dialog, "CloseButton")));
    EXPECT_EQ(dialog->getState(), DialogLayer::state_closing);
}

TEST_F(CommonDialogsTest, ShowMsgDialogOpensAtOnce)
{
    showMsgDialog("hello");
    // An assertion that ends the test here keeps the index 0 below from reading an empty list.
    ASSERT_EQ(DialogManager::getInstance()->getRunningDialogCount(), 1u);
    // No frame has been stepped, so state_shown proves there was no opening animation.
    EXPECT_EQ(DialogManager::getInstance()->getRunningDialogs()[0]->getState(), DialogLayer::state_shown);
}

TEST_F(CommonDialogsTest, AQuestionAnswersOkOrCancelOnceEach)
{
    struct Case {
        const char* what;
        const char* widget; // tapped, or none for the back key
        const char* expected;
    };
    const Case cases[] = {{"OK", "OkButton", "ok"}, {"close", "CloseButton", "cancel"}, {"back key", nullptr, "cancel"}};
    for (const Case& c : cases) {
        // Both callbacks append to one string, so a wrong, doubled or extra answer shows up: OK
        // fired twice would read "okok".
        std::string answers;
        QueryDialog* dialog = QueryDialog::create("Buy?", "OK", [&] { answers += "ok"; }, [&] { answers += "cancel"; });
        ASSERT_NE(dialog, nullptr);
        engine::RefPtr<QueryDialog> held(dialog);
        open(dialog);
        if (c.widget) tap(centreOf(button(dialog, c.widget)));
        else backKey();
        EXPECT_EQ(answers, c.expected) << c.what;
        EXPECT_EQ(dialog->getState(), DialogLayer::state_closing) << c.what;
        // Ten frames outlast the closing animation. An answer repeated at its end would be caught,
        // and the dialog is gone before the next case sends its tap or key.
        wait(0.4f);
        EXPECT_EQ(answers, c.expected) << c.what << ": once";
    }
}

TEST_F(CommonDialogsTest, AGuidedQuestionSpotlightsOkAndHoldsTheBackKeyUntilOk)
{
    bool ok = false;
    // The last argument makes the question a guided one, which puts the tip over the dialog. No
    // cancel callback is given.
    QueryDialog* dialog = QueryDialog::create("Unlock?", "OK", [&] { ok = true; }, nullptr, true);
    ASSERT_NE(dialog, nullptr);
    engine::RefPtr<QueryDialog> held(dialog);
    open(dialog);
    TutorialTipLayer* tip = dialog->getTip();
    ASSERT_NE(tip, nullptr);
    Button* okButton = button(dialog, "OkButton");
    engine::Rect box = EngineUtil::boundingBoxInWorld(okButton);
    EXPECT_NEAR(tip->getHolePosition().x, box.getMidX(), 1);
    EXPECT_NEAR(tip->getHolePosition().y, box.getMidY(), 1);
    // The radius is half the button's height plus a margin of 20, cut to a whole number: a box 61
    // high gives 30.5 + 20 = 50.5, so 50.
    EXPECT_EQ(tip->getHoleRadius(), static_cast<int>(box.size.height * 0.5f + 20));
    EXPECT_TRUE(m_id_Control_backKey);
    backKey();
    EXPECT_EQ(dialog->getState(), DialogLayer::state_shown) << "the tip holds the back key";
    // The close button works in an unguided question; here it lies outside the hole, so the tip
    // keeps the tap from it.
    tap(centreOf(button(dialog, "CloseButton")));
    EXPECT_EQ(dialog->getState(), DialogLayer::state_shown) << "outside the hole nothing reacts";
    tap(centreOf(okButton));
    EXPECT_TRUE(ok);
    EXPECT_EQ(dialog->getTip(), nullptr);
    EXPECT_EQ(dialog->getState(), DialogLayer::state_closing);
    // The dialog drops its tip within the tap, but the back key flag is checked a frame later,
    // when the tip's removal has gone through.
    frames(1);
    EXPECT_FALSE(m_id_Control_backKey) << "the removed tip gave the back key back";
}

TEST_F(CommonDialogsTest, AWaitingDialogCannotBeClosedByThePlayer)
{
    WaitingDialog* dialog = WaitingDialog::create("Please wait");
    ASSERT_NE(dialog, nullptr);
    engine::RefPtr<WaitingDialog> held(dialog);
    open(dialog);
    EXPECT_FALSE(button(dialog, "CloseButton")->isVisible());
    EXPECT_FALSE(button(dialog, "OkButton")->isVisible());
    backKey();
    // A hidden button still has a box on screen. Tapping its place shows that being invisible also
    // means not reacting.
    tap(centreOf(button(dialog, "CloseButton")));
    tap(BoxDialog::outside());
    EXPECT_EQ(dialog->getState(), DialogLayer::state_shown);
    // Closing from code still works, and it is the way this dialog ends.
    dialog->dismiss(true);
    EXPECT_EQ(dialog->getState(), DialogLayer::state_closing);
}

TEST_F(CommonDialogsTest, AMissingLayoutGivesNoDialog)
{
    // With a search path that leads nowhere the layout cannot be found, so each create() has to
    // return null and showMsgDialog has to cope with getting no dialog.
    engine::FileUtils::getInstance()->setSearchPaths({"nowhere"});
    EXPECT_EQ(MsgDialog::create("x"), nullptr);
    EXPECT_EQ(QueryDialog::create("x", "OK", nullptr, nullptr), nullptr);
    EXPECT_EQ(WaitingDialog::create("x"), nullptr);
    showMsgDialog("x");
    EXPECT_EQ(DialogManager::getInstance()->getRunningDialogCount(), 0u);
    // The search paths belong to a singleton and outlive this test. The checks above do not end
    // the test on failure, so this line is reached either way.
    engine::FileUtils::getInstance()->setSearchPaths({"images"});
}

namespace {
// Draws the dialogs with the software renderer and reads back single pixels, so colours and
// positions are checked as they appear on screen. The base SetUp comes first because the white
// layer needs its scene.
class CommonDialogDrawingTest : public CommonDialogsTest {
protected:
    void SetUp() override
    {
        CommonDialogsTest::SetUp();
        engine::Size win = engine::Director::getInstance()->getWinSize();
        renderer.setProjection(engine::Projection::identity(win));
        engine::Director::getInstance()->setRenderer(&renderer);
        // a white screen under the dialog shows the shade
        scene->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
    }
    void TearDown() override
    {
        // The director outlives the fixture, while the renderer is a member of it. The pointer is
        // cleared first so that nothing draws through it during or after the teardown.
        engine::Director::getInstance()->setRenderer(nullptr);
        CommonDialogsTest::TearDown();
    }
    engine::Color4B at(const engine::Vec2& p) const { return renderer.readDesignPoint(p); }
    engine::SoftwareRenderer renderer{1};
};
} // namespace

TEST_F(CommonDialogDrawingTest, TheQuestionSitsCentredOverTheHalfDarkShade)
{
    QueryDialog* dialog = QueryDialog::create("Buy?", "OK", nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    // The frames stepped in open() also draw the picture that the pixel reads below rely on.
    open(dialog);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // outside the panel: white under black at 128 of 255
    engine::Color4B shade = at(engine::Vec2(20, 20));
    // White keeps the share the black lets through: 255 * (255 - 128) / 255 = 127, with 2 to spare
    // for rounding.
    EXPECT_NEAR(shade.r, 127, 2);
    // Equal red and blue mean that the shade darkens without tinting.
    EXPECT_EQ(shade.r, shade.b);
    // the panel is centred: its middle is the dark card, opaque
    engine::Rect panel = EngineUtil::boundingBoxInWorld(dialog->getContentNode());
    EXPECT_NEAR(panel.getMidX(), win.width / 2, 0.5);
    EXPECT_NEAR(panel.getMidY(), win.height / 2, 0.5);
    engine::Color4B card = at(engine::Vec2(panel.getMinX() + 60, panel.getMidY()));
    EXPECT_LT(card.r, 80);
    EXPECT_GT(card.b, card.r);
    // the OK button is green where the layout puts it, the close button red in the top right corner
    engine::Color4B ok = at(centreOf(button(dialog, "OkButton")) + engine::Vec2(-80, 0));
    EXPECT_GT(ok.g, ok.r + 40);
    EXPECT_GT(ok.g, ok.b + 40);
    engine::Vec2 close = centreOf(button(dialog, "CloseButton"));
    EXPECT_GT(close.x, panel.getMaxX() - 60);
    EXPECT_GT(close.y, panel.getMaxY() - 60);
    engine::Color4B red = at(close + engine::Vec2(-20, 20));
    EXPECT_GT(red.r, red.g + 60);
}
