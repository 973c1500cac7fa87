/*
 * Shows a creature as a skeletal animation and plays its reactions to hits. The type and colour
 * choose the animation, which is built anew on each change of colour, while the hit count, burst
 * pictures and score label belong to the node around it. A hit plays the bump once and its end
 * event brings back the idle movement. The score label is made on first use, then hidden and
 * reused after each flight. Positions are taken from the animation node, so it has to exist before
 * any hit or score.
 */
#include "InGame/Spider.h"

#include <algorithm>
#include <string>

#include "InGame/BubbleConstants.h"
#include "InGame/BubblePictures.h"
#include "engine/actions/actions.h"

using namespace engine;

namespace {
constexpr float ANIMATION_SCALE = 0.4f;
constexpr int ANIMATION_ORDER = 1;
constexpr const char* IDLE = "daiji";
constexpr const char* BUMP = "zhuangji";
// A green creature turns blue again after this many hits.
constexpr int GREEN_HIT_LIMIT = 10;
constexpr const char* HIT_SCORE_FONT = "fonts/num_4.fnt";
// Where a hit score flies to once the goal is reached, in the bucket area: the score at the top left.
const Vec2 SCORE_CORNER(50, 950);
} // namespace

// Each set lists blue, yellow, green, the order of spider_color, and the sets follow spider_type;
// reordering either enum would pick wrong names.
const char* const Spider::SPRITE_FRAME[12] = {
    "lanpaopao",    "huangpaopao",    "lvpaopao",    "lanqie",     "huangqie",     "lvqie",
    "lanxiaoxiong", "huangxiaoxiong", "lvxiaoxiong", "lanzhangyu", "huangzhangyu", "lvzhangyu",
};

// Type 1 with colour 2 gives index 5, "lvqie". Type and colour fall back separately, so a bad type
// with green still gives the green one of the first set.
const char* Spider::animationName(spider_type type, spider_color colour)
{
    int t = type >= paopao && type <= zhangyu ? type : paopao;
    int c = colour >= blue && colour <= green ? colour : blue;
    return SPRITE_FRAME[t * 3 + c];
}

// The files come as yellow, green, blue, which is not the order of spider_color, so do not index
// the result by colour.
std::array<std::string, 3> Spider::animationFiles(spider_type type)
{
    static const char* const FILES[4][3] = {
        {"ingame/angel/paopao/huangpaopao.json", "ingame/angel/paopao/lvpaopao.json",
         "ingame/angel/paopao/lanpaopao.json"},
        {"ingame/angel/qie/huangqie.json", "ingame/angel/qie/lvqie.json", "ingame/angel/qie/lanqie.json"},
        {"ingame/angel/xiaoxiong/huangxiaoxiong.json", "ingame/angel/xiaoxiong/lvxiaoxiong.json",
         "ingame/angel/xiaoxiong/lanxiaoxiong.json"},
        {"ingame/angel/zhangyu/huangzhangyu.json", "ingame/angel/zhangyu/lvzhangyu.json",
         "ingame/angel/zhangyu/lanzhangyu.json"},
    };
    const auto& files = FILES[type >= paopao && type <= zhangyu ? type : paopao];
    return {files[0], files[1], files[2]};
}

Spider* Spider::create(spider_type type, spider_color colour) { return createWithInit<Spider>(type, colour); }

bool Spider::init(spider_type type, spider_color colour)
{
    if (!Node::init()) return false;
    type_ = type;
    colour_ = colour;
    hitCount_ = 0;
    setUpAnimation();
    // Can only follow setUpAnimation(), which makes the node being faded in.
    animation_->setOpacity(128);
    animation_->runAction(FadeTo::create(0.1f, 255));
    return true;
}

// Builds from type_ and colour_, so both must be set beforehand. It also resizes this node to the
// new figure.
void Spider::setUpAnimation()
{
    if (animation_) animation_->removeFromParent();
    const char* name = animationName(type_, colour_);
    Armature* figure = Armature::create(name);
    if (figure) {
        animation_ = figure;
        figure->getAnimation()->play(IDLE);
    } else {
        log("Spider: no animation \"%s\"", name);
        // An empty node stands in so that animation_ is not null; code that needs a real figure
        // checks with a cast and does nothing here.
        animation_ = Node::create();
        animation_->setContentSize(Size(BubbleConstants::BUBBLE_DIAMETER, BubbleConstants::BUBBLE_DIAMETER));
    }
    animation_->setScale(ANIMATION_SCALE);
    animation_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    animation_->setCascadeOpacityEnabled(true);
    // The bounding box already includes the scale, so this has to come after setScale(). A figure
    // 200 wide gives a node 80 wide with the figure centred at 40.
    Size size = animation_->getBoundingBox().size;
    setContentSize(size);
    animation_->setPosition(size.width / 2, size.height / 2);
    addChild(animation_, ANIMATION_ORDER);
}

void Spider::playIdle()
{
    auto* figure = dynamic_cast<Armature*>(animation_);
    if (!figure) return;
    // Drops the bump's listener, so the idle movement's events do not reach it.
    figure->getAnimation()->setMovementEventCallFunc(nullptr);
    figure->getAnimation()->stop();
    figure->getAnimation()->play(IDLE);
}

void Spider::changeSpiderColor(spider_color colour)
{
    // Asking for the present colour changes nothing, and the hit count is kept as well.
    if (colour == colour_) return;
    colour_ = colour;
    hitCount_ = 0;
    setUpAnimation();
}

void Spider::hit()
{
    Sprite* burst = BubblePictures::frame("mogushouji.png");
    burst->setPosition(animation_->getPosition());
    burst->setScale(0.58f);
    burst->setOpacity(255);
    burst->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.2667f, 2.0f), FadeTo::create(0.2667f, 0)),
                                      RemoveSelf::create()));
    // The burst is a child of this node and not of the animation, so it plays on even when the
    // tenth hit replaces the figure.
    addChild(burst, ANIMATION_ORDER + 1);

    ++hitCount_;
    // Hits are counted in every colour, but only green acts on them: hits 1 to 9 bump and the
    // tenth turns it blue. The new figure starts idle, so the bump is skipped.
    if (colour_ == green && hitCount_ >= GREEN_HIT_LIMIT) {
        hitCount_ = 0;
        changeSpiderColor(blue);
        return;
    }
    auto* figure = dynamic_cast<Armature*>(animation_);
    if (!figure) return;
    ArmatureAnimation* animation = figure->getAnimation();
    animation->setMovementEventCallFunc(nullptr);
    animation->stop();
    // The last argument turns looping off. A looping movement would not report COMPLETE, and the
    // creature would not get back to idle. A new hit during a bump starts it over.
    animation->play(BUMP, -1, 0);
    animation->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string& movement) {
        if (type == MovementEventType::COMPLETE && movement == BUMP) playIdle();
    });
}

void Spider::showHitScore(int points, bool goalReached)
{
    const Vec2 at = animation_->getPosition();
    if (!hitLabel_) {
        hitLabel_ = Label::createWithBMFont(HIT_SCORE_FONT, "");
        hitLabel_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        hitLabel_->setPosition(at);
        // The first score grows from 0.2; later ones start from the 0.5 that resetHitScore()
        // leaves.
        hitLabel_->setScale(0.2f);
        addChild(hitLabel_, ANIMATION_ORDER + 2);
    }
    // A new hit can come while the last score is still moving; without this the two runs would
    // pull the label about together.
    hitLabel_->stopAllActions();
    hitLabel_->setVisible(true);
    hitLabel_->setString(std::to_string(points));
    auto reset = CallFunc::create([this] { resetHitScore(); });
    if (!goalReached) {
        const float y = hitLabel_->getPositionY();
        // Keeps the speed at 80 units in 0.3 seconds: a label already 40 units up needs only 0.15.
        // A label at or above the end point gets 0 instead of a negative time.
        const float d = std::max(0.0f, (at.y + 80 - y) / 80 * 0.3f);
        hitLabel_->runAction(Sequence::create(
            Spawn::create(MoveTo::create(d, Vec2(at.x, at.y + 80)), ScaleTo::create(d, 0.6f)), DelayTime::create(0.1f),
            ScaleTo::create(0, 0.35f), Spawn::create(FadeOut::create(0.3f), ScaleTo::create(0.3f, 0.7f)), reset));
        return;
    }
    Vec2 target = hitLabel_->getPosition();
    float areaY = convertNodeToParentSpace(target).y;
    // The label moves in this node's space while the corner is given in the parent's, so the point
    // goes through world space. Without a parent the target stays at the label's own position.
    if (Node* area = getParent()) target = convertToNodeSpace(area->convertToWorldSpace(SCORE_CORNER));
    // Timed by height alone, 800 units in 0.8 seconds: from y 550 the 400 units up to 950 take
    // 0.4.
    const float d = std::max(0.0f, (SCORE_CORNER.y - areaY) / 800 * 0.8f);
    hitLabel_->runAction(Sequence::create(Spawn::create(MoveTo::create(d, target), ScaleTo::create(d, 0.8f)), reset));
}

// The last step of both flights. The opacity must be restored because the rising score fades out,
// and the position is read afresh since the figure may have been replaced meanwhile.
void Spider::resetHitScore()
{
    hitLabel_->setPosition(animation_->getPosition());
    hitLabel_->setScale(0.5f);
    hitLabel_->setOpacity(255);
    hitLabel_->setVisible(false);
}

Vec2 Spider::convertNodeToParentSpace(const Vec2& point) const { return getNodeToParentTransform().apply(point); }
