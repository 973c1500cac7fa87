/*
 * Runs the pet page: browsing the pets, unlocking and upgrading them, putting one in play and
 * sending them on hunts for rewards. switchToPet() sets current_, from which the refresh methods
 * and button handlers find their pet. Hunt state flows from PetManager through
 * refreshPetHuntingStatus() into huntState_, and refreshPetStuff() draws the figure from it, so
 * they run in that order. Questions, effects and next-frame tasks finish later, so their callbacks
 * hold a reference to the page or look it up through alive_.
 */
#include "ui/dialogs/PetDialog.h"

#include <cstdio>

#include "engine/armature/armature.h"
#include "engine/core/core.h"
#include "services/EngineUtil.h"
#include "services/GameRandom.h"
#include "services/PurchaseUtil.h"
#include "services/SoundManager.h"
#include "state/GameSettings.h"
#include "state/PetManager.h"
#include "state/PropsManager.h"
#include "ui/ControlFlags.h"
#include "ui/MsgDialog.h"
#include "ui/ScreenLinks.h"
#include "ui/TutorialTipLayer.h"
#include "ui/dialogs/PetHuntReward.h"
#include "ui/dialogs/PetQueryDialog.h"
#include "ui/dialogs/PetTexts.h"
#include "ui/dialogs/QueryDiamondOrCardDialog.h"

namespace {
constexpr const char* kEffectFile = "ui/pet_anim.ExportJson";
constexpr const char* kDotOn = "ui/zc-3-dian.png";
constexpr const char* kDotOff = "ui/zc-3-dian1.png";
constexpr const char* kFrameIdle = "ui/zc-3-di.png";
constexpr const char* kFrameHunting = "ui/zc-3-xun.png";
constexpr int kSuccessSound = 55;
constexpr int kTopLevel = 3;
// Tips are drawn over effects when both are children of the page: 255 against 100.
constexpr int kTipOrder = 255;
constexpr int kEffectOrder = 100;
constexpr float kLevelTextSize = 20 * 1.5f;
constexpr float kDescSize = 32;
constexpr float kHuntTimeScale = 0.8f;
constexpr int kHuntShortOffer = 3;
constexpr int kPropsSource = 3;

// The hunting scale and anchor apply while a hunt runs, the idle ones otherwise, including a hunt
// that is over and waiting to be collected.
struct PetLook {
    const char* card;
    const char* file;
    const char* armature;
    const char* name;
    float huntingScale;
    engine::Vec2 huntingAnchor;
    float idleScale;
    engine::Vec2 idleAnchor;
};

// Indexed by current_, so the row order must match the pet order of PetManager::getPet().
const PetLook kLooks[PetManager::PET_COUNT] = {
    {"ui/m_houzi.png", "ingame/pets/zhadanhou.json", "zhadanhou", "ui/zc-UI-mingzi1.png", 0.9f, {0.55f, 0.7f}, 1.25f,
     {0.5f, 0.45f}},
    {"ui/m_dishu.png", "ingame/pets/dishu.json", "dishu", "ui/zc-UI-mingzi2.png", 0.9f, {0.5f, 0.45f}, 1.25f,
     {0.5f, 0.5f}},
    {"ui/m_tuzi.png", "ingame/pets/tuzijun.json", "tuzijun", "ui/zc-UI-mingzi3.png", 0.85f, {0.6f, 0.77f}, 0.78f,
     {0.6f, 0.65f}},
    {"ui/m_xiong.png", "ingame/pets/beijixiong.json", "beijixiong", "ui/zc-UI-mingzi5.png", 0.85f, {0.62f, 0.36f},
     1.0f, {0.52f, 0.51f}},
    {"ui/m_manyu.png", "ingame/pets/dianman.json", "dianman", "ui/zc-UI-mingzi4.png", 0.89f, {0.6f, 0.4f}, 0.89f,
     {0.5f, 0.56f}},
};

// By hunt state: the button's picture, its caption picture and the caption's text.
struct HuntLook {
    const char* button;
    const char* caption;
    const char* text;
};
// Indexed by the result of stateOf(), so the rows must stay in the order of the hunt states: idle,
// running, over.
const HuntLook kHuntLooks[3] = {
    {"ui/ZC-UI-anniu4.png", "ui/zc-UI-anniu-zi-xunbao.png", "pet_hunt_go"},
    {"ui/ZC-UI-anniu1.png", "ui/zc-UI-anniu-zi-lijihuode.png", "pet_hunt_now"},
    {"ui/ZC-UI-anniu1.png", "ui/zc-UI-anniu-zi-lingqu.png", "pet_hunt_collect"},
};

// Idle is tested first, so over() only has to tell a finished hunt from a running one.
int stateOf(const PetManager::HuntStatus& status)
{
    if (status.idle()) return PetDialog::hunt_idle;
    return status.over() ? PetDialog::hunt_over : PetDialog::hunt_running;
}

// Pads the parts to two digits: 1, 5 and 9 give "01:05:09". Hours above 99 simply take more
// digits.
std::string clock(int hours, int minutes, int seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
    return text;
}

// A caption missing from the layout is skipped, unlike the widgets that init() insists on.
void setCaption(engine::ui::Widget* root, const std::string& path, const char* key)
{
    if (auto* caption = layoutWidget<engine::ui::Text>(root, "ui/pet.json", path)) caption->setString(PetTexts::text(key));
}
} // namespace

PetDialog* PetDialog::create() { return make<PetDialog>(); }

// Clearing the shared cell first lets hunt listeners and effect callbacks that still hold it see
// that the page is gone. The armature data is then dropped for the whole table, including pets
// that were not visited.
PetDialog::~PetDialog()
{
    *alive_ = nullptr;
    auto* armatures = engine::ArmatureDataManager::getInstance();
    armatures->removeArmatureFileInfo(kEffectFile);
    for (const PetLook& look : kLooks) armatures->removeArmatureFileInfo(look.file);
}

bool PetDialog::init()
{
    if (!LayoutDialog::init()) return false;
    setDismissOnClickOutbounds(false, true);
    // Held as a function because PetHuntReward draws from the same source after the first roll
    // made here.
    random_ = [](int n) { return GameRandom::pick(n); };
    for (int i = 0; i < PetManager::PET_COUNT; ++i) {
        dots_[static_cast<size_t>(i)] =
            widget<engine::ui::ImageView>("BgImage/Image_108/PetIndi" + std::to_string(i + 1) + "Image");
        if (!dots_[static_cast<size_t>(i)]) return false;
    }
    close_ = widget<engine::ui::Button>("BgImage/Panel_35/CloseButton");
    prev_ = widget<engine::ui::Button>("BgImage/PrevButton");
    next_ = widget<engine::ui::Button>("BgImage/NextButton");
    hunt_ = widget<engine::ui::Button>("BgImage/Panel_101/HuntButton");
    huntCaption_ = widget<engine::ui::ImageView>("BgImage/Panel_101/HuntButton/HuntStatusImage");
    huntCaptionText_ = widget<engine::ui::Text>("BgImage/Panel_101/HuntButton/HuntCaption");
    huntLabel_ = widget<engine::ui::Text>("BgImage/Panel_101/Image_105/HuntLabel");
    card_ = widget<engine::ui::ImageView>("BgImage/Panel_101/kapian");
    cardCount_ = widget<engine::ui::Text>("BgImage/Panel_101/shuzi");
    levelDesc_ = widget<engine::ui::Text>("BgImage/LevelPreviewImage/LevelDescLabel");
    upgrade_ = widget<engine::ui::Button>("BgImage/UpgradeButton");
    upgradeBack_ = widget<engine::ui::Widget>("BgImage/anniu-bg");
    petImage_ = widget<engine::ui::ImageView>("BgImage/PetImage");
    petName_ = widget<engine::ui::ImageView>("BgImage/PetNameImage");
    petNameText_ = widget<engine::ui::Text>("BgImage/PetNameImage/PetNameLabel");
    inPlay_ = widget<engine::ui::Widget>("BgImage/suo/chuchang");
    unlock_ = widget<engine::ui::Button>("BgImage/suo/jiesuo");
    putInPlay_ = widget<engine::ui::Button>("BgImage/suo/weichuchang");
    if (!close_ || !prev_ || !next_ || !hunt_ || !huntCaption_ || !huntCaptionText_ || !huntLabel_ || !card_ ||
        !cardCount_ || !levelDesc_ || !upgrade_ || !upgradeBack_ || !petImage_ || !petName_ || !petNameText_ ||
        !inPlay_ || !unlock_ || !putInPlay_)
        return false;
    // switchToPet() puts out the dot of the pet it leaves, and the first switch leaves none, so
    // the first dot is put out here.
    dots_[0]->loadTexture(kDotOff);
    levelDesc_->setFontSize(kDescSize);
    engine::ui::Widget* root = getLayoutRoot();
    setCaption(root, "BgImage/UpgradeButton/UpgradeCaption", "pet_upgrade");
    setCaption(root, "BgImage/suo/jiesuo/UnlockCaption", "pet_unlock");
    setCaption(root, "BgImage/suo/weichuchang/PlayCaption", "pet_put_in_play");
    setCaption(root, "BgImage/suo/chuchang/InPlayCaption", "pet_in_play");

    // The layout's label is emptied and serves as the place for the bitmap-font time, its centred
    // child.
    huntLabel_->setString("");
    huntTime_ = engine::Label::createWithBMFont("fonts/num_5.fnt", "00:00:00");
    huntTime_->setScale(kHuntTimeScale);
    huntTime_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size slot = huntLabel_->getContentSize();
    huntTime_->setPosition(slot.width / 2, slot.height / 2);
    huntLabel_->addChild(huntTime_);

    onTapped(close_, [this] { dismiss(true); });
    onTapped(prev_, [this] {
        engine::log("====switch to prev pet");
        switchToPrevPet();
    });
    onTapped(next_, [this] {
        engine::log("====switch to next pet");
        switchToNextPet();
    });
    onTapped(hunt_, [this] {
        engine::log("====hunt clicked");
        onHuntButton();
    });
    onTapped(upgrade_, [this] {
        engine::log("====upgrade clicked");
        TutorialTipLayer::remove(upgradeTip_);
        handleUpgradeClicked();
    });
    onTapped(unlock_, [this] { onUnlockButton(); });
    onTapped(putInPlay_, [this] { onPutInPlay(); });

    // Each pet's status change refreshes the page; the listeners ask whether the page is still there.
    PetManager* pets = PetManager::getInstance();
    std::shared_ptr<PetDialog*> alive = alive_;
    for (const PetData& pet : pets->getPets()) {
        pets->onPetHuntStatusChanged(&pet, [alive](int, int, int) {
            PetDialog* self = *alive;
            if (!self || self->current_ < 0) return;
            // Taken before the refresh overwrites huntState_. A mere tick, say 00:00:05 to
            // 00:00:04, changes the time alone; a change of state also rebuilds the figure, whose
            // scale and movement depend on it.
            const int before = self->huntState_;
            self->refreshPetHuntingStatus();
            if (self->huntState_ != before) self->refreshPetStuff();
        });
    }
    // Tasks queued for the next frame keep the page object alive past its dismissal, so closed_ is
    // what tells them to do nothing.
    onDimissed([this] {
        closed_ = true;
        detachFromPets();
    });

    const engine::Size size = getContentSize();
    // The level texts share one spot and start hidden; showLevelFont() shows the one whose index
    // is current_.
    for (engine::ui::Text*& level : levelTexts_) {
        level = engine::ui::Text::create();
        level->setFontSize(kLevelTextSize);
        level->setTextColor(engine::Color4B(255, 226, 90, 255));
        level->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2));
        level->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        level->setPosition(engine::Vec2(size.width / 2 + 30, size.height / 2 - 200));
        level->setVisible(false);
        addChild(level);
    }

    // While KEY2006 is set, the upgrade step of the tutorial is pending and the page opens on the
    // first pet. Otherwise it opens on the pet in play, or on the first if none is found.
    int first = 0;
    if (!GameSettings::getInstance()->getBoolForKey("KEY2006")) {
        const int used = pets->getPetIndex(pets->getUsedPet());
        if (used >= 0) first = used;
    }
    switchToPet(first);
    showLevelFont();
    return true;
}

// Goes through the same pets as the registration in init(), putting null in place of the
// listeners.
void PetDialog::detachFromPets()
{
    PetManager* pets = PetManager::getInstance();
    for (const PetData& pet : pets->getPets()) pets->onPetHuntStatusChanged(&pet, nullptr);
}

// Asked by tasks that run a frame late, before they collect a reward or open the shop over the
// page.
bool PetDialog::isOpen() const { return !closed_ && getState() == state_shown; }

// The pet can be null, so the callers that read its fields check it first.
PetData* PetDialog::currentPetData() const { return PetManager::getInstance()->getPet(current_); }

// Places the tutorial tip for the pending step. KEY2005, the unlock step, goes before KEY2006, the
// upgrade step, and a tip is tried for one of them per opening. The unlock text goes 200 below its
// button, the upgrade text 200 above.
void PetDialog::onOpeningEnded()
{
    GameSettings* settings = GameSettings::getInstance();
    if (settings->getBoolForKey("KEY2005")) {
        // A tip on a hidden button would leave nothing to tap.
        if (!unlock_->isVisible()) return;
        const engine::Rect box = EngineUtil::boundingBoxInWorld(unlock_);
        unlockTip_ = tipOn(unlock_, PetTexts::text("tut_pet_2"), box.getMinY() - 200);
        if (unlockTip_) m_id_Control_backKey = true;
    } else if (settings->getBoolForKey("KEY2006") && !settings->getBoolForKey("KEY2021")) {
        if (!upgrade_->isVisible()) return;
        const engine::Rect box = EngineUtil::boundingBoxInWorld(upgrade_);
        upgradeTip_ = tipOn(upgrade_, PetTexts::text("tut_pet_5"), box.getMaxY() + 200);
        // KEY2021 is written further down, after the tip exists, so a failed attempt leaves the
        // tip for the next opening.
        if (!upgradeTip_) return;
        m_id_Control_backKey = true;
        settings->setBoolForKey("KEY2021", true, true);
    }
}

// Centres the tip on the button, with a radius of half the button's height plus 30: a height of 90
// gives 75. The centre is converted from world to page coordinates because the tip becomes a child
// of the page. Returns null when no tip could be made.
TutorialTipLayer* PetDialog::tipOn(engine::ui::Widget* button, const std::string& text, float textHeight)
{
    const engine::Rect box = EngineUtil::boundingBoxInWorld(button);
    const int radius = static_cast<int>(box.size.height * 0.5f + 30);
    TutorialTipLayer* tip = TutorialTipLayer::create(convertToNodeSpace(engine::Vec2(box.getMidX(), box.getMidY())),
                                                     radius, text, textHeight, false, 80, nullptr, false, false);
    if (tip) addChild(tip, kTipOrder);
    return tip;
}

// Ignores the current index and those out of range. current_ must change after the old dot is put
// out and before the refreshes, which look up their pet through it. The arrows are hidden at the
// two ends.
void PetDialog::switchToPet(int index)
{
    if (index == current_ || index < 0 || index >= PetManager::PET_COUNT) return;
    dots_[static_cast<size_t>(index)]->loadTexture(kDotOn);
    if (current_ >= 0) dots_[static_cast<size_t>(current_)]->loadTexture(kDotOff);
    current_ = index;
    showLevelFont();
    prev_->setVisible(index > 0);
    next_->setVisible(index < PetManager::PET_COUNT - 1);
    // Sets huntState_ for the new pet; refreshPetStuff() would otherwise pose the figure by the
    // previous pet's hunt.
    refreshPetHuntingStatus();
    refreshPetStuff();
}

// Stops at the first pet instead of wrapping round to the last.
void PetDialog::switchToPrevPet()
{
    if (current_ > 0) switchToPet(current_ - 1);
}

// Stops at the last pet, as its counterpart does at the first.
void PetDialog::switchToNextPet()
{
    if (current_ < PetManager::PET_COUNT - 1) switchToPet(current_ + 1);
}

// Levels from kTopLevel up read as full: level 2 shows its number, level 3 the full-level text. It
// is also the last callback given to the upgrade query, so the text follows a level changed there.
void PetDialog::showLevelFont()
{
    const PetData* pet = currentPetData();
    if (!pet) return;
    for (size_t i = 0; i < levelTexts_.size(); ++i) levelTexts_[i]->setVisible(static_cast<int>(i) == current_);
    engine::ui::Text* level = levelTexts_[static_cast<size_t>(current_)];
    level->setString(pet->level >= kTopLevel ? PetTexts::text("pet_full_level")
                                             : PetTexts::format("pet_level", {std::to_string(pet->level)}));
}

// An idle pet shows how long a hunt would take at its level, otherwise the time comes from the
// hunt status. The hunt button's pictures are swapped when the state differs from huntState_,
// since this runs for each status callback as well as for a page switch.
void PetDialog::refreshPetHuntingStatus()
{
    const PetData* pet = currentPetData();
    if (!pet) return;
    const PetManager::HuntStatus status = PetManager::getInstance()->getHuntStatus(pet);
    const int state = stateOf(status);
    if (state == hunt_idle) {
        const int total = pet->huntTimeAtLevel(pet->level);
        // Splits seconds from left to right: 5400 gives 5400 / 3600 = 1 hour, 1800 / 60 = 30
        // minutes and 0 seconds, so "01:30:00".
        huntTime_->setString(clock(total / 3600, total % 3600 / 60, total % 60));
    } else {
        huntTime_->setString(clock(status.hours, status.minutes, status.seconds));
    }
    petImage_->loadTexture(state == hunt_running ? kFrameHunting : kFrameIdle);
    if (state != huntState_) {
        huntState_ = state;
        setHuntButtonPictures(state);
    }
}

// state must be a result of stateOf(), as it indexes the table unchecked.
void PetDialog::setHuntButtonPictures(int state)
{
    const HuntLook& look = kHuntLooks[state];
    hunt_->loadTextureNormal(look.button);
    huntCaption_->loadTexture(look.caption);
    huntCaptionText_->setString(PetTexts::text(look.text));
}

// Rebuilds what depends on the pet itself: card, name, figure, play status and upgrade controls.
// The old figure is removed first, so repeated calls do not stack figures on the frame.
void PetDialog::refreshPetStuff()
{
    PetManager* pets = PetManager::getInstance();
    const PetData* pet = currentPetData();
    if (!pet) return;
    if (figure_) figure_->removeFromParent();
    figure_ = nullptr;
    const PetLook& look = kLooks[current_];
    // Read from the stored state, not from PetManager, so refreshPetHuntingStatus() has to come
    // first after a change.
    const bool hunting = huntState_ == hunt_running;

    card_->loadTexture(look.card);
    cardCount_->setString("X" + std::to_string(GameSettings::getInstance()->getNumbersOfPetCard(pet->type)));
    petName_->loadTexture(look.name);
    petNameText_->setString(pet->name);
    auto* armatures = engine::ArmatureDataManager::getInstance();
    // A pet's armature file is loaded when first needed and stays loaded until the page is
    // destroyed. If loading fails, figure_ stays null and the rest of the page is still filled in.
    if (armatures->isArmatureFileLoaded(look.file) || armatures->addArmatureFileInfo(look.file))
        figure_ = engine::Armature::create(look.armature);
    if (figure_) {
        figure_->setScale(hunting ? look.huntingScale : look.idleScale);
        figure_->setAnchorPoint(hunting ? look.huntingAnchor : look.idleAnchor);
        const engine::Size frame = petImage_->getContentSize();
        figure_->setPosition(frame.width / 2, frame.height / 2);
        petImage_->addChild(figure_);
        // A hunting pet without the movement "feichuang" falls back to the idle one.
        const char* movement = hunting && figure_->getAnimation()->hasMovement("feichuang") ? "feichuang" : "daiji";
        figure_->getAnimation()->play(movement);
    }

    const bool inPlay = pets->getUsedPet() == pet;
    // An unlocked pet shows either the in-play mark or the button that puts it in play; a locked
    // one shows the unlock button.
    inPlay_->setVisible(inPlay);
    unlock_->setVisible(!pet->unlocked);
    putInPlay_->setVisible(pet->unlocked && !inPlay);

    const bool canUpgrade = upgradable();
    levelDesc_->setString(PetTexts::text(!pet->unlocked ? "pet_can_unlock"
                                         : canUpgrade  ? "pet_can_upgrade"
                                                       : "pet_is_full_level"));
    upgrade_->setVisible(canUpgrade);
    upgradeBack_->setVisible(canUpgrade);
    // A refresh may arrive from a hunt listener while an effect plays; testing effect_ keeps the
    // button locked until the effect is done.
    upgrade_->setTouchEnabled(canUpgrade && !effect_);
}

// playEffect() calls this with false at its start and true at its end. The loop covers the upgrade
// button too, so its own rule has to be applied after the loop.
void PetDialog::setAllButtonsTouchable(bool touchable)
{
    for (engine::ui::Button* button : {close_, unlock_, putInPlay_, prev_, next_, hunt_, upgrade_})
        button->setTouchEnabled(touchable);
    // A full pet's upgrade button stays dead.
    upgrade_->setTouchEnabled(touchable && upgradable());
}

// Levels 1 and 2 can be upgraded, level 3 cannot. A locked pet is not upgradable here, although
// its unlocking goes through the same query.
bool PetDialog::upgradable() const
{
    const PetData* pet = currentPetData();
    return pet && pet->unlocked && pet->level < kTopLevel;
}

// Redraws afterwards so that the button gives way to the in-play mark.
void PetDialog::onPutInPlay()
{
    PetManager::getInstance()->setUsedPet(currentPetData());
    refreshPetStuff();
}

// Unlocking shares the upgrade query. The first tap also puts a tip on the hunt button; KEY2014
// keeps later taps from repeating it, and KEY2026 stays set until onHuntButton() clears it.
void PetDialog::onUnlockButton()
{
    TutorialTipLayer::remove(unlockTip_);
    handleUpgradeClicked();
    GameSettings* settings = GameSettings::getInstance();
    if (settings->getBoolForKey("KEY2014")) return;
    huntTip_ = tipOn(hunt_, "", -1);
    settings->setBoolForKey("KEY2026", true, true);
    settings->setBoolForKey("KEY2014", true, true);
}

// Opens the query that unlocks or upgrades the current pet. Whether the pet was unlocked and
// whether the tutorial is on are noted beforehand, because the success callback must tell an
// unlock from an upgrade after the pet has changed. The reference keeps the page alive for the
// query's callbacks.
void PetDialog::handleUpgradeClicked()
{
    GameSettings* settings = GameSettings::getInstance();
    const bool tutorial = settings->getBoolForKey("KEY2006") || settings->getBoolForKey("KEY2005");
    const PetData* pet = currentPetData();
    if (!pet) return;
    const bool wasUnlocked = pet->unlocked;
    engine::RefPtr<PetDialog> self(this);
    PetQueryDialog* query = PetQueryDialog::create(
        current_, [self, wasUnlocked, tutorial] { self->onQuerySucceeded(wasUnlocked, tutorial); }, nullptr, tutorial,
        [self] { self->showLevelFont(); });
    if (query) query->show(true);
}

// Redraws the pet at once, then plays the effect, then shows the message. In the tutorial, the
// step's flag is cleared when that message is dismissed: KEY2005 after an unlock, KEY2006 after an
// upgrade. Until then the step remains pending.
void PetDialog::onQuerySucceeded(bool wasUnlocked, bool tutorial)
{
    SoundManager::getInstance()->playEffect(kSuccessSound);
    refreshPetStuff();
    const engine::Size size = getContentSize();
    playEffect("shengji", this, engine::Vec2(size.width / 2, size.height / 2), [wasUnlocked, tutorial] {
        MsgDialog* message = MsgDialog::create(PetTexts::text(wasUnlocked ? "upgrade_done" : "unlock_done"));
        if (!message) return;
        message->show(true);
        if (!tutorial) return;
        message->onDimissed([wasUnlocked] {
            GameSettings::getInstance()->setBoolForKey(wasUnlocked ? "KEY2006" : "KEY2005", false, true);
        });
    });
}

// Locks the buttons, plays one movement and calls done after it completes. done is dropped if the
// page has been destroyed by then, so nothing that must happen may depend on it;
// handleGainHuntClicked() grants its reward beforehand for that reason.
void PetDialog::playEffect(const std::string& movement, engine::Node* parent, const engine::Vec2& at,
                           std::function<void()> done)
{
    setAllButtonsTouchable(false);
    auto* armatures = engine::ArmatureDataManager::getInstance();
    if (!armatures->isArmatureFileLoaded(kEffectFile)) armatures->addArmatureFileInfo(kEffectFile);
    engine::Armature* effect = engine::Armature::create("pet_anim");
    if (!effect) {
        // Without the animation the page goes on at once.
        setAllButtonsTouchable(true);
        if (done) done();
        return;
    }
    effect_ = effect;
    effect->setPosition(at);
    parent->addChild(effect, kEffectOrder);
    std::shared_ptr<PetDialog*> alive = alive_;
    effect->getAnimation()->setMovementEventCallFunc(
        [alive, done](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::COMPLETE) return;
            PetDialog* self = *alive;
            // An effect that is no longer the current one must not unlock the buttons or report
            // completion.
            if (!self || self->effect_ != armature) return;
            // Cleared before done runs, so a refresh or a new effect started from there finds no
            // effect in progress.
            self->effect_ = nullptr;
            self->setAllButtonsTouchable(true);
            // Removed on the next frame: the animation is still calling back.
            engine::RefPtr<engine::Armature> finished(armature);
            EngineUtil::scheduleFunction([finished] { finished->removeFromParent(); }, 0);
            if (done) done();
        });
    effect->getAnimation()->play(movement, -1, 0);
}

// The button's meaning follows the pet: a locked one opens the unlock query, an idle one starts
// hunting, a running hunt can be finished at once for cards or diamonds, and a finished one is
// collected. A tap in any of these cases clears KEY2026.
void PetDialog::onHuntButton()
{
    TutorialTipLayer::remove(huntTip_);
    PetManager* pets = PetManager::getInstance();
    PetData* pet = currentPetData();
    if (pet && !pet->unlocked) {
        handleUpgradeClicked();
    } else if (pet) {
        switch (stateOf(pets->getHuntStatus(pet))) {
        case hunt_idle:
            pets->startHunt(pet);
            if (MsgDialog* message = MsgDialog::create(PetTexts::text("hunt_started"))) message->show(true);
            break;
        case hunt_running: {
            const int owned = GameSettings::getInstance()->getNumbersOfPetCard(pet->type);
            const int need = pet->instantHuntCards;
            // Enough cards are spent without a question; the query appears when diamonds would
            // have to cover a shortage.
            if (owned >= need) {
                finishHuntNow(current_);
                break;
            }
            // Diamonds pay for the missing cards alone: with 5 needed, 3 owned and a card price of
            // 10, the price is 2 * 10 = 20.
            const int price = pet->cardPrice * (need - owned);
            engine::RefPtr<PetDialog> self(this);
            // Fixes the pet the question is about, independent of later changes to current_.
            const int index = current_;
            auto* query = QueryDiamondOrCardDialog::create(
                PetTexts::format("lijihuodei", {std::to_string(need), pet->name, pet->name}),
                [self, index] { self->finishHuntNow(index); }, nullptr,
                PetTexts::format("anicard", {pet->name + PetTexts::text("pet_card_suffix"), std::to_string(price)}));
            if (query) query->show(true);
            break;
        }
        default:
            handleGainHuntClicked();
            break;
        }
    }
    GameSettings::getInstance()->setBoolForKey("KEY2026", false, true);
}

// Pays for ending a running hunt and then ends it. Cards and price are worked out anew instead of
// being taken from the question, so the payment matches what the player owns now.
void PetDialog::finishHuntNow(int petIndex)
{
    PetManager* pets = PetManager::getInstance();
    PetData* pet = pets->getPet(petIndex);
    // Asked again when the answer comes: the hunt may have ended, or cards arrived, meanwhile.
    if (!pet || stateOf(pets->getHuntStatus(pet)) != hunt_running) return;
    GameSettings* settings = GameSettings::getInstance();
    const int owned = settings->getNumbersOfPetCard(pet->type);
    const int need = pet->instantHuntCards;
    if (owned >= need) {
        // With 7 cards owned and 5 needed, 2 remain.
        settings->setNumbersOfPetCard(pet->type, owned - need);
    } else {
        const int price = pet->cardPrice * (need - owned);
        // Nothing has been deducted at this point, so leaving for the shop keeps the cards and the
        // running hunt as they were.
        if (settings->getDiamondsCount() < price) {
            openDiamondShop(kHuntShortOffer);
            return;
        }
        settings->addDiamonds(-price, true);
        PurchaseUtil::getInstance()->setBuyLogParam(4, petIndex + 11, price);
        // The owned cards were already counted towards the need, so they are used up along with
        // the diamonds.
        settings->setNumbersOfPetCard(pet->type, 0);
    }
    // Comes after payment and before collecting, since handleGainHuntClicked() accepts a finished
    // hunt only.
    pets->forceFinishHunt(pet);
    collectNextFrame();
}

// The captured reference keeps the page object alive until the task runs, so isOpen() can still be
// asked.
void PetDialog::collectNextFrame()
{
    engine::RefPtr<PetDialog> self(this);
    EngineUtil::scheduleFunction(
        [self] {
            // A page closed meanwhile leaves the reward waiting for the next visit.
            if (self->isOpen()) self->handleGainHuntClicked();
        },
        0);
}

// Hides the page while the shop is up and brings it back when the shop is dismissed. If no shop
// opens, the page is left visible. The reference passed to the shop's callback keeps the page
// alive meanwhile.
void PetDialog::openDiamondShop(int offer)
{
    engine::RefPtr<PetDialog> self(this);
    EngineUtil::scheduleFunction(
        [self, offer] {
            if (!self->isOpen()) return;
            DialogLayer* shop = ScreenLinks::openDiamondsDialog(1, offer);
            if (!shop) return;
            self->hide(true);
            shop->onDimissed([self] { self->hide(false); });
        },
        0);
}

// Collects the current pet's finished hunt: one roll of 100, together with the pet's type and
// level, decides the reward, and random_ is handed on for further draws. Amounts of zero are
// skipped.
void PetDialog::handleGainHuntClicked()
{
    PetManager* pets = PetManager::getInstance();
    PetData* pet = currentPetData();
    // Once per hunt: after finishHunt the pet is idle again.
    if (!pet || !pets->getHuntStatus(pet).over()) return;
    // Ends the hunt before granting, so a second call stops at the check above.
    pets->finishHunt(pet);
    const int r = random_(100);
    const PetHuntReward reward = PetHuntReward::forHunt(pet->type, pet->level, r, random_);
    PropsManager* props = PropsManager::getInstance();
    if (reward.rainbow > 0) props->gainProps(0, reward.rainbow, kPropsSource);
    if (reward.fireball > 0) props->gainProps(1, reward.fireball, kPropsSource);
    if (reward.tank > 0) props->gainProps(2, reward.tank, kPropsSource);
    if (reward.diamonds > 0) GameSettings::getInstance()->addDiamonds(reward.diamonds, true);
    // Composed now and captured by value, so the dialog needs nothing from the page. The reward is
    // already granted; closing the page during the effect can cost the message but not the reward.
    const std::string message = PetTexts::rewardMessage(reward);
    // huntTime_ is a child of huntLabel_, so its position can be used directly for an effect added
    // to the same parent, here raised by 60.
    playEffect("jingbi", huntLabel_, huntTime_->getPosition() + engine::Vec2(0, 60), [message] {
        if (MsgDialog* dialog = MsgDialog::create(message)) dialog->show(true);
    });
}
