// A dialog's life: opening and closing animations, callbacks once and in order, the no-op calls, hide.
#include "dialogs/DialogTestSupport.h"

using namespace dialog_test;

namespace {
// Follows one dialog through idle, opening, shown and closing by calling show(), dismiss() and
// hide() directly and stepping frames between the calls. recordingDialog() registers two callbacks
// for being shown and two for being dismissed, and each writes a line into events. Comparing that
// whole list checks order, number and absence of calls together. Dialogs that get dismissed are
// held by a RefPtr where they are still read afterwards.
class DialogLifecycleTest : public DialogTest {};
// The callbacks of one kind run in the order they were registered, which the numbers 1 and 2 make
// visible.
const std::vector<std::string> SHOWN = {"a shown 1", "a shown 2"};
const std::vector<std::string> SHOWN_AND_DISMISSED = {"a shown 1", "a shown 2", "a dismissed 1", "a dismissed 2"};
} // namespace

TEST_F(DialogLifecycleTest, AnimatedOpeningRunsTheShownCallbacksOnceAtItsEnd)
{
    BoxDialog* dialog = recordingDialog("a");
    dialog->show(true);
    EXPECT_EQ(dialog->getState(), DialogLayer::state_opening);
    EXPECT_TRUE(onRunningScene(dialog));
    // wait() rounds up to 5 frames, about 0.21 s, which is still inside the opening.
    wait(0.2f);
    EXPECT_TRUE(events.empty());
    EXPECT_GT(dialog->getContentNode()->getScale(), 0.5f) << "growing";
    // Four more frames make 9, or 0.375 s, past the end of the opening.
    wait(0.15f);
    EXPECT_EQ(dialog->getState(), DialogLayer::state_shown);
    EXPECT_FLOAT_EQ(dialog->getContentNode()->getScale(), 1.0f);
    // The extra second gives a callback that ran twice time to show up in the list.
    wait(1);
    EXPECT_EQ(events, SHOWN);
}

TEST_F(DialogLifecycleTest, AnimatedClosingRunsTheDismissedCallbacksOnceThenLeavesTheScene)
{
    BoxDialog* dialog = recordingDialog("a");
    engine::RefPtr<BoxDialog> held(dialog);
    dialog->show(false);
    EXPECT_EQ(events, SHOWN);
    dialog->dismiss(true);
    EXPECT_EQ(dialog->getState(), DialogLayer::state_closing);
    // Neither repeated call may restart the closing animation, cut it short or run the callbacks
    // again.
    dialog->dismiss(true);
    dialog->dismiss(false);
    // Seven frames are 0.29 s and the eighth makes 0.33 s, so the dialog leaves between the two.
    frames(7);
    EXPECT_TRUE(onRunningScene(dialog)) << "still closing after 0.29 s";
    frames(1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(DialogManager::getInstance()->getRunningDialogCount(), 0u);
    EXPECT_EQ(DialogManager::getInstance()->getShade()->getParent(), nullptr);
    EXPECT_EQ(events, SHOWN_AND_DISMISSED);
    dialog->show(true);
    EXPECT_EQ(dialog->getParent(), nullptr) << "a dismissed dialog is never shown again";
}

TEST_F(DialogLifecycleTest, DismissingWhileOpeningSkipsTheShownCallbacks)
{
    BoxDialog* dialog = recordingDialog("a");
    engine::RefPtr<BoxDialog> held(dialog);
    dialog->show(true);
    wait(0.1f);
    dialog->dismiss(true);
    // The wait runs well past the time the opening would have ended, so a shown callback still
    // pending would be recorded.
    wait(1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"a dismissed 1", "a dismissed 2"}));
}

TEST_F(DialogLifecycleTest, DismissingAnIdleDialogDoesNothing)
{
    BoxDialog* dialog = recordingDialog("a");
    dialog->dismiss(false);
    dialog->dismiss(true);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(dialog->getState(), DialogLayer::state_idle);
}

TEST_F(DialogLifecycleTest, ACallbackMayCloseItsOwnDialog)
{
    BoxDialog* dialog = recordingDialog("a");
    engine::RefPtr<BoxDialog> held(dialog);
    // Registered after the two recording callbacks, so both have run when the dialog closes
    // itself. With no animation, the dismissed callbacks run inside show(), which returns with the
    // dialog already off the scene.
    dialog->onShown([dialog] { dialog->dismiss(false); });
    dialog->show(false);
    EXPECT_EQ(events, SHOWN_AND_DISMISSED);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogLifecycleTest, HideWorksOnlyWhileShownAndKeepsSwallowing)
{
    bool reached = false;
    auto* under = engine::EventListenerTouchOneByOne::create();
    // The assignment also yields true, so the listener claims the touch it notes.
    under->onTouchBegan = [&](engine::Touch*, engine::Event*) { return reached = true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(under, scene);

    BoxDialog* dialog = BoxDialog::create();
    dialog->setDismissOnClickOutbounds(false, true);
    dialog->show(true);
    dialog->hide(true);
    EXPECT_TRUE(dialog->getContentNode()->isVisible()) << "not while opening";
    wait(0.35f);
    dialog->hide(true);
    EXPECT_FALSE(dialog->getContentNode()->isVisible());
    // The tap lands where the hidden box was; the dialog still swallows it although nothing is
    // seen there.
    tap(BoxDialog::inside());
    EXPECT_FALSE(reached);
    dialog->hide(false);
    EXPECT_TRUE(dialog->getContentNode()->isVisible());
}
