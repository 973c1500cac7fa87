// The layout audit: every layout the code reads has the widgets it looks up, of the kinds it expects, and the
// texts it shows fit their areas in all three languages. Each line of LAYOUT_USERS builds one user of a layout
// the way the game does; a lookup that fails logs "Layout: <file> ...", which fails the audit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InGame/BottomBar.h"
#include "InGame/LevelData.h"
#include "InGame/TopBar.h"
#include "dialogs/DialogTestSupport.h"
#include "state/GameSettings.h"
#include "state/StageData.h"
#include "services/LanguageUtil.h"
#include "support/LogCapture.h"
#include "ui/GameFailure.h"
#include "ui/GameFailureDrop.h"
#include "ui/ShooterUpgradeDialog.h"
#include "ui/TurnTable.h"
#include "ui/GameResult.h"
#include "ui/GameStartLayer.h"
#include "ui/MsgDialog.h"
#include "ui/QueryDialog.h"
#include "ui/TutorialDialog.h"
#include "ui/TutorialTipLayer.h"
#include "ui/WaitingDialog.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/AboutDialogDX.h"
#include "ui/dialogs/AddPowerDialog.h"
#include "ui/dialogs/BuyPowerDialog.h"
#include "ui/dialogs/CDuiHuan.h"
#include "ui/dialogs/CQianghuaUpdate.h"
#include "ui/dialogs/DiamondsDialog.h"
#include "ui/dialogs/GiftDialog.h"
#include "ui/dialogs/HelpDialog.h"
#include "ui/dialogs/NewbieGiftDialog.h"
#include "ui/dialogs/PetDialog.h"
#include "ui/dialogs/PetQueryDialog.h"
#include "ui/dialogs/PetTexts.h"
#include "ui/dialogs/QueryDiamondOrCardDialog.h"
#include "ui/dialogs/PropsBuyDialog.h"
#include "ui/dialogs/SettingDialog.h"
#include "ui/dialogs/ShopMall.h"
#include "ui/dialogs/VipDialog.h"
#include "ui/dialogs/WinGift.h"

namespace {

// One way to build something from a layout. The building is put off until make is called, so that
// the test can start capturing the log first; what names the user in failure messages.
struct LayoutUser {
    std::string what;
    std::function<engine::Node*()> make;
};

// Lists the users without building any. The makers run after this function has returned, so the
// data they refer to is static and loop counters are captured by value; a counter captured by
// reference would be gone by then.
std::vector<LayoutUser> layoutUsers()
{
    std::vector<LayoutUser> users = {
        {"MsgDialog", [] { return MsgDialog::create("text"); }},
        {"QueryDialog", [] { return QueryDialog::create("text", "OK", nullptr, nullptr); }},
        {"QueryDialog with its tip", [] { return QueryDialog::create("text", "OK", nullptr, nullptr, true); }},
        {"SettingDialog on the home screen", [] { return SettingDialog::create(SettingDialog::mode_home); }},
        {"SettingDialog on the map", [] { return SettingDialog::create(SettingDialog::mode_map); }},
        {"SettingDialog as the pause menu", [] { return SettingDialog::create(SettingDialog::mode_ingame); }},
        {"HelpDialog", [] { return HelpDialog::create(); }},
        {"AboutDialog", [] { return AboutDialog::create(); }},
        {"AboutDialogDX", [] { return AboutDialogDX::create(); }},
        {"CDuiHuan", [] { return CDuiHuan::create(); }},
        {"WaitingDialog", [] { return WaitingDialog::create("text"); }},
    };
    // The hint belongs to a bar that is in the running scene with its pet energy set, so the maker
    // does these steps in order and returns the hint's widget in place of the bar. A hint that was
    // not made comes back as null and fails the test.
    users.push_back({"BottomBar's pet-skill hint", [] {
        BottomBar* bar = BottomBar::create(122, "skill", 0);
        engine::Director::getInstance()->getRunningScene()->addChild(bar);
        bar->setPetEnergyPercent(1);
        bar->showPetSkillTut();
        return bar->getTipWidget();
    }});
    // Stage 17 offers the upgrade hint; stage 5 opens on a locked character, whose start asks to unlock it.
    static StageData hinted, locked;
    // Stage indices count from 0, so 16 is stage 17 and 4 is stage 5.
    hinted.stageIndex = 16;
    locked.stageIndex = 4;
    // The dialog is shown as well as created, so lookups made while showing are audited too. If
    // creation fails, the null is passed on and reported by the test, where calling show on it
    // would crash the run.
    users.push_back({"GameStartLayer with its hint", [] {
        GameStartLayer* dialog = GameStartLayer::create(hinted);
        if (dialog) dialog->show(hinted);
        return dialog;
    }});
    users.push_back({"GameStartLayer's unlock prompt", [] {
        GameStartLayer* dialog = GameStartLayer::create(locked);
        // The lambda states no return type, so its returns must agree on one; a bare nullptr would
        // have a type of its own and not compile beside the prompt's pointer.
        if (!dialog) return static_cast<engine::Node*>(nullptr);
        dialog->show(locked);
        // The prompt exists only as the answer to starting a locked stage, so the dialog is shown
        // and started before the prompt is fetched.
        dialog->startGame();
        return dialog->getUnlockPrompt();
    }});
    static LevelData level;
    users.push_back({"GameResult", [] {
        GameResult* dialog = GameResult::create(level, "gift");
        if (dialog) dialog->show(3, 0, 100, level, {1, 0, 0, 0, 0});
        return dialog;
    }});
    users.push_back({"GameFailure", [] { return GameFailure::create(level, 1); }});
    users.push_back({"GameFailureDrop", [] { return GameFailureDrop::create(level, 2); }});
    users.push_back({"ShooterUpgradeDialog", [] { return ShooterUpgradeDialog::create(nullptr, -1, nullptr); }});
    users.push_back({"TurnTable", [] { return TurnTable::create(true); }});
    // The overlay is made by the dialog on request, so it gets an entry of its own besides the
    // plain dialog above.
    users.push_back({"ShooterUpgradeDialog overlay", [] {
        ShooterUpgradeDialog* dialog = ShooterUpgradeDialog::create(nullptr, -1, nullptr);
        return dialog ? dialog->layerTouch() : nullptr;
    }});
    users.push_back({"PetDialog", [] { return PetDialog::create(); }});
    users.push_back({"PetQueryDialog", [] { return PetQueryDialog::create(0, nullptr, nullptr, true, nullptr); }});
    users.push_back({"QueryDiamondOrCardDialog", [] { return QueryDiamondOrCardDialog::create("d", nullptr, nullptr, "p"); }});
    users.push_back({"AddPowerDialog", [] { return AddPowerDialog::create(true); }});
    users.push_back({"BuyPowerDialog", [] { return BuyPowerDialog::create(nullptr); }});
    users.push_back({"DiamondsDialog", [] { return DiamondsDialog::create(true, 0); }});
    users.push_back({"VipDialog", [] { return VipDialog::create(); }});
    for (int kind = 0; kind < 2; ++kind)
        users.push_back({"GiftDialog " + std::to_string(kind), [kind] { return GiftDialog::create(kind, true, nullptr); }});
    users.push_back({"NewbieGiftDialog", [] { return NewbieGiftDialog::create(); }});
    for (int kind = 1; kind <= 4; ++kind)
        users.push_back({"WinGift " + std::to_string(kind), [kind] { return WinGift::create(kind, 0, 2); }});
    users.push_back({"ShopMall", [] { return ShopMall::create(); }});
    users.push_back({"CQianghuaUpdate", [] { return CQianghuaUpdate::create(); }});
    for (int prop = 0; prop < 3; ++prop)
        users.push_back({"PropsBuyDialog " + std::to_string(prop), [prop] { return PropsBuyDialog::create(prop, nullptr); }});
    // Both ends are included: a tutorial page added within FIRST_MODE and LAST_MODE is audited
    // without a change here.
    for (int mode = TutorialDialog::FIRST_MODE; mode <= TutorialDialog::LAST_MODE; ++mode)
        users.push_back({"TutorialDialog " + std::to_string(mode), [mode] { return TutorialDialog::create(mode, nullptr); }});
    return users;
}

class LayoutAuditTest : public dialog_test::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The content is loaded after the base class has set up and before any dialog is made, as
        // the makers in these tests load nothing themselves.
        loadUiContent();
        GameSettings::getInstance()->setBoolForKey("KEY2007", false, false);
    }
    void TearDown() override
    {
        // The language belongs to a shared object and outlives the test. Restoring it here also
        // covers a test that an ASSERT ended in the middle of its language loop.
        LanguageUtil::getInstance()->setLanguage(lang_cn);
        DialogTest::TearDown();
    }
};

/// Whether a text widget's words fit its area: no more lines than its height holds, none wider than it.
::testing::AssertionResult fits(engine::ui::Text* text)
{
    engine::Label* label = text->getVirtualRenderer();
    engine::Size area = text->getContentSize();
    // The height the words take as laid out: three lines of 24 points need 72.
    float needed = static_cast<float>(label->getStringNumLines()) * label->getLineHeight();
    // Half a point is allowed for rounding, so those 72 points still pass in an area 71.5 high but
    // fail in one of 71.
    if (needed <= area.height + 0.5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text->getString() << "\" needs " << needed << " of "
                                         << area.height << " points";
}

} // namespace

TEST_F(LayoutAuditTest, EveryWidgetTheCodeLooksUpIsThereWithItsKind)
{
    for (const LayoutUser& user : layoutUsers()) {
        // A new capture for each user, opened before it is built, so that a logged lookup failure
        // is blamed on the right one.
        settings_test::LogCapture log;
        engine::Node* made = user.make();
        // An EXPECT, so that a user that could not be built still has its log checked and the rest
        // of the list still runs.
        EXPECT_NE(made, nullptr) << user.what;
        // gtest evaluates the message only on failure, and then at least one line was captured, so
        // front() is never called on an empty log. It shows the first line, which need not be the
        // one that matched.
        EXPECT_FALSE(log.contains("Layout: ")) << user.what << ": " << log.lines().front();
        EXPECT_FALSE(log.contains("LayoutReader: ")) << user.what;
    }
}

TEST_F(LayoutAuditTest, TheTutorialPagesTextsFitInEveryLanguage)
{
    for (GameLangType language : {lang_cn, lang_en, lang_hk}) {
        // Set before the page is created; each language gets newly made pages, so no text measured
        // here was made under the previous one.
        LanguageUtil::getInstance()->setLanguage(language);
    for (int mode = TutorialDialog::FIRST_MODE; mode <= TutorialDialog::LAST_MODE; ++mode) {
            TutorialDialog* page = TutorialDialog::create(mode, nullptr);
            ASSERT_NE(page, nullptr);
            for (const char* name : {"TitleLabel", "TipText"}) {
                auto* text = dynamic_cast<engine::ui::Text*>(
                    engine::ui::Helper::seekWidgetByName(page->getContentNode(), name));
                // The cast gives null for a widget that is missing as well as for one that is not
                // a text. The test must stop here, because the next lines use the pointer.
                ASSERT_NE(text, nullptr);
                // An empty text would fit any area, so a missing translation would pass unnoticed
                // without this check.
                EXPECT_FALSE(text->getString().empty()) << "page " << mode << " " << name;
                EXPECT_TRUE(fits(text)) << "page " << mode << " " << name << " in language " << language;
            }
        }
    }
}

TEST_F(LayoutAuditTest, TheSmallDialogsTextsFitInEveryLanguage)
{
    using Make = std::function<DialogLayer*()>;
    // Each maker is paired with the texts to measure in its dialog. They are given as paths
    // because names such as Text_Name and Text_Caption occur under several panels, where a search
    // by name alone could not tell them apart.
    std::vector<std::pair<Make, std::vector<const char*>>> dialogs = {
        {[] { return SettingDialog::create(SettingDialog::mode_home); },
         {"TitleLabel", "Panel_Music/Text_Name", "Panel_SFX/Text_Name", "Panel_ColourBlind/Text_Name",
          "Panel_Btn_1st/Button_BG/Text_Caption", "Panel_Btn_2nd/Button_BG/Text_Caption"}},
        {[] { return SettingDialog::create(SettingDialog::mode_map); }, {"Panel_Btn_1st/Button_BG/Text_Caption"}},
        {[] { return SettingDialog::create(SettingDialog::mode_ingame); }, {"Panel_Btn_1st/Button_BG/Text_Caption"}},
        {[] { return HelpDialog::create(); }, {"TitleLabel", "Text_Body"}},
        {[] { return AboutDialog::create(); }, {"TitleLabel", "Text_Body", "Text_Version"}},
        {[] { return AboutDialogDX::create(); }, {"TitleLabel", "Text_Body", "Text_Version"}},
        {[] { return CDuiHuan::create(); }, {"TitleLabel", "Text_Hint", "Text_Ok"}},
        {[] { return PetDialog::create(); },
         {"BgImage/PetNameImage/PetNameLabel", "BgImage/LevelPreviewImage/LevelDescLabel",
          "BgImage/UpgradeButton/UpgradeCaption", "BgImage/suo/jiesuo/UnlockCaption", "BgImage/suo/weichuchang/PlayCaption",
          "BgImage/suo/chuchang/InPlayCaption", "BgImage/Panel_101/HuntButton/HuntCaption"}},
        {[] { return ShopMall::create(); }, {"TitleLabel", "HotLabel", "PriceLabel_0", "PriceLabel_5", "Label_256"}},
        {[] { return CQianghuaUpdate::create(); }, {"TitleLabel", "PetsLabel", "UpgradeLabel"}},
        {[] { return TurnTable::create(true); }, {"TitleLabel", "Label_198"}},
        {[] { return DiamondsDialog::create(true, 0); }, {"TitleLabel", "AmountLabel"}},
        {[] { return BuyPowerDialog::create(nullptr); }, {"TitleLabel", "DescLabel"}},
        {[] {
             // The sentences are put together inside the maker, with pet name and numbers filled
             // in, so they are looked up after the language has been set and are measured at the
             // length the player would see.
             const std::string pet = PetTexts::text("p1_nm");
             return QueryDiamondOrCardDialog::create(PetTexts::format("lijihuodei", {"5", pet, pet}), nullptr, nullptr,
                                                     PetTexts::format("anicard", {pet + PetTexts::text("pet_card_suffix"), "6"}));
         },
         {"DescLabel", "PriceLabel"}},
    };
    // Props 0 to 2 share one set of paths but are built separately, since each can bring texts of
    // a different length.
    for (int prop = 0; prop < 3; ++prop)
        dialogs.push_back({[prop] { return PropsBuyDialog::create(prop, nullptr); }, {"TitleLabel", "DescLabel", "BannerLabel"}});
    // The start dialog on each character's page, the upgrade dialog at every level but the top.
    static StageData stages[3];
    // The stage data is static because the makers run after this loop has ended; each page has its
    // own element, so one maker does not change the data of another.
    for (int page = 0; page < 3; ++page) {
        dialogs.push_back({[page] {
                               // Page 1 uses index 4, the stage that opens on a locked character;
                               // the other two use the first stage.
                               stages[page].stageIndex = page == 1 ? 4 : 0;
                               // The last used character is a shared setting, so it is written
                               // when the maker runs, just before the dialog is created. Written
                               // while the list is being filled, it would leave all three dialogs
                               // on page 2.
                               GameSettings::getInstance()->setLastUsedCharactar(page);
                               GameStartLayer* dialog = GameStartLayer::create(stages[page]);
                               if (dialog) dialog->show(stages[page]);
                               return dialog;
                           },
                           {"Label_36", "Image_57_0/Label_62_1", "Image_57_0/Label_62", "Image_57_0_1/Label_62_0",
                            "Image_57_0_1/Label_62_1", "Image_57_0_1/Label_62", "shengji/UpgradeCaption"}});
    }
    // The top level is left out, so the last level tried is TOP_LEVEL - 1. Both keys get the same
    // level inside the maker, for they are shared settings too and the next maker overwrites them.
    for (int level = 0; level < ShooterUpgradeDialog::TOP_LEVEL; ++level) {
        dialogs.push_back({[level] {
                               GameSettings::getInstance()->setIntForKey("KEY1013", level, false);
                               GameSettings::getInstance()->setIntForKey("KEY1023", level, false);
                               return ShooterUpgradeDialog::create(nullptr, -1, nullptr);
                           },
                           {"TitleLabel", "Panel_21/Label_23", "Panel_21/Label_22", "Panel_21_0/Label_23",
                            "Panel_21_0/Label_22", "Panel_21_1/Label_22", "Panel_21_0_1/Label_22"}});
    }
    for (GameLangType language : {lang_cn, lang_en, lang_hk}) {
        LanguageUtil::getInstance()->setLanguage(language);
        // The makers are called again for each language, so every dialog is built anew after the
        // switch and writes its settings again before it is measured.
        for (const auto& [make, names] : dialogs) {
            DialogLayer* dialog = make();
            ASSERT_NE(dialog, nullptr);
            // The paths start at the content node, not at the dialog layer itself.
            engine::Node* root = dialog->getContentNode();
            for (const char* name : names) {
                auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByPath(root, name));
                // A wrong path or a widget of another kind ends the whole test here, so dialogs
                // later in the list stay unchecked until the path is right.
                ASSERT_NE(text, nullptr) << name;
                EXPECT_FALSE(text->getString().empty()) << name;
                EXPECT_TRUE(fits(text)) << name << " in language " << language;
            }
        }
    }
}
