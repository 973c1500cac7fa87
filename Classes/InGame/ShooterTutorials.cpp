// The launcher's upgrade button and the tutorial steps of the first stages, each with its spotlight tip.
#include <algorithm>

#include "InGame/GameBase.h"
#include "InGame/Shooter.h"
#include "engine/armature/armature.h"
#include "services/LanguageUtil.h"
#include "state/GameSettings.h"
#include "ui/LayoutWidgets.h"

using namespace engine;

namespace {
// Levels run from 0 to 6, which gives the launcher animations "a1" to "a7".
constexpr int MAX_LEVEL = 6;
constexpr float APPEAR_WAIT = 0.3f;
constexpr float APPEAR_SECONDS = 0.3f;
// Tips go over everything on the scene.
constexpr int TIP_ORDER = 255;
constexpr int SHOOT_TIP_RADIUS = 50;
constexpr int UPGRADE_TIP_RADIUS = 40;
const char* const UPGRADE_HINT = "ui/tips/zhiyin_2_1.json";
const char* const AIM_LINE_HINT = "ui/tips/mzx_zy.json";
} // namespace

// Returns null only without a running scene or when the tip cannot be made. A hint layout that
// fails to load still leaves the plain spotlight. The text key is used only along with a hint
// file, so both may be null together.
TutorialTipLayer* Shooter::showTip(const Vec2& world, int radius, const char* hintFile, const char* textKey)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    TutorialTipLayer* tip = TutorialTipLayer::create(world, radius, "", -1.0f, false, 80, nullptr, true, false);
    if (!tip) return nullptr;
    // The tip hangs on the scene and not on the launcher, so it has to be taken down through
    // removeTip().
    scene->addChild(tip, TIP_ORDER);
    if (!hintFile) return tip;
    ui::Widget* hint = ui::LayoutReader::widgetFromJsonFile(hintFile);
    if (!hint) return tip;
    if (auto* text = layoutWidget<ui::Text>(hint, hintFile, "TipText"))
        text->setString(LanguageUtil::getInstance()->getLocalizedString(textKey));
    const Size& size = tip->getContentSize();
    hint->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    hint->setPosition(Vec2(size.width / 2, size.height / 2));
    tip->addChild(hint);
    tip->getWiget(hint);
    return tip;
}

// Takes the holder by reference and clears it, because the tutorial methods test that same pointer
// to decide whether a tip is already up. An empty holder is fine.
void Shooter::removeTip(RefPtr<TutorialTipLayer>& tip)
{
    if (!tip) return;
    tip->removeFromParent();
    tip = nullptr;
}

// Stored values are forced into range, so 9 counts as 6 and -1 as 0, and the animation name built
// from the level stays within the known set.
void Shooter::readLevels()
{
    GameSettings* settings = GameSettings::getInstance();
    shooterLevel_ = std::clamp(settings->getIntForKey("KEY1013"), 0, MAX_LEVEL);
    aimLineLevel_ = std::clamp(settings->getIntForKey("KEY1023"), 0, MAX_LEVEL);
}

// Hides the button only when both levels have reached 6. It does not show the button again if a
// level is lower later.
void Shooter::updateUpgradeButton()
{
    if (shooterLevel_ > 5 && aimLineLevel_ > 5) upgradeButton_->setVisible(false);
}

// Does nothing until the field is ready, or while KEY2026 is set. Both upgrade tips go first, so
// neither lies over the dialog.
void Shooter::onBtnUpgrade()
{
    if (!field_ || !field_->isReady()) return;
    if (GameSettings::getInstance()->getBoolForKey("KEY2026")) return;
    removeTip(upgradeTip_);
    removeTip(aimLineTip_);
    log("Shooter::onBtnUpgrade");
    readLevels();
    updateUpgradeButton();
    // Without a dialog to open the field must not stay paused.
    if (!openUpgradeDialog_) return;
    field_->setIsStartDrop(false);
    openUpgradeDialog_(globalStage_);
}

// The levels are read again before anything else because the animation name and the button depend
// on them: level 0 plays "a1", level 3 plays "a4".
void Shooter::onLevelChanged(bool upgraded)
{
    if (!upgraded) return;
    readLevels();
    updateShooterCrit();
    if (launcher_) launcher_->getAnimation()->play("a" + std::to_string(shooterLevel_ + 1));
    updateUpgradeButton();
}

void Shooter::onAimLineChanged(bool upgraded)
{
    if (!upgraded) return;
    aimLineLevel_ = std::clamp(GameSettings::getInstance()->getIntForKey("KEY1023"), 0, MAX_LEVEL);
    updateUpgradeButton();
}

// The target is in world coordinates. The direction worked out here is kept for
// onBtnShootBubble(), which fires along it wherever on the button the tap lands.
void Shooter::showShootBubbleTut(const Vec2& target)
{
    if (shootTip_ || !isReady() || GameSettings::getInstance()->getBoolForKey("KEY2009")) return;
    shootTip_ = showTip(target, SHOOT_TIP_RADIUS, nullptr, nullptr);
    if (!shootTip_) return;
    const Vec2 local = convertToNodeSpace(target);
    tutorialButton_->setPosition(local);
    tutorialButton_->setVisible(true);
    // Both points are in the launcher's space, so their difference is a true direction; an offset
    // of (30, 40) becomes (0.6, 0.8).
    tutorialDirection_ = (local - current_->getPosition()).getNormalized();
    showAimLine(tutorialDirection_);
}

void Shooter::onBtnShootBubble()
{
    // The tip may come up while the field still settles; the tap waits for the field like any shot.
    if (!isReady() || (field_ && !field_->isReady())) return;
    GameSettings* settings = GameSettings::getInstance();
    // The first tap only moves KEY1024 from 0 to 1, so the tip can come once more. A tap with the
    // step past 0 sets KEY2009, which stops showShootBubbleTut() from then on.
    if (settings->getIntForKey("KEY1024") != 0) settings->setBoolForKey("KEY2009", true, false);
    else settings->setIntForKey("KEY1024", 1, false);
    tutorialButton_->setVisible(false);
    removeTip(shootTip_);
    hideAimLine();
    shootBubble(tutorialDirection_);
}

// Shown on stage index 0 with a bubble prepared, and only while the stored launcher level is below
// 1. The button's position belongs to its parent's space, so the parent converts it to the world
// point showTip() expects.
void Shooter::showShooterTut()
{
    if (globalStage_ != 0 || state_ != shooter_bubble_prepared) return;
    if (upgradeTip_ || GameSettings::getInstance()->getIntForKey("KEY1013") >= 1) return;
    upgradeTip_ = showTip(upgradeButton_->getParent()->convertToWorldSpace(upgradeButton_->getPosition()),
                          UPGRADE_TIP_RADIUS, UPGRADE_HINT, "tut_upgrade");
}

// The counterpart for the aim line: stage index 2, with its stored level still 0. Unlike
// showShooterTut() it does not look at the launcher's state.
void Shooter::jugeFreeLineOrNot()
{
    if (aimLineTip_ || globalStage_ != 2 || GameSettings::getInstance()->getIntForKey("KEY1023") != 0) return;
    aimLineTip_ = showTip(upgradeButton_->getParent()->convertToWorldSpace(upgradeButton_->getPosition()),
                          UPGRADE_TIP_RADIUS, AIM_LINE_HINT, "tut_free_aimline");
}

// On stage index 0 the loaded bubble is replaced; on other stages the present one just plays its
// appearance again, unless the step is 3.
void Shooter::createRainBow()
{
    GameSettings* settings = GameSettings::getInstance();
    const int step = settings->getIntForKey("KEY1024");
    if (globalStage_ != 0 && step == 3) return;
    if (globalStage_ == 0) {
        removeBubble(current_);
        showHoleUnderBubble(false);
        if (step == 2) {
            current_ = Bubble::create(Bubble::bubble_rainbow, 0);
            current_->setFree(true);
            // The step moves on as soon as the free rainbow is made, so the next call on this
            // stage finds 3 and loads a normal bubble instead.
            settings->setIntForKey("KEY1024", 3, false);
        } else {
            current_ = Bubble::create(Bubble::bubble_normal, getNextBubbleColor());
        }
        addChild(current_, ORDER_BUBBLE);
    }
    if (!current_) return;
    current_->setPosition(Vec2::ZERO);
    current_->setScale(0);
    // Leftover actions could still be changing the scale and would fight the new growth. The hole
    // under the bubble returns after 0.6 seconds, once the wait and the growth are over.
    current_->stopAllActions();
    current_->runAction(Sequence::create(DelayTime::create(APPEAR_WAIT), ScaleTo::create(APPEAR_SECONDS, 1),
                                         CallFunc::create([this] { showHoleUnderBubble(true); })));
}
