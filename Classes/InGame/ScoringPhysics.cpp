// The bucket area's physics: the wall, rims and floors, bubbles entering with their velocities, the contact rules
// and the settling of what is in the air.
#include "InGame/Scoring.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/core.h"
#include "services/EngineUtil.h"

using namespace engine;

namespace {
constexpr int FALLING_ORDER = 6;
constexpr int SOUND_INTO_POT = 7;
// Bubbles at most this fast (squared) on a creature are resting: they get kicked.
constexpr float RESTING_SPEED_SQUARED = 1568;
constexpr float WALL_BORDER = 100;
constexpr float FLOOR_DEPTH = 200;

// The category says what the body is, the contact test which categories report a contact, and the
// collision which ones it bounces off.
void applyBitmask(PhysicsBody* body, const Scoring::Bitmask& mask)
{
    body->setCategoryBitmask(mask.category);
    body->setContactTestBitmask(mask.contactTest);
    body->setCollisionBitmask(mask.collision);
}

PhysicsBody* staticBody(PhysicsBody* body)
{
    body->setDynamic(false);
    body->setGravityEnable(false);
    return body;
}

// The bubble and the other node of a contact, when exactly one of them is a bubble.
bool bubblePair(PhysicsContact& contact, Bubble*& bubble, Node*& other)
{
    Node* a = contact.getNodeA();
    Node* b = contact.getNodeB();
    // Comparing the two tests rejects both a pair of bubbles and a pair without one. The out
    // parameters may be unset after false, so callers read them only after true.
    if (!a || !b || (a->getTag() == Scoring::TAG_BUBBLE) == (b->getTag() == Scoring::TAG_BUBBLE)) return false;
    bubble = dynamic_cast<Bubble*>(a->getTag() == Scoring::TAG_BUBBLE ? a : b);
    other = bubble == a ? b : a;
    return bubble != nullptr;
}
} // namespace

// The buckets part reads rowPosition_, rowSize_, buckets_ and floorTop_, so the row has to be laid
// out before this runs.
void Scoring::initPhysics()
{
    initWallPhysics();
    initBucketsPhysics();
}

void Scoring::initWallPhysics()
{
    const Size visible = Director::getInstance()->getVisibleSize();
    Node* wall = Node::create();
    wall->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The wall stands 100 outside the area on either side: an area 640 wide gets a wall 840 wide.
    wall->setContentSize(Size(area_.size.width + 200, visible.height + 400));
    wall->setPosition(area_.getMidX(), area_.getMidY());
    // An edge box is hollow: only its outline is solid, so bubbles can move about inside it.
    wall->setPhysicsBody(staticBody(PhysicsBody::createEdgeBox(wall->getContentSize(), _wallMaterial, WALL_BORDER)));
    addChild(wall);
    // The wall is a direct child, so this rectangle is in the same coordinates as the bubbles'
    // positions that removeOutsideBubbles tests against it.
    wallRect_ = wall->getBoundingBox();
}

void Scoring::initBucketsPhysics()
{
    Node* container = Node::create();
    container->setContentSize(rowSize_);
    container->setAnchorPoint(Vec2(0.5f, 0));
    container->setPosition(rowPosition_);
    addChild(container);
    const float rim = BubbleConstants::BUBBLE_DIAMETER / 3;
    for (int i = 0; i < 5; ++i) {
        const Rect& bucket = buckets_[i];
        // Every other bucket carries both its walls, so each divider has one.
        if (i % 2 == 0) {
            // Buckets 0, 2 and 4 yield six rims: the two outer edges and the four dividers between
            // five buckets.
            addRim(container, bucket.getMinX(), bucket.size.height, rim);
            addRim(container, bucket.getMaxX(), bucket.size.height, rim);
        }
        Node* floor = Node::create();
        floor->setTag(TAG_FLOOR);
        // The index itself is stored in the pointer value, with no memory behind it.
        // onContactBegin turns it back with the same casts, so nothing may dereference it.
        floor->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        floor->setContentSize(Size(bucket.size.width, FLOOR_DEPTH));
        floor->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        // Puts the top face at floorTop_: with floorTop_ at 0 the centre is at -100 and the box
        // reaches down to -200.
        floor->setPosition(bucket.getMidX(), floorTop_ - FLOOR_DEPTH / 2);
        PhysicsBody* body = staticBody(PhysicsBody::createBox(floor->getContentSize(), PhysicsMaterial(0, 0, 0)));
        applyBitmask(body, _bucketFloorBitmask);
        floor->setPhysicsBody(body);
        container->addChild(floor);
    }
}

void Scoring::addRim(Node* container, float x, float height, float width)
{
    // Leaves room for the rounded top, so the whole rim is exactly height tall. For height 100 and
    // width 20 the box is 90 high, and a circle of radius 10 centred at 90 reaches 100.
    const float wallHeight = height - width / 2;
    Node* node = Node::create();
    node->setContentSize(Size(width, wallHeight));
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setPosition(x, wallHeight / 2);
    PhysicsBody* body = staticBody(PhysicsBody::createBox(node->getContentSize(), _bucketWallMaterial));
    // The rounded top of the rim.
    body->addShape(PhysicsShape::createCircle(width / 2, _bucketBallMaterial, Vec2(0, wallHeight / 2)));
    applyBitmask(body, _bucketWallBitmask);
    node->setPhysicsBody(body);
    container->addChild(node);
}

// Needs the area to be in a scene with a physics world. It can be called again: the listener is
// made once and added only while it belongs to no world, so contacts are not reported twice.
void Scoring::listenToContacts()
{
    Scene* scene = getScene();
    PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
    if (!world) {
        log("Scoring: the scene has no physics world; bubbles leave the area without scoring");
        return;
    }
    if (!listener_) {
        listener_ = PhysicsContactListener::create();
        listener_->retain();
        listener_->onContactBegin = [this](PhysicsContact& c) { return onContactBegin(c); };
        listener_->onContactPreSolve = [this](PhysicsContact& c) { return onContactPreSolve(c); };
        listener_->onContactPostSolve = [this](PhysicsContact& c) { onContactPostSolve(c); };
    }
    if (!listener_->getWorld()) world->addContactListener(listener_, this);
}

// ---- bubbles entering ----

void Scoring::onDropBubbles(const BubbleSet& bubbles)
{
    // The report copies column, row, type and colour before any bubble is moved. An empty set is
    // reported too, but starts nothing.
    Call call;
    call.kind = Call::drop_bubbles;
    for (Bubble* b : bubbles)
        call.bubbles.push_back({b->getColumn(), b->getRow(), static_cast<int>(b->getType()), b->getColor()});
    report(call);
    if (bubbles.empty()) return;
    showBucketScoreNode();
    for (Bubble* b : bubbles) {
        // A bubble already on its way is skipped; a second entry would start its fall twice.
        if (std::find(falling_.begin(), falling_.end(), b) != falling_.end()) continue;
        // Listed before its delay starts, so checkDroppedBubbles does not call the area settled
        // while bubbles still wait on the field. The list also keeps the bubble alive for the
        // callback below.
        falling_.push_back(b);
        // It stays on the field, where it is, until its own effect delay has passed.
        b->runAction(Sequence::create(DelayTime::create(b->getEffectDelay()), CallFunc::create([this, b] { startFall(b); })));
    }
}

void Scoring::startFall(Bubble* bubble)
{
    takeBubble(bubble);
    const float top = Director::getInstance()->getVisibleSize().height - BubbleConstants::BUBBLE_RADIO;
    // A bubble from above the screen starts just inside its top edge. This comes after takeBubble,
    // so the height is measured under this node.
    if (bubble->getPositionY() > top) bubble->setPositionY(top);
    if (!addPhysicsProperty(bubble)) return;
    const float d = BubbleConstants::BUBBLE_DIAMETER;
    const float sign = random_.pick(2) ? 1.0f : -1.0f;
    const float u1 = random_.unit(), u2 = random_.unit();
    // Sideways between one and two diameters a second, left or right, and upwards between none and
    // one. With a diameter of 60 that is 60 to 120 across and 0 to 60 up.
    bubble->getPhysicsBody()->setVelocity(Vec2(sign * d * (1 + u1), d * u2));
}

void Scoring::addShootBubble(Bubble* bubble)
{
    // A null bubble, or one already falling, is ignored.
    if (!bubble || std::find(falling_.begin(), falling_.end(), bubble) != falling_.end()) return;
    showBucketScoreNode();
    if (!throwBubble(bubble)) return;
    const float u1 = random_.unit(), u2 = random_.unit();
    // The direction lies between (-1, 2) and (1, 2), at most about 27 degrees off straight up.
    // Normalising it first makes the speed 325 to 350 whatever the angle.
    bubble->getPhysicsBody()->setVelocity(Vec2(2 * u1 - 1, 2).getNormalized() * (25 * u2 + 325));
}

// Lists the bubble before moving it, so the list holds a reference while its parent changes. Does
// not look for duplicates. After false the bubble has been forgotten and its body must not be
// used.
bool Scoring::throwBubble(Bubble* bubble)
{
    falling_.push_back(bubble);
    takeBubble(bubble);
    return addPhysicsProperty(bubble);
}

void Scoring::takeBubble(Bubble* bubble)
{
    // An action still running would go on moving the bubble against the physics.
    bubble->stopAllActions();
    EngineUtil::changeParent(bubble, this, FALLING_ORDER, bubble->getTag());
}

bool Scoring::addPhysicsProperty(Bubble* bubble)
{
    Scene* scene = getScene();
    if (!scene || !scene->getPhysicsWorld()) {
        // Nothing can carry it to a bucket: it leaves at once rather than hang in the air.
        forget(bubble, Landing{bubble});
        // This may have been the last one awaited, so the area has to be checked for having
        // settled.
        checkDroppedBubbles();
        return false;
    }
    PhysicsBody* body = PhysicsBody::createCircle(BubbleConstants::BUBBLE_RADIO, _bubbleMaterial);
    // Bodies that share a negative group do not collide, so bubbles pass through one another.
    body->setGroup(-1);
    applyBitmask(body, _bubbleBitmask);
    bubble->setPhysicsBody(body);
    bubble->setTag(TAG_BUBBLE);
    // A fresh count for each entry. onContactPostSolve ignores a bubble that has no entry here.
    spiderHits_[bubble] = 0;
    if (std::find(physics_.begin(), physics_.end(), bubble) == physics_.end()) physics_.push_back(bubble);
    return true;
}

// Takes a bubble out of every list and off the screen, then tells the observer, which therefore
// finds the lists already without it. The callers check afterwards whether the area has settled.
void Scoring::forget(Bubble* bubble, const Landing& landing)
{
    // The lists and the parent may hold the last references; this one lasts until the observer has
    // returned.
    RefPtr<Bubble> keep(bubble);
    falling_.erase(std::remove(falling_.begin(), falling_.end(), bubble), falling_.end());
    physics_.erase(std::remove(physics_.begin(), physics_.end(), bubble), physics_.end());
    spiderHits_.erase(bubble);
    bubble->stopAllActions();
    bubble->removeFromParent();
    if (landingObserver_) landingObserver_(landing);
}

// ---- contacts ----

bool Scoring::onContactBegin(PhysicsContact& contact)
{
    Bubble* bubble;
    Node* other;
    if (!bubblePair(contact, bubble, other) || other->getTag() != TAG_FLOOR) return true;
    // The bubble is removed within this call. Returning false afterwards drops the contact, so
    // there is no bounce off the floor.
    onBubbleFall2Bucket(bubble, static_cast<int>(reinterpret_cast<intptr_t>(other->getUserData())));
    return false;
}

bool Scoring::onContactPreSolve(PhysicsContact& contact)
{
    Bubble* bubble;
    Node* other;
    if (!bubblePair(contact, bubble, other) || other->getTag() != TAG_SPIDER) return true;
    // Once the limit is reached the contact is not resolved, and the bubble slides through the
    // creature it is touching.
    return getSpiderHits(bubble) < SPIDER_HIT_LIMIT;
}

void Scoring::onContactPostSolve(PhysicsContact& contact)
{
    Bubble* bubble;
    Node* other;
    if (!bubblePair(contact, bubble, other) || other->getTag() != TAG_SPIDER) return;
    auto* spider = dynamic_cast<Spider*>(other);
    auto counter = spiderHits_.find(bubble);
    if (!spider || counter == spiderHits_.end()) return;
    // Fetched before the hit is handled, because a green creature may change this body's velocity
    // in makeExtraBubble.
    PhysicsBody* body = bubble->getPhysicsBody();
    // The hit that reaches the limit scores nothing. Were the limit 3, hits one and two would
    // score and the third would change the masks.
    if (++counter->second < SPIDER_HIT_LIMIT) {
        onSpiderHited(spider, bubble);
    } else {
        // Trapped among the creatures: from now on it falls past them.
        body->setContactTestBitmask(_bubbleIgnoreSpiderContactMask);
        body->setCollisionBitmask(_bubbleIgnoreSpiderCollisionMask);
    }
    // The limit is a speed of about 39.6. It is tested after the hit, so a bubble that
    // makeExtraBubble has just sped up is normally left alone.
    if (body->getVelocity().lengthSquared() <= RESTING_SPEED_SQUARED) body->setVelocity(kickVelocity());
}

Vec2 Scoring::kickVelocity()
{
    // Drawn one by one, because C++ leaves the order of evaluation inside the operands open, and
    // the stream's order decides the result.
    const float u1 = random_.unit(), u2 = random_.unit(), u3 = random_.unit(), u4 = random_.unit();
    // Up to 200 across and 300 up or down, but possibly close to zero. Draws of 0.75, 0.5, 0.25
    // and 0 give 0.5 * 150 = 75 across and -0.5 * 150 = -75, downwards.
    return Vec2((2 * u1 - 1) * (100 * u2 + 100), (2 * u3 - 1) * (150 * u4 + 150));
}

int Scoring::getSpiderHits(const Bubble* bubble) const
{
    auto it = spiderHits_.find(bubble);
    return it == spiderHits_.end() ? 0 : it->second;
}

void Scoring::onBubbleFall2Bucket(Bubble* bubble, int bucket)
{
    if (bucket < 0 || bucket > 4) return;
    playSound(SOUND_INTO_POT, false);
    playDropAnimation(bucket);
    // Read once, so the observer and the total get the same number.
    const int score = bucketScoreNow(bucket);
    forget(bubble, Landing{bubble, bucket, score});
    addScore(score);
    checkDroppedBubbles();
}

// ---- settling ----

void Scoring::checkDroppedBubbles()
{
    // Any check restarts the wait. Bubbles outside the wall go first, since they would otherwise
    // keep falling_ from emptying.
    settleTimer_ = 0;
    removeOutsideBubbles();
    if (!falling_.empty()) return;
    hideBucketScoreNode();
    if (onAllFell_) onAllFell_();
}

void Scoring::removeOutsideBubbles()
{
    // Collected first, because forget erases from falling_ and would break a loop running over it.
    std::vector<RefPtr<Bubble>> outside;
    // Bubbles still waiting on the field have another parent and maybe no body, so they do not
    // count as outside.
    for (const RefPtr<Bubble>& b : falling_)
        if (b->getPhysicsBody() && b->getParent() == this && !wallRect_.containsPoint(b->getPosition()))
            outside.push_back(b);
    for (const RefPtr<Bubble>& b : outside) forget(b.get(), Landing{b.get()});
}
