// The launcher upgrade dialog: what each step costs and grants, saved at once, the free first steps taken only
// once and only through their tips, and the dialog's ways out.
#include "petshop/PetshopTestSupport.h"

#include "ui/ShooterUpgradeDialog.h"

namespace {

// Each test starts from a fixed save, drives a real dialog through open(), and then checks two
// things: the callback counters, and the save file as a new store reads it. Because the check goes
// through the file, a level or diamond count changed only in memory fails the test. Tests that
// need another starting point override the SetUp values before they create the dialog.
class ShooterUpgradeDialogTest : public petshop_test::PetshopTest {
protected:
    void SetUp() override
    {
        PetshopTest::SetUp();
        // Level 1 keeps both halves clear of the first step from level 0, which can be free; tests
        // of that step set 0 themselves.
        setLevels(1, 1);
        setDiamonds(0);
        // Tests of the free launcher step set this flag back to false; the dialog stores true once
        // the step is taken.
        GameSettings::getInstance()->setBoolForKey("KEY2012", true, true);
        // In mode 0 the hook depends on this value: it runs with 0 and 1 stored, and not with 3.
        GameSettings::getInstance()->setIntForKey("KEY1024", 0, true);
    }
    // Stored levels count from 0 and the dialog shows one more, so a stored 2 reads LV3 and the
    // top, 6, counts as level 7.
    static void setLevels(int launcher, int aimLine)
    {
        GameSettings::getInstance()->setIntForKey("KEY1013", launcher, true);
        GameSettings::getInstance()->setIntForKey("KEY1023", aimLine, true);
    }
    // Returns null after a failed EXPECT, since ASSERT cannot be used in a function that returns a
    // value. The callbacks add their bool, so a call with false leaves the counters alone.
    ShooterUpgradeDialog* open(int mode, std::function<void()> hook = nullptr)
    {
        ShooterUpgradeDialog* dialog = ShooterUpgradeDialog::create(
            [this](bool upgraded) { launcherCalls += upgraded; }, mode, std::move(hook));
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        dialog->FaSheLineCallBack([this](bool upgraded) { lineCalls += upgraded; });
        dialog->show(true);
        wait(2);  // opened, the tips up
        return dialog;
    }
    /// What the save file holds after a restart: diamonds, launcher level, aim-line level.
    static void expectSaved(int diamonds, int launcher, int aimLine)
    {
        // Each of these reads builds its own store, so nothing cached by the running game can
        // satisfy them.
        EXPECT_EQ(savedDiamonds(), diamonds);
        EXPECT_EQ(savedInt("KEY1013"), launcher);
        EXPECT_EQ(savedInt("KEY1023"), aimLine);
    }
    static std::string label(ShooterUpgradeDialog* dialog, const std::string& path)
    {
        auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByPath(dialog->getLayoutRoot(), path));
        return text ? text->getString() : "<none>";
    }
    // A missing widget counts as invisible. An expected false says more when the same path was
    // seen visible earlier, as with Image_17 in the top-level test.
    static bool visible(ShooterUpgradeDialog* dialog, const std::string& path)
    {
        engine::ui::Widget* widget = engine::ui::Helper::seekWidgetByPath(dialog->getLayoutRoot(), path);
        return widget && widget->isVisible();
    }
    // The caption of a button is an image child, so its texture name is what tells a free step
    // from a paid one.
    static std::string picture(ShooterUpgradeDialog* dialog, const std::string& button)
    {
        auto* image = dynamic_cast<engine::ui::ImageView*>(
            engine::ui::Helper::seekWidgetByPath(dialog->getLayoutRoot(), button + "/ButtonText"));
        return image ? image->getTextureFile() : "<none>";
    }
    int launcherCalls = 0;
    int lineCalls = 0;
};

TEST_F(ShooterUpgradeDialogTest, AStepTakesFiftyDiamondsOrOpensTheShopAndChangesNothing)
{
    struct Case {
        int diamonds;
        bool launcher;
        int wantDiamonds, wantLauncher, wantLine;
    };
    // A step costs 50: exactly 50 is enough and leaves 0, 120 leaves 70, and 49 is refused with
    // the level still at 1.
    const Case cases[] = {{50, true, 0, 2, 1}, {49, true, 49, 1, 1}, {120, false, 70, 1, 2}, {49, false, 49, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.diamonds << (c.launcher ? " launcher" : " aim line"));
        setLevels(1, 1);
        setDiamonds(c.diamonds);
        // The counters live as long as the test, so each case has to clear what the case before it
        // counted.
        launcherCalls = lineCalls = 0;
        ShooterUpgradeDialog* dialog = open(-1);
        if (c.launcher) dialog->upgradeShooter();
        else dialog->upgradeLine();
        expectSaved(c.wantDiamonds, c.wantLauncher, c.wantLine);
        // No separate flag is needed: a case whose diamonds should stay the same is a refused one,
        // which expects no callback and one open shop.
        const bool paid = c.wantDiamonds != c.diamonds;
        EXPECT_EQ(launcherCalls, paid && c.launcher ? 1 : 0);
        EXPECT_EQ(lineCalls, paid && !c.launcher ? 1 : 0);
        EXPECT_EQ(openShops(), paid ? 0 : 1);
        // The dialog comes back when the shop closes.
        for (DialogLayer* open : DialogManager::getInstance()->getRunningDialogs())
            if (open != dialog) open->dismiss(false);
        EXPECT_TRUE(dialog->getContentNode()->isVisible());
        dialog->dismiss(false);
    }
}

TEST_F(ShooterUpgradeDialogTest, ToTheTopIsGrantedAtOnceAndTheHalfShowsNoNextLevel)
{
    // The aim line is already at its top here, so the refusals at the end cover both halves.
    setLevels(2, 6);
    setDiamonds(7);
    ShooterUpgradeDialog* dialog = open(-1);
    EXPECT_TRUE(visible(dialog, "Image_29/Image_17"));
    dialog->shooterToTop();
    // The launcher goes from 2 to 6 and the 7 diamonds stay, so this jump charges nothing.
    expectSaved(7, 6, 6);
    EXPECT_EQ(launcherCalls, 1);
    EXPECT_FALSE(visible(dialog, "Image_29/Panel_21_0"));
    EXPECT_FALSE(visible(dialog, "Image_29/Panel_58"));
    EXPECT_FALSE(visible(dialog, "Image_29/Panel_58_0"));
    EXPECT_TRUE(visible(dialog, "Image_29/Image_15/Image_11"));
    EXPECT_FALSE(visible(dialog, "Image_29/Image_17"));
    EXPECT_FALSE(visible(dialog, "Image_29/Image_18"));
    EXPECT_EQ(ShooterUpgradeDialog::getShooterLevel(), 7);
    // Nothing past the top, and nothing charged for trying.
    setDiamonds(100);
    dialog->upgradeShooter();
    dialog->upgradeLine();
    // 100 diamonds would pay for two steps, so the unchanged total comes from the level limit and
    // not from a lack of diamonds.
    expectSaved(100, 6, 6);
}

TEST_F(ShooterUpgradeDialogTest, ShowsTheStoredLevelPlusOneWithTheNextLevelsText)
{
    setLevels(2, 0);
    ShooterUpgradeDialog* dialog = open(-1);
    EXPECT_EQ(label(dialog, "Image_29/Panel_21/Label_23"), "当前等级：LV3");
    EXPECT_EQ(label(dialog, "Image_29/Panel_21_0/Label_23"), "下一等级：LV4");
    EXPECT_EQ(label(dialog, "Image_29/Panel_21_0/Label_22"), "暴击率15％：有机会发射免费的彩球或火球");
    EXPECT_EQ(label(dialog, "Image_29/Panel_58/UpgradePriceLabel/Label_11"), "X50");
    EXPECT_FALSE(visible(dialog, "Image_29/Panel_58_0/UpgradePriceLabel"));
    EXPECT_TRUE(visible(dialog, "Image_29/Panel_58_0_0"));
}

TEST_F(ShooterUpgradeDialogTest, TheFirstLauncherStepIsFreeOnceThroughItsTipThenTheOverlayOnce)
{
    setLevels(0, 0);
    // With 10 diamonds a paid step is impossible, so a level gained here must have been free.
    setDiamonds(10);
    GameSettings::getInstance()->setBoolForKey("KEY2012", false, true);
    int hooks = 0;
    // Created without open(), because the checks before the tip appears must run before any
    // waiting.
    ShooterUpgradeDialog* dialog = ShooterUpgradeDialog::create([this](bool u) { launcherCalls += u; }, 0,
                                                                [&hooks] { ++hooks; });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(picture(dialog, "Image_29/Panel_58/UpgradeButton"), "ui/zc-UI-anniu-zi-mianfeishengji.png");
    dialog->show(true);
    // Dead until the tip is up after the opening animation.
    dialog->upgradeShooter();
    dialog->shooterToTop();
    expectSaved(10, 0, 0);
    wait(2);
    ASSERT_NE(dialog->getShooterTip(), nullptr);
    dialog->upgradeShooter();
    expectSaved(10, 1, 0);
    EXPECT_EQ(dialog->getShooterTip(), nullptr);
    EXPECT_EQ(launcherCalls, 1);
    EXPECT_EQ(picture(dialog, "Image_29/Panel_58/UpgradeButton"), "ui/zc-UI-anniu-zi-shengji.png");
    // The second step costs.
    dialog->upgradeShooter();
    // The free step is used up and 10 is less than 50, so the level stays at 1.
    expectSaved(10, 1, 0);
    dialog->dismiss(false);
    wait(0.5f);
    EXPECT_TRUE(savedBool("KEY2012"));
    EXPECT_TRUE(m_id_Control_backKey);
    EXPECT_EQ(hooks, 1);
    // The overlay closes on a touch, and a new dialog in mode 0 neither offers the free step nor the overlay.
    tap(dialog_test::BoxDialog::inside());
    wait(0.2f);
    EXPECT_FALSE(m_id_Control_backKey);
    // The launcher is at level 1 and the flag is stored, so neither condition for the free step
    // holds any more.
    ShooterUpgradeDialog* again = open(0);
    EXPECT_EQ(again->getShooterTip(), nullptr);
    again->dismiss(false);
    wait(0.5f);
    EXPECT_FALSE(m_id_Control_backKey);
}

TEST_F(ShooterUpgradeDialogTest, TheFirstAimLineStepIsFreeOnlyOnTheThirdStage)
{
    setLevels(3, 0);
    // 60 separates free from paid: the free step leaves 60, the next one 10.
    setDiamonds(60);
    ShooterUpgradeDialog* third = open(2);
    EXPECT_EQ(picture(third, "Image_29/Panel_58_1/UpgradeButton"), "ui/zc-UI-anniu-zi-mianfeishengji.png");
    ASSERT_NE(third->getLineTip(), nullptr);
    third->upgradeLine();
    expectSaved(60, 3, 1);
    EXPECT_EQ(third->getLineTip(), nullptr);
    EXPECT_EQ(lineCalls, 1);
    EXPECT_EQ(launcherCalls, 1);  // the free aim-line step tells the launcher too
    third->upgradeLine();
    expectSaved(10, 3, 2);
    third->dismiss(false);

    // Elsewhere level 0 costs like any step, after telling the launcher.
    setLevels(3, 0);
    setDiamonds(60);
    launcherCalls = lineCalls = 0;
    ShooterUpgradeDialog* other = open(5);
    EXPECT_EQ(other->getLineTip(), nullptr);
    other->upgradeLine();
    expectSaved(10, 3, 1);
    // Leaving aim-line level 0 calls the launcher's callback even when the step is paid; from
    // level 1 it does not, as the first test's cases show.
    EXPECT_EQ(launcherCalls, 1);
    EXPECT_EQ(lineCalls, 1);
}

TEST_F(ShooterUpgradeDialogTest, FromTheHubNoTipNoOverlayNoHook)
{
    setLevels(0, 0);
    setDiamonds(0);
    GameSettings::getInstance()->setBoolForKey("KEY2012", false, true);
    int hooks = 0;
    ShooterUpgradeDialog* dialog = open(-1, [&hooks] { ++hooks; });
    EXPECT_EQ(dialog->getShooterTip(), nullptr);
    dialog->upgradeShooter();  // the free step, without the tutorial
    expectSaved(0, 1, 0);
    // Already saved while the dialog is still open, not on closing.
    EXPECT_TRUE(savedBool("KEY2012"));
    dialog->dismiss(false);
    wait(0.5f);
    EXPECT_FALSE(m_id_Control_backKey);
    EXPECT_EQ(hooks, 0);
}

TEST_F(ShooterUpgradeDialogTest, InModeZeroTheHookWaitsForTheTutorialStep)
{
    GameSettings::getInstance()->setIntForKey("KEY1024", 3, true);
    int hooks = 0;
    // The count is checked straight after dismiss(false) without a wait, so a hook that ran later
    // would be missed.
    open(0, [&hooks] { ++hooks; })->dismiss(false);
    EXPECT_EQ(hooks, 0);
    GameSettings::getInstance()->setIntForKey("KEY1024", 1, true);
    open(0, [&hooks] { ++hooks; })->dismiss(false);
    EXPECT_EQ(hooks, 1);
}

TEST_F(ShooterUpgradeDialogTest, TheButtonsAndTheCloseButtonAnswerTaps)
{
    setDiamonds(100);
    ShooterUpgradeDialog* dialog = open(-1);
    // The state is read after the close button was tapped, so the test holds its own reference to
    // the dialog.
    engine::RefPtr<ShooterUpgradeDialog> keep(dialog);
    tapWidget(dialog->getContentNode(), "Image_29/Panel_58/UpgradeButton");
    tapWidget(dialog->getContentNode(), "Image_29/Panel_58_1/UpgradeButton");
    // Two paid steps use up the 100 diamonds, so the jump to the top that follows has to work with
    // none.
    expectSaved(0, 2, 2);
    tapWidget(dialog->getContentNode(), "Image_29/Panel_58_0_0/UpgradeButton");
    expectSaved(0, 2, 6);
    tapWidget(dialog->getContentNode(), "Image_29/Panel_11/Button_13");
    EXPECT_EQ(dialog->getState(), DialogLayer::state_closing);
    // A touch outside never closes it.
    setLevels(1, 1);
    ShooterUpgradeDialog* second = open(-1);
    tap(engine::Vec2(5, 5));
    EXPECT_EQ(second->getState(), DialogLayer::state_shown);
}

} // namespace
