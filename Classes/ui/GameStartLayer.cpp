/*
 * Runs the dialog in which the player picks a character, unlocks or upgrades it and starts a
 * stage. Creation builds one page per character, and show then fills in the stage and fires a page
 * event by hand, so opening and swiping refresh the screen through the same callback. The page
 * index doubles as the character's number and is the only record of the current choice. Shops and
 * the unlock prompt hide the dialog and bring it back when they close, while starting the level
 * dismisses it.
 */
#include "ui/GameStartLayer.h"

#include <cstdio>

#include "engine/actions/actions.h"
#include "engine/armature/armature.h"
#include "engine/core/core.h"
#include "services/ActionManagerExx.h"
#include "services/LanguageUtil.h"
#include "services/SoundManager.h"
#include "state/Charactar.h"
#include "state/CharactarManager.h"
#include "state/GameSettings.h"
#include "state/PowerManager.h"
#include "state/StageData.h"
#include "ui/DiamondTopBar.h"
#include "ui/MsgDialog.h"
#include "ui/ScreenLinks.h"
#include "ui/TutorialTipLayer.h"

namespace {
constexpr const char* kExclamationFile = "ingame/gantanhao/gantanhao.ExportJson";
constexpr const char* kUnlockCaption = "ui/zc-UI-anniu-jiesu12o.png";
constexpr const char* kUpgradeCaption = "ui/zc-UI-anniu-zi-shengji.png";
constexpr const char* kUnlockPrompt = "ui/tips/jiesuo.json";
constexpr const char* kHintLayout = "ui/tips/rwsj_zy.json";
constexpr int kTopLevel = 3;
constexpr int kCharactars = 3;
constexpr int kStagesPerMap = 20;
constexpr int kHintTag = 20;
// The top bar's tabs take this much of the screen's top; the dialog keeps below them and off the bottom edge.
constexpr float kTopBarRoom = 74;
constexpr float kBottomMargin = 8;
// Indexed by the character's type, so it needs one entry per character.
constexpr int kVoices[kCharactars] = {59, 60, 61};

std::string text(const char* key) { return LanguageUtil::getInstance()->getLocalizedString(key); }

// The stages (map × 20 + stage) that offer the upgrade hint once, and the flag that remembers it.
const char* hintFlag(int stageIndex)
{
    // These are map × 20 + stage with both counted from 0, so 23 is map 1, stage 3. That is one
    // less than the number shown to the player, 24.
    const std::pair<int, const char*> flags[] = {
        {16, "KEY2021"}, {23, "KEY2022"}, {30, "KEY2023"}, {38, "KEY2024"}, {52, "KEY2025"}};
    for (const auto& [index, flag] : flags)
        if (index == stageIndex) return flag;
    return nullptr;
}

// The moving variants share the goal of their plain type. Any other type gives null, and show then
// leaves only the general heading.
const char* goalKey(int type)
{
    switch (type) {
    case StageData::type_classic:
    case StageData::type_moving_classic: return "StageGetStars";
    case StageData::type_save:
    case StageData::type_moving_save: return "StageSaveAnimals";
    case StageData::type_wheel: return "StageKillGhost";
    default: return nullptr;
    }
}
} // namespace

GameStartLayer* GameStartLayer::create(StageData& stage)
{
    auto* layer = new GameStartLayer(stage);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Undoes the load at the start of init. It also runs when init fails, since create deletes the
// layer.
GameStartLayer::~GameStartLayer()
{
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kExclamationFile);
}

int GameStartLayer::stageNumber(const StageData& stage)
{
    // Counts on across maps from 1: map 0, stage 0 is 1 and map 1, stage 3 is 24.
    return stage.missionIndex * kStagesPerMap + stage.stageIndex + 1;
}

int GameStartLayer::initialPage(int n, int lastUsed)
{
    // Stage 5 and every seventh stage from 14 on (14, 21, 28) open on the second character. Stage
    // 7 itself is left out by n > 7 and follows the last used one.
    if (n == 5 || (n > 7 && n % 7 == 0)) return 1;
    // A stored number outside 0 to 2 falls back to the first page, so the page view never gets an
    // invalid index.
    return lastUsed >= 0 && lastUsed < kCharactars ? lastUsed : 0;
}

engine::Node* GameStartLayer::dialogContentNode()
{
    engine::Node* root = LayoutDialog::dialogContentNode();
    if (!root) return nullptr;
    const float room = engine::Director::getInstance()->getWinSize().height - kTopBarRoom - kBottomMargin;
    const float height = root->getContentSize().height;
    // Only shrinks, never enlarges. In a window 960 high the room is 960 - 74 - 8 = 878, so
    // content 1000 high is scaled to 0.878.
    if (height > room) root->setScale(room / height);
    return root;
}

bool GameStartLayer::init()
{
    // Loaded before the widgets because the exclamation mark created further down is looked up by
    // name in this data.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kExclamationFile);
    if (!LayoutDialog::init()) return false;
    setDismissOnClickOutbounds(false, true);
    // Centred, unless that would put its top under the top bar.
    engine::Node* content = getContentNode();
    const float top = engine::Director::getInstance()->getWinSize().height - kTopBarRoom;
    const float half = content->getContentSize().height * content->getScale() / 2;
    // The scaled height counts here. With 960 again, content filling 878 and centred at 480 would
    // reach 919, above the limit of 886, so it moves down to 447 and its lower edge lands on the 8
    // unit margin.
    if (content->getPositionY() + half > top) content->setPositionY(top - half);
    const std::string root = "Image_29/";
    auto* close = widget<engine::ui::Widget>(root + "Panel_35/btnClose");
    auto* start = widget<engine::ui::Widget>(root + "Panel_58/Button_59");
    previous_ = widget<engine::ui::Widget>(root + "xuanze-2");
    next_ = widget<engine::ui::Widget>(root + "xuanze-1");
    upgrade_ = widget<engine::ui::Button>(root + "shengji");
    auto* captionPlace = widget<engine::ui::Widget>(root + "shengji/Image_51");
    auto* price = widget<engine::ui::Widget>(root + "shengji/Label_52");
    upgradeCaption_ = widget<engine::ui::Text>(root + "shengji/UpgradeCaption");
    auto* levelPanel = widget<engine::ui::Widget>(root + "dengji/Panel_36");
    pageView_ = widget<engine::ui::PageView>(root + "Image_30/PageView_38");
    goal_ = widget<engine::ui::Text>(root + "Panel_56/Image_57/Label_36");
    current_[0] = widget<engine::ui::Text>(root + "shuoming/Image_57_0/Label_62_1");
    current_[1] = widget<engine::ui::Text>(root + "shuoming/Image_57_0/Label_62");
    coming_[0] = widget<engine::ui::Text>(root + "shuoming/Image_57_0_1/Label_62_1");
    coming_[1] = widget<engine::ui::Text>(root + "shuoming/Image_57_0_1/Label_62");
    maxNote_ = widget<engine::ui::Text>(root + "shuoming/Image_57_0_1/Label_34");
    comingHeading_ = widget<engine::ui::Text>(root + "shuoming/Image_57_0_1/Label_62_0");
    // Every widget bound so far is required, so the other methods use these members without
    // checking them.
    if (!close || !start || !previous_ || !next_ || !upgrade_ || !captionPlace || !price || !upgradeCaption_ || !levelPanel ||
        !pageView_ || !goal_ || !current_[0] || !current_[1] || !coming_[0] || !coming_[1] || !maxNote_ ||
        !comingHeading_)
        return false;

    onTapped(close, [this] {
        // Lets the hint be tried again, though the flag stored by showJiFeiPage still keeps a
        // stage from showing it twice.
        upgradeHintDone_ = false;
        dismiss(true);
    });
    onTapped(start, [this] { startGame(); });
    // Neither arrow checks its range. They depend on onPageViewCallback hiding this one on the
    // first page and the other on the last.
    onTapped(previous_, [this] { pageView_->scrollToPage(pageView_->getCurPageIndex() - 1); });
    onTapped(next_, [this] { pageView_->scrollToPage(pageView_->getCurPageIndex() + 1); });
    onTapped(upgrade_, [this] { onBtnUpgrade(); });
    price->setVisible(false);
    maxNote_->setString(text("start_max_level"));
    comingHeading_->setString(text("start_next_level"));

    // The "1" is a placeholder until show refreshes the texts.
    levelLabel_ = engine::Label::createWithBMFont("fonts/num_5.fnt", "1");
    levelLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::Size panel = levelPanel->getContentSize();
    levelLabel_->setPosition(panel.width / 2, panel.height / 2);
    levelPanel->addChild(levelLabel_);

    // The layout's own caption image is hidden and only lends its position. The replacement goes
    // under the same button, so both use the same coordinates.
    captionPlace->setVisible(false);
    caption_ = engine::ui::ImageView::create(kUpgradeCaption);
    caption_->setPosition(captionPlace->getPosition() + engine::Vec2(30, 0));
    upgrade_->addChild(caption_);

    // The mark appears from stage number 4 on, which on map 0 is stage index 3.
    if (stageNumber(*stage_) >= 4) {
        if (engine::Armature* mark = engine::Armature::create("gantanhao")) {
            engine::Size size = captionPlace->getContentSize();
            mark->setPosition(captionPlace->getPosition() + engine::Vec2(size.width / 2 + 15, 15));
            mark->getAnimation()->play("gth");
            upgrade_->addChild(mark, 2);
            exclamation_ = mark;
        }
    }
    addPages();
    return true;
}

void GameStartLayer::addPages()
{
    engine::Size size = pageView_->getContentSize();
    for (int type = 0; type < kCharactars; ++type) {
        // A page is added even when the character or its figure is missing. Skipping one would
        // shift the later pages and break the match between page index and character.
        auto* page = engine::ui::Layout::create();
        page->setContentSize(size);
        if (Charactar* charactar = CharactarManager::getInstance()->getCharactar(type)) {
            if (engine::Armature* figure = charactar->armature()) {
                figure->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                figure->setScale(0.65f);
                figure->setPosition(size.width / 2, size.height / 2 + (type == 1 ? 10 : 0));
                page->addChild(figure);
                charactar->playAwaitAnim();
            }
        }
        pageView_->addPage(page);
    }
    pageView_->addEventListener([this](engine::Ref* sender, engine::ui::PageView::EventType event) {
        onPageViewCallback(sender, event);
    });
    // Only the starting page is chosen here; its texts and arrows are filled in when show fires
    // the page event.
    int page = initialPage(stageNumber(*stage_), GameSettings::getInstance()->getLastUsedCharactar());
    pageView_->setCurrentPageIndex(page);
}

void GameStartLayer::onEnter()
{
    LayoutDialog::onEnter();
    // The layer can enter a scene more than once, and this keeps it to one bar.
    if (topBar_) return;
    topBar_ = DiamondTopBar::create();
    addChild(topBar_, 10);
    topBar_->setPowerCallback([this] {
        PowerManager* power = PowerManager::getInstance();
        // With full power a message replaces the shop, so no shop covers the dialog when there is
        // nothing to refill.
        if (power->power() >= power->powerMax()) {
            showMsgDialog(text("power_already_full"));
            return;
        }
        showContentAgainWhenClosed(ScreenLinks::openAddPowerDialog(0));
    });
    topBar_->setDiamondCallback([this] { showContentAgainWhenClosed(ScreenLinks::openDiamondsDialog(0, 0)); });
}

void GameStartLayer::showContentAgainWhenClosed(DialogLayer* shop)
{
    // Without the shop the dialog simply stays.
    if (!shop) return;
    hide(true);
    // The counted reference in the shop's callback keeps this layer alive until the shop closes
    // and the dialog is shown again.
    engine::RefPtr<GameStartLayer> self(this);
    shop->onDimissed([self] { self->hide(false); });
}

void GameStartLayer::show(StageData& stage)
{
    DialogLayer::show(false);
    stage_ = &stage;
    // The first character is unlocked on the spot if needed, so at least one can always start a
    // level.
    if (Charactar* first = CharactarManager::getInstance()->getCharactar(0); first && first->isLocked())
        first->unlock();
    std::string goal = text("StageTypeStr");
    if (const char* key = goalKey(stage.gameType)) goal += text(key);
    goal_->setString(goal);
    // Unlike the widgets bound in init this one is optional; without it the stage number is just
    // left out.
    if (auto* container = widget<engine::ui::Widget>("Image_29/Panel_35/levelContainer")) {
        char number[16];
        // Pads to two digits: stage 7 reads 07 and stage 24 reads 24.
        std::snprintf(number, sizeof number, "%02d", stageNumber(stage));
        engine::Label* label = engine::Label::createWithBMFont("fonts/num_2.fnt", number);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(0, container->getContentSize().height / 2);
        container->addChild(label);
    }
    // Opening brings no swipe, so a page turn is passed in by hand to set the arrows, texts and
    // animation. It comes after stage_ is set because the hint check reads the stage.
    onPageViewCallback(pageView_, engine::ui::PageView::EventType::TURNING);
}

// Follows the page on view, so the answer changes as the player swipes. Callers handle null for a
// page without a character.
Charactar* GameStartLayer::shownCharactar() const
{
    return CharactarManager::getInstance()->getCharactar(pageView_->getCurPageIndex());
}

void GameStartLayer::setUpgradeCaption(bool unlock)
{
    caption_->loadTexture(unlock ? kUnlockCaption : kUpgradeCaption);
    upgradeCaption_->setString(text(unlock ? "start_unlock" : "start_level_up"));
}

// Shows the current level beside the next one: at level 2 the descriptions of 2 and 3 appear. At
// level 3 the note replaces the second column and the upgrade button goes.
void GameStartLayer::refreshTexts(Charactar* charactar)
{
    int level = charactar->getLevel();
    levelLabel_->setString(std::to_string(level));
    current_[0]->setString(charactar->getDesc(level, 0));
    current_[1]->setString(charactar->getDesc(level, 1));
    bool top = level >= kTopLevel;
    upgrade_->setVisible(!top);
    maxNote_->setVisible(top);
    comingHeading_->setVisible(!top);
    for (engine::ui::Text* line : coming_) line->setVisible(!top);
    // Returns before asking for a description of level 4, past the top level.
    if (top) return;
    coming_[0]->setString(charactar->getDesc(level + 1, 0));
    coming_[1]->setString(charactar->getDesc(level + 1, 1));
}

// Handles real page events and the one fired by show. The caption and level number are updated for
// both kinds of event, while voice, arrows and texts wait for a completed turn.
void GameStartLayer::onPageViewCallback(engine::Ref*, engine::ui::PageView::EventType event)
{
    Charactar* charactar = shownCharactar();
    if (!charactar) return;
    if (charactar->isLocked()) {
        setUpgradeCaption(true);
    } else if (charactar->getLevel() >= kTopLevel) {
        upgrade_->setVisible(false);
    } else {
        setUpgradeCaption(false);
    }
    if (!upgradeHintDone_) {
        // The hint points at the upgrade button, so the button's position is converted to world
        // coordinates first.
        showJiFeiPage(upgrade_->convertToWorldSpaceAR(engine::Vec2::ZERO), 40, 0);
        upgradeHintDone_ = true;
    }
    if (event == engine::ui::PageView::EventType::TURNING) {
        int page = pageView_->getCurPageIndex();
        previous_->setVisible(page != 0);
        next_->setVisible(page != kCharactars - 1);
        // The first turn is the one belonging to the opening, so it stays silent; later turns play
        // the character's voice.
        if (firstPageChangeDone_) SoundManager::getInstance()->playEffect(kVoices[charactar->getType()]);
        firstPageChangeDone_ = true;
        charactar->playKaiJiAnim(true);
        refreshTexts(charactar);
    } else {
        // Any event other than a finished turn stops the character's animation; the next turn
        // starts one again.
        charactar->stopAnim();
    }
    levelLabel_->setString(std::to_string(charactar->getLevel()));
}

void GameStartLayer::onBtnUpgrade()
{
    Charactar* charactar = shownCharactar();
    if (!charactar) return;
    // One button does both jobs, chosen by the character's state at the moment of the tap.
    if (charactar->isLocked())
        charactar->unlock();
    else
        charactar->upgrade();
    setUpgradeCaption(false);
    charactar->playKaiJiAnim(true);
    // Reads the level back from the character, so the texts show the level it really has, and the
    // button disappears once that is 3.
    refreshTexts(charactar);
}

void GameStartLayer::showJiFeiPage(const engine::Vec2& position, float radius, int pageOffset)
{
    const char* flag = hintFlag(stage_->missionIndex * kStagesPerMap + stage_->stageIndex);
    GameSettings* settings = GameSettings::getInstance();
    if (!flag || settings->getBoolForKey(flag)) return;
    // Stored before the character is checked, so a visit with a locked or fully upgraded character
    // also uses up the stage's hint.
    settings->setBoolForKey(flag, true, false);
    // The offset picks a character relative to the page on view; 0 means the one shown.
    Charactar* charactar = CharactarManager::getInstance()->getCharactar(pageView_->getCurPageIndex() + pageOffset);
    if (!charactar || charactar->isLocked() || charactar->getLevel() >= kTopLevel) return;
    engine::Vec2 place = position + engine::Vec2(40, 230);
    TutorialTipLayer* tip =
        TutorialTipLayer::create(place, static_cast<int>(radius), "", -1, false, 80, nullptr, false, false);
    engine::ui::Widget* hint = engine::ui::LayoutReader::widgetFromJsonFile(kHintLayout);
    if (!tip || !hint) return;
    addChild(tip, 255);
    engine::Size size = getContentSize();
    hint->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    hint->setPosition(size.width / 2 + 15, size.height / 2 + 400);
    // One layer above the tip at 255, so the tip doesn't cover the hint and its button.
    addChild(hint, 256, kHintTag);
    tip->getWiget(hint);
    if (auto* message = layoutWidget<engine::ui::Text>(hint, kHintLayout, "Label_1"))
        message->setString(text("start_upgrade_hint"));
    auto* ok = layoutWidget<engine::ui::Button>(hint, kHintLayout, "Button_5");
    if (!ok) return;
    ok->setTitleText(text("common_ok"));
    // The tap may come much later, so the handler owns a reference to the tip. The hint needs
    // none, as it stays a child of this layer and is only made invisible.
    engine::RefPtr<TutorialTipLayer> keep(tip);
    onTapped(ok, [keep, hint] {
        keep->runAction(engine::RemoveSelf::create());
        hint->setVisible(false);
    });
}

// The checks run in order: a locked character leads to the unlock prompt, then too little power to
// the shop, and only then does the level start. The first two keep the dialog for another try.
void GameStartLayer::startGame()
{
    Charactar* charactar = shownCharactar();
    if (!charactar) return;
    if (charactar->isLocked()) {
        hide(true);
        showCharaterUnlockdlg();
        return;
    }
    // Power may have run out since the map let the player in: the shop, and no level.
    if (PowerManager::getInstance()->power() < 1) {
        showContentAgainWhenClosed(ScreenLinks::openAddPowerDialog(0));
        return;
    }
    // Remembered only when a level really starts, so browsing the pages doesn't change it.
    // initialPage opens on this character next time.
    GameSettings::getInstance()->setLastUsedCharactar(charactar->getType());
    ScreenLinks::startLevel(*stage_, charactar);
    dismiss(true);
}

void GameStartLayer::showCharaterUnlockdlg()
{
    engine::ui::Widget* prompt = engine::ui::LayoutReader::widgetFromJsonFile(kUnlockPrompt);
    if (!prompt) {
        // startGame has already hidden the dialog, so it must be brought back when the prompt
        // can't be loaded.
        hide(false);
        return;
    }
    engine::Size size = getContentSize();
    // The half-transparent layer covers the dialog and is the prompt's parent, so removing it
    // later takes the prompt away too.
    auto* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), size.width, size.height);
    addChild(shade, 200);
    unlockShade_ = shade;
    prompt->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    prompt->setPosition(size.width / 2, size.height / 2);
    shade->addChild(prompt);
    auto* cancel = layoutWidget<engine::ui::Button>(prompt, kUnlockPrompt, "Image_1/Button_5");
    auto* confirm = layoutWidget<engine::ui::Button>(prompt, kUnlockPrompt, "Image_1/Button_3");
    if (auto* message = layoutWidget<engine::ui::Text>(prompt, kUnlockPrompt, "Image_1/Label_1"))
        message->setString(text("start_unlock_query"));
    if (!cancel || !confirm) return;
    cancel->setTitleText(text("start_cancel"));
    confirm->setTitleText(text("start_unlock"));
    // Shared by both buttons, each holding its own copy. It restores the dialog that startGame
    // hid.
    auto close = [this] {
        ActionManagerExx::releaseActionsByJsonName(kUnlockPrompt);
        // Not from inside the prompt's own touch: it goes on the next frame.
        unlockShade_->setVisible(false);
        unlockShade_->runAction(engine::RemoveSelf::create());
        unlockShade_ = nullptr;
        hide(false);
    };
    onTapped(cancel, [this, close] {
        close();
        // Turning the unlock down moves back to the character last played.
        pageView_->scrollToPage(GameSettings::getInstance()->getLastUsedCharactar());
    });
    onTapped(confirm, [this, close] {
        Charactar* charactar = shownCharactar();
        // Closed before the null check, so the prompt goes away even when the page has no
        // character.
        close();
        if (!charactar) return;
        // Confirming only unlocks; the player then presses start again, which passes the locked
        // check and goes on to the power check.
        charactar->unlock();
        setUpgradeCaption(false);
        charactar->playKaiJiAnim(true);
    });
}
