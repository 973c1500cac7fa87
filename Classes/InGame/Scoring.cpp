// The bucket area's construction: buckets, jars, labels and the score strip; its frame, scores and callbacks.
#include "InGame/Scoring.h"

#include <algorithm>
#include <string>

#include "InGame/BubblePictures.h"
#include "engine/core/core.h"
#include "services/SoundManager.h"
#include "ui/ControlFlags.h"

using namespace engine;

namespace {
// The bucket outline in the artwork's units: six divider tops, left to right.
constexpr float DIVIDERS[6][2] = {{30, 141}, {158, 132}, {267, 124}, {379, 124}, {504, 132}, {635, 144}};
// The span of the outline, 635 - 30, so the five buckets together fill the width of the area.
constexpr float ART_WIDTH = 605;
constexpr float JAR_ART_WIDTH = 290;
constexpr const char* SCORE_FONT = "fonts/num_4.fnt";
constexpr int EFFECTS_ORDER = 1, BACK_JAR_ORDER = 2, MIDDLE_ORDER = 5, FRONT_JAR_ORDER = 7, STRIP_ORDER = 8;
constexpr int LABEL_ORDER = 255;
// Where the drop labels wait, hidden, in the area.
constexpr float DROP_LABEL_Y = 150;
// Only once per slide: the strip's tag says whether it is in (1) or out (0).
constexpr int STRIP_OUT = 0, STRIP_IN = 1;
// How long bubbles may be in the air before update starts checking them.
constexpr float SETTLE_SECONDS = 1.0f;
// Keeps the area's draws apart from the field's stream.
constexpr unsigned short RANDOM_SALT = 0x5c0e;
} // namespace

const PhysicsMaterial Scoring::_bubbleMaterial(1.0f, 1.0f, 0.3f);
const PhysicsMaterial Scoring::_spiderMaterial(1.0f, 0.85f, 0.1f);
const PhysicsMaterial Scoring::_wallMaterial(1.0f, 1.0f, 0.0f);
const PhysicsMaterial Scoring::_bucketWallMaterial(1.0f, 0.6f, 1000.0f);
const PhysicsMaterial Scoring::_bucketBallMaterial(1.0f, 0.8f, 0.0f);
// The bits are creature 1, floor 2, bucket wall 4 and bubble 8. A bubble's contact test of 3
// covers creatures and floors, and its collision mask of 7 adds the walls.
const Scoring::Bitmask Scoring::_bubbleBitmask{8, 3, 7};
const Scoring::Bitmask Scoring::_bucketWallBitmask{4, 0, 8};
const Scoring::Bitmask Scoring::_bucketFloorBitmask{2, 8, 0};
const Scoring::Bitmask Scoring::_spiderBitmask{1, 8, 8};
const int Scoring::bucketScore[5] = {100, 500, 1000, 500, 100};
const Vec2 Scoring::WORLD_GRAVITY(0, -98);

void Scoring::setUpWorld(PhysicsWorld* world)
{
    if (!world) return;
    world->setGravity(WORLD_GRAVITY);
    world->setSpeed(WORLD_SPEED);
}

Scoring* Scoring::create(Spider::spider_type kind, const Rect& area, float h)
{
    return createWithInit<Scoring>(kind, area, h);
}

bool Scoring::init(Spider::spider_type kind, const Rect& area, float h)
{
    if (!Node::init()) return false;
    h_ = h;
    kind_ = kind;
    area_ = area;
    factor_ = 1;
    fever_ = cutting_ = goalReached_ = false;
    combo_ = misses_ = explodedNum_ = 0;
    // The stream must be ready before initSpider, because creature slots are drawn at random.
    random_ = GameRandom::Stream::fromGlobalState(RANDOM_SALT);
    // The order matters: the slots come before the creatures that use them, and initBuckets sets
    // the rectangles and row size that the score strip and drop labels read.
    createSpiderSlots();
    initBuckets(area.getMinY() - 35 - h);
    initPhysics();
    initSpider();
    initBucketsScoreNode();
    initDropLabels();
    scheduleUpdate();
    return true;
}

Scoring::~Scoring()
{
    removeCutListener();
    // The overlay lives in the scene, which may be going too: it is left alone, its callbacks already dead.
    if (cutTutorial_) m_id_Control_backKey = false;
    // The listener is taken out of its world, if it is still in one, before the area gives up its
    // own reference.
    if (listener_) {
        if (listener_->getWorld()) listener_->getWorld()->removeContactListener(listener_);
        listener_->release();
    }
}

void Scoring::initBuckets(float rowY)
{
    const float w = area_.size.width;
    s_ = w / ART_WIDTH;
    effectY_ = -22 * s_;
    dropEffectY_ = -24 * s_;
    floorTop_ = 50 * s_;
    float width = 0, lowest = 0;
    for (int i = 0; i < 5; ++i) {
        // Each bucket takes the height of its outer, taller divider: the left one for buckets 0 to
        // 2, the right one for 3 and 4. Less 23, the heights are 118, 109, 101, 109 and 121
        // artwork units.
        const float top = i < 3 ? DIVIDERS[i][1] : DIVIDERS[i + 1][1];
        // Positions count from the row's left edge, not the area's: at scale 1, bucket 1 starts at
        // 128 and is 109 wide.
        buckets_[i] = Rect((DIVIDERS[i][0] - DIVIDERS[0][0]) * s_, 0, (DIVIDERS[i + 1][0] - DIVIDERS[i][0]) * s_,
                           (top - 23) * s_);
        width += buckets_[i].size.width;
        lowest = i == 0 ? buckets_[i].size.height : std::min(lowest, buckets_[i].size.height);
    }
    rowPosition_ = Vec2(area_.getMidX(), rowY);
    // The row is as high as its lowest bucket, the middle one: 101 artwork units.
    rowSize_ = Size(width, lowest);

    effectsNode_ = Node::create();
    effectsNode_->setPosition(0, rowY - 20);
    addChild(effectsNode_, EFFECTS_ORDER);

    // The three row nodes share size, anchor and position, so whatever is put in the middle one
    // lines up with the jar halves drawn behind and in front of it.
    auto rowNode = [&](int z, const char* jar) {
        Node* node = Node::create();
        node->setContentSize(rowSize_);
        node->setAnchorPoint(Vec2(0.5f, 0));
        node->setPosition(rowPosition_);
        if (jar) {
            Sprite* picture = BubblePictures::frame(jar);
            picture->setScale(w / JAR_ART_WIDTH);
            picture->setAnchorPoint(Vec2::ZERO);
            picture->setPosition(-30 * s_, -23 * s_);
            node->addChild(picture);
        }
        addChild(node, z);
        return node;
    };
    backJar_ = rowNode(BACK_JAR_ORDER, "tangguoguan_01.png");
    middle_ = rowNode(MIDDLE_ORDER, nullptr);
    frontJar_ = rowNode(FRONT_JAR_ORDER, "tangguoguan_02.png");
}

void Scoring::initBucketsScoreNode()
{
    scoreStrip_ = Node::create();
    scoreStrip_->setTag(STRIP_OUT);
    float labelHeight = 0;
    for (int i = 0; i < 5; ++i) {
        Label* label = Label::createWithBMFont(SCORE_FONT, std::to_string(bucketScore[i]));
        label->setAnchorPoint(Vec2(0.5f, 1));
        label->setPosition(buckets_[i].getMidX(), -h_);
        label->setScale(0.3f);
        // The tag is the bucket index, by which showBucketScoreNode finds the label again.
        label->setTag(i);
        scoreStrip_->addChild(label);
        labelHeight = std::max(labelHeight, label->getContentSize().height);
    }
    // The factor repeats the labels' scale, since the content size does not include it; the two
    // must change together.
    scoreStrip_->setContentSize(Size(rowSize_.width, 0.3f * labelHeight));
    scoreStrip_->setAnchorPoint(Vec2(0.5f, 0));
    // The strip starts a full height below the area's bottom edge, so its top just touches that
    // edge.
    scoreStrip_->setPosition(area_.getMidX(), area_.getMinY() - scoreStrip_->getContentSize().height);
    addChild(scoreStrip_, STRIP_ORDER);
}

void Scoring::initDropLabels()
{
    for (int i = 0; i < 5; ++i) {
        Label* label = Label::createWithBMFont(SCORE_FONT, "0");
        label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        // Bucket rectangles count from the row's left edge while the row is placed by its centre,
        // hence the half width taken off.
        label->setPosition(rowPosition_.x - rowSize_.width / 2 + buckets_[i].getMidX(), DROP_LABEL_Y);
        label->setScale(0.5f);
        label->setVisible(false);
        addChild(label, LABEL_ORDER);
        dropLabels_[i] = label;
    }
}

void Scoring::report(const Call& call) const
{
    if (observer_) observer_(call);
}

unsigned Scoring::playSound(int effectId, bool loop)
{
    // The observer hears of the effect before the sound manager is asked to play it.
    if (effectObserver_) effectObserver_(effectId);
    return SoundManager::getInstance()->playEffect(effectId, loop);
}

void Scoring::addScore(int n)
{
    if (n > 0 && onScoreAdded_) onScoreAdded_(n);
}

int Scoring::bucketScoreNow(int bucket) const
{
    if (bucket < 0 || bucket > 4) return 0;
    // In fever the middle bucket gives 2000 instead of 1000. An index outside 0 to 4 has already
    // returned 0.
    return fever_ ? 2 * bucketScore[bucket] : bucketScore[bucket];
}

void Scoring::showBucketScoreNode()
{
    if (scoreStrip_->getTag() == STRIP_IN) return;
    // The tag changes when the slide starts, not when it ends, so a second call during the
    // half-second delay or the move does nothing.
    scoreStrip_->setTag(STRIP_IN);
    // A slide out may still be running; it is cancelled and the strip set to its starting place,
    // or the two moves would fight over the position.
    scoreStrip_->stopAllActions();
    const float height = scoreStrip_->getContentSize().height;
    scoreStrip_->setPosition(area_.getMidX(), area_.getMinY() - height);
    // The texts are written anew at each showing, because fever may have begun or ended since the
    // last one.
    for (int i = 0; i < 5; ++i)
        if (auto* label = dynamic_cast<Label*>(scoreStrip_->getChildByTag(i)))
            label->setString(std::to_string(bucketScoreNow(i)));
    // The strip comes to rest with its bottom one strip height above the area's edge: for a height
    // of 20 and an edge at 0, it moves from -20 to 20.
    const Vec2 to(area_.getMidX(), area_.getMinY() + height);
    log("show moveTo: %f,%f", to.x, to.y);
    scoreStrip_->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.4f, to)));
}

void Scoring::hideBucketScoreNode()
{
    if (scoreStrip_->getTag() == STRIP_OUT) return;
    scoreStrip_->setTag(STRIP_OUT);
    scoreStrip_->stopAllActions();
    const float height = scoreStrip_->getContentSize().height;
    // The mirror of the slide in: the strip is first put at its shown place, even if it had not
    // got there yet, and then leaves downwards.
    scoreStrip_->setPosition(area_.getMidX(), area_.getMinY() + height);
    const Vec2 to(area_.getMidX(), area_.getMinY() - height);
    log("hide moveTo: %f,%f", to.x, to.y);
    scoreStrip_->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.5f, to)));
}

void Scoring::update(float dt)
{
    // The timer runs as long as anything is falling and is not restarted here by a new bubble.
    // Once past the limit, the check is made on every update until the timer is reset.
    if (falling_.empty()) {
        settleTimer_ = 0;
        return;
    }
    settleTimer_ += dt;
    if (settleTimer_ > SETTLE_SECONDS) checkDroppedBubbles();
}

void Scoring::onEnter()
{
    Node::onEnter();
    // Listening starts on each entry and stops in onExit, so an area that is taken off the scene
    // and put back hears contacts again.
    listenToContacts();
}

void Scoring::onExit()
{
    // Zero means that no looping fever sound is playing. The handle is cleared after stopping, so
    // a later exit does not stop the same handle twice.
    if (feverSound_) SoundManager::getInstance()->stopEffect(feverSound_);
    feverSound_ = 0;
    // The listener only leaves the world here; the area's reference is kept until the destructor
    // releases it.
    if (listener_ && listener_->getWorld()) listener_->getWorld()->removeContactListener(listener_);
    Node::onExit();
}
