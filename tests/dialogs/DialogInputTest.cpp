// What a dialog does with touches and the back key: it swallows everything, dismisses on an outside touch only
// when allowed and shown, and takes the back key only when shown and no tutorial holds it.
#include "dialogs/DialogTestSupport.h"
#include "state/GameSettings.h"

using namespace dialog_test;

namespace {
// Puts a counting touch listener on the scene itself, beneath the dialogs, and sends taps and back
// key presses to see who reacts. A tap that a dialog swallows leaves reachedUnder unchanged; one
// that gets through adds one. Several tests run a table of cases, where show(false) gives a dialog
// that is shown at once and show(true) one that is still opening, because no frame passes before
// the input arrives. The back key tests also depend on a global flag and a stored setting, which
// the teardowns reset.
class DialogInputTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        auto* under = engine::EventListenerTouchOneByOne::create();
        under->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++reachedUnder;
            return true;
        };
        // With scene graph priority, nodes drawn on top get a touch before the scene does, so a
        // dialog can swallow it before this listener counts it.
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(under, scene);
    }
    void TearDown() override
    {
        // The setting lives in a singleton, so a value left by the back key cases would carry over
        // into later tests.
        GameSettings::getInstance()->setBoolForKey("KEY2026", false, false);
        DialogTest::TearDown();
    }
    BoxDialog* shownDialog()
    {
        BoxDialog* dialog = BoxDialog::create();
        dialog->show(false);
        return dialog;
    }
    int reachedUnder = 0;
};
} // namespace

TEST_F(DialogInputTest, TouchesNeverReachWhatLiesUnderAnOpenDialog)
{
    BoxDialog* dialog = BoxDialog::create();
    // The first argument allows or forbids dismissing by an outside touch, the second says whether
    // that dismissal is animated. It is forbidden here so that the dialog survives the outside
    // taps.
    dialog->setDismissOnClickOutbounds(false, true);
    dialog->show(true);
    // This tap arrives during the opening animation, when touches must already be swallowed; the
    // two after the wait arrive in the shown state.
    tap(BoxDialog::outside());
    wait(0.35f);
    tap(BoxDialog::inside());
    tap(BoxDialog::outside());
    EXPECT_EQ(reachedUnder, 0);
    dialog->dismiss(false);
    tap(BoxDialog::outside());
    // This also proves that the listener works, so the zero above is not just a deaf listener.
    EXPECT_EQ(reachedUnder, 1) << "the scene gets touches again once the dialog is gone";
}

TEST_F(DialogInputTest, AnOutsideTouchDismissesOnlyAShownDialogThatAllowsIt)
{
    struct Case {
        const char* what;
        bool shown;
        bool allowed;
        engine::Vec2 where;
        bool dismisses;
    };
    const Case cases[] = {
        {"outside, shown, allowed", true, true, BoxDialog::outside(), true},
        {"just inside the box", true, true, BoxDialog::inside() + engine::Vec2(99, 49), false},
        {"outside while opening", false, true, BoxDialog::outside(), false},
        {"outside with dismissing switched off", true, false, BoxDialog::outside(), false},
    };
    for (const Case& c : cases) {
        BoxDialog* dialog = BoxDialog::create();
        engine::RefPtr<BoxDialog> held(dialog);
        dialog->setDismissOnClickOutbounds(c.allowed, true);
        // The flag is inverted because show() takes whether to animate: an animated dialog is
        // still opening when the tap comes.
        dialog->show(!c.shown);
        tap(c.where);
        EXPECT_EQ(dialog->getState() == DialogLayer::state_closing, c.dismisses) << c.what;
        // A dialog still open leaves at once and cannot take the next case's tap. For one already
        // closing, the call changes nothing.
        dialog->dismiss(false);
    }
}

TEST_F(DialogInputTest, AnOutsideTouchWithoutAnimationDismissesOnTheNextFrame)
{
    BoxDialog* dialog = shownDialog();
    engine::RefPtr<BoxDialog> held(dialog);
    dialog->setDismissOnClickOutbounds(true, false);
    tap(BoxDialog::outside());
    // Both touch phases have been sent but no frame has run, so the dialog must still be in the
    // scene.
    EXPECT_TRUE(onRunningScene(dialog)) << "not from inside the touch";
    frames(1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogInputTest, TheBackKeyClosesOnlyAShownDialogNoTutorialHolds)
{
    struct Case {
        const char* what;
        bool shown;
        bool controlFlag;
        bool petTutorial;
        bool closes;
    };
    const Case cases[] = {
        {"shown", true, false, false, true},
        {"opening", false, false, false, false},
        {"a tip holds the back key", true, true, false, false},
        {"the pet dialog's guided step runs", true, false, true, false},
    };
    for (const Case& c : cases) {
        // Both holds are written in every round, so no case inherits them from the one before.
        m_id_Control_backKey = c.controlFlag;
        GameSettings::getInstance()->setBoolForKey("KEY2026", c.petTutorial, false);
        BoxDialog* dialog = BoxDialog::create();
        engine::RefPtr<BoxDialog> held(dialog);
        dialog->show(!c.shown);
        backKey();
        EXPECT_EQ(dialog->getState() == DialogLayer::state_closing, c.closes) << c.what;
        dialog->dismiss(false);
    }
}

TEST_F(DialogInputTest, EveryShownDialogHearsTheBackKey)
{
    BoxDialog* first = shownDialog();
    BoxDialog* second = shownDialog();
    // Unlike a touch, which the top dialog keeps, one key press reaches both dialogs and closes
    // the whole stack.
    backKey();
    EXPECT_EQ(first->getState(), DialogLayer::state_closing);
    EXPECT_EQ(second->getState(), DialogLayer::state_closing);
}

TEST_F(DialogInputTest, StackedDialogsKeepTheirOrderOverOneShade)
{
    BoxDialog* first = shownDialog();
    BoxDialog* second = shownDialog();
    engine::RefPtr<BoxDialog> heldFirst(first), heldSecond(second);
    engine::Node* shade = DialogManager::getInstance()->getShade();
    EXPECT_EQ(shade->getLocalZOrder(), DialogManager::SHADE_Z_ORDER);
    EXPECT_GT(first->getLocalZOrder(), DialogManager::SHADE_Z_ORDER);
    EXPECT_EQ(second->getLocalZOrder(), first->getLocalZOrder() + 1);
    // The shade is shared: the second dialog must not add it to the scene again.
    EXPECT_EQ(std::count(scene->getChildren().begin(), scene->getChildren().end(), shade), 1);

    // Without animation, one frame after a tap is enough for the dialog to be gone.
    first->setDismissOnClickOutbounds(true, false);
    second->setDismissOnClickOutbounds(true, false);
    tap(BoxDialog::outside());
    frames(1);
    EXPECT_EQ(second->getParent(), nullptr) << "the top one takes the touch";
    EXPECT_TRUE(onRunningScene(first));
    EXPECT_TRUE(onRunningScene(shade)) << "the shade stays for the last dialog";
    // With the top dialog gone, the same point now reaches the first one, and the shade leaves
    // with it.
    tap(BoxDialog::outside());
    frames(1);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(shade->getParent(), nullptr);
}
