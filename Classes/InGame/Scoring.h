#pragma once

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "InGame/BubbleSet.h"
#include "InGame/Spider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "services/GameRandom.h"

class CutTheMoon;
class LightStreaks;
namespace engine {
class EventListenerCustom;
}

/// The strip at the bottom of the game view where bubbles that fall off the field drop through a physics world
/// into five buckets, bouncing off the creatures above them. It keeps the combo of scoring shots, runs fever
/// and turns every shot into pet energy.
class Scoring : public engine::Node {
public:
    /// One call the field made, with its arguments (points in this area's coordinates).
    struct Call {
        enum Kind { set_exploded_num, add_exploade_score, drop_bubbles, shoot_hit, shoot_lost };
        Kind kind = shoot_lost;
        int number = 0;
        engine::Vec2 point;
        /// The dropped bubbles as [column, row, kind, colour], in the set's order.
        std::vector<std::array<int, 4>> bubbles;
    };
    using CallObserver = std::function<void(const Call&)>;
    /// Where a bubble of the area ended: bucket 0 to 4 with the score it added, or -1 (and 0) outside.
    struct Landing {
        const Bubble* bubble = nullptr;
        int bucket = -1;
        int score = 0;
    };
    using LandingObserver = std::function<void(const Landing&)>;

    /// Category, contact-test and collision bits of a body.
    struct Bitmask {
        int category, contactTest, collision;
    };

    static const engine::PhysicsMaterial _bubbleMaterial;
    static const engine::PhysicsMaterial _spiderMaterial;
    static const engine::PhysicsMaterial _wallMaterial;
    static const engine::PhysicsMaterial _bucketWallMaterial;
    static const engine::PhysicsMaterial _bucketBallMaterial;
    static const Bitmask _bubbleBitmask;
    static const Bitmask _bucketWallBitmask;
    static const Bitmask _bucketFloorBitmask;
    static const Bitmask _spiderBitmask;
    /// A bubble's contact-test and collision bits once it has hit creatures too often.
    static constexpr int _bubbleIgnoreSpiderContactMask = 2;
    static constexpr int _bubbleIgnoreSpiderCollisionMask = 6;
    /// Creature contacts after which a bubble falls past the creatures.
    static constexpr int SPIDER_HIT_LIMIT = 31;
    /// Node tags the contacts tell bodies apart by.
    static constexpr int TAG_SPIDER = 1, TAG_FLOOR = 3, TAG_BUBBLE = 4;
    /// The score of each bucket, left to right.
    static const int bucketScore[5];
    /// The physics world the area expects of its scene.
    static constexpr float WORLD_SPEED = 3.25f;
    static const engine::Vec2 WORLD_GRAVITY;

    /// Gives a scene's physics world the gravity and speed the bucket area is tuned for.
    static void setUpWorld(engine::PhysicsWorld* world);

    /// The area (0, 0, W, H) of the game view with the creatures of a kind and buckets under h.
    static Scoring* create(Spider::spider_type kind, const engine::Rect& area, float h);
    bool init(Spider::spider_type kind, const engine::Rect& area, float h);
    ~Scoring() override;

    // What the field and the launcher hand over.
    /// Bubbles the field let fall: each leaves the field after its own effect delay and falls.
    void onDropBubbles(const BubbleSet& bubbles);
    /// A bonus bubble the launcher fires in its spurt: it is thrown up into the area at once.
    void addShootBubble(Bubble* bubble);
    /// The shot burst or dropped something; the point is where it first scored.
    void onShootHit(const engine::Vec2& point);
    /// A plain shot that scored nothing.
    void onShootLost();
    /// One burst bubble at a point.
    void addExploadeScore(const engine::Vec2& point);
    /// The bubbles the last shot burst, minus one (0 at each shot).
    void setExplodedNum(int n);
    int getExplodedNum() const { return explodedNum_; }
    /// Raises score added when n is positive.
    void addScore(int n);

    // The area's own steps, public for the game view and the tests.
    /// Slides the strip of bucket scores in.
    void showBucketScoreNode();
    /// Slides the strip of bucket scores out.
    void hideBucketScoreNode();
    /// Doubled scores, the boiling sound, the shaking jars, bubbles in the jars and flames.
    void enterFeverStatus();
    /// Back to plain scores and still jars.
    void exitFeverStatus();
    /// Drops what left the wall; with nothing left in the air, hides the strip and raises all bubbles fell.
    void checkDroppedBubbles();
    /// Forgets every falling bubble outside the enclosing wall, without score.
    void removeOutsideBubbles();
    /// The drop effect and label of a bucket.
    void playDropAnimation(int bucket);
    /// The combo tip of a combo 3 to 5.
    void showComboTip(int combo);
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // The cutting bonus of a wheel level.
    /// Starts the bonus with the shots that were left: the trail, the ball and, the first time, the tutorial.
    void enterCutState(int n);
    /// The first-time overlay that explains the slashing; the ball waits until it is dismissed.
    void layerTouch();
    /// The ball burst: count bubbles fly out of the middle of the area into the buckets.
    void onBallExplode(int count);

    // Creatures.
    /// The two starting blue creatures.
    void initSpider();
    /// A free slot, drawn at random; only with fewer than 6 creatures.
    int createSpiderPos();
    /// A new creature walking from a point to a free slot.
    void addSpider(const engine::Vec2& point);
    /// Upgrades the colour of one creature that is not green yet.
    void changeSpiderColor();
    /// A bubble bounced off a creature: its sound, reaction, score and a green one's extra bubble.
    void onSpiderHited(Spider* spider, Bubble* bubble);

    // State.
    bool hasFallingBubbles() const { return !falling_.empty(); }
    /// The bubbles in the air, in the order they came.
    const std::vector<engine::RefPtr<Bubble>>& getFallingBubbles() const { return falling_; }
    /// The creatures, in the order they came.
    const std::vector<Spider*>& getSpiders() const { return spiders_; }
    const std::array<engine::Vec2, 6>& getSpiderSlots() const { return slots_; }
    Spider::spider_type getSpiderKind() const { return kind_; }
    int getCombo() const { return combo_; }
    int getMisses() const { return misses_; }
    bool isFever() const { return fever_; }
    bool isCutting() const { return cutting_; }
    /// The monkey ball of the cutting bonus, once it has begun.
    CutTheMoon* getCutBall() const { return cutBall_; }
    /// The blade trail of the cutting bonus, once it has begun.
    LightStreaks* getLightStreaks() const { return streaks_; }
    /// The cutting bonus's first-time overlay while it is up.
    engine::LayerColor* getCutTutorial() const { return cutTutorial_; }
    /// The score of a bucket now (doubled in fever).
    int bucketScoreNow(int bucket) const;
    const std::array<engine::Rect, 5>& getBuckets() const { return buckets_; }
    const engine::Vec2& getBucketRowPosition() const { return rowPosition_; }
    const engine::Rect& getWallRect() const { return wallRect_; }
    engine::Node* getEffectsNode() const { return effectsNode_; }
    engine::Node* getBackJarNode() const { return backJar_; }
    engine::Node* getScoreStrip() const { return scoreStrip_; }
    /// Spider contacts a bubble of the area has had (0 for others).
    int getSpiderHits(const Bubble* bubble) const;

    /// The character's bonus on pet energy (1 at first).
    void setBonusFactor(float factor) { factor_ = factor; }
    float getBonusFactor() const { return factor_; }
    /// Whether the level's goal is reached: labels then fly to the score.
    void setGoalReached(bool reached) { goalReached_ = reached; }
    bool isGoalReached() const { return goalReached_; }

    void setOnScoreAddedCallback(std::function<void(int)> f) { onScoreAdded_ = std::move(f); }
    void setOnAllBubblesFallIntoBucketsCallback(std::function<void()> f) { onAllFell_ = std::move(f); }
    void setOnFeverStartedCallback(std::function<void()> f) { onFeverStarted_ = std::move(f); }
    void setOnBubbleCutCallback(std::function<void()> f) { onBubbleCut_ = std::move(f); }
    void setOnEnergyAddedCallback(std::function<void(float)> f) { onEnergyAdded_ = std::move(f); }
    /// Sees every call of the field as it is made; empty to stop.
    void setCallObserver(CallObserver observer) { observer_ = std::move(observer); }
    /// Sees every bubble of the area end, in a bucket or outside; empty to stop.
    void setLandingObserver(LandingObserver observer) { landingObserver_ = std::move(observer); }
    /// Sees the id of every sound effect the area plays; empty to stop.
    void setEffectObserver(std::function<void(int)> observer) { effectObserver_ = std::move(observer); }

    using engine::Node::init;

private:
    void report(const Call& call) const;
    /// Plays a sound effect; the handle of a looping one.
    unsigned playSound(int effectId, bool loop = false);
    void initBuckets(float rowY);
    void initPhysics();
    void initWallPhysics();
    void initBucketsPhysics();
    void addRim(engine::Node* container, float x, float height, float width);
    void initBucketsScoreNode();
    void initDropLabels();
    /// The slot positions of both sides.
    void createSpiderSlots();
    void giveSpiderBody(Spider* spider);

    void startFall(Bubble* bubble);
    /// Takes a bubble into the air with a body; false (and the bubble gone) when the scene has no physics.
    bool throwBubble(Bubble* bubble);
    void dismissCutTutorial();
    void removeCutListener();
    /// Moves a bubble under the area at the falling order, keeping its place on screen.
    void takeBubble(Bubble* bubble);
    /// Gives a bubble of the area its body; false (and the bubble gone) when the scene has no physics.
    bool addPhysicsProperty(Bubble* bubble);
    /// The bubble leaves the falling and physics sets and the area, ending as the landing says.
    void forget(Bubble* bubble, const Landing& landing);
    void onBubbleFall2Bucket(Bubble* bubble, int bucket);
    void listenToContacts();
    bool onContactBegin(engine::PhysicsContact& contact);
    bool onContactPreSolve(engine::PhysicsContact& contact);
    void onContactPostSolve(engine::PhysicsContact& contact);
    /// A random velocity that shakes a resting bubble loose.
    engine::Vec2 kickVelocity();
    void raiseEnergy(float energy);
    void sendSpiderAway();
    void makeExtraBubble(Bubble* hitting);

    Spider::spider_type kind_ = Spider::paopao;
    float h_ = 0;
    std::array<engine::Rect, 5> buckets_;
    engine::Vec2 rowPosition_;
    engine::Size rowSize_;
    float s_ = 1;
    float effectY_ = 0, dropEffectY_ = 0, floorTop_ = 0;
    int combo_ = 0, misses_ = 0, explodedNum_ = 0;
    std::array<engine::Label*, 5> dropLabels_{};
    std::vector<Spider*> spiders_;
    std::array<engine::Vec2, 6> slots_;
    float settleTimer_ = 0;
    bool cutting_ = false;
    CutTheMoon* cutBall_ = nullptr;
    LightStreaks* streaks_ = nullptr;
    engine::LayerColor* cutTutorial_ = nullptr;
    // What the overlay's callbacks reach the area through; empty once the area is gone.
    std::shared_ptr<Scoring*> self_;
    engine::EventListenerCustom* cutListener_ = nullptr;
    float factor_ = 1;
    bool goalReached_ = false;
    engine::Rect area_;
    engine::Node* backJar_ = nullptr;
    engine::Node* middle_ = nullptr;
    engine::Node* frontJar_ = nullptr;
    engine::Node* effervescence_ = nullptr;
    engine::Node* effectsNode_ = nullptr;
    engine::Node* scoreStrip_ = nullptr;
    // In the order they came: whatever walks them (settling, the simulator) sees the same order every run.
    std::vector<engine::RefPtr<Bubble>> falling_;
    std::vector<engine::RefPtr<Bubble>> physics_;
    // Looked up by bubble, never walked.
    std::unordered_map<const Bubble*, int> spiderHits_;
    std::function<void(int)> onScoreAdded_;
    std::function<void()> onAllFell_;
    std::function<void()> onFeverStarted_;
    std::function<void()> onBubbleCut_;
    std::function<void(float)> onEnergyAdded_;
    bool fever_ = false;
    unsigned feverSound_ = 0;
    engine::Rect wallRect_;
    engine::PhysicsContactListener* listener_ = nullptr;
    GameRandom::Stream random_{0, 0, 0};
    CallObserver observer_;
    LandingObserver landingObserver_;
    std::function<void(int)> effectObserver_;
};
