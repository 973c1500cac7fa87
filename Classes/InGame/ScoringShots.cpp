// The bucket area's reading of each shot: combo, misses, energy, burst scores, the combo tip, fever and the
// drop effects.
#include "InGame/Scoring.h"

#include <algorithm>
#include <string>

#include "InGame/BubblePictures.h"
#include "engine/armature/armature.h"
#include "engine/core/core.h"
#include "services/SoundManager.h"

using namespace engine;

namespace {
// For the first miss in a row, the second, and the third or later.
constexpr int SOUND_FAIL1 = 32, SOUND_FAIL2 = 33, SOUND_FAIL3 = 34;
constexpr int SOUND_BOILING = 39;
// Scoring shots in a row that start fever.
constexpr int FEVER_COMBO = 6;
constexpr int LABEL_ORDER = 255;
constexpr int COMBO_TIP_ORDER = 255;
constexpr const char* SCORE_FONT = "fonts/num_4.fnt";
constexpr float SHAKE_STEP = 0.05f;
// Eight offsets at 0.05 s make a round of 0.4 s. The last is zero, so the loop closes without a
// jump.
const Vec2 SHAKE[] = {{0, 2}, {1, 2}, {1, 0}, {0, 0}, {0, 2}, {-1, 2}, {-1, 0}, {0, 0}};
const Vec2 SCORE_CORNER(50, 950);

// Plays a frame animation on a sprite for ever, from a moment on.
void loopAfter(Sprite* sprite, const char* animation, float wait)
{
    Animate* play = BubblePictures::frameAnimation(animation);
    if (!play) return;
    // The animation would be freed before the wait is over; the callback holds it until then.
    RefPtr<Animate> keep(play);
    // An endless action has no end and cannot be a step of a sequence, so it is started by a
    // callback.
    sprite->runAction(Sequence::create(DelayTime::create(wait), CallFunc::create([sprite, keep] {
                                           sprite->runAction(RepeatForever::create(keep.get()));
                                       })));
}
} // namespace

void Scoring::setExplodedNum(int n)
{
    // Kept for the energy of a hit, so it should be set before onShootHit. It stays until the next
    // call; the hit does not clear it.
    explodedNum_ = n;
    Call call;
    call.kind = Call::set_exploded_num;
    call.number = n;
    report(call);
}

void Scoring::raiseEnergy(float energy)
{
    if (onEnergyAdded_) onEnergyAdded_(energy);
}

void Scoring::onShootHit(const Vec2& point)
{
    Call call;
    call.kind = Call::shoot_hit;
    call.point = point;
    report(call);
    // Counted before the energy, the tip and fever are worked out, so those include this shot.
    ++combo_;
    misses_ = 0;
    // The first hit with 3 exploded gives 2 + 3 + 3 = 8, times factor_. The combo counts up to 6
    // and the exploded number from 0 to 5, so the most is 12 + 3 + 5 = 20 before the factor.
    raiseEnergy(static_cast<float>(2 * std::min(combo_, FEVER_COMBO) + 3 + std::clamp(explodedNum_, 0, 5)) * factor_);
    if (combo_ >= 3 && combo_ <= 5) showComboTip(combo_);
    if (combo_ >= FEVER_COMBO && !fever_) enterFeverStatus();
    // While a slot is free the hit brings a new creature; with six present it upgrades one
    // instead.
    if (spiders_.size() < 6)
        addSpider(point);
    else
        changeSpiderColor();
}

// A miss ends the combo and any fever, yet still earns a flat 2 energy times factor_. Up to two
// creatures leave; with fewer present the extra calls do nothing.
void Scoring::onShootLost()
{
    Call call;
    call.kind = Call::shoot_lost;
    report(call);
    ++misses_;
    combo_ = 0;
    raiseEnergy(2 * factor_);
    playSound(misses_ == 1 ? SOUND_FAIL1 : misses_ == 2 ? SOUND_FAIL2 : SOUND_FAIL3,
                                            false);
    if (fever_) exitFeverStatus();
    sendSpiderAway();
    sendSpiderAway();
}

void Scoring::addExploadeScore(const Vec2& point)
{
    Call call;
    call.kind = Call::add_exploade_score;
    call.point = point;
    report(call);
    // 5 points at combo 0 and 25 at combo 4. It uses the combo as it stands, so the result depends
    // on whether onShootHit has already counted the shot.
    const int n = std::max(5, (combo_ + 1) * 5);
    addScore(n);
    Label* label = Label::createWithBMFont(SCORE_FONT, std::to_string(n));
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label->setPosition(point);
    label->setScale(0.4f);
    // Holds for 0.2 s, snaps to a smaller size, then grows while fading and removes itself.
    label->runAction(Sequence::create(DelayTime::create(0.2f), ScaleTo::create(0, 0.2f),
                                      Spawn::create(ScaleTo::create(0.3f, 0.6f), FadeOut::create(0.3f)),
                                      RemoveSelf::create()));
    addChild(label, LABEL_ORDER);
}

void Scoring::showComboTip(int combo)
{
    if (combo < 3 || combo > 5) return;
    Armature* tip = Armature::create("combo");
    if (!tip) {
        log("Scoring: no combo tip animation");
        return;
    }
    // Combos 3, 4 and 5 select pictures 0, 1 and 2, which is why other values are turned away
    // above.
    if (Bone* number = tip->getBone("combo_num")) number->changeDisplayWithIndex(combo - 3, true);
    tip->setPosition(area_.getMaxX() - 150, Director::getInstance()->getWinSize().height / 2);
    tip->getAnimation()->setMovementEventCallFunc([](Armature* a, MovementEventType type, const std::string&) {
        if (type == MovementEventType::COMPLETE) a->removeFromParent();
    });
    // A loop value of 0 plays it once, so COMPLETE arrives and the callback above can remove the
    // tip.
    tip->getAnimation()->play("combo", -1, 0);
    addChild(tip, COMBO_TIP_ORDER);
}

// Starts the boiling sound, shakes the jars and lights the effects, until exitFeverStatus undoes
// it.
void Scoring::enterFeverStatus()
{
    fever_ = true;
    // The handle is about to be overwritten; an old loop left running could no longer be stopped.
    if (feverSound_) SoundManager::getInstance()->stopEffect(feverSound_);
    feverSound_ = playSound(SOUND_BOILING, true);
    if (onFeverStarted_) onFeverStarted_();

    for (Node* jar : {backJar_, frontJar_}) {
        jar->stopAllActions();
        jar->setPosition(rowPosition_);
        // The moves go to absolute places around rowPosition_, so repeated rounds do not let the
        // jars drift.
        std::vector<FiniteTimeAction*> steps{MoveTo::create(0, rowPosition_)};
        for (const Vec2& offset : SHAKE) {
            steps.push_back(DelayTime::create(SHAKE_STEP));
            steps.push_back(MoveTo::create(0, rowPosition_ + offset));
        }
        jar->runAction(RepeatForever::create(Sequence::create(steps)));
    }
    middle_->stopAllActions();

    // Built only when absent; exitFeverStatus clears the pointer so the next fever builds it anew.
    if (!effervescence_) {
        effervescence_ = Node::create();
        for (const Rect& bucket : buckets_) {
            Sprite* bubbles = Sprite::create();
            bubbles->setScale(s_);
            bubbles->setAnchorPoint(Vec2(0.5f, 0));
            bubbles->setPosition(bucket.getMidX(), bucket.size.height + effectY_);
            // Each jar starts at its own moment, so they do not boil in step.
            const float wait = random_.unit();
            loopAfter(bubbles, "bucket_effervesce", wait);
            effervescence_->addChild(bubbles);
        }
        backJar_->addChild(effervescence_);
    }

    // Clears leftovers so flames do not pile up.
    effectsNode_->removeAllChildren();
    struct Flame {
        Vec2 at;
        float scaleX, wait;
    };
    // The negative width mirrors the flame on the right, and the different waits keep the three
    // out of step.
    const Flame flames[] = {{Vec2(area_.getMinX() + 40, 0), 3, 0.1f},
                            {Vec2(area_.getMaxX() - 40, 0), -3, 0.4f},
                            {Vec2(area_.getMidX(), -150), 3, 0.7f}};
    for (const Flame& f : flames) {
        Sprite* flame = Sprite::create();
        flame->setAnchorPoint(Vec2(0.5f, 0));
        flame->setScale(f.scaleX, 3);
        flame->setPosition(f.at);
        loopAfter(flame, "feitenhuoyan", f.wait);
        effectsNode_->addChild(flame);
    }
}

void Scoring::exitFeverStatus()
{
    if (feverSound_) SoundManager::getInstance()->stopEffect(feverSound_);
    feverSound_ = 0;
    fever_ = false;
    for (Node* jar : {backJar_, frontJar_}) {
        // Stopping may catch a jar in mid-shake, up to 2 units off, so it is put back in its
        // place.
        jar->stopAllActions();
        jar->setPosition(rowPosition_);
    }
    if (effervescence_) effervescence_->removeFromParent();
    effervescence_ = nullptr;
    effectsNode_->removeAllChildren();
}

void Scoring::playDropAnimation(int bucket)
{
    if (bucket < 0 || bucket > 4) return;
    const Rect& b = buckets_[bucket];
    Sprite* splash = Sprite::create();
    splash->setScale(s_);
    splash->setAnchorPoint(Vec2(0.5f, 0));
    splash->setPosition(b.getMidX(), b.size.height + dropEffectY_);
    std::vector<FiniteTimeAction*> steps;
    // Without the animation the splash just removes itself.
    if (Animate* drop = BubblePictures::frameAnimation("bucket_diaoru")) steps.push_back(drop);
    steps.push_back(RemoveSelf::create());
    splash->runAction(Sequence::create(steps));
    middle_->addChild(splash);

    // Each bucket reuses one label, so a run still going from an earlier bubble is stopped before
    // a new one starts.
    Label* label = dropLabels_[bucket];
    label->setString(std::to_string(bucketScoreNow(bucket)));
    label->setVisible(true);
    label->stopAllActions();
    // The bucket's middle is measured from the row's left edge and the label is placed in the
    // area. For a row centred at 320, 600 wide, a middle of 60 becomes 320 - 300 + 60 = 80.
    const float x = rowPosition_.x - rowSize_.width / 2 + b.getMidX();
    const float y = label->getPositionY();
    // Puts the label back to its resting state at height 150, hidden, ready for the next bubble.
    auto reset = CallFunc::create([label, x] {
        label->setPosition(x, 150);
        label->setScale(0.5f);
        label->setOpacity(255);
        label->setVisible(false);
    });
    if (!goalReached_) {
        // The time follows the distance left, so the speed stays the same: 0.3 s from 150, 0.15 s
        // from 165. A label already above 180 would give a negative time, hence the floor of 0.
        label->runAction(Sequence::create(MoveTo::create(std::max(0.0f, (180 - y) / 30 * 0.3f), Vec2(x, 180)),
                                          DelayTime::create(0.1f), ScaleTo::create(0, 0.35f),
                                          Spawn::create(FadeOut::create(0.3f), ScaleTo::create(0.3f, 0.7f)), reset));
    } else {
        // Once the goal is reached the label flies to the score corner instead: from 150 that is
        // (950 - 150) / 800 * 0.8 = 0.8 s.
        label->runAction(Sequence::create(
            MoveTo::create(std::max(0.0f, (SCORE_CORNER.y - y) / 800 * 0.8f), SCORE_CORNER), reset));
    }
}
