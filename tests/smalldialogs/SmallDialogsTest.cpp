// The settings dialog's ways out from each place it opens, its switches, the static pages and the gift-code
// dialog, and the colour-blind mode drawing the symbols and outliving a restart.
#include <memory>

#include "InGame/Bubble.h"
#include "InGame/ContentCache.h"
#include "InGame/FieldFactory.h"
#include "InGame/GameBase.h"
#include "app/ColourBlindMode.h"
#include "app/ScreenSwitch.h"
#include "engine/textures/textures.h"
#include "bridge/BridgeTestSupport.h"
#include "dialogs/DialogTestSupport.h"
#include "services/Platform.h"
#include "state/GameSettings.h"
#include "state/JsonConfigMan.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/AboutDialogDX.h"
#include "ui/dialogs/CDuiHuan.h"
#include "ui/dialogs/HelpDialog.h"
#include "ui/dialogs/SettingDialog.h"

namespace {

// Swaps in a platform that records calls as strings, and starts each test with music and effects
// on and the colour-blind mode off, so that a changed value comes from what the test did. The
// tests open a dialog, tap its widgets by path, let time pass with wait, and then look at three
// places: the running dialogs, the recorded platform calls, and the save file as a second store
// reads it. The field tests also read the flag that stops and resumes the field.
class SmallDialogsTest : public dialog_test::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The raw pointer has to be taken before the move, because install takes over ownership.
        // It is for reading the calls only and must not be used once TearDown has installed
        // nullptr.
        auto recording = std::make_unique<bridge_test::RecordingPlatform>();
        platform = recording.get();
        Platform::install(std::move(recording));
        GameSettings* settings = GameSettings::getInstance();
        // The music and effects switches start on and KEY2011 starts false, the opposite of what
        // the tests later expect in the save, so a value left from an earlier test cannot make a
        // check pass.
        for (const char* key : {"KEY2000", "KEY2001"}) settings->setBoolForKey(key, true, true);
        settings->setBoolForKey("KEY2011", false, true);
        // The mode is reached through static calls and is not tied to a dialog, so it is put back
        // both here and in TearDown. Left on, it would give symbols to the bubbles of the next
        // test.
        ColourBlindMode::set(false);
    }
    void TearDown() override
    {
        ColourBlindMode::set(false);
        // The dialogs are torn down while the recording platform is still installed, so a platform
        // call made on the way out still has a receiver.
        DialogTest::TearDown();
        Platform::install(nullptr);
    }

    SettingDialog* openSettings(int mode)
    {
        SettingDialog* dialog = SettingDialog::create(mode);
        // ASSERT_NE needs a function returning void, so a failed creation is reported with
        // EXPECT_NE and the caller gets null.
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        dialog->show(false);
        wait(1); // opened and popped in
        return dialog;
    }
    template <class D>
    D* openPage()
    {
        // D needs a create() without arguments and must be a dialog with show(bool). As in
        // openSettings, the wait lets the opening end, so that later taps meet widgets at rest.
        D* dialog = D::create();
        EXPECT_NE(dialog, nullptr);
        if (dialog) dialog->show(false);
        wait(1);
        return dialog;
    }
    static engine::ui::Widget* find(DialogLayer* dialog, const std::string& path)
    {
        return engine::ui::Helper::seekWidgetByPath(dialog->getContentNode(), path);
    }
    static void tapWidget(DialogLayer* dialog, const std::string& path)
    {
        engine::ui::Widget* widget = find(dialog, path);
        // The assertion leaves this helper only. When a path is wrong the test is marked as
        // failed, but its body runs on without the tap, so the failures after it are usually just
        // a consequence.
        ASSERT_NE(widget, nullptr) << path;
        // Zero in anchor-relative space is the widget's own anchor point, so the tap lands on it
        // wherever the layout has placed it.
        tap(widget->convertToWorldSpaceAR(engine::Vec2::ZERO));
    }
    /// True when the switch of a panel shows that groove picture.
    static bool showsGroove(DialogLayer* dialog, const std::string& panel, const char* picture)
    {
        // Compares texture pointers, which works because the cache hands back the same texture for
        // the same picture. A missing widget, or one that is not a button, gives false.
        auto* groove = dynamic_cast<engine::ui::Button*>(find(dialog, panel + "/Button_BG"));
        return groove && groove->getVirtualRenderer()->getTexture() ==
                             engine::TextureCache::getInstance()->addImage(picture);
    }
    static bool isOpen(DialogLayer* dialog)
    {
        // Compares addresses and never looks inside the dialog, so it may be asked about one that
        // has closed and been freed.
        for (DialogLayer* open : DialogManager::getInstance()->getRunningDialogs())
            if (open == dialog) return true;
        return false;
    }
    /// A level's field on the running scene, stopped as the pause menu finds it.
    GameBase* stoppedField()
    {
        GameBase* field = FieldFactory::create("classic", engine::Vec2(320, 100), engine::Rect(0, 200, 640, 700));
        EXPECT_NE(field, nullptr);
        if (!field) return nullptr;
        engine::Director::getInstance()->getRunningScene()->addChild(field);
        // False is the stopped state. The tests read the same flag back to learn whether the
        // dialog resumed the field.
        field->setIsStartDrop(false);
        return field;
    }
    /// What a new store reads from the save file, as after a restart.
    static bool savedBool(const char* key)
    {
        JsonConfigMan store;
        // A second settings object on its own store leaves the live one alone, so a value changed
        // in memory but not written does not show here. It is declared after the store it points
        // to and is therefore destroyed first.
        engine::RefPtr<GameSettings> saved(new GameSettings(&store));
        // The new object starts with one reference and the RefPtr adds another. Dropping the first
        // leaves the RefPtr as the only owner.
        saved->release();
        saved->init();
        return saved->getBoolForKey(key);
    }
    bool called(const std::string& call) const
    {
        // The whole string has to match, arguments included, and the list grows until a test
        // clears it.
        return std::find(platform->calls.begin(), platform->calls.end(), call) != platform->calls.end();
    }

    bridge_test::RecordingPlatform* platform = nullptr;
};

// Paths count from the dialog's content node. The first button leaves in all three modes the tests
// open.
constexpr const char* kLeave = "Panel_Btn_1st/Button_BG";
constexpr const char* kContinue = "Panel_Btn_2nd/Button_BG";
constexpr const char* kClose = "Panel_Title/Button_Close";

TEST_F(SmallDialogsTest, LeavingFromTheHomeScreenMarksTheFirstStartDoneThenExits)
{
    engine::Scene* home = engine::Director::getInstance()->getRunningScene();
    SettingDialog* dialog = openSettings(SettingDialog::mode_home);
    tapWidget(dialog, kLeave);
    // Both checks stand before the wait, so the flag has to be saved and the exit asked for by the
    // tap itself, not once the dialog has finished closing.
    EXPECT_TRUE(savedBool("KEY2011"));
    EXPECT_TRUE(called("exitGame"));
    wait(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), home) << "the scene stays";
    EXPECT_FALSE(isOpen(dialog));
}

TEST_F(SmallDialogsTest, LeavingFromTheMapOrTheLevelReplacesTheScene)
{
    for (int mode : {SettingDialog::mode_map, SettingDialog::mode_ingame}) {
        // Read anew each round, since the second round starts on the scene that the first one put
        // up.
        engine::Scene* before = engine::Director::getInstance()->getRunningScene();
        openSettings(mode);
        tapWidget(DialogManager::getInstance()->getRunningDialogs().back(), kLeave);
        wait(1);
        EXPECT_NE(engine::Director::getInstance()->getRunningScene(), before) << "mode " << mode;
        EXPECT_FALSE(called("exitGame")) << "mode " << mode;
    }
}

TEST_F(SmallDialogsTest, LeavingTheLevelNeitherResumesTheFieldNorRunsTheClosedCallback)
{
    // Leaving replaces the scene that holds the field. This reference keeps the field alive, so
    // its flag can still be read at the end.
    engine::RefPtr<GameBase> field(stoppedField());
    int closed = 0;
    SettingDialog* dialog = openSettings(SettingDialog::mode_ingame);
    dialog->setBaseMap(field.get());
    dialog->setClosedCallback([&closed] { ++closed; });
    tapWidget(dialog, kLeave);
    wait(1);
    EXPECT_FALSE(isOpen(dialog));
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(field->getIsStartDrop());
}

TEST_F(SmallDialogsTest, ClosingThePauseMenuAnyOtherWayResumesTheFieldOnce)
{
    // Each way takes the dialog as a parameter because every round opens a new one.
    const std::vector<std::function<void(SettingDialog*)>> ways = {
        [this](SettingDialog* d) { tapWidget(d, kClose); },
        [this](SettingDialog* d) { tapWidget(d, kContinue); },
        [](SettingDialog*) { backKey(); },
    };
    for (size_t way = 0; way < ways.size(); ++way) {
        engine::RefPtr<GameBase> field(stoppedField());
        int closed = 0;
        SettingDialog* dialog = openSettings(SettingDialog::mode_ingame);
        dialog->setBaseMap(field.get());
        dialog->setClosedCallback([&closed] { ++closed; });
        // The outside touch comes before the real way out, so the count of one further down also
        // shows that the ignored touch did not run the callback.
        tap(dialog_test::BoxDialog::outside() + engine::Vec2(0, 250));
        EXPECT_TRUE(isOpen(dialog)) << "a touch outside is ignored";
        ways[way](dialog);
        wait(1);
        EXPECT_FALSE(isOpen(dialog)) << "way " << way;
        EXPECT_EQ(closed, 1) << "way " << way;
        EXPECT_TRUE(field->getIsStartDrop()) << "way " << way;
        // Takes this round's field off the scene, so the next round has only its own.
        field->removeFromParent();
    }
}

TEST_F(SmallDialogsTest, ASwitchIgnoresTapsWhileItsKnobMovesButNotTheOtherSwitchs)
{
    SettingDialog* dialog = openSettings(SettingDialog::mode_map);
    engine::ui::Widget* knob = find(dialog, "Panel_Music/Button_Bar");
    float onX = knob->getPositionX();
    tapWidget(dialog, "Panel_Music/Button_BG");
    // Falls while the knob is still moving. If it were taken, KEY2000 would go true, false, true
    // and the check below would fail. The effects tap right after it shows that each switch blocks
    // only itself.
    tapWidget(dialog, "Panel_Music/Button_BG");
    tapWidget(dialog, "Panel_SFX/Button_BG");
    EXPECT_FALSE(savedBool("KEY2000")) << "two quick taps change the setting once";
    EXPECT_FALSE(savedBool("KEY2001")) << "the other switch is honoured";
    // Has to outlast the knob's move, as the switch takes no tap before that. Off lies KNOB_TRAVEL
    // to the left of on.
    wait(0.4f);
    EXPECT_FLOAT_EQ(knob->getPositionX(), onX - SettingDialog::KNOB_TRAVEL);
    tapWidget(dialog, "Panel_Music/Button_BG");
    wait(0.4f);
    EXPECT_TRUE(savedBool("KEY2000"));
    EXPECT_FLOAT_EQ(knob->getPositionX(), onX);
}

TEST_F(SmallDialogsTest, AnEffectsSwitchOffOpensLeftOfItsPlaceAndGoesBackWhenTurnedOn)
{
    float onX = find(openSettings(SettingDialog::mode_home), "Panel_SFX/Button_Bar")->getPositionX();
    // The first dialog was only needed to measure the on position. It goes before the setting
    // changes, and a second one is opened to start from the new value.
    DialogManager::getInstance()->dismissDialog(DialogManager::getInstance()->getRunningDialogs().back());
    GameSettings::getInstance()->setBoolForKey("KEY2001", false, true);
    SettingDialog* dialog = openSettings(SettingDialog::mode_home);
    engine::ui::Widget* knob = find(dialog, "Panel_SFX/Button_Bar");
    EXPECT_FLOAT_EQ(knob->getPositionX(), onX - SettingDialog::KNOB_TRAVEL);
    EXPECT_TRUE(showsGroove(dialog, "Panel_SFX", "ui/setting/track_off.png")) << "off shows no green";
    EXPECT_TRUE(showsGroove(dialog, "Panel_Music", "ui/setting/track.png"));
    tapWidget(dialog, "Panel_SFX/Button_BG");
    wait(0.4f);
    EXPECT_TRUE(savedBool("KEY2001"));
    EXPECT_FLOAT_EQ(knob->getPositionX(), onX);
    EXPECT_TRUE(showsGroove(dialog, "Panel_SFX", "ui/setting/track.png"));
}

TEST_F(SmallDialogsTest, ThePagesCloseOnlyByTheirButtonOrTheBackKey)
{
    // Kept as functions because every page is opened twice, once for each way of closing it.
    const std::vector<std::function<DialogLayer*()>> pages = {
        [this] { return openPage<HelpDialog>(); },
        [this] { return openPage<AboutDialog>(); },
        [this] { return openPage<AboutDialogDX>(); },
    };
    for (size_t page = 0; page < pages.size(); ++page) {
        DialogLayer* byButton = pages[page]();
        tap(engine::Vec2(20, 20));
        EXPECT_TRUE(isOpen(byButton)) << "page " << page;
        // All three pages have their close button under the same path.
        tapWidget(byButton, "Image_3/Button_5");
        wait(1);
        EXPECT_FALSE(isOpen(byButton)) << "page " << page;
        DialogLayer* byKey = pages[page]();
        backKey();
        wait(1);
        EXPECT_FALSE(isOpen(byKey)) << "page " << page;
    }
}

TEST_F(SmallDialogsTest, TheGiftCodeGoesToTheShellAsTypedEvenEmpty)
{
    for (const std::string typed : {"", "LUMI-2024"}) {
        // Without this, a send from the round before could satisfy the check.
        platform->calls.clear();
        CDuiHuan* dialog = openPage<CDuiHuan>();
        // The code is read after the dialog has closed.
        engine::RefPtr<CDuiHuan> keep(dialog);
        dialog->getField()->setString(typed);
        tapWidget(dialog, "Panel_58/OkButton");
        wait(1);
        EXPECT_EQ(dialog->getCode(), typed);
        EXPECT_TRUE(called("sendCDKey " + typed)) << typed;
    }
    CDuiHuan* closed = openPage<CDuiHuan>();
    tapWidget(closed, "Panel_35/CloseButton");
    wait(1);
    EXPECT_FALSE(isOpen(closed));
    CDuiHuan* outside = openPage<CDuiHuan>();
    tap(engine::Vec2(20, 20));
    wait(1);
    EXPECT_FALSE(isOpen(outside)) << "a touch outside closes it";
    // The list still holds the send of the second round, but only a send with an empty code
    // matches this exact string. The one from the first round was cleared.
    EXPECT_FALSE(called("sendCDKey ")) << "only OK sends";
}

TEST_F(SmallDialogsTest, ADialogCarriedToANewSceneWhileOpeningStillPlaysItsLayoutsOpening)
{
    CDuiHuan* dialog = CDuiHuan::create();
    ASSERT_NE(dialog, nullptr);
    dialog->show(true);
    // The scene changes right after show, with no wait between, so the opening has had no time to
    // play on the old scene.
    ScreenSwitch::show(engine::Layer::create());
    wait(1);
    EXPECT_TRUE(isOpen(dialog));
    // Popped in, and breathing a little since.
    EXPECT_NEAR(find(dialog, "Panel_58/OkButton")->getScale(), 1.0f, 0.06f);
}

TEST_F(SmallDialogsTest, TheColourBlindSwitchDrawsTheSymbolsAndOutlivesARestart)
{
    // The bubbles are made directly, without a field, so their sheet is put into the cache first.
    cachePlist("ingame/bubbles.plist");
    Bubble* before = Bubble::create(Bubble::bubble_normal, 2);
    Bubble* cloud = Bubble::create(Bubble::bubble_cloud, 2);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The scene keeps these two bubbles alive through the waits. The two made later are not added
    // to it and are read at once.
    scene->addChild(before);
    scene->addChild(cloud);
    EXPECT_EQ(before->getSymbol(), nullptr);

    SettingDialog* dialog = openSettings(SettingDialog::mode_ingame);
    tapWidget(dialog, "Panel_ColourBlind/Button_BG");
    EXPECT_TRUE(savedBool(ColourBlindMode::KEY)) << "saved at once";
    ASSERT_NE(before->getSymbol(), nullptr) << "bubbles already shown get their symbol";
    auto* symbol = dynamic_cast<engine::Sprite*>(before->getSymbol());
    ASSERT_NE(symbol, nullptr);
    // Without this check, two null frames would count as equal in the comparison below.
    ASSERT_NE(symbol->getSpriteFrame(), nullptr);
    EXPECT_EQ(symbol->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("bubble_symbol_pink.png"));
    EXPECT_EQ(cloud->getSymbol(), nullptr) << "a cloud keeps its colour hidden";
    Bubble* after = Bubble::create(Bubble::bubble_normal, 4);
    EXPECT_NE(after->getSymbol(), nullptr);
    Bubble* rainbow = Bubble::create(Bubble::bubble_normal, Bubble::COLOR_RAINBOW);
    EXPECT_EQ(rainbow->getSymbol(), nullptr);

    // A restart: the launch applies what the save holds.
    Bubble::setSymbolsShown(false);
    // Drawing was turned off by hand while the save still says on, so only apply can bring the
    // symbols back.
    ASSERT_TRUE(savedBool(ColourBlindMode::KEY));
    ColourBlindMode::apply();
    EXPECT_TRUE(Bubble::areSymbolsShown());
    SettingDialog* reopened = openSettings(SettingDialog::mode_home);
    // Music has been on since SetUp, so its knob marks where an open-on switch has to stand.
    EXPECT_FLOAT_EQ(find(reopened, "Panel_ColourBlind/Button_Bar")->getPositionX(),
                    find(reopened, "Panel_Music/Button_Bar")->getPositionX())
        << "the switch opens on";

    tapWidget(reopened, "Panel_ColourBlind/Button_BG");
    EXPECT_EQ(before->getSymbol(), nullptr) << "turning it off takes the symbols away";
    EXPECT_FALSE(savedBool(ColourBlindMode::KEY));
}

} // namespace
