// The monkey ball of the cutting bonus: its float, the slash test, the slow motion after a hit and the explosion.
#include "InGame/CutTheMoon.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "InGame/BubblePictures.h"
#include "InGame/ContentCache.h"
#include "engine/actions/actions.h"
#include "engine/armature/armature.h"
#include "engine/core/core.h"
#include "engine/textures/textures.h"
#include "services/SoundManager.h"

using namespace engine;

namespace {
constexpr int SOUND_CUT = 51;
constexpr int FLOAT_TAG = 1;
constexpr float SLOW_SPEED = 0.2f;
// In the container's own units; CONTAINER_SCALE doubles it to 354 in the layer.
constexpr float HOLDER_SIDE = 177;
constexpr float CONTAINER_SCALE = 2;
constexpr float MONKEY_SCALE = 0.3f;
constexpr float FRAME_SECONDS = 0.1f;
constexpr const char* MONKEY_FILE = "ingame/evilmonkey/evilmonkey.json";

// Cache name, printf pattern and last frame number of an animation whose frames count from 1. init
// registers each row and firstFrameSprite reads the same table, so a new effect needs its row
// here.
struct FrameAnimation {
    const char *name, *format;
    int last;
};
const FrameAnimation ANIMATIONS[] = {
    {"daoguangA", "daoguangA_%02d.png", 4}, {"daoguangB", "daoguangB_%02d.png", 5},
    {"qiegezhuangji", "qiegezhuangji_%02d.png", 2}, {"baozha", "baozha_%02d.png", 13},
    {"baozhaqian", "baozhaqian_%02d.png", 7}, {"xuejian", "xuejian_%02d.png", 9},
    {"qiuguangze", "qiuguangze_%02d.png", 8},
};

// A sprite showing the first frame of one of the animations above (an empty one without the content).
Sprite* firstFrameSprite(const char* animation)
{
    for (const FrameAnimation& a : ANIMATIONS) {
        if (std::strcmp(a.name, animation) != 0) continue;
        char name[128];
        std::snprintf(name, sizeof name, a.format, 1);
        // Asking the cache first avoids the visible fallback picture that a missing frame would
        // give.
        if (SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) return Sprite::createWithSpriteFrameName(name);
    }
    return Sprite::create();
}

// Plays a frame animation once; nothing when the content lacks it.
void playOnce(std::vector<FiniteTimeAction*>& steps, const char* animation)
{
    // Leaving out a missing animation keeps the rest of the sequence intact, so the hide or remove
    // step after it still runs.
    if (Animate* play = BubblePictures::frameAnimation(animation)) steps.push_back(play);
}
} // namespace

CutTheMoon* CutTheMoon::create(int n, cut_mode mode) { return createWithInit<CutTheMoon>(n, mode); }

bool CutTheMoon::init(int n, cut_mode mode)
{
    const Size visible = Director::getInstance()->getVisibleSize();
    // Starts fully transparent; the explosion later flashes by changing this layer's own colour
    // and opacity.
    if (!LayerColor::initWithColor(Color4B(0, 0, 0, 0), visible.width, visible.height)) return false;
    cachePlist("ingame/cut/cut_ball.plist");
    cachePlist("ingame/cut/cut_explode.plist");
    // Needs the frames of both sheets loaded above, and must come before the slash sprites, which
    // take their first frame from the cache.
    for (const FrameAnimation& a : ANIMATIONS) cacheAnimationWithSpriteFrameNames(a.name, a.format, 1, a.last, FRAME_SECONDS);
    ArmatureDataManager::getInstance()->addArmatureFileInfo(MONKEY_FILE);

    // The container stays centred and carries the scale, while the holder inside it floats. The
    // slashes hang on the container, so they do not bob with the ball.
    holder_ = Sprite::create();
    holder_->setContentSize(Size(HOLDER_SIDE, HOLDER_SIDE));
    container_ = Sprite::create();
    container_->setContentSize(holder_->getContentSize());
    container_->setScale(CONTAINER_SCALE);
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    container_->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(container_);
    const Vec2 middle(HOLDER_SIDE / 2, HOLDER_SIDE / 2);
    holder_->setPosition(middle);
    container_->addChild(holder_, 1);

    monkey_ = Armature::create("evilmonkey");
    if (monkey_) {
        monkey_->setScale(MONKEY_SCALE);
        monkey_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        monkey_->setPosition(middle);
        holder_->addChild(monkey_);
        playMonkey("chuxian", "xianzhi");
    } else {
        log("CutTheMoon: no evilmonkey animation");
    }
    for (Sprite** slash : {&slashA_, &slashB_}) {
        *slash = firstFrameSprite(slash == &slashA_ ? "daoguangA" : "daoguangB");
        (*slash)->setScale(2);
        (*slash)->setOpacity(0);
        (*slash)->setPosition(middle);
        container_->addChild(*slash, 2);
    }

    // Up 10 and down 10 in a second each, so the ball returns to its start. The Speed wrapper lets
    // a hit slow the float alone: at 0.2 each leg takes 5 seconds.
    float_ = Speed::create(RepeatForever::create(Sequence::create(MoveBy::create(1, Vec2(0, 10)),
                                                                  MoveBy::create(1, Vec2(0, -10)))),
                           1);
    float_->setTag(FLOAT_TAG);
    holder_->runAction(float_);

    mode_ = mode;
    bubbleCount_ = n;
    // Starts at 1 so that the first cut flips it to 0 and plays slash A.
    alternation_ = 1;
    slowTime_ = activeTime_ = 0;
    exploded_ = false;
    scheduleUpdate();
    return true;
}

// The float of the holder is not included, so the circle that slashes are tested against stays
// still while the picture bobs.
Vec2 CutTheMoon::ballCentre() const
{
    // The layer is moved within the bucket area; slashes come in the area's coordinates.
    return getPosition() + container_->getPosition();
}

void CutTheMoon::playMonkey(const char* movement, const char* then)
{
    if (!monkey_) return;
    ArmatureAnimation* animation = monkey_->getAnimation();
    // The old handler is removed before stopping, so an event from the interrupted movement cannot
    // start its follow-up.
    animation->setMovementEventCallFunc(nullptr);
    animation->stop();
    const std::string next = then;
    animation->setMovementEventCallFunc([next](Armature* a, MovementEventType type, const std::string& name) {
        // The follow-up waits for the first event after the start; events of the follow-up itself
        // are ignored.
        if (type == MovementEventType::START || name == next) return;
        a->getAnimation()->setMovementEventCallFunc(nullptr);
        a->getAnimation()->stop();
        a->getAnimation()->play(next);
    });
    animation->play(movement);
}

void CutTheMoon::onCheckCollision(EventCustom* event)
{
    if (!event || !event->getUserData()) return;
    // The event's data must point to two consecutive points, the ends of the slash.
    const auto* segment = static_cast<const Vec2*>(event->getUserData());
    checkSlash(segment[0], segment[1]);
}

bool CutTheMoon::checkSlash(const Vec2& a, const Vec2& b)
{
    // Tutorial and explosion ignore slashes, and a slash of zero length has no direction to
    // normalise.
    if ((mode_ != cut_mode_cutting && mode_ != cut_mode_slow) || a == b) return false;
    const Vec2 c = ballCentre();
    const Vec2 d = (a - b).getNormalized();
    // p and q are the ends' signed distances from the ball along the slash, h the ball's distance
    // from its line. With the ball at (0, 0), ends (30, 40) and (-30, 40) give p = 30, q = -30, h
    // = 40: the signs differ, so h alone decides. Ends (90, 40) and (60, 40) lie on one side, so
    // the nearer end, about 72 away, decides.
    const float p = (a - c).dot(d), q = (b - c).dot(d);
    const float h = std::fabs((c - a).dot(Vec2(-d.y, d.x)));
    const float r2 = HIT_RADIUS * HIT_RADIUS;
    if (h > HIT_RADIUS) return false;
    // The nearest point of the line lies beyond both ends: only an end inside the ball hits.
    if ((p > 0) == (q > 0) && p * p + h * h > r2 && q * q + h * h > r2) return false;
    doBallOnCut(a, b, d);
    return true;
}

void CutTheMoon::doBallOnCut(const Vec2&, const Vec2&, const Vec2& d)
{
    SoundManager::getInstance()->playEffect(SOUND_CUT, false);
    // Runs before the count goes up, so the callback comes ahead of this cut being counted.
    if (onCut_) onCut_();
    ++bubbleCount_;
    if (mode_ != cut_mode_slow) {
        mode_ = cut_mode_slow;
        float_->setSpeed(SLOW_SPEED);
    }
    // A hit during slow motion restarts its time, so quick hits keep the ball slow until
    // SLOW_SECONDS after the last one.
    slowTime_ = 0;
    playMonkey("baobian", "xianzhi");
    // Two sprites take turns, so a new slash can start while the previous one is still playing.
    alternation_ = (alternation_ + 1) % 2;
    if (alternation_ == 0) playSlash(slashA_, "daoguangA", d);
    else playSlash(slashB_, "daoguangB", d);
}

void CutTheMoon::playSlash(Sprite* slash, const char* animation, const Vec2& d)
{
    // Otherwise the hide step of an earlier run could blank the new slash halfway.
    slash->stopAllActions();
    // Turns the picture along the slash: d = (0, 1) has an angle of 90 degrees and gives a
    // rotation of -90.
    slash->setRotation(-std::atan2(d.y, d.x) * 180.0f / static_cast<float>(M_PI));
    slash->setOpacity(255);
    std::vector<FiniteTimeAction*> steps;
    playOnce(steps, animation);
    steps.push_back(CallFunc::create([slash] { slash->setOpacity(0); }));
    slash->runAction(Sequence::create(steps));
}

void CutTheMoon::update(float dt)
{
    if (mode_ == cut_mode_tutorial || mode_ == cut_mode_explode) return;
    if (mode_ == cut_mode_slow) {
        slowTime_ += dt;
        if (slowTime_ >= SLOW_SECONDS) {
            slowTime_ = 0;
            mode_ = cut_mode_cutting;
            float_->setSpeed(1);
        }
    }
    // Slow motion counts towards the cutting time at full rate, so hits do not prolong the round;
    // tutorial time is not counted.
    activeTime_ += dt;
    if (activeTime_ > CUT_SECONDS) doBallExplode();
}

// Position and scale are in the container's space, so its doubling applies on top. The sprite
// removes itself when its sequence ends, so use the returned pointer only for immediate set-up.
Sprite* CutTheMoon::addEffect(const char* animation, const Vec2& at, int order, float wait)
{
    Sprite* effect = firstFrameSprite(animation);
    effect->setPosition(at);
    // Nothing shows before its own moment.
    if (wait > 0) effect->setVisible(false);
    std::vector<FiniteTimeAction*> steps;
    if (wait > 0) steps.push_back(DelayTime::create(wait));
    steps.push_back(Show::create());
    playOnce(steps, animation);
    steps.push_back(RemoveSelf::create());
    effect->runAction(Sequence::create(steps));
    container_->addChild(effect, order);
    return effect;
}

void CutTheMoon::doBallExplode()
{
    // Set first, so that update and checkSlash do nothing from here on; exploded_ keeps the
    // effects from being started twice.
    mode_ = cut_mode_explode;
    if (exploded_) return;
    exploded_ = true;
    container_->stopAllActions();
    holder_->stopAllActions();
    slashA_->stopAllActions();
    slashB_->stopAllActions();
    holder_->setOpacity(255);
    // Stopping the actions also cancelled the step that hides a slash, so both are hidden by hand.
    slashA_->setOpacity(0);
    slashB_->setOpacity(0);
    // Read after the float has stopped, so the effects appear where the ball came to rest.
    const Vec2 q = holder_->getPosition();

    // The frames are drawn centred on the ball, so every effect is anchored at its middle.
    addEffect("baozhaqian", q, 0, 0)->setScale(2);
    // Its 8 frames of 0.1 s last 0.8 s, just short of the burst at 0.9 s.
    addEffect("qiuguangze", q, 2, 0);
    // The burst waits for the glow; as it starts the ball and the monkey go.
    addEffect("baozha", q, 2, 0.9f);
    runAction(Sequence::create(DelayTime::create(0.9f), CallFunc::create([this] {
                                   holder_->setOpacity(0);
                                   if (!monkey_) return;
                                   monkey_->getAnimation()->setMovementEventCallFunc(nullptr);
                                   monkey_->getAnimation()->stop();
                                   monkey_->removeFromParent();
                                   // Cleared because the figure may be gone once removed;
                                   // playMonkey tests this pointer.
                                   monkey_ = nullptr;
                               })));
    // The burst starts at 0.9 s and its 13 frames take 1.3 s, so this one follows at 2.2 s.
    addEffect("xuejian", q + Vec2(-50, -30), 2, 2.2f)->setScale(1.5f);

    // Runs beside the other sequences on this layer, so EXPLODE_DELAY counts from the start of the
    // explosion and not from the end of an effect.
    runAction(Sequence::create(DelayTime::create(EXPLODE_DELAY), CallFunc::create([this] { onBallExplode(0); })));
    auto flash = [this](const Color3B& colour, uint8_t opacity) {
        return CallFunc::create([this, colour, opacity] {
            setColor(colour);
            setOpacity(opacity);
        });
    };
    // White at 0.9 s, black at 1.0, white at 1.1, black at 1.2 and transparent again at 1.3, so
    // the layer does not stay covered.
    runAction(Sequence::create(DelayTime::create(0.9f), flash(Color3B::WHITE, 255), DelayTime::create(0.1f),
                               flash(Color3B::BLACK, 255), DelayTime::create(0.1f), flash(Color3B::WHITE, 255),
                               DelayTime::create(0.1f), flash(Color3B::BLACK, 255), DelayTime::create(0.1f),
                               flash(Color3B::WHITE, 0)));
}

void CutTheMoon::onBallExplode(float)
{
    // Reports the starting count plus one for each cut: a start of 3 and 5 cuts give 8.
    if (onExplode_) onExplode_(bubbleCount_);
}
