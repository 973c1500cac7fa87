// The launcher's life cycle: building, states, starting a level, refilling, firing, swapping, the count, the halo,
// the aim line and the end modes.
#include "InGame/Shooter.h"

#include <algorithm>
#include <cmath>

#include "InGame/AimLine.h"
#include "InGame/BubblePetSkill.h"
#include "InGame/BubblePictures.h"
#include "InGame/GameBase.h"
#include "InGame/InGameEffects.h"
#include "InGame/Scoring.h"
#include "engine/armature/armature.h"
#include "services/SoundManager.h"
#include "state/GameSettings.h"
#include "state/PropsManager.h"

using namespace engine;

// Moves bubbles from a waiting point to the launch point and on to the field, driven by a small
// state machine in which only shooter_bubble_prepared lets a shot or a swap through. start loads
// the first bubbles; shootBubble passes the current one to do_launch_bubble, which lowers the
// count and calls readyNextBubble to refill. The steps in between are timed actions that end by
// entering the prepared state. queue_ is shared by all of this and includes the bubbles already
// loaded, so setQueue must run before start. The end modes clear the launcher and can lead only to
// shooter_empty.
const char* const Shooter::AIM_HALO_FRAME[5] = {"aim_halo_blue.png", "aim_halo_green.png", "aim_halo_pink.png",
                                                "aim_halo_red.png", "aim_halo_yellow.png"};
const Vec2 Shooter::NEXT_BUBBLE_POINT(59, -59);

namespace {
// Sound effect ids.
constexpr int SOUND_WARNING = 3;
constexpr int SOUND_SHOOT = 8;
constexpr int SOUND_FIRE_SHOOT = 13;
constexpr int SOUND_RAINBOW_SHOOT = 15;
constexpr int SOUND_POWER_UP = 35;
constexpr int SOUND_REPLACE = 37;

const Vec2 LAUNCHER_POINT(7, -43);
const Vec2 PLATE_POINT(-28, -76);
const Vec2 UPGRADE_OFFSET(140, -45);
const Vec2 START_EFFECTS_OFFSET(-5, 10);
constexpr float PLATE_TURN_SECONDS = 30;
constexpr float HALO_TURN_SECONDS = 2;
// Shared by the bubble movements and by the waits that end in the prepared state, so the two stay
// in step when it changes.
constexpr float MOVE_SECONDS = 0.3f;
// The start: the current bubble grows after this wait, the next bubble a little later.
constexpr float START_CURRENT_WAIT = 0.7f;
constexpr float START_NEXT_WAIT = 0.9f;
constexpr float REFILL_NEXT_WAIT = 0.2f;
constexpr float SPURT_INTERVAL = 0.1f;
constexpr int SPURT_MAX = 30;
// Used both for the pulsing label and for the warning sound, which plays in readyNextBubble when
// exactly this many shots are left.
constexpr int PULSE_FROM = 5;
constexpr int MAX_LEVEL = 6;
const char* const SPURT_KEY = "spurt";

// Builds a new action on each call, because one action object cannot run on two nodes, and a swap
// needs one for each bubble.
FiniteTimeAction* moveAndScale(const Vec2& to, float scale)
{
    return Spawn::create(MoveTo::create(MOVE_SECONDS, to), ScaleTo::create(MOVE_SECONDS, scale));
}
} // namespace

Shooter* Shooter::create() { return createWithInit<Shooter>(); }

bool Shooter::init()
{
    if (!Node::init()) return false;
    // Must come before the armature is set up: its animation name is built from shooterLevel_, so
    // level 1 plays "a2".
    readLevels();

    launcher_ = Armature::create("fasheqi");
    if (launcher_) {
        launcher_->setPosition(LAUNCHER_POINT);
        launcher_->getAnimation()->play("a" + std::to_string(shooterLevel_ + 1));
        addChild(launcher_, 0);
    }
    Sprite* plate = BubblePictures::frame("paotai-zi-bg.png");
    plate->setPosition(PLATE_POINT);
    plate->runAction(RepeatForever::create(RotateBy::create(PLATE_TURN_SECONDS, 360)));
    addChild(plate, 3);
    label_ = Label::createWithBMFont("fonts/num_3.fnt", "");
    label_->setPosition(PLATE_POINT);
    addChild(label_, 3);
    aimLine_ = AimLine::create();
    addChild(aimLine_, 4);

    switchHint_ = MenuItemLabel::create(InGameEffects::createShooterSwitchHint(), [this](Ref*) { onBtnSwitchBubble(); });
    switchHint_->setPosition(LAUNCHER_POINT);
    switchHint_->setVisible(false);
    // The arrow may be null when its skeleton is not available; an empty node then stands in, so
    // the menu item still has a label to hold.
    Node* arrow = BubblePictures::skeleton("shengjitishi", "sjan");
    if (!arrow) arrow = Node::create();
    upgradeButton_ = MenuItemLabel::create(arrow, [this](Ref*) { onBtnUpgrade(); });
    upgradeButton_->setPosition(LAUNCHER_POINT + UPGRADE_OFFSET);
    Sprite* tapArea = BubblePictures::emptyOfSize(Size(50, 50));
    tutorialButton_ = MenuItemLabel::create(tapArea, [this](Ref*) { onBtnShootBubble(); });
    tutorialButton_->setVisible(false);
    Menu* menu = Menu::create(switchHint_, upgradeButton_, tutorialButton_);
    // A Menu places itself at the centre of the screen by default. At zero, the item positions
    // above count from the launcher's own origin.
    menu->setPosition(Vec2::ZERO);
    addChild(menu, 2);
    updateUpgradeButton();
    scheduleUpdate();
    return true;
}

const char* Shooter::getStateText(shooter_state state)
{
    switch (state) {
    case shooter_not_init: return "shooter_not_init";
    case shooter_start: return "shooter_start";
    case shooter_prepare_nextbubble: return "shooter_prepare_nextbubble";
    case shooter_bubble_prepared: return "shooter_bubble_prepared";
    case shooter_switch_bubble: return "shooter_switch_bubble";
    case shooter_shoot_bubble: return "shooter_shoot_bubble";
    case shooter_cut_mode: return "shooter_cut_mode";
    case shooter_spurt_bubbles: return "shooter_spurt_bubbles";
    case shooter_empty: return "shooter_empty";
    }
    return "unknown";
}

// Levels count from 1 and the table from 0, hence the subtraction. The 0 returned for other levels
// makes updateShooterCrit draw no critical shots.
float Shooter::criticalRatio(int launcherLevel)
{
    static const float RATIO[MAX_LEVEL] = {0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f};
    return launcherLevel >= 1 && launcherLevel <= MAX_LEVEL ? RATIO[launcherLevel - 1] : 0;
}

// Once cut mode, spurt mode or empty is reached, requests for other states are dropped without an
// error. A timed step that finishes late therefore cannot make the launcher ready again after the
// level has ended. The callback runs synchronously, after both state fields are updated, so a
// listener that asks for the state sees the new one.
void Shooter::enterState(shooter_state state)
{
    if (state == state_) return;
    const bool ending = state_ == shooter_cut_mode || state_ == shooter_spurt_bubbles || state_ == shooter_empty;
    if (ending && state != shooter_empty) return;
    previous_ = state_;
    state_ = state;
    log("Shooter:(%s --> %s)", getStateText(previous_), getStateText(state_));
    if (stateChanged_) stateChanged_(previous_, state_);
}

// Loads the current bubble, then a next one if at least two shots are left, and becomes ready when
// the last of them has grown. The colour comes from the stage's tutorial rule where one applies,
// otherwise from the field, or is 0 without a field. Uses the count set earlier through setQueue.
void Shooter::start(bool resume, int stage, int map)
{
    // Steps still pending from an earlier round must not land in this one.
    stopAllActions();
    unschedule(SPURT_KEY);
    // Written directly because enterState refuses to leave an end state for anything but
    // shooter_empty, which would block a restart.
    state_ = shooter_not_init;
    // Needs the full count, and must run before the first call to getNextBubbleColor, since it
    // also sets the dealing counter back to 0.
    updateShooterCrit();
    stage_ = stage;
    // Twenty stages to a map: stage 3 of map 2 gives 43. resumeFailedGame reverses this to recover
    // the map.
    globalStage_ = stage + 20 * map;
    removeBubble(current_);
    removeBubble(next_);
    showHoleUnderBubble(false);
    showSwitchHint(false);
    if (queue_ < 1) {
        enterState(shooter_empty);
        return;
    }
    enterState(shooter_start);
    playSound(SOUND_POWER_UP);
    for (Node* effect : {static_cast<Node*>(InGameEffects::createLightBeams(0.7f)),
                         static_cast<Node*>(InGameEffects::createEnergyTrail())}) {
        effect->setPosition(START_EFFECTS_OFFSET);
        addChild(effect, ORDER_START_EFFECTS);
    }

    GameSettings* settings = GameSettings::getInstance();
    const int tutorialStep = settings->getIntForKey("KEY1024");
    Vec2 point;
    int colour = 0, column = 0, row = 0;
    Bubble* current = nullptr;
    if (resume) {
        current = Bubble::create(Bubble::bubble_normal, Bubble::COLOR_RAINBOW);
        current->setFree(true);
    } else if (globalStage_ == 5 && !settings->getBoolForKey("KEY2017")) {
        current = Bubble::create(Bubble::bubble_fireball, 0);
    } else {
        bool found = false;
        if (globalStage_ == 0 && tutorialStep == 0 && field_) {
            found = field_->getBesideBall(point, colour, column, row, false, 0);
            if (found) field_->getPos(point, 0);
        } else if (globalStage_ == 1 && field_) {
            found = field_->getColor(colour);
        } else if (globalStage_ == 2 && field_ && !settings->getBoolForKey("KEY2015")) {
            found = field_->getBesideBall(point, colour, column, row, false, 1);
            if (found) field_->getPos(point, 1);
        }
        // Covers the stages without a rule as well as a rule whose search of the field found
        // nothing.
        if (!found) colour = field_ ? field_->randColorInMap() : 0;
        current = Bubble::create(Bubble::bubble_normal, colour);
    }
    current_ = current;
    addBubble(current_, Vec2::ZERO);
    growCurrent(START_CURRENT_WAIT);

    // With a single shot the launcher is ready after 0.7 + 0.3 = 1 second; with a next bubble,
    // after 0.9 + 0.3 = 1.2 seconds.
    float ready = START_CURRENT_WAIT + MOVE_SECONDS;
    if (queue_ >= 2) {
        // -1 means that no rule chose a colour. Only then is getNextBubbleColor asked, so a
        // tutorial colour does not use up a critical shot number.
        int nextColour = -1;
        if (globalStage_ == 1 && field_) {
            if (!field_->getColor(nextColour)) nextColour = -1;
        } else if (globalStage_ == 2 && field_ && !settings->getBoolForKey("KEY2015")) {
            if (field_->getBesideBall(point, nextColour, column, row, true, 1)) field_->getPos(point, 1);
            else nextColour = -1;
            settings->setBoolForKey("KEY2015", true, false);
        } else if (globalStage_ == 0 && tutorialStep == 0 && field_) {
            if (field_->getBesideBall(point, nextColour, column, row, true, 0)) field_->getPos(point, 1);
            else nextColour = -1;
        }
        makeNextBubble(nextColour >= 0 ? nextColour : getNextBubbleColor());
        next_->runAction(Sequence::create(DelayTime::create(START_NEXT_WAIT), ScaleTo::create(MOVE_SECONDS, NEXT_BUBBLE_SCALE)));
        ready = START_NEXT_WAIT + MOVE_SECONDS;
    }
    runAfter(ready, [this] {
        updateSwitchHint();
        enterState(shooter_bubble_prepared);
    });
}

// Raises the count first, because start goes straight to shooter_empty when it finds fewer than
// one shot. The map is worked out from the global stage: (43 - 3) / 20 = 2.
void Shooter::resumeFailedGame(int extra)
{
    setQueue(queue_ + extra);
    start(true, stage_, (globalStage_ - stage_) / 20);
}

// Negative counts become 0. The running pulse is stopped on each call so that pulses do not pile
// up, and the plain branch restores colour and size because a pulse may be stopped halfway. Spurt
// mode does not pulse, as it changes the count at every tick.
void Shooter::setQueue(int n)
{
    queue_ = std::max(0, n);
    label_->setString(std::to_string(queue_));
    label_->stopAllActions();
    if (queue_ >= 1 && queue_ <= PULSE_FROM && state_ != shooter_spurt_bubbles) {
        label_->runAction(RepeatForever::create(Sequence::create(
            CallFunc::create([this] {
                label_->setColor(Color3B::WHITE);
                label_->setScale(1);
            }),
            Spawn::create(TintTo::create(0.1f, 255, 0, 0), ScaleTo::create(0.1f, 1.5f)),
            Spawn::create(TintTo::create(0.5f, 255, 255, 255), ScaleTo::create(0.5f, 1)))));
    } else {
        label_->setColor(Color3B::WHITE);
        label_->setScale(1);
    }
}

// Moves the next bubble up to the launch point, fills the waiting point again, and becomes ready
// once the movements are over. When both places are already taken it only restores the ready
// state. Expects queue_ to be lowered already for the shot just fired.
void Shooter::readyNextBubble()
{
    if (current_ && next_) {
        enterState(shooter_bubble_prepared);
        return;
    }
    enterState(shooter_prepare_nextbubble);
    if (queue_ <= 0) {
        enterState(shooter_empty);
        return;
    }
    if (queue_ == PULSE_FROM) playSound(SOUND_WARNING);
    // Nothing at all in the launcher (shots added while it was empty): a next bubble first, to move up.
    if (!current_ && !next_) makeNextBubble(getNextBubbleColor());
    if (!current_ && next_) {
        current_ = next_;
        next_ = nullptr;
        // Ends a growth or move still running on the bubble, which would otherwise compete with
        // the new one over its scale and position.
        current_->stopAllActions();
        current_->runAction(Sequence::create(moveAndScale(Vec2::ZERO, 1),
                                             CallFunc::create([this] { showHoleUnderBubble(true); })));
    }
    float delay = 0;
    // One of the remaining shots is the current bubble, so a next one is due only from two
    // upwards. With one shot left the waiting point stays empty.
    if (!next_ && queue_ > 1) {
        // Bubbles put back earlier come first, before a new one is dealt. They are not added as
        // children again here, only placed and shrunk to 0 to grow like a new one.
        if (!returnQueue_.empty()) {
            next_ = returnQueue_.front();
            returnQueue_.pop_front();
            next_->setPosition(NEXT_BUBBLE_POINT);
            next_->setScale(0);
        } else {
            // Drawn even if the fireball below takes its place, so the dealing counter advances
            // either way.
            int colour = getNextBubbleColor();
            static int stageFiveCounter = 0;
            GameSettings* settings = GameSettings::getInstance();
            if (globalStage_ == 5 && !settings->getBoolForKey("KEY2017") && ++stageFiveCounter == 2) {
                next_ = Bubble::create(Bubble::bubble_fireball, 0);
                addBubble(next_, NEXT_BUBBLE_POINT);
                settings->setBoolForKey("KEY2017", true, false);
            } else {
                makeNextBubble(colour);
            }
        }
        next_->runAction(Sequence::create(DelayTime::create(REFILL_NEXT_WAIT), ScaleTo::create(MOVE_SECONDS, NEXT_BUBBLE_SCALE)));
        delay = REFILL_NEXT_WAIT;
    }
    // 0.5 seconds when a new next bubble has to appear, 0.3 when the current one only moves up.
    runAfter(delay + MOVE_SECONDS, [this] {
        updateSwitchHint();
        enterState(shooter_bubble_prepared);
        if (field_ && field_->getIsOver()) stopAllActions();
    });
}

// Counts each bubble it deals; when the count is in critical_, a coin toss picks fireball or
// rainbow. The result is a colour of a normal bubble, and do_launch_bubble turns it into the real
// type when it is fired.
int Shooter::getNextBubbleColor()
{
    ++criticalCounter_;
    if (critical_.count(criticalCounter_)) return (lrand48() & 1) ? Bubble::COLOR_FIREBALL : Bubble::COLOR_RAINBOW;
    return field_ ? field_->randColorInMap() : 0;
}

// Draws distinct numbers from 1 to n - 1, since the first bubble is loaded by start without going
// through getNextBubbleColor. Level 2 with 20 shots gives round(20 * 0.10 + 1) = 3 critical shots.
// With a single shot there are no candidates and the set stays empty.
void Shooter::updateShooterCrit()
{
    const int n = queue_;
    const float r = criticalRatio(shooterLevel_);
    const int count = n >= 1 && r > 0 ? static_cast<int>(std::round(static_cast<float>(n) * r + 1)) : 0;
    criticalCounter_ = 0;
    critical_.clear();
    std::vector<int> candidates;
    for (int i = 1; i < n; ++i) candidates.push_back(i);
    while (!candidates.empty() && static_cast<int>(critical_.size()) < count) {
        const size_t at = static_cast<size_t>(lrand48() % static_cast<long>(candidates.size()));
        critical_.insert(candidates[at]);
        // Taking the drawn number out prevents duplicates and ensures that the loop ends when the
        // candidates run out.
        candidates.erase(candidates.begin() + static_cast<long>(at));
    }
}

// Leaving the prepared state at once makes further taps do nothing until the refill is done.
// Attempts are counted here, so a shot the field refuses counts too; update relies on this number.
void Shooter::shootBubble(const Vec2& direction)
{
    if (!isReady()) return;
    ++shotsAttempted_;
    enterState(shooter_shoot_bubble);
    if (current_->getType() == Bubble::bubble_petskill) fireSkillBubble(direction);
    else do_launch_bubble(direction);
}

// Converts a critical bubble to its real type, offers it to the field, and on success pays for it
// and refills. The original type and colour are kept so that a refusal can undo the conversion.
void Shooter::do_launch_bubble(const Vec2& direction)
{
    Bubble* shot = current_;
    if (!shot) return;
    const Bubble::bubble_type kind = shot->getType();
    const int colour = shot->getColor();
    if (kind == Bubble::bubble_normal && (colour == Bubble::COLOR_RAINBOW || colour == Bubble::COLOR_FIREBALL)) {
        shot->setTo(colour == Bubble::COLOR_RAINBOW ? Bubble::bubble_rainbow : Bubble::bubble_fireball, -1);
        // Marks a dealt special bubble as free, so that the check after the launch does not take a
        // prop from the player's stock.
        shot->setFree(true);
    }
    if (!field_ || !field_->shoot_bubble(shot, direction)) {
        // Refused (no path): the bubble stays loaded as it was and may be fired again.
        if (shot->getType() != kind || shot->getColor() != colour) shot->setTo(kind, colour);
        enterState(shooter_bubble_prepared);
        return;
    }
    ++shotsLaunched_;
    showHoleUnderBubble(false);
    showSwitchHint(false);
    const Bubble::bubble_type fired = shot->getType();
    if (fired == Bubble::bubble_fireball && !shot->isFree()) {
        PropsManager::getInstance()->consumeOneProps(Props::props_fireball);
        if (propsInUse_) propsInUse_(Props::props_fireball, false);
    } else if (fired == Bubble::bubble_rainbow && !shot->isFree()) {
        PropsManager::getInstance()->consumeOneProps(Props::props_rainbow);
        if (propsInUse_) propsInUse_(Props::props_rainbow, false);
    }
    playSound(fired == Bubble::bubble_fireball ? SOUND_FIRE_SHOOT
              : fired == Bubble::bubble_rainbow ? SOUND_RAINBOW_SHOOT
                                                : SOUND_SHOOT);
    auto* skill = fired == Bubble::bubble_petskill ? static_cast<BubblePetSkill*>(shot) : nullptr;
    // A skill with several shots reloads itself and returns early, leaving queue_ and the next
    // bubble alone. With 3 shots left, a copy with 2 is loaded; only the last shot goes on to
    // lower the count and refill.
    if (skill && skill->getShotsLeft() > 1) {
        BubblePetSkill* again = BubblePetSkill::create(skill->getSkillId(), skill->getLevel(), skill->getShotsTotal());
        again->setShotsLeft(skill->getShotsLeft() - 1);
        current_ = again;
        addBubble(again, Vec2::ZERO);
        // addBubble leaves the scale at 0, and no growth is run here, so the copy must be made
        // visible directly.
        again->setScale(1);
        enterState(shooter_bubble_prepared);
        return;
    }
    // Only the pointer is cleared. removeBubble would also detach the bubble that has just been
    // handed to the field.
    current_ = nullptr;
    setQueue(queue_ - 1);
    readyNextBubble();
}

// Only the two pointers change places; the shot count and the critical numbers stay as they are.
// The field's first-swap callback runs before the check for two bubbles, so it is used up even
// when there is no next bubble to swap with.
void Shooter::onBtnSwitchBubble()
{
    if (!isReady()) return;
    if (field_) {
        if (std::function<void()> first = field_->takeFirstSwapCallback()) first();
    }
    if (!current_ || !next_) return;
    enterState(shooter_switch_bubble);
    std::swap(current_, next_);
    showHoleUnderBubble(false);
    showSwitchHint(false);
    // Also cancels a pending halo step of the bubble's earlier approach, which is part of the same
    // sequence.
    current_->stopAllActions();
    current_->runAction(Sequence::create(moveAndScale(Vec2::ZERO, 1),
                                         CallFunc::create([this] { showHoleUnderBubble(true); })));
    next_->stopAllActions();
    next_->runAction(moveAndScale(NEXT_BUBBLE_POINT, NEXT_BUBBLE_SCALE));
    runAfter(MOVE_SECONDS, [this] {
        updateSwitchHint();
        enterState(shooter_bubble_prepared);
    });
    playSound(SOUND_REPLACE);
}

// 0 to 4 are the plain colours, 3 also serves fireballs and skill bubbles, 5 is the rainbow, and
// -1 means nothing is loaded. Critical bubbles, still of the normal type, are recognised by their
// colour.
int Shooter::aimColorIndex() const
{
    if (!current_) return -1;
    switch (current_->getType()) {
    case Bubble::bubble_rainbow: return 5;
    case Bubble::bubble_fireball:
    case Bubble::bubble_petskill: return 3;
    default: break;
    }
    const int colour = current_->getColor();
    return colour == Bubble::COLOR_RAINBOW ? 5 : colour == Bubble::COLOR_FIREBALL ? 3 : colour;
}

void Shooter::showAimLine(const Vec2& direction)
{
    if (!isReady() || !field_) return;
    int kind = current_->getType();
    // A critical fireball is still a normal bubble until it is launched, so the field is asked for
    // the path of the type it will become.
    if (kind == Bubble::bubble_normal && current_->getColor() == Bubble::COLOR_FIREBALL) kind = Bubble::bubble_fireball;
    std::vector<Vec2> points = field_->get_aim_line(kind, direction);
    if (points.size() >= 3) {
        // The first segment is free; the budget covers only what follows the first bend. At level
        // 2 the budget is two diameters: a second segment of 1.5 leaves 0.5, so a third of length
        // 1 is cut in half. At level 0 the loop does not run and only the first two points are
        // kept.
        float budget = Bubble::BUBBLE_DIAMETER * static_cast<float>(aimLineLevel_ > 5 ? 20 : aimLineLevel_);
        size_t kept = 2;
        for (size_t i = 2; i < points.size() && budget > 0; ++i) {
            const Vec2 segment = points[i] - points[i - 1];
            const float length = segment.length();
            if (length > budget) {
                points[i] = points[i - 1] + segment * (budget / length);
                kept = i + 1;
                break;
            }
            budget -= length;
            kept = i + 1;
        }
        points.resize(kept);
    }
    aimPoints_ = points;
    aimLine_->showLine(aimColorIndex(), points);
}

void Shooter::hideAimLine() { aimLine_->hideLine(); }

// Takes down the old halo before building one, so there is at most one and it fits the current
// bubble. Its draw order is below that of the bubbles.
void Shooter::showHoleUnderBubble(bool show)
{
    if (halo_) {
        halo_->removeFromParent();
        halo_ = nullptr;
    }
    if (!show || !current_) return;
    if (current_->getType() == Bubble::bubble_rainbow) {
        halo_ = Sprite::create();
        Sprite* ring = BubblePictures::frame("rainbow.png");
        // ScaleTo and FadeTo head for fixed values, so without this reset the ring would stay
        // large and invisible after its first round.
        ring->runAction(RepeatForever::create(Sequence::create(
            CallFunc::create([ring] {
                ring->setScale(1);
                ring->setOpacity(255);
            }),
            Spawn::create(ScaleTo::create(2, 2), FadeTo::create(2, 0)))));
        halo_->addChild(ring);
        Sprite* glow = Sprite::create();
        glow->setOpacity(0);
        // Hidden for 1 second, shown for the length of the animation, hidden for another 0.6. If
        // the animation is not available, its step is left out and the cycle still runs.
        std::vector<FiniteTimeAction*> steps{DelayTime::create(1), FadeTo::create(0, 255)};
        if (Animate* shine = BubblePictures::frameAnimation("rainbow_guanghuan")) steps.push_back(shine);
        steps.push_back(FadeTo::create(0, 0));
        steps.push_back(DelayTime::create(0.6f));
        glow->runAction(RepeatForever::create(Sequence::create(steps)));
        halo_->addChild(glow);
    } else {
        const int kind = current_->getType();
        const int colour = current_->getColor();
        const int i = kind == Bubble::bubble_fireball || kind == Bubble::bubble_petskill || colour < 0 ? 3 : colour % 5;
        halo_ = BubblePictures::frame(AIM_HALO_FRAME[i]);
        halo_->setScale(2);
        halo_->runAction(RepeatForever::create(RotateBy::create(HALO_TURN_SECONDS, 360)));
    }
    halo_->setPosition(Vec2::ZERO);
    addChild(halo_, ORDER_HALO);
}

void Shooter::showSwitchHint(bool show) { switchHint_->setVisible(show); }

void Shooter::updateSwitchHint()
{
    showSwitchHint(current_ && next_ && current_->getType() == Bubble::bubble_normal);
}

// Special types keep their look, as they do not depend on a field colour. The returned bubbles are
// included because readyNextBubble loads them later without checking their colour again.
void Shooter::onColorCleard(int colour)
{
    auto recolour = [this, colour](Bubble* b) {
        if (b && b->getType() == Bubble::bubble_normal && b->getColor() == colour)
            b->setTo(Bubble::bubble_normal, field_ ? field_->randColorInMap() : 0);
    };
    recolour(current_);
    recolour(next_);
    for (Bubble* b : returnQueue_) recolour(b);
}

void Shooter::cleanLauncher()
{
    removeBubble(current_);
    removeBubble(next_);
    for (Bubble* b : returnQueue_) b->removeFromParent();
    returnQueue_.clear();
    showHoleUnderBubble(false);
    showSwitchHint(false);
}

// Enters the mode before clearing, so that pending steps can no longer make the launcher ready.
// Listeners see two changes: to cut mode, then to empty.
void Shooter::enterCutMode()
{
    enterState(shooter_cut_mode);
    cleanLauncher();
    setQueue(0);
    enterState(shooter_empty);
}

// The state comes first because setQueue reads it to decide against pulsing. With 40 shots left
// the count drops to 30, which are released over about 3 seconds.
void Shooter::enterSpurtMode()
{
    enterState(shooter_spurt_bubbles);
    cleanLauncher();
    setQueue(std::min(queue_, SPURT_MAX));
    schedule([this](float) { spurtTick(); }, SPURT_INTERVAL, SPURT_KEY);
}

// Releases one bubble per tick and notices the empty count only on the tick after the last bubble,
// when it removes its own timer.
void Shooter::spurtTick()
{
    if (state_ != shooter_spurt_bubbles) return;
    if (queue_ < 1) {
        unschedule(SPURT_KEY);
        enterState(shooter_empty);
        return;
    }
    setQueue(queue_ - 1);
    Bubble* bubble = Bubble::create(Bubble::bubble_normal, field_ ? field_->randColorInMap() : 0);
    bubble->setPosition(Vec2::ZERO);
    addChild(bubble, ORDER_BUBBLE);
    if (scoring_) scoring_->addShootBubble(bubble);
}

// Shows the free aim-line tip once the player has paused for 1.5 seconds of frames after the
// second attempt. A third attempt made sooner ends the wait, and setting the count to 3 keeps the
// check from running again.
void Shooter::update(float dt)
{
    if (shotsAttempted_ != 2) return;
    if (GameSettings::getInstance()->getIntForKey("KEY1023") != 0) return;
    freeLineTimer_ += dt;
    if (freeLineTimer_ >= 1.5f) {
        jugeFreeLineOrNot();
        freeLineTimer_ = 0;
        shotsAttempted_ = 3;
    }
}

void Shooter::setCharacter(int skillId, int level, std::function<void()> characterShoot)
{
    hasCharacter_ = true;
    skillId_ = skillId;
    characterLevel_ = level;
    characterShoot_ = std::move(characterShoot);
}

void Shooter::setPetEnergyAccess(std::function<float()> read, std::function<void(float)> write)
{
    readEnergy_ = std::move(read);
    writeEnergy_ = std::move(write);
}

// Writes before notifying, so that a listener reading the energy gets the new value.
void Shooter::setPetEnergy(float energy)
{
    if (writeEnergy_) writeEnergy_(energy);
    if (petEnergyChanged_) petEnergyChanged_();
}

void Shooter::playSound(int effectId)
{
    if (effectObserver_) effectObserver_(effectId);
    SoundManager::getInstance()->playEffect(effectId, false);
}

// The wait belongs to the launcher node, so stopAllActions on the launcher cancels it, while
// stopping a bubble's actions does not.
void Shooter::runAfter(float delay, std::function<void()> fn)
{
    runAction(Sequence::create(DelayTime::create(std::max(0.0f, delay)), CallFunc::create(std::move(fn))));
}

// The bubble starts invisible at scale 0; the caller has to grow it or set its scale.
void Shooter::addBubble(Bubble* bubble, const Vec2& at)
{
    bubble->setPosition(at);
    bubble->setScale(0);
    addChild(bubble, ORDER_BUBBLE);
}

// Runs on the bubble itself, so removing the bubble also drops the halo step. Requires current_ to
// be set.
void Shooter::growCurrent(float wait)
{
    current_->runAction(Sequence::create(DelayTime::create(wait), ScaleTo::create(MOVE_SECONDS, 1),
                                         CallFunc::create([this] { showHoleUnderBubble(true); })));
}

// Overwrites next_ without removing a bubble already there, so call it only when the waiting point
// is empty.
void Shooter::makeNextBubble(int colour)
{
    next_ = Bubble::create(Bubble::bubble_normal, colour);
    if (colour == Bubble::COLOR_RAINBOW || colour == Bubble::COLOR_FIREBALL) next_->setFree(true);
    addBubble(next_, NEXT_BUBBLE_POINT);
}

// Takes the pointer by reference so that the member itself becomes null, which makes a second call
// harmless.
void Shooter::removeBubble(Bubble*& bubble)
{
    if (!bubble) return;
    bubble->removeFromParent();
    bubble = nullptr;
}
