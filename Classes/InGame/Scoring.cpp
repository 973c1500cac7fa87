#include "InGame/Scoring.h"

#include <cmath>

#include "services/EngineUtil.h"

using namespace engine;

namespace {
// Draw order of bubbles falling in the area.
constexpr int FALLING_ORDER = 6;
// Points per second squared of a bubble falling off the screen.
constexpr float FALL_GRAVITY = 1800;

Scoring::Call callOf(Scoring::Call::Kind kind)
{
    Scoring::Call call;
    call.kind = kind;
    return call;
}
} // namespace

Scoring* Scoring::create(const Rect& area, float bucketHeight) { return createWithInit<Scoring>(area, bucketHeight); }

bool Scoring::init(const Rect& area, float bucketHeight)
{
    if (!Node::init()) return false;
    area_ = area;
    bucketHeight_ = bucketHeight;
    explodedNum_ = 0;
    return true;
}

Scoring::~Scoring()
{
    for (Bubble* b : falling_) b->release();
}

void Scoring::report(const Call& call) const
{
    if (observer_) observer_(call);
}

void Scoring::onDropBubbles(const BubbleSet& bubbles)
{
    Call call = callOf(Call::drop_bubbles);
    for (Bubble* b : bubbles) {
        call.bubbles.push_back({b->getColumn(), b->getRow(), static_cast<int>(b->getType()), b->getColor()});
        if (!falling_.insert(b).second) continue;
        b->retain();
        // The bubble stays on the field, where it is, until its own effect delay has passed.
        b->runAction(Sequence::create(DelayTime::create(b->getEffectDelay()), CallFunc::create([this, b] { startFall(b); })));
    }
    report(call);
}

void Scoring::addShootBubble(Bubble* bubble)
{
    if (!bubble || !falling_.insert(bubble).second) return;
    bubble->retain();
    startFall(bubble);
}

void Scoring::startFall(Bubble* bubble)
{
    EngineUtil::changeParent(bubble, this, FALLING_ORDER, bubble->getTag());
    // Straight down from rest until it is a diameter below the bottom of the screen.
    float bottom = convertToNodeSpace(Vec2(0, -Bubble::BUBBLE_DIAMETER)).y;
    float drop = std::max(0.0f, bubble->getPositionY() - bottom);
    float seconds = std::sqrt(2 * drop / FALL_GRAVITY);
    bubble->runAction(Sequence::create(EaseIn::create(MoveBy::create(seconds, Vec2(0, -drop)), 2.0f),
                                       CallFunc::create([this, bubble] {
                                           falling_.erase(bubble);
                                           bubble->removeFromParent();
                                           bubble->release();
                                       })));
}

void Scoring::onShootHit(const Vec2& point)
{
    Call call = callOf(Call::shoot_hit);
    call.point = point;
    report(call);
}

void Scoring::onShootLost() { report(callOf(Call::shoot_lost)); }

void Scoring::addExploadeScore(const Vec2& point)
{
    Call call = callOf(Call::add_exploade_score);
    call.point = point;
    report(call);
}

void Scoring::setExplodedNum(int n)
{
    explodedNum_ = n;
    Call call = callOf(Call::set_exploded_num);
    call.number = n;
    report(call);
}
