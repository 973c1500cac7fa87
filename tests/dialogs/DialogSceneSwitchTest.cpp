// Dialogs across a screen switch: opening and shown ones move to the new scene and keep working, closing ones
// finish at once; a dialog shown before any scene runs joins the first one.
#include "app/ScreenSwitch.h"
#include "dialogs/DialogTestSupport.h"

using namespace dialog_test;

namespace {
// Replaces the running screen while dialogs are in different states and checks where they and the
// shared shade end up. switchScreens() asks for a new screen, steps two frames and returns the
// scene that then runs; tests compare parents with that scene, not with the fixture's old one.
// Afterwards more time is stepped, to show that animations, touches and callbacks carry on and
// that nothing runs twice.
class DialogSceneSwitchTest : public DialogTest {
protected:
    /// Switches screens and steps until the dialogs have followed.
    engine::Scene* switchScreens()
    {
        ScreenSwitch::show(engine::Layer::create());
        // The running scene is read after these frames, because the request alone does not make
        // the new scene the running one.
        frames(2);
        return engine::Director::getInstance()->getRunningScene();
    }
};
} // namespace

TEST_F(DialogSceneSwitchTest, AnOpeningDialogFinishesOpeningOnTheNewScene)
{
    BoxDialog* dialog = recordingDialog("a");
    dialog->show(true);
    // Two frames are about 0.08 s, so the switch falls in the middle of the opening animation.
    frames(2);
    engine::Scene* next = switchScreens();
    // Without a real change of scene the parent checks below would prove nothing.
    ASSERT_NE(next, scene);
    EXPECT_EQ(dialog->getParent(), next);
    EXPECT_EQ(DialogManager::getInstance()->getShade()->getParent(), next);
    EXPECT_EQ(dialog->getState(), DialogLayer::state_opening);
    wait(0.35f);
    EXPECT_EQ(dialog->getState(), DialogLayer::state_shown);
    EXPECT_FLOAT_EQ(dialog->getContentNode()->getScale(), 1.0f);
    wait(1);
    // The move to another scene must not run the shown callbacks a second time.
    EXPECT_EQ(events, (std::vector<std::string>{"a shown 1", "a shown 2"}));
}

TEST_F(DialogSceneSwitchTest, AShownDialogKeepsItsTouchesAndBackKeyOnTheNewScene)
{
    BoxDialog* dialog = recordingDialog("a");
    engine::RefPtr<BoxDialog> held(dialog);
    dialog->show(false);
    engine::Scene* next = switchScreens();
    EXPECT_EQ(dialog->getParent(), next);
    // No setDismissOnClickOutbounds call comes before this, so the tap relies on what a new dialog
    // allows by itself.
    tap(BoxDialog::outside());
    EXPECT_EQ(dialog->getState(), DialogLayer::state_closing) << "its touch listener came along";
    wait(0.4f);
    EXPECT_EQ(dialog->getParent(), nullptr) << "and its closing animation ran";
}

TEST_F(DialogSceneSwitchTest, AClosingDialogIsDismissedAtTheSwitch)
{
    BoxDialog* dialog = recordingDialog("a");
    engine::RefPtr<BoxDialog> held(dialog);
    dialog->show(false);
    dialog->dismiss(true);
    // Two frames are far less than the 8 that closing takes, so it is the switch that finishes the
    // dismissal and runs the callbacks.
    switchScreens();
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(DialogManager::getInstance()->getRunningDialogCount(), 0u);
    EXPECT_EQ(DialogManager::getInstance()->getShade()->getParent(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"a shown 1", "a shown 2", "a dismissed 1", "a dismissed 2"}));
    // The closing animation would have ended within this second; the count staying at 4 shows that
    // its end adds no second round of callbacks.
    wait(1);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(DialogSceneSwitchTest, ADialogOpenedWhileTheSwitchIsPendingEndsUpOnTheNewScene)
{
    ScreenSwitch::show(engine::Layer::create());
    // The switch has been requested but no frame has run, so the dialog opens while the old scene
    // is still current.
    BoxDialog* dialog = BoxDialog::create();
    dialog->show(true);
    frames(2);
    engine::Scene* next = engine::Director::getInstance()->getRunningScene();
    EXPECT_NE(next, scene);
    EXPECT_EQ(dialog->getParent(), next);
    wait(0.35f);
    EXPECT_EQ(dialog->getState(), DialogLayer::state_shown);
}

TEST_F(DialogSceneSwitchTest, ClosingOneOfThreeAcrossASwitchKeepsTheOthersInOrder)
{
    BoxDialog* first = BoxDialog::create();
    BoxDialog* second = BoxDialog::create();
    BoxDialog* third = BoxDialog::create();
    engine::RefPtr<BoxDialog> held(second);
    first->show(false);
    second->show(false);
    third->show(true);
    // At the switch the first dialog is shown, the second closing and the third opening. Taking
    // the middle one out must not make the move skip the third.
    second->dismiss(true);
    engine::Scene* next = switchScreens();
    EXPECT_EQ(first->getParent(), next);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(third->getParent(), next);
    // Only the order is checked, not neighbouring values, as the second dialog may leave a gap.
    EXPECT_LT(first->getLocalZOrder(), third->getLocalZOrder());
    EXPECT_EQ(DialogManager::getInstance()->getRunningDialogCount(), 2u);
}

TEST_F(DialogSceneSwitchTest, ADialogShownBeforeAnySceneJoinsTheFirstOne)
{
    // After the reset no scene is running, so show() has nothing to attach the dialog to and it
    // stays without a parent.
    engine::Director::getInstance()->reset();
    BoxDialog* dialog = BoxDialog::create();
    dialog->show(false);
    EXPECT_EQ(dialog->getParent(), nullptr);
    engine::Scene* first = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(first);
    // The waiting dialog is picked up on a frame after the scene starts, and the shade comes with
    // it, below the dialog.
    frames(1);
    EXPECT_EQ(dialog->getParent(), first);
    EXPECT_EQ(DialogManager::getInstance()->getShade()->getParent(), first);
    EXPECT_LT(DialogManager::getInstance()->getShade()->getLocalZOrder(), dialog->getLocalZOrder());
}
