/*
 * Drives a level without a player by sending touches to the dispatcher and calling the button
 * handlers. playToEnd alternates one director frame with one step, and step does at most one
 * thing: answer a dialog, cut the ball, follow a tutorial, or carry out the move that Bot chooses.
 * Only an accepted shot makes step return true. Loading and swapping return false, and the
 * following step decides again with the changed launcher.
 */
#include "InGame/BotPlayer.h"

#include "InGame/BottomBar.h"
#include "InGame/CutTheMoon.h"
#include "InGame/GameView.h"
#include "InGame/Scoring.h"
#include "InGame/Shooter.h"
#include "engine/core/core.h"
#include "state/PropsManager.h"
#include "ui/DialogManager.h"
#include "ui/ShooterUpgradeDialog.h"

using namespace engine;

namespace {
// How far from the launcher the finger lifts: well outside the launcher's touch-free square, inside the view.
constexpr float TOUCH_DISTANCE = 200;
constexpr int TOUCH_ID = 1;
constexpr float FULL_ENERGY = 100;
// A fixed time step, so the course of a level does not depend on how fast the frames are computed.
constexpr float FRAME = 1.0f / 24;
} // namespace

BotPlayer::BotPlayer(GameView* view, Bot::Style style) : view_(view), bot_(style) {}

Vec2 BotPlayer::touchPointFor(const Vec2& direction) const
{
    // The launcher's position is in the view's coordinates while touches are sent in world
    // coordinates. Direction (0.6, 0.8) puts the finger 120 right of and 160 above the launcher
    // before the conversion.
    return view_->convertToWorldSpace(view_->getLauncherPosition() + direction * TOUCH_DISTANCE);
}

// Both phases go out within one call, so no frame passes between press and release.
void BotPlayer::tap(const Vec2& world)
{
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouch(EventTouch::Phase::BEGAN, TOUCH_ID, world);
    dispatcher->dispatchTouch(EventTouch::Phase::ENDED, TOUCH_ID, world);
}

Bot::Means BotPlayer::means() const
{
    Bot::Means m;
    PropsManager* props = PropsManager::getInstance();
    m.rainbows = props->getOnePropsNumber(Props::props_rainbow);
    // After a refused fireball the count is reported as 0; otherwise the bot could load it again
    // and be refused over and over.
    m.fireballs = fireballRefused_ ? 0 : props->getOnePropsNumber(Props::props_fireball);
    m.tanks = props->getOnePropsNumber(Props::props_tank);
    // Uses the shooter without a test, so step checks it before calling means().
    m.skillPossible = view_->getShooter()->hasCharacter();
    m.skillReady = m.skillPossible && view_->getPetEnergy() >= FULL_ENERGY;
    return m;
}

// True means a dialog is in charge, even when nothing was tapped, and step then leaves the game
// alone for this frame.
bool BotPlayer::answerUpgradeDialog()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (Node* overlay = scene ? scene->getChildByName(ShooterUpgradeDialog::OVERLAY_NAME) : nullptr) {
        tap(overlay->convertToWorldSpace(Vec2(overlay->getContentSize().width / 2, overlay->getContentSize().height / 2)));
        return true;
    }
    for (DialogLayer* dialog : DialogManager::getInstance()->getRunningDialogs()) {
        auto* upgrade = dynamic_cast<ShooterUpgradeDialog*>(dialog);
        if (!upgrade) continue;
        // Not fully shown yet, or waiting for its tip: block the other moves but press nothing.
        if (upgrade->getState() != DialogLayer::state_shown || upgrade->isWaitingForTip()) return true;
        // The tutorial's free step through its tip, then out: the bot spends no diamonds.
        const char* path = upgrade->getShooterTip() ? "Image_29/Panel_58/UpgradeButton"
                           : upgrade->getLineTip()  ? "Image_29/Panel_58_1/UpgradeButton"
                                                    : "Image_29/Panel_11/Button_13";
        // Without the expected button the dialog is dismissed, so that it cannot hold up the
        // level.
        if (ui::Widget* button = ui::Helper::seekWidgetByPath(upgrade->getLayoutRoot(), path))
            tap(button->convertToWorldSpaceAR(Vec2::ZERO));
        else upgrade->dismiss(false);
        return true;
    }
    return false;
}

bool BotPlayer::slash()
{
    Scoring* scoring = view_->getScoring();
    CutTheMoon* ball = scoring ? scoring->getCutBall() : nullptr;
    if (!ball || !scoring->isCutting()) return false;
    if (LayerColor* tutorial = scoring->getCutTutorial()) {
        // The overlay goes with a tap anywhere on it.
        tap(tutorial->convertToWorldSpace(Vec2(tutorial->getContentSize().width / 2, tutorial->getContentSize().height / 2)));
        return true;
    }
    if (ball->getMode() != CutTheMoon::cut_mode_cutting && ball->getMode() != CutTheMoon::cut_mode_slow) return false;
    // The counter advances only while the ball can be cut, and only multiples of SLASH_EVERY give
    // a stroke.
    if (cutFrames_++ % SLASH_EVERY != 0) return false;
    // One stroke straight across the ball, alternately up and down its slope.
    const Vec2 centre = scoring->convertToWorldSpace(ball->ballCentre());
    // The counter is already incremented here; dividing it by the interval gives a number that
    // rises by one per stroke, and its parity picks the slope. The stroke spans 400 units across
    // and 160 in height.
    const Vec2 reach = (cutFrames_ / SLASH_EVERY) % 2 ? Vec2(200, 80) : Vec2(200, -80);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouch(EventTouch::Phase::BEGAN, TOUCH_ID, centre - reach);
    dispatcher->dispatchTouch(EventTouch::Phase::MOVED, TOUCH_ID, centre + reach);
    dispatcher->dispatchTouch(EventTouch::Phase::ENDED, TOUCH_ID, centre + reach);
    return true;
}

bool BotPlayer::step()
{
    // Comes before the phase check, so dialogs and the ball are handled outside phase_playing too.
    if (answerUpgradeDialog() || slash()) return false;
    Shooter* shooter = view_->getShooter();
    GameBase* field = view_->getField();
    if (!shooter || !field || view_->getPhase() != GameView::phase_playing) return false;
    // While the field is not ready, the tutorial branches are passed over and choose returns none,
    // so nothing is pressed.
    if (shooter->inShootBubbleTut() && field->isReady()) {
        // The first stage's tutorial waits for a tap on its button, which fires along the tutorial's direction.
        MenuItem* button = shooter->getTutorialButton();
        // The touch lands on the button, so the shot's direction has to be passed separately for
        // the report.
        return tapToFire(button->getParent()->convertToWorldSpace(button->getPosition()), shooter->getTutorialDirection());
    }
    if ((shooter->isUpgradeTipShown() || shooter->isAimLineTipShown()) && field->isReady()) {
        // The upgrade tutorial's spotlight lets only its button through: follow it.
        MenuItem* button = shooter->getUpgradeButton();
        tap(button->getParent()->convertToWorldSpace(button->getPosition()));
        return false;
    }
    if (bar_ && bar_->getTutorialTip() && field->isReady()) {
        // The pet skill tutorial's spotlight swallows every other touch, shots included: press the skill button.
        MenuItem* button = bar_->getButton(4);
        if (button) tap(button->getParent()->convertToWorldSpace(button->getPosition()));
        return false;
    }
    const Bot::Move move = bot_.choose(*shooter, *field, means());
    switch (move.action) {
    case Bot::Action::none: return false;
    case Bot::Action::swap: shooter->onBtnSwitchBubble(); return false;
    case Bot::Action::loadRainbow: view_->onBtnRainbow(); return false;
    case Bot::Action::loadFireball: view_->onBtnFireBubble(); return false;
    case Bot::Action::loadSkill: view_->onBtnPetSkill(); return false;
    case Bot::Action::useTank: view_->onBtnPowerTank(); return false;
    case Bot::Action::fire: break;
    }
    if (tapToFire(touchPointFor(move.direction), move.direction)) return true;
    // Refused: a fireball without a path goes back; anything else tries another way next frame.
    Bubble* current = shooter->getCurrentBubble();
    // The same button that loaded the fireball is pressed again to put it back.
    if (current && current->getType() == Bubble::bubble_fireball) {
        fireballRefused_ = true;
        view_->onBtnFireBubble();
    } else if (shooter->getNextBubble()) {
        // On an unchanged field the careful bot would pick the same refused direction again; the
        // other bubble gives it a different choice.
        shooter->onBtnSwitchBubble();
    }
    return false;
}

bool BotPlayer::tapToFire(const Vec2& world, const Vec2& direction)
{
    Shooter* shooter = view_->getShooter();
    const Bubble* loaded = shooter->getCurrentBubble();
    // Kind and colour are read before the tap, since firing can change which bubble is loaded.
    const int kind = loaded ? loaded->getType() : 0;
    const int colour = loaded ? loaded->getColor() : 0;
    const int launched = shooter->getShotsLaunched();
    tap(world);
    // A skill shot leaves after its effect, so only a launcher still loaded and ready was refused.
    if (shooter->getShotsLaunched() == launched && shooter->isReady()) return false;
    // Counted before the callback, so the number passed on includes this shot.
    ++shots_;
    if (shotFired_) shotFired_(shots_, direction, kind, colour);
    return true;
}

// Returns the frames run. A result equal to frameLimit does not tell whether the level finished on
// the last frame, so the caller must look at the phase. At 24 frames per second, a limit of 1440
// is one minute of game time.
long BotPlayer::playToEnd(long frameLimit, const std::function<void()>& afterFrame)
{
    Director* director = Director::getInstance();
    long frames = 0;
    while (view_->getPhase() != GameView::phase_finished && frames < frameLimit) {
        director->step(FRAME);
        ++frames;
        if (afterFrame) afterFrame();
        // The frame or the callback may have ended the level, so the phase is tested again before
        // anything is pressed.
        if (view_->getPhase() != GameView::phase_finished) step();
    }
    return frames;
}
