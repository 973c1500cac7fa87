// The game view's controls: touches that aim and fire, and the bottom bar's prop and skill buttons.
#include <cmath>

#include "InGame/GameView.h"
#include "ui/ShooterUpgradeDialog.h"
#include "state/GameSettings.h"
#include "state/PropsManager.h"

using namespace engine;

namespace {
// The directions a shot may take, in radians from the horizontal: 20 to 160 degrees (and their mirror below).
constexpr float UP_LOW = 0.3490656f, UP_HIGH = 2.7925244f;
constexpr float DOWN_LOW = 3.4906556f, DOWN_HIGH = 5.9341144f;
constexpr float FULL_TURN = 6.28318f;
} // namespace

Vec2 GameView::aimDirection(const Vec2& p) const
{
    // Null checks come first because the later tests call into the launcher and the field.
    // Reaching the goal also ends aiming, so no further shot can leave once the count equals the
    // total.
    if (!shooter_ || !field_ || !shooter_->getCurrentBubble() || shooter_->getState() != Shooter::shooter_bubble_prepared ||
        !field_->isReady() || getGoalCurrent() >= getGoalTotal())
        return Vec2::ZERO;
    // Both height bounds are strict, so a touch exactly on the view's lower or upper edge does not
    // aim; x is limited only by the exclusion rectangle.
    if (!(p.y > 0 && p.y < getContentSize().height) || touchExclusion_.containsPoint(p)) return Vec2::ZERO;
    Vec2 d = (p - launcherPosition_).getNormalized();
    // A touch below the launcher aims as its mirror through the launcher.
    if (d.y < 0) d = -d;
    // Measured from the horizontal: a touch 100 right and 100 above the launcher gives about 0.785
    // and may fire, while 100 right and 20 above gives about 0.197, under UP_LOW, and yields zero.
    float a = std::atan2(d.y, d.x);
    if (a < 0) a += FULL_TURN;
    const bool allowed = (a > UP_LOW && a < UP_HIGH) || (a > DOWN_LOW && a < DOWN_HIGH);
    return allowed ? d : Vec2::ZERO;
}

bool GameView::onTouchBegan(const Vec2& world)
{
    if (shooter_ && shooter_->inShootBubbleTut()) return false;
    // Handled as a move so that the aim line shows on the first contact, before any drag.
    onTouchMoved(world);
    return true;
}

void GameView::onTouchMoved(const Vec2& world)
{
    const Vec2 d = aimDirection(convertToNodeSpace(world));
    // Zero also stands for a missing launcher, hence the check below; past this branch the
    // launcher is known to exist.
    if (d == Vec2::ZERO) {
        if (shooter_) shooter_->hideAimLine();
        return;
    }
    shooter_->showAimLine(d);
}

void GameView::onTouchEnded(const Vec2& world)
{
    if (!shooter_) return;
    shooter_->hideAimLine();
    // Worked out afresh from the release point, so a field that stopped being ready since the last
    // move, or a finger lifted outside the window, cancels the shot.
    const Vec2 d = aimDirection(convertToNodeSpace(world));
    if (d != Vec2::ZERO) shooter_->shootBubble(d);
}

void GameView::onTouchCancelled()
{
    if (shooter_) shooter_->hideAimLine();
}

void GameView::pauseDescent(bool paused)
{
    // Does nothing while moving_ is false, so a purchase never starts a descent on such a level.
    if (moving_ && field_) field_->setIsStartDrop(!paused);
}

void GameView::openPurchase(Purchase what, std::function<void(bool)> done)
{
    // This return comes before the pause: done is never called, and a descent left paused would
    // have nothing to resume it.
    if (!purchaseDialog_) {
        log("GameView: nothing to buy with here");
        return;
    }
    pauseDescent(true);
    // The view stays alive until the dialog reports, even if its scene goes first.
    engine::RefPtr<GameView> self(this);
    // The dialog must report even when nothing was bought, since only that resumes the descent.
    // done runs first, so a bought prop is handled before the field moves again; it holds a bare
    // view pointer, which self keeps valid.
    purchaseDialog_(what, [self, done](bool bought) {
        done(bought);
        self->pauseDescent(false);
    });
}

void GameView::refreshProps()
{
    if (!propsInUse_) return;
    for (Props::PropsType type : {Props::props_rainbow, Props::props_fireball, Props::props_tank})
        propsInUse_(type, false);
}

void GameView::useOrBuyProp(Props::PropsType type, Bubble::bubble_type kind, Purchase what)
{
    if (!field_ || !field_->isReady()) return;
    PropsManager* props = PropsManager::getInstance();
    // The stock is only read here; loading the bubble takes nothing off the count in this method.
    if (props->getOnePropsNumber(static_cast<int>(type)) >= 1) {
        shooter_->switchSpecialBubble(kind);
        return;
    }
    openPurchase(what, [this, type, kind](bool bought) {
        if (!bought) return;
        refreshProps();
        // The count is read again after the sale, so the bubble is loaded only when the stock
        // really holds one.
        if (PropsManager::getInstance()->getOnePropsNumber(static_cast<int>(type)) >= 1) shooter_->switchSpecialBubble(kind);
    });
}

void GameView::onBtnRainbow() { useOrBuyProp(Props::props_rainbow, Bubble::bubble_rainbow, Purchase::rainbow); }

void GameView::onBtnFireBubble()
{
    useOrBuyProp(Props::props_fireball, Bubble::bubble_fireball, Purchase::fireball);
}

void GameView::onBtnPetSkill()
{
    if (!field_ || !field_->isReady()) return;
    const Bubble* loaded = shooter_->getCurrentBubble();
    // With the skill bubble already loaded the press goes to the launcher even when the energy is
    // below 100, instead of offering a purchase.
    if (petEnergy_ >= 100 || (loaded && loaded->getType() == Bubble::bubble_petskill)) {
        shooter_->switchSpecialBubble(Bubble::bubble_petskill);
        return;
    }
    openPurchase(Purchase::pet_energy, [this](bool bought) {
        if (bought) setPetEnergy(100);
    });
}

void GameView::onBtnPowerTank()
{
    // Full energy returns early, so a tank is not spent for no gain.
    if (!field_ || !field_->isReady() || petEnergy_ >= 100) return;
    PropsManager* props = PropsManager::getInstance();
    const int tank = static_cast<int>(Props::props_tank);
    if (props->getOnePropsNumber(tank) < 1) {
        // Buying only refreshes the bar; the new tank is spent by another press.
        openPurchase(Purchase::energy_tank, [this](bool bought) {
            if (bought) refreshProps();
        });
        return;
    }
    // Taken off the stock before the callback below, so a listener that reads the count there sees
    // the reduced number.
    props->consumeOneProps(tank);
    if (propsInUse_) propsInUse_(Props::props_tank, false);
    setPetEnergy(100);
    if (shooter_->getState() == Shooter::shooter_bubble_prepared && phase_ == phase_playing &&
        !GameSettings::getInstance()->getBoolForKey("KEY2007") && getGoalCurrent() < getGoalTotal() && petSkillTutorial_)
        petSkillTutorial_();
}

void GameView::openUpgradeDialog(int globalStage)
{
    // The dialog may outlive this view (a screen switch carries it): it keeps the launcher it reports to.
    engine::RefPtr<Shooter> shooter(shooter_);
    // Both callbacks hold the counted launcher pointer, not the view, so they stay valid after the
    // view is gone.
    auto* dialog = ShooterUpgradeDialog::create([shooter](bool upgraded) { shooter->onLevelChanged(upgraded); },
                                                globalStage, [shooter] { shooter->createRainBow(); });
    if (!dialog) {
        field_->setIsStartDrop(true);
        return;
    }
    dialog->FaSheLineCallBack([shooter](bool upgraded) { shooter->onAimLineChanged(upgraded); });
    dialog->setField(field_);
    dialog->show(true);
}
