/*
 * Opens one dialog or overlay by name over a level screen, filled mostly with fixed sample values.
 * show splits off an optional language, puts up the screen and passes the name to open, which
 * offers it to the openers one after another. An opener returns false for a name it does not know,
 * so the next gets its turn, and true once the name is matched, even if the dialog could not be
 * created. The language is set before the screen is built, since texts are looked up while a
 * preview is put together.
 */
#include "app/DialogPreview.h"

#include "InGame/BottomBar.h"
#include "InGame/TopBar.h"
#include "app/FieldStage.h"
#include "app/LevelPlayLayer.h"
#include "app/ScreenSwitch.h"
#include "engine/core/core.h"
#include "services/LanguageUtil.h"
#include "state/StageManager.h"
#include "ui/DialogManager.h"
#include "ui/GameFailure.h"
#include "ui/GameFailureDrop.h"
#include "ui/GameResult.h"
#include "ui/GameStartLayer.h"
#include "ui/MsgDialog.h"
#include "ui/QueryDialog.h"
#include "ui/ShooterUpgradeDialog.h"
#include "ui/TurnTable.h"
#include "ui/TutorialDialog.h"
#include "ui/TutorialTipLayer.h"
#include "ui/WaitingDialog.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/AboutDialogDX.h"
#include "ui/dialogs/AddPowerDialog.h"
#include "ui/dialogs/BuyPowerDialog.h"
#include "ui/dialogs/CDuiHuan.h"
#include "ui/dialogs/DiamondsDialog.h"
#include "ui/dialogs/HelpDialog.h"
#include "ui/dialogs/PetDialog.h"
#include "ui/dialogs/PetQueryDialog.h"
#include "ui/dialogs/PetTexts.h"
#include "ui/dialogs/QueryDiamondOrCardDialog.h"
#include "ui/dialogs/PropsBuyDialog.h"
#include "ui/dialogs/CQianghuaUpdate.h"
#include "ui/dialogs/ShopMall.h"
#include "ui/dialogs/SettingDialog.h"
#include "ui/dialogs/GiftDialog.h"
#include "ui/dialogs/NewbieGiftDialog.h"
#include "ui/dialogs/VipDialog.h"
#include "ui/dialogs/WinGift.h"

namespace {

constexpr int kPreviewLevel = 1;

std::string text(const char* key) { return LanguageUtil::getInstance()->getLocalizedString(key); }

bool setLanguage(const std::string& code)
{
    const std::pair<const char*, GameLangType> languages[] = {{"cn", lang_cn}, {"en", lang_en}, {"hk", lang_hk}};
    for (const auto& [name, language] : languages) {
        if (code == name) {
            LanguageUtil::getInstance()->setLanguage(language);
            return true;
        }
    }
    // An unlisted code leaves the language as it was.
    return false;
}

// Tutorial pages are "tutorial-<mode>".
bool tutorialMode(const std::string& name, int& mode)
{
    const std::string prefix = "tutorial-";
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    try {
        // stoi reads the leading number, so "tutorial-12" gives 12, and it throws when there is
        // none or it does not fit an int. mode is changed only on success; whether a page exists
        // for the number is not checked here.
        mode = std::stoi(name.substr(prefix.size()));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void showTip(bool turning, engine::Node* screen)
{
    engine::Size win = engine::Director::getInstance()->getWinSize();
    TutorialTipLayer* tip =
        turning ? TutorialTipLayer::create(engine::Vec2(329, 199), 100, "", -1, true, 80, nullptr, true, false)
                : TutorialTipLayer::create(engine::Vec2(win.width / 2, 190), 60, text("preview_tip"), 620, false, 80,
                                           nullptr, true, false);
    screen->addChild(tip, 255);
}

// The two bars as the in-game scene places them, part way through a level: two stars, the pet's gauge filling.
void showBars(engine::Node* screen)
{
    // The content of both bars is loaded first, as TopBar looks up its shine animation while being
    // created.
    TopBar::loadContent();
    BottomBar::loadContent();
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // The total comes before the current value, so the task label reads 3/7. The top-left anchor
    // lets the bar hang 90 units down from the visible area's upper edge.
    TopBar* top = TopBar::create(90, 300, 600, 1000, "classic", 7, 3);
    top->setAnchorPoint(engine::Vec2(0, 1));
    top->setPosition(origin.x, origin.y + visible.height);
    screen->addChild(top, 7);
    // 650 lies between the thresholds 600 and 1000, which makes two stars; the number is passed in
    // because TopBar does not derive it from the score. Both stars take off at once.
    top->showScore(650, 2);
    BottomBar* bottom = BottomBar::create(122, "skill", 0);
    bottom->setPosition(origin);
    screen->addChild(bottom, 7);
    bottom->setPetEnergyPercent(0.6f);
}

// The stage start dialog of the fifth stage, the result of a won save-the-animals stage and the failure offer.
bool openStageDialog(const std::string& name)
{
    StageManager* campaign = StageManager::getInstance();
    campaign->init();
    // Indices count from 0, giving the first map's fifth stage. The campaign is set up before the
    // name is compared, so this happens for the previews of the other openers as well.
    StageData* stage = campaign->getStageData(0, 4);
    if (!stage) return false;
    std::unique_ptr<LevelData> level = stage->toLevelData();
    if (name == "start") {
        if (GameStartLayer* dialog = GameStartLayer::create(*stage)) dialog->show(*stage);
    } else if (name == "result" || name == "result-empty") {
        // result-empty differs in two values: the first argument of the dialog's show is 1 rather
        // than 3, and the animals are left at their defaults.
        GameResult::Animals animals = name == "result" ? GameResult::Animals{0, 2, 0, 1, 0} : GameResult::Animals{};
        if (GameResult* dialog = GameResult::create(*level, "")) dialog->show(name == "result" ? 3 : 1, 0, 4280, *level, animals);
    } else if (name == "failure") {
        if (GameFailure* dialog = GameFailure::create(*level, 1)) dialog->show();
    } else if (name == "failure-drop") {
        if (GameFailureDrop* dialog = GameFailureDrop::create(*level, 2)) dialog->show();
    } else {
        return false;
    }
    return true;
}

// The shops: the diamond offer, the power refill, the pet-energy refill and the three prop packs.
bool openShopDialog(const std::string& name)
{
    DialogLayer* dialog = nullptr;
    // In the props test below, rfind with position 0 checks for a prefix. Together with the length
    // and digit checks it admits just "props-0" to "props-2", and '1' - '0' turns the character
    // into the number 1.
    if (name == "diamonds") dialog = DiamondsDialog::create(true, 0);
    else if (name == "add-power") dialog = AddPowerDialog::create(true);
    else if (name == "pet-energy") dialog = BuyPowerDialog::create(nullptr);
    else if (name == "mall") dialog = ShopMall::create();
    else if (name == "strengthen") dialog = CQianghuaUpdate::create();
    else if (name.rfind("props-", 0) == 0 && name.size() == 7 && name[6] >= '0' && name[6] <= '2')
        dialog = PropsBuyDialog::create(name[6] - '0', nullptr);
    else return false;
    if (dialog) dialog->show(true);
    return true;
}

// The pet page, the pet query for the first pet and the price question of a hunt finished at once.
bool openPetDialog(const std::string& name)
{
    if (name == "pets") {
        if (PetDialog* page = PetDialog::create()) page->show(false);
    } else if (name == "pet-query") {
        if (PetQueryDialog* query = PetQueryDialog::create(0, nullptr, nullptr, false, nullptr)) query->show(true);
    } else if (name == "pet-price") {
        // The numbers in these texts are literals for the preview, not read from the player's
        // state.
        QueryDiamondOrCardDialog* query = QueryDiamondOrCardDialog::create(
            PetTexts::format("lijihuodei", {"5", text("p1_nm"), text("p1_nm")}), nullptr, nullptr,
            PetTexts::format("anicard", {text("p1_nm") + text("pet_card_suffix"), "6"}));
        if (query) query->show(true);
    } else {
        return false;
    }
    return true;
}

// The small dialogs of the home screen, the map and the pause menu.
bool openSmallDialog(const std::string& name)
{
    const std::pair<const char*, int> settings[] = {{"settings-home", SettingDialog::mode_home},
                                                     {"settings-map", SettingDialog::mode_map},
                                                     {"settings-pause", SettingDialog::mode_ingame}};
    // The settings names are tried first; a name that matches none of them falls through to the
    // dialogs below.
    for (const auto& [preview, mode] : settings) {
        if (name != preview) continue;
        if (SettingDialog* dialog = SettingDialog::create(mode)) dialog->show(false);
        return true;
    }
    DialogLayer* dialog = nullptr;
    if (name == "help") {
        dialog = HelpDialog::create();
    } else if (name == "about") {
        dialog = AboutDialog::create();
    } else if (name == "about-dx") {
        dialog = AboutDialogDX::create();
    } else if (name == "redeem") {
        dialog = CDuiHuan::create();
    } else {
        return false;
    }
    if (dialog) dialog->show(name == "redeem"); // the redeem dialog opens with its scale, as in the game
    return true;
}

// The VIP page and the gifts.
bool openGiftDialog(const std::string& name)
{
    DialogLayer* dialog = nullptr;
    // gift-0 differs from gift only in the first argument, 0 in place of 1. For win-gift-3 the
    // tenth character gives 3, and a last character outside 1 to 4 is refused.
    if (name == "vip") dialog = VipDialog::create();
    else if (name == "gift" || name == "gift-0") dialog = GiftDialog::create(name == "gift" ? 1 : 0, false, nullptr);
    else if (name == "newbie-gift") dialog = NewbieGiftDialog::create();
    else if (name.rfind("win-gift-", 0) == 0 && name.size() == 10 && name[9] >= '1' && name[9] <= '4')
        dialog = WinGift::create(name[9] - '0', 0, 2);
    else return false;
    if (dialog) dialog->show(false);
    return true;
}

bool open(const std::string& name, engine::Node* screen)
{
    // The || stops at the first opener that takes the name. openStageDialog also returns false
    // when its stage does not exist, and the others still get their turn.
    if (openStageDialog(name) || openSmallDialog(name) || openGiftDialog(name)) return true;
    int mode = 0;
    // In this chain openShopDialog and openPetDialog do their work inside the condition, which is
    // why their branches are empty.
    if (name == "msg") {
        showMsgDialog(text("power_already_full"));
    } else if (name == "query" || name == "query-tip") {
        QueryDialog* dialog = QueryDialog::create(text("preview_query"), text("common_ok"), nullptr, nullptr,
                                                  name == "query-tip");
        if (dialog) dialog->show(false);
    } else if (name == "waiting") {
        if (WaitingDialog* dialog = WaitingDialog::create(text("common_waiting"))) dialog->show(false);
    } else if (name == "tip" || name == "tip-turn") {
        showTip(name == "tip-turn", screen);
    } else if (openShopDialog(name)) {
    } else if (name == "bars") {
        showBars(screen);
    } else if (name == "upgrade" || name == "upgrade-free") {
        if (auto* dialog = ShooterUpgradeDialog::create(nullptr, name == "upgrade" ? -1 : 0, nullptr)) dialog->show(true);
    } else if (openPetDialog(name)) {
    } else if (name == "wheel" || name == "wheel-spin") {
        if (TurnTable* wheel = TurnTable::create(true)) {
            wheel->show(true);
            if (name == "wheel-spin") wheel->onSpin();
        }
    } else if (tutorialMode(name, mode)) {
        // mode was filled in by tutorialMode in the condition above.
        if (TutorialDialog* page = TutorialDialog::create(mode, nullptr)) page->show(false);
    } else {
        return false;
    }
    return true;
}

} // namespace

namespace DialogPreview {

const char* names()
{
    // Kept by hand: the matching code does not read this text, so a name added to an opener has to
    // be added here too. show logs it when a preview is not found.
    return "msg, query, query-tip, waiting, tip, tip-turn, tutorial-1 ... tutorial-15, bars, start, result, result-empty, failure, failure-drop, settings-home, settings-map, settings-pause, help, about, about-dx, redeem, diamonds, add-power, pet-energy, props-0 ... props-2, mall, strengthen, vip, gift, gift-0, newbie-gift, win-gift-1 ... win-gift-4, pets, pet-query, pet-price; add :cn, :en or :hk for "
           "the language";
}

bool show(const std::string& nameAndLanguage)
{
    std::string name = nameAndLanguage;
    // With "start:en" the name becomes start and the language en. Cutting at the first colon means
    // "start:en:hk" asks for the language en:hk, which is refused.
    size_t colon = name.find(':');
    if (colon != std::string::npos) {
        // A bad language is refused before the screen switch, so the current screen is not
        // replaced.
        if (!setLanguage(name.substr(colon + 1))) {
            engine::log("DialogPreview: unknown language in %s (cn, en or hk)", nameAndLanguage.c_str());
            return false;
        }
        name.resize(colon);
    }
    TutorialTipLayer::loadContent();
    LevelPlayLayer* screen = LevelPlayLayer::create(kPreviewLevel, "levels/levels.json");
    // The switch comes before open, so for a name that proves unknown the level screen has already
    // been requested when false is returned.
    ScreenSwitch::show(FieldStage::createScene(), screen);
    if (!screen || !open(name, screen)) {
        engine::log("DialogPreview: no preview %s; the names: %s", name.c_str(), names());
        return false;
    }
    return true;
}

} // namespace DialogPreview
