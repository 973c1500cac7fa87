// The launcher's special bubbles: loading and unloading props and the skill bubble, and firing a skill bubble
// with its effect.
#include <cmath>

#include "InGame/BubblePetSkill.h"
#include "InGame/BubblePictures.h"
#include "InGame/InGameEffects.h"
#include "InGame/Shooter.h"
#include "state/PropsManager.h"

using namespace engine;

namespace {
constexpr int SOUND_EQUIP_PROP = 11;
// Both the energy a skill bubble needs to load and the amount given back when it is unloaded
// unfired.
constexpr float FULL_ENERGY = 100;
constexpr float LOAD_SECONDS = 0.3f;
constexpr float PUSH_BACK_SECONDS = 0.2f;
// The skill shots wait for their effect before the bubble leaves.
constexpr float CHARGE_SECONDS = 0.5f;
constexpr float FIRE_SECONDS = 0.3f;
constexpr float RADIANS_TO_DEGREES = 57.29578f;

// Every kind but the fireball maps to the rainbow prop, so callers branch off the pet skill first;
// it is paid for in energy, not in props.
Props::PropsType propOf(int kind) { return kind == Bubble::bubble_fireball ? Props::props_fireball : Props::props_rainbow; }

} // namespace

// Works as a toggle on the loaded bubble. The same kind again unloads it, another special replaces
// it, and a normal bubble is pushed back to the next slot to make room. Each refusal returns false
// before the state, the queue or the bubbles are touched.
bool Shooter::switchSpecialBubble(Bubble::bubble_type kind)
{
    if (!isReady()) return false;
    if (kind != Bubble::bubble_rainbow && kind != Bubble::bubble_fireball && kind != Bubble::bubble_petskill)
        return false;
    const Bubble::bubble_type old = current_->getType();
    const bool unload = old == kind;
    const bool replace = !unload && old != Bubble::bubble_normal;
    // A multi-shot skill stays until all its shots are gone. Checked before any prop is reported in use.
    if (unload || replace) {
        // Only skill 2 is held back: with 2 of 3 shots left the switch is refused, with 3 of 3 it
        // goes through.
        auto* skill = old == Bubble::bubble_petskill ? static_cast<BubblePetSkill*>(current_) : nullptr;
        if (skill && skill->getSkillId() == 2 && skill->getShotsLeft() != skill->getShotsTotal()) return false;
    }
    if (!unload) {
        if (kind == Bubble::bubble_petskill) {
            if (!hasCharacter_ || !readEnergy_ || petEnergy() < FULL_ENERGY) return false;
        } else {
            if (PropsManager::getInstance()->getOnePropsNumber(propOf(kind)) < 1) return false;
            // The new prop is reported in use before the old one is given back below, so swapping
            // rainbow for fireball reports fireball true, then rainbow false.
            if (propsInUse_) propsInUse_(propOf(kind), true);
        }
    }
    enterState(shooter_switch_bubble);
    showHoleUnderBubble(false);
    showSwitchHint(false);

    if (!unload && !replace) {
        if (next_) {
            next_->stopAllActions();
            next_->runAction(ScaleTo::create(PUSH_BACK_SECONDS, 0));
            // The waiting bubble is only shrunk out of sight, not removed, because returnQueue_
            // still holds it.
            returnQueue_.push_front(next_);
        }
        next_ = current_;
        current_ = nullptr;
        next_->stopAllActions();
        next_->runAction(Spawn::create(MoveTo::create(LOAD_SECONDS, NEXT_BUBBLE_POINT),
                                       ScaleTo::create(LOAD_SECONDS, NEXT_BUBBLE_SCALE)));
    } else {
        // Pairs with the increment further down: unloading ends one lower, swapping one special
        // for another ends level, and loading over a normal bubble ends one higher.
        setQueue(queue_ - 1);
        if (old == Bubble::bubble_petskill) {
            if (hasCharacter_ && writeEnergy_) setPetEnergy(FULL_ENERGY);
        } else if (propsInUse_) {
            propsInUse_(propOf(old), false);
        }
        Bubble* gone = current_;
        // The launcher lets go of the bubble at once, while the node lives on as a child until its
        // shrinking action removes it.
        current_ = nullptr;
        gone->stopAllActions();
        gone->runAction(Sequence::create(ScaleTo::create(LOAD_SECONDS, 0), RemoveSelf::create()));
        if (unload) {
            // This path skips the callback at the end that enters shooter_bubble_prepared, so
            // readyNextBubble() has to carry on from the switching state.
            readyNextBubble();
            return true;
        }
    }

    playSound(SOUND_EQUIP_PROP);
    setQueue(queue_ + 1);
    Sprite* flash = InGameEffects::createOneShot("jinengjiazai", 0);
    flash->setScale(2);
    addChild(flash, ORDER_BUBBLE);
    Bubble* special = nullptr;
    if (kind == Bubble::bubble_petskill) {
        setPetEnergy(0);
        special = BubblePetSkill::create(skillId_, characterLevel_, 1);
    } else {
        special = Bubble::create(kind, -1);
    }
    current_ = special;
    addBubble(special, Vec2::ZERO);
    // The launcher is prepared again only when the growth ends. Stopping this bubble's actions
    // earlier would drop the callback and leave the state at shooter_switch_bubble.
    special->runAction(Sequence::create(ScaleTo::create(LOAD_SECONDS, 1), CallFunc::create([this] {
                                            showHoleUnderBubble(true);
                                            updateSwitchHint();
                                            enterState(shooter_bubble_prepared);
                                        })));
    return true;
}

// The loaded bubble must be a BubblePetSkill, since the cast is unchecked. The effect starts at
// once and the launch follows later, so the direction is captured by value.
void Shooter::fireSkillBubble(const Vec2& direction)
{
    if (characterShoot_) characterShoot_();
    auto* skill = static_cast<BubblePetSkill*>(current_);
    // The angle runs counter-clockwise from the right while node rotation runs clockwise, hence
    // the minus signs below. Straight up gives 90, which turns the blast by 0 and the other
    // effects by -90.
    const float angle = std::atan2(direction.y, direction.x) * RADIANS_TO_DEGREES;
    switch (skill->getSkillId()) {
    case 1:
    case 2: {
        Sprite* charge = InGameEffects::createOneShot("pet01_xuli", 0);
        charge->setPosition(current_->getPosition());
        addChild(charge, ORDER_SKILL_EFFECTS);
        Sprite* blast = Sprite::create();
        blast->setPosition(current_->getPosition());
        blast->setAnchorPoint(Vec2(0.5045872f, 0.3005464f));
        blast->setRotation(90 - angle);
        // The launch is one step of the blast's own sequence, so removing the blast within the
        // first half second would cancel the shot. The firing animation joins only if its frames
        // exist.
        std::vector<FiniteTimeAction*> steps{DelayTime::create(CHARGE_SECONDS),
                                             CallFunc::create([this, direction] { do_launch_bubble(direction); })};
        if (Animate* fire = BubblePictures::frameAnimation("pet01_paohuo")) steps.push_back(fire);
        steps.push_back(RemoveSelf::create());
        blast->runAction(Sequence::create(steps));
        addChild(blast, ORDER_SKILL_EFFECTS);
        // Returning here keeps the delayed launch at the end from firing the bubble a second time.
        return;
    }
    case 3: skillEffect("pet03_fashe", Vec2::ANCHOR_MIDDLE, -angle, 2); break;
    case 4: skillEffect("pet04_fashe", Vec2(0.2517986f, 0.5f), -angle, 2); break;
    case 5: skillEffect("pet05_fashe", Vec2(0.3899371f, 0.5f), -angle, 2); break;
    // An id without an effect still launches after the common delay.
    default: break;
    }
    runAfter(FIRE_SECONDS, [this, direction] { do_launch_bubble(direction); });
}

// Must run while current_ is still loaded, as the effect takes its position. The anchor is the
// point of the picture laid on the bubble, and the rotation turns about it.
void Shooter::skillEffect(const char* animation, const Vec2& anchor, float rotation, float scale)
{
    Sprite* effect = InGameEffects::createOneShot(animation, 0);
    effect->setPosition(current_->getPosition());
    effect->setAnchorPoint(anchor);
    effect->setRotation(rotation);
    effect->setScale(scale);
    addChild(effect, ORDER_SKILL_EFFECTS);
}
