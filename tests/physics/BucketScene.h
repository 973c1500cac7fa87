/*
 * Builds a repeatable physics scene in which bubbles drop past static creatures into five buckets,
 * and records what happens to them. The constructor makes and runs the scene, adds the static
 * bodies and the contact listener, then drops the bubbles using draws from one seeded generator.
 * Each bubble carries its index as user data, and the contact callbacks use it to find the
 * bubble's hit counter and to log its landing. The caller steps the scene and reads positions,
 * landings and hit counts afterwards. The callbacks keep the address of the BucketScene, so the
 * scene must not be stepped once that object is destroyed.
 */
#pragma once

// A bucket area like the game's: an enclosing wall, five buckets with rounded rims and sensor floors, six
// static creatures and falling bubbles, with the game's materials and masks. Shared by the physics tests and
// the physics benchmark.
#include <cstdint>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

namespace bucket_scene {

// Eleven bubbles fit side by side across the 640 width, about 58.18 each.
constexpr float DIAMETER = 640.0f / 11;
constexpr float RADIUS = DIAMETER / 2;
constexpr float WIDTH = 640, HEIGHT = 1138;

// The values are density, restitution and friction, in that order.
constexpr engine::PhysicsMaterial BUBBLE_MATERIAL{1.0f, 1.0f, 0.3f};
constexpr engine::PhysicsMaterial SPIDER_MATERIAL{1.0f, 0.85f, 0.1f};
constexpr engine::PhysicsMaterial WALL_MATERIAL{1.0f, 1.0f, 0.0f};
// The sides of a rim have very high friction, while the ball on top of it has none.
constexpr engine::PhysicsMaterial RIM_WALL_MATERIAL{1.0f, 0.6f, 1000.0f};
constexpr engine::PhysicsMaterial RIM_BALL_MATERIAL{1.0f, 0.8f, 0.0f};

// Each category is a single bit: creature 1, floor 2, rim 4, bubble 8. The other two masks are
// sums of those bits.
struct Masks {
    int category, contactTest, collision;
};
// Collision 7 is 1 + 2 + 4, which leaves out 8, the bubbles' own category. Contact test 3 is 1 +
// 2, creatures and floors.
constexpr Masks BUBBLE_MASKS{8, 3, 7};
constexpr Masks RIM_MASKS{4, 0, 8};
// Collision 0 makes the floor a sensor: a bubble is reported on touching it but does not bounce.
constexpr Masks FLOOR_MASKS{2, 8, 0};
constexpr Masks SPIDER_MASKS{1, 8, 8};
// These are the bubble masks without bit 1: 3 becomes 2 and 7 becomes 6. The bubble then ignores
// creatures but still meets floors and rims.
constexpr int BUBBLE_PAST_SPIDER_CONTACT = 2, BUBBLE_PAST_SPIDER_COLLISION = 6;
constexpr int TAG_SPIDER = 1, TAG_FLOOR = 3, TAG_BUBBLE = 4;
constexpr int SPIDER_HIT_LIMIT = 31;

inline void applyMasks(engine::PhysicsBody* body, const Masks& m)
{
    body->setCategoryBitmask(m.category);
    body->setContactTestBitmask(m.contactTest);
    body->setCollisionBitmask(m.collision);
}

/// A small fixed generator so runs do not depend on the C library's state.
struct Random {
    uint64_t state;
    double next()
    {
        // Unsigned arithmetic wraps at 64 bits by definition, so a given seed yields the same
        // sequence on every platform.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, giving a
        // value from 0 up to but not including 1. A state of 2^63 gives 0.5.
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    }
    float between(float lo, float hi) { return lo + static_cast<float>(next()) * (hi - lo); }
};

/// A bubble node with the game's bubble body, at a point of the parent.
inline engine::Node* addBubble(engine::Node* parent, const engine::Vec2& at, const engine::Vec2& velocity)
{
    // The parent keeps the new bubble alive; a caller that wants it after its removal must retain
    // it, as BucketScene does.
    engine::Node* bubble = engine::Node::create();
    bubble->setContentSize(engine::Size(DIAMETER, DIAMETER));
    bubble->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    bubble->setPosition(at);
    bubble->setTag(TAG_BUBBLE);
    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(RADIUS, BUBBLE_MATERIAL);
    body->setGroup(-1);
    applyMasks(body, BUBBLE_MASKS);
    bubble->setPhysicsBody(body);
    parent->addChild(bubble, 6);
    body->setVelocity(velocity);
    return bubble;
}

/// The whole area in a new running scene; the listener plays the game's rules (land, bounce, kick).
class BucketScene {
public:
    BucketScene(int bubbleCount, uint64_t seed) : random_{seed}
    {
        scene_ = engine::Scene::createWithPhysics();
        world_ = scene_->getPhysicsWorld();
        world_->setGravity(engine::Vec2(0, -98));
        world_->setSpeed(3.25f);
        engine::Director::getInstance()->runWithScene(scene_);
        area_ = engine::Node::create();
        area_->setContentSize(engine::Size(WIDTH, 420));
        scene_->addChild(area_);
        buildWall();
        buildBuckets();
        buildSpiders();
        listen();
        for (int i = 0; i < bubbleCount; ++i) {
            // Starts at least a radius away from the side walls and well above the highest
            // creature, at 320.
            engine::Vec2 at(random_.between(RADIUS, WIDTH - RADIUS), random_.between(560, 1000));
            // Sideways speed is one to two diameters a second in either direction, about 58 to
            // 116; upward speed is at most one diameter.
            float sign = random_.next() < 0.5 ? -1.0f : 1.0f;
            engine::Vec2 v(sign * DIAMETER * (1 + static_cast<float>(random_.next())),
                           DIAMETER * static_cast<float>(random_.next()));
            // Slot i must exist before bubble i can touch anything, because the callbacks index
            // this vector without a check.
            hits_.push_back(0);
            engine::Node* bubble = addBubble(area_, at, v);
            bubble->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
            // Held here too, so positions() can read where landed bubbles were last.
            bubble->retain();
            bubbles_.push_back(bubble);
        }
    }
    ~BucketScene()
    {
        // Balances the retain in the constructor, for landed bubbles as well as those still in the
        // scene.
        for (engine::Node* b : bubbles_) b->release();
    }
    // A copy would release the same bubbles twice, and the listener would still write to the first
    // object.
    BucketScene(const BucketScene&) = delete;
    BucketScene& operator=(const BucketScene&) = delete;

    engine::Scene* scene() const { return scene_; }
    engine::PhysicsWorld* world() const { return world_; }
    /// Bubble positions (removed ones keep their last place), in creation order.
    std::vector<float> positions() const
    {
        // Three floats per bubble, x, y and rotation, so bubble i starts at element 3 * i.
        std::vector<float> out;
        for (engine::Node* b : bubbles_) {
            out.push_back(b->getPositionX());
            out.push_back(b->getPositionY());
            out.push_back(b->getRotation());
        }
        return out;
    }
    /// Each landing in order, as bubble index x 10 + bucket index.
    const std::vector<int>& landings() const { return landings_; }
    int spiderHits() const { return spiderHits_; }
    size_t bubblesInTheAir() const { return bubbles_.size() - landed_; }

private:
    void buildWall()
    {
        engine::Node* wall = engine::Node::create();
        wall->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        // The box is 840 x 1538 and its border of 100 lies inside the outline, so the inner faces
        // enclose exactly WIDTH x HEIGHT.
        wall->setContentSize(engine::Size(WIDTH + 200, HEIGHT + 400));
        wall->setPosition(WIDTH / 2, HEIGHT / 2);
        wall->setPhysicsBody(engine::PhysicsBody::createEdgeBox(wall->getContentSize(), WALL_MATERIAL, 100));
        area_->addChild(wall);
    }

    void buildBuckets()
    {
        // The dividers run from 30 to 635, a span of 605, which this scale stretches over the full
        // width: the last one lands at 605 * s = 640.
        const float s = WIDTH / 605;
        const float dividers[6][2] = {{30, 141}, {158, 132}, {267, 124}, {379, 124}, {504, 132}, {635, 144}};
        engine::Node* row = engine::Node::create();
        scene_->addChild(row);
        row->setPosition(0, 20);
        const float rim = DIAMETER / 3;
        for (int i = 0; i < 5; ++i) {
            float left = (dividers[i][0] - 30) * s, right = (dividers[i + 1][0] - 30) * s;
            // The first three buckets take the height of their left divider, the last two that of
            // their right one. Bucket 0 gets (141 - 23) * s, about 124.8.
            float height = ((i < 3 ? dividers[i][1] : dividers[i + 1][1]) - 23) * s;
            // Buckets 0, 2 and 4 together touch all six dividers once, so building rims for the
            // odd ones too would double them.
            if (i % 2 == 0) {
                addRim(row, left, height, rim);
                addRim(row, right, height, rim);
            }
            engine::Node* floor = engine::Node::create();
            floor->setTag(TAG_FLOOR);
            floor->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
            floor->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            floor->setContentSize(engine::Size(right - left, 200));
            // Half of the 200 height is taken off again, so the floor's top edge lies at 50 * s,
            // about 53 above the row.
            floor->setPosition((left + right) / 2, 50 * s - 100);
            engine::PhysicsBody* body =
                engine::PhysicsBody::createBox(floor->getContentSize(), engine::PhysicsMaterial(0, 0, 0));
            body->setDynamic(false);
            applyMasks(body, FLOOR_MASKS);
            floor->setPhysicsBody(body);
            row->addChild(floor);
        }
    }

    void addRim(engine::Node* row, float x, float height, float w)
    {
        engine::Node* node = engine::Node::create();
        node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        // The box stops half a width short, and the ball of that radius centred on its upper edge
        // makes up the rest, so the rim's top is exactly at height.
        node->setContentSize(engine::Size(w, height - w / 2));
        node->setPosition(x, (height - w / 2) / 2);
        engine::PhysicsBody* body = engine::PhysicsBody::createBox(node->getContentSize(), RIM_WALL_MATERIAL);
        body->addShape(
            engine::PhysicsShape::createCircle(w / 2, RIM_BALL_MATERIAL, engine::Vec2(0, (height - w / 2) / 2)));
        body->setDynamic(false);
        body->setGravityEnable(false);
        applyMasks(body, RIM_MASKS);
        node->setPhysicsBody(body);
        row->addChild(node);
    }

    void buildSpiders()
    {
        const float slots[6][2] = {{90, 260}, {200, 300}, {300, 240}, {420, 290}, {520, 250}, {580, 320}};
        for (const auto& slot : slots) {
            engine::Node* spider = engine::Node::create();
            spider->setTag(TAG_SPIDER);
            spider->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            spider->setPosition(slot[0], slot[1]);
            engine::PhysicsBody* body = engine::PhysicsBody::createCircle(RADIUS / 2, SPIDER_MATERIAL);
            body->setDynamic(false);
            body->setGravityEnable(false);
            applyMasks(body, SPIDER_MASKS);
            spider->setPhysicsBody(body);
            area_->addChild(spider, 3);
        }
    }

    void listen()
    {
        auto* listener = engine::PhysicsContactListener::create();
        listener->onContactBegin = [this](engine::PhysicsContact& c) {
            engine::Node *bubble, *other;
            if (!pairOf(c, bubble, other) || other->getTag() != TAG_FLOOR) return true;
            // One digit is enough for the bucket, as they run from 0 to 4: bubble 12 in bucket 3
            // is logged as 123.
            landings_.push_back(index(bubble) * 10 +
                                static_cast<int>(reinterpret_cast<intptr_t>(other->getUserData())));
            ++landed_;
            // The node survives this because bubbles_ holds a reference, so its last position
            // stays readable.
            bubble->removeFromParent();
            return true;
        };
        listener->onContactPreSolve = [this](engine::PhysicsContact& c) {
            engine::Node *bubble, *other;
            if (!pairOf(c, bubble, other) || other->getTag() != TAG_SPIDER) return true;
            // With 30 hits counted the contact is still solved and becomes the 31st; after that,
            // false lets the bubble through.
            return hits_[static_cast<size_t>(index(bubble))] < SPIDER_HIT_LIMIT;
        };
        listener->onContactPostSolve = [this](engine::PhysicsContact& c) {
            engine::Node *bubble, *other;
            if (!pairOf(c, bubble, other) || other->getTag() != TAG_SPIDER) return;
            ++spiderHits_;
            engine::PhysicsBody* body = bubble->getPhysicsBody();
            if (++hits_[static_cast<size_t>(index(bubble))] >= SPIDER_HIT_LIMIT) {
                body->setContactTestBitmask(BUBBLE_PAST_SPIDER_CONTACT);
                body->setCollisionBitmask(BUBBLE_PAST_SPIDER_COLLISION);
            }
            // Compares squared speeds, so a bubble slower than about 39.6 gets a new random
            // velocity instead of coming to rest on a creature.
            if (body->getVelocity().lengthSquared() <= 1568) {
                // A factor from -1 to 1 times a size from 100 to 200. Draws of 0.75 for the factor
                // and 0.5 for the size give 0.5 * 150 = 75.
                float x =
                    (2 * static_cast<float>(random_.next()) - 1) * (100 * static_cast<float>(random_.next()) + 100);
                float y =
                    (2 * static_cast<float>(random_.next()) - 1) * (150 * static_cast<float>(random_.next()) + 150);
                body->setVelocity(engine::Vec2(x, y));
            }
        };
        world_->addContactListener(listener, area_);
    }

    // Succeeds only when exactly one of the two nodes is a bubble, in either order. On false both
    // outputs are left unset, so callers must test the result first.
    static bool pairOf(engine::PhysicsContact& c, engine::Node*& bubble, engine::Node*& other)
    {
        engine::Node *a = c.getNodeA(), *b = c.getNodeB();
        if (!a || !b || (a->getTag() == TAG_BUBBLE) == (b->getTag() == TAG_BUBBLE)) return false;
        bubble = a->getTag() == TAG_BUBBLE ? a : b;
        other = bubble == a ? b : a;
        return true;
    }

    static int index(engine::Node* bubble)
    {
        return static_cast<int>(reinterpret_cast<intptr_t>(bubble->getUserData()));
    }

    // Start values and kicks draw from this one sequence, so a change in the order of hits changes
    // every later kick.
    Random random_;
    engine::Scene* scene_ = nullptr;
    engine::PhysicsWorld* world_ = nullptr;
    engine::Node* area_ = nullptr;
    std::vector<engine::Node*> bubbles_;
    std::vector<int> hits_;
    std::vector<int> landings_;
    size_t landed_ = 0;
    int spiderHits_ = 0;
};

} // namespace bucket_scene
