// A shot from the launcher's hand-over to its landing: firing, the flight, placing, the landing shake.
#include "InGame/GameBase.h"
#include "InGame/Scoring.h"

using namespace engine;

namespace {
// Push of a landing shot and how much of it each ring of neighbours passes on.
constexpr float SHAKE_PUSH = 25;
constexpr float SHAKE_FACTOR = 0.6f;
// Below this squared push a bubble passes nothing on.
constexpr float SHAKE_MIN = 0.01f;
constexpr float SHAKE_SECONDS = 0.1f;
// Draw order of a shot in flight.
constexpr int FLYING_ORDER = 4;
// Seconds a shot that left the field takes to shrink away.
constexpr float FLY_OUT_SHRINK = 0.2f;

// Moves a node by its push and back, after a wait.
FiniteTimeAction* wobble(float wait, const Vec2& push)
{
    return Sequence::create(DelayTime::create(wait), EaseSineOut::create(MoveBy::create(SHAKE_SECONDS, push)),
                            EaseSineIn::create(MoveBy::create(SHAKE_SECONDS, -push)));
}
} // namespace

bool GameBase::shoot_bubble(Bubble* bubble, const Vec2& direction)
{
    voiceStyle_ = style_none;
    if (!bubble) return false;
    scored_ = false;
    currentShot_ = bubble;
    lastShotKind_ = bubble->getType();
    report_ = ShotReport();
    if (bubble->getType() == Bubble::bubble_petskill) {
        celebrate(characterId_ == 2 ? 1 : 2);
        voiceStyle_ = style_pet_skill;
        playEffect(characterId_, style_pet_skill);
    }
    if (scoring_) scoring_->setExplodedNum(0);
    if (bubble->getType() == Bubble::bubble_fireball) {
        if (voiceStyle_ == style_none) {
            voiceStyle_ = style_fireball;
            celebrate(2);
            playEffect(characterId_, style_fireball);
        }
        return process_fireball(bubble, direction);
    }

    std::vector<Vec2> path;
    if (!get_line_sections(false, bubble->getType(), direction, path)) return false;
    handleEvent(event_shoot_bubble_launch);
    BubbleMap::ShootTrack track;
    map_->get_shoot_track(path, Bubble::COLLISON_RADIO, lineWidth_, track);
    flyShot(bubble, track);
    return true;
}

void GameBase::flyShot(Bubble* shot, const BubbleMap::ShootTrack& track)
{
    report_.track = track.points;
    if (track.hit) {
        report_.hitColumn = track.hit->getColumn();
        report_.hitRow = track.hit->getRow();
    }
    shot->setCell(track.column, track.row);
    RefPtr<Bubble> keep(shot);
    if (shot->getParent() != this) {
        if (shot->getParent()) shot->removeFromParentAndCleanup(false);
        addChild(shot, FLYING_ORDER);
    } else {
        reorderChild(shot, FLYING_ORDER);
    }
    shot->setRotation(-getRotation());
    shot->setPosition(track.points.front());

    std::vector<FiniteTimeAction*> steps;
    for (size_t i = 1; i < track.points.size(); ++i) {
        Vec2 delta = track.points[i] - track.points[i - 1];
        float seconds = delta.length() / shotSpeed_;
        // One turn a second while it flies.
        steps.push_back(Spawn::create(MoveBy::create(seconds, delta), RotateBy::create(seconds, 360 * seconds)));
    }
    const bool leaves = !track.hit && (level_.mode == "wheel" || track.row != 0);
    RefPtr<Bubble> hit(track.hit);
    Vec2 lastDirection = track.points.size() >= 2 ? track.points.back() - track.points[track.points.size() - 2]
                                                  : Vec2::ZERO;
    // The contact point, not the cell's centre: a blackhole swallows the shot from the side it came from.
    const Vec2 contact = track.points.back();
    steps.push_back(CallFunc::create([this, shot, hit, leaves, lastDirection, contact] {
        if (!leaves) {
            addBubble(shot);
            // A cell taken while it flew cannot hold it: it leaves like a miss.
            if (getGridBubble(shot->getColumn(), shot->getRow()) == shot) {
                lastDirection_ = lastDirection;
                onShotStopped(shot, hit.get(), contact);
                return;
            }
        }
        handleEvent(event_shoot_bubble_fly_out_map);
        shot->runAction(Sequence::create(ScaleTo::create(FLY_OUT_SHRINK, 0), RemoveSelf::create()));
    }));
    shot->runAction(Sequence::create(steps));
}

void GameBase::onShotStopped(Bubble* shot, Bubble* hit, const Vec2& point)
{
    handleEvent(event_shoot_bubble_stop_on_map);
    report_.column = shot->getColumn();
    report_.row = shot->getRow();
    report_.rested = true;
    shot->setEffectDelay(0);
    Bubble* answer = nullptr;
    if (hit && hit->getType() == Bubble::bubble_blackhole) {
        answer = onBlackholeHit(shot, hit, point);
    } else {
        shot->shinning(shot->getEffectDelay());
        if (shot->getType() != Bubble::bubble_petskill) onBubbleHit(shot, point, lastDirection_);
        answer = shot;
    }
    if (answer) {
        resolveHit(answer);
    } else {
        report_.rested = false;
        check_inhale_result(shot);
    }
    if (!scoring_) return;
    if (!scored_) {
        if (lastShotKind_ == Bubble::bubble_normal) scoring_->onShootLost();
    } else {
        Node* parent = shot->getParent();
        Vec2 world = parent ? parent->convertToWorldSpace(shot->getPosition()) : shot->getPosition();
        scoring_->onShootHit(scoring_->convertToNodeSpace(world));
    }
}

void GameBase::onBubbleHit(Bubble* shot, const Vec2&, const Vec2& direction)
{
    shot->setPushVector(direction.getNormalized() * SHAKE_PUSH);
    BubbleSet reached{shot};
    bubbleOnForce(reached, SHAKE_FACTOR, reached);
    const float wait = shot->getEffectDelay();
    GroupSet groups;
    for (Bubble* b : reached) {
        // Back on its cell's centre at the end, so the two moves leave no rounding behind.
        b->runAction(Sequence::create(wobble(wait, b->getPushVector()), CallFunc::create([this, b] {
            if (getGridBubble(b->getColumn(), b->getRow()) == b) b->setPosition(getBubblePos(b->getColumn(), b->getRow()));
        })));
        if (b->getType() == Bubble::bubble_save && b->getGroup()) {
            BubbleGroup* group = b->getGroup();
            group->setPushVector(group->getPushVector() + b->getPushVector());
            groups.insert(group);
        }
        // The motion took its copy: clear now, so nothing stale is left for the next shot.
        b->setPushVector(Vec2::ZERO);
    }
    for (BubbleGroup* group : groups) {
        Vec2 push = group->members().empty() ? Vec2::ZERO : group->getPushVector() / static_cast<float>(group->members().size());
        group->runAction(wobble(wait, push));
        group->setPushVector(Vec2::ZERO);
    }
}

void GameBase::bubbleOnForce(const BubbleSet& front, float factor, BubbleSet& reached)
{
    const int rows = static_cast<int>(rows_.size());
    BubbleSet current = front;
    while (!current.empty()) {
        BubbleSet next;
        for (Bubble* b : current) {
            Vec2 f = b->getPushVector() * factor;
            if (f.dot(f) < SHAKE_MIN) continue;
            forEachNeighbourCell(b->getColumn(), b->getRow(), [&](int c, int r) {
                if (c < 0 || c >= lineWidth_ || r < 0 || r >= rows) return;
                Bubble* n = rows_[r][c];
                if (!n || reached.count(n)) return;
                Vec2 u = (n->getPosition() - b->getPosition()).getNormalized();
                float k = f.dot(u);
                if (k < 0) return;
                n->setPushVector(n->getPushVector() + u * k);
                next.insert(n);
            });
        }
        reached.insert(next.begin(), next.end());
        current = std::move(next);
    }
}

void GameBase::check_inhale_result(Bubble* shot)
{
    const float t = shot->getEffectDelay() + 1.5f;
    BubbleSet trigger, burst, fall;
    check_drop(t, trigger, burst, fall);
    do_explode_bubbles(burst, false);
    do_drop_bubbles(fall);
    if (trigger.empty()) finishShotAfter(t);
    else do_active_bubbles(trigger, t);
}

void GameBase::finishShotAfter(float delay)
{
    runAfter(delay, [this] { handleEvent(event_shoot_bubble_actived); });
}

void GameBase::mark_scored(const Vec2& point)
{
    if (scored_) return;
    scored_ = true;
    scoredPoint_ = toScoringSpace(point);
}
