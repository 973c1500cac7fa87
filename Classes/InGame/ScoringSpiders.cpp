// The creatures of the bucket area: their slots, arrivals, colour upgrades, departures and hits.
#include "InGame/Scoring.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/core.h"

using namespace engine;

namespace {
constexpr int SPIDER_ORDER = 3;
constexpr int EXTRA_BUBBLE_ORDER = 6;
constexpr int SOUND_JELLY = 4, SOUND_JELLY_BLUE = 48, SOUND_JELLY_GREEN = 49, SOUND_JELLY_YELLOW = 50;
constexpr float WALK_SECONDS = 0.6f;
constexpr float LEAVE_SECONDS = 0.8f;
// A hitting bubble at most this fast (squared) lends the extra bubble a random velocity instead of its own.
constexpr float SLOW_SPEED_SQUARED = 6272;

// Picks three cells of a grid of columns 1..columns and rows 0..2, none next to another.
std::vector<std::pair<int, int>> pickCells(int columns, GameRandom::Stream& random)
{
    // A pick strikes out itself and its neighbours, at most 9 cells. Even 7 columns, 21 cells,
    // leave at least 3 for the last pick, so three cells are found for the widths used here.
    std::vector<std::pair<int, int>> candidates, picked;
    for (int c = 1; c <= columns; ++c)
        for (int r = 0; r <= 2; ++r) candidates.emplace_back(c, r);
    for (int i = 0; i < 3 && !candidates.empty(); ++i) {
        const auto cell = candidates[static_cast<size_t>(random.pick(static_cast<int>(candidates.size())))];
        picked.push_back(cell);
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [&](const std::pair<int, int>& o) {
                                            // Picking (3, 1) strikes out columns 2 to 4 in all
                                            // three rows.
                                            return std::abs(o.first - cell.first) < 2 &&
                                                   std::abs(o.second - cell.second) < 2;
                                        }),
                         candidates.end());
    }
    return picked;
}
} // namespace

// Lays out the six places where creatures can stand, slots 0 to 2 from the left edge and 3 to 5
// from the right. Has to run before a creature is placed.
void Scoring::createSpiderSlots()
{
    const float r = BubbleConstants::BUBBLE_RADIO;
    const float x = area_.getMaxX();
    int slot = 0;
    // The grid step is one bubble radius. With a radius of 30 and h_ at 0, cell (3, 1) lies at
    // (90, 210).
    for (const auto& [c, row] : pickCells(8, random_)) slots_[slot++] = Vec2(r * c, r * row + 180 - h_);
    for (const auto& [c, row] : pickCells(7, random_)) slots_[slot++] = Vec2(x - r * c, r * row + 180 - h_);
    for (int i = 0; i < 6; ++i) {
        Vec2& p = slots_[i];
        log("+++++spider pos %d : (%f,%f)", i, p.x, p.y);
        const float u1 = random_.unit(), u2 = random_.unit();
        // Shifts the place by up to a quarter radius either way, so the grid does not show, and
        // raises it by 30.
        p += Vec2((2 * u1 - 1) * r * 0.25f, (2 * u2 - 1) * r * 0.25f + 30);
        log("----spider pos %d : (%f,%f)", i, p.x, p.y);
        // Keeps creatures off the left edge: with a radius of 30, column 1 lands near 30 and moves
        // to 90.
        if (p.x < 50) p.x = 90;
    }
}

// Draws until it hits a slot that no listed creature holds. With six listed it would loop for
// ever, so callers must make sure there is room; the assertion checks this only in debug builds.
int Scoring::createSpiderPos()
{
    assert(spiders_.size() < 6 && "every slot is taken");
    for (;;) {
        // The draw is below 1, so this gives 0 to 5.
        const int s = static_cast<int>(6 * random_.unit());
        if (std::none_of(spiders_.begin(), spiders_.end(), [s](const Spider* sp) { return sp->getSlot() == s; }))
            return s;
    }
}

void Scoring::giveSpiderBody(Spider* spider)
{
    PhysicsBody* body = PhysicsBody::createCircle(BubbleConstants::BUBBLE_RADIO / 2, _spiderMaterial);
    // Bubbles bounce off the creature, but nothing pushes it from its slot.
    body->setDynamic(false);
    body->setGravityEnable(false);
    body->setCategoryBitmask(_spiderBitmask.category);
    body->setContactTestBitmask(_spiderBitmask.contactTest);
    body->setCollisionBitmask(_spiderBitmask.collision);
    spider->setPhysicsBody(body);
}

// The two starting creatures stand in their slots with bodies from the first moment, without a
// walk.
void Scoring::initSpider()
{
    for (int i = 0; i < 2; ++i) {
        Spider* spider = Spider::create(kind_, Spider::blue);
        spider->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        spider->setSlot(createSpiderPos());
        spider->setPosition(slots_[spider->getSlot()]);
        spider->setTag(TAG_SPIDER);
        giveSpiderBody(spider);
        addChild(spider, SPIDER_ORDER);
        // Listed before the next round, so the second creature cannot draw the same slot.
        spiders_.push_back(spider);
    }
}

void Scoring::addSpider(const Vec2& point)
{
    if (spiders_.size() >= 6) return;
    // One new creature in five is yellow, the others blue.
    const bool yellow = random_.unit() < 0.2f;
    Spider* spider = Spider::create(kind_, yellow ? Spider::yellow : Spider::blue);
    spider->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    spider->setPosition(point);
    spider->setTag(TAG_SPIDER);
    spider->setSlot(createSpiderPos());
    addChild(spider, SPIDER_ORDER);
    // It gets its body only on arrival, so bubbles pass it during the 0.6 s walk.
    spider->runAction(Sequence::create(MoveTo::create(WALK_SECONDS, slots_[spider->getSlot()]),
                                       CallFunc::create([this, spider] { giveSpiderBody(spider); })));
    // Listed while still walking, so its slot is taken from now on and it can already be upgraded
    // or sent away.
    spiders_.push_back(spider);
    playSound(yellow ? SOUND_JELLY_YELLOW : SOUND_JELLY_BLUE, false);
}

// Upgrades one random creature that is not yet green. When all are green nothing happens and no
// sound plays.
void Scoring::changeSpiderColor()
{
    std::vector<Spider*> upgradable;
    for (Spider* s : spiders_)
        if (s->getColor() != Spider::green) upgradable.push_back(s);
    if (upgradable.empty()) return;
    Spider* spider = upgradable[static_cast<size_t>(random_.pick(static_cast<int>(upgradable.size())))];
    Spider::spider_color colour = Spider::green;
    // A blue one turns yellow or green with equal chance; a yellow one always turns green.
    if (spider->getColor() == Spider::blue && random_.pick(2) == 0) colour = Spider::yellow;
    spider->changeSpiderColor(colour);
    playSound(colour == Spider::yellow ? SOUND_JELLY_YELLOW : SOUND_JELLY_GREEN, false);
}

void Scoring::sendSpiderAway()
{
    if (spiders_.empty()) return;
    const size_t i = static_cast<size_t>(random_.pick(static_cast<int>(spiders_.size())));
    Spider* spider = spiders_[i];
    // Leaving the list frees the slot at once, so a newcomer may take it while this one is still
    // rising.
    spiders_.erase(spiders_.begin() + static_cast<long>(i));
    // Gone from the game at once: nothing bounces off it on its way up.
    spider->setPhysicsBody(nullptr);
    // Also cancels a walk in progress, whose last step would otherwise give the leaving creature a
    // body again.
    spider->stopAllActions();
    const Director* director = Director::getInstance();
    // The screen's top edge in this node's own coordinates, which the move below needs.
    const float top = convertToNodeSpace(director->getVisibleOrigin() + Vec2(0, director->getVisibleSize().height)).y;
    spider->runAction(Sequence::create(MoveTo::create(LEAVE_SECONDS, Vec2(spider->getPositionX(), top)),
                                       RemoveSelf::create()));
}

void Scoring::onSpiderHited(Spider* spider, Bubble* bubble)
{
    playSound(SOUND_JELLY, false);
    // Read before hit(), so the points and the green test use the colour at the moment of contact.
    const Spider::spider_color colour = spider->getColor();
    spider->hit();
    // Yellow pays 50 and the other colours 25; fever makes it four times as much, 200 and 100.
    const int points = colour == Spider::yellow ? (fever_ ? 200 : 50) : (fever_ ? 100 : 25);
    addScore(points);
    spider->showHitScore(points, goalReached_);
    if (colour == Spider::green) makeExtraBubble(bubble);
}

// A green creature's gift: another falling bubble of random colour, which starts beside the one
// that hit and shares its velocity.
void Scoring::makeExtraBubble(Bubble* hitting)
{
    Bubble* extra = Bubble::create(Bubble::bubble_normal, random_.pick(5));
    if (!extra) return;
    PhysicsBody* hittingBody = hitting->getPhysicsBody();
    Vec2 v = hittingBody ? hittingBody->getVelocity() : Vec2::ZERO;
    // The limit is a speed of about 79. Below it both bubbles get the same random kick, so neither
    // stays lying on the creature with no push.
    if (v.lengthSquared() <= SLOW_SPEED_SQUARED) {
        v = kickVelocity();
        if (hittingBody) hittingBody->setVelocity(v);
    }
    const float r = BubbleConstants::BUBBLE_RADIO;
    const float sign = random_.pick(2) ? 1.0f : -1.0f;
    const float u5 = random_.unit(), u6 = random_.unit();
    // One to two radii to either side and as much above, so it starts clear of the hitting
    // bubble's centre. With a radius of 30 and draws of 0.5 and 0 that is 45 across and 30 up.
    extra->setPosition(hitting->getPosition() + Vec2(sign * (r + u5 * r), r + u6 * r));
    addChild(extra, EXTRA_BUBBLE_ORDER);
    // It counts as falling too, so the area is not called settled while it is still in the air.
    falling_.push_back(extra);
    // Without a physics world the bubble has already been forgotten and has no body, so the
    // velocity is set only on success.
    if (addPhysicsProperty(extra)) extra->getPhysicsBody()->setVelocity(v);
}
