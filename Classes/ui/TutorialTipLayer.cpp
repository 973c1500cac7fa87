/*
 * Builds a tip from a few stacked children and one touch listener. init stores the hole, sets the
 * back-key flags and adds guide, dimming, bubble and finger in that order, so the later ones are
 * drawn over the earlier. A touch off the hole is claimed and swallowed, while one in the hole is
 * moved to its centre and passed on to whatever lies below. The finger's animation and the turning
 * guide come from what loadContent caches, so that goes first. getCleanUIInterface takes the tip
 * down again.
 */
#include "ui/TutorialTipLayer.h"

#include <cmath>

#include "InGame/ContentCache.h"
#include "engine/actions/actions.h"
#include "engine/armature/armature.h"
#include "engine/core/core.h"
#include "engine/textures/textures.h"
#include "ui/ControlFlags.h"

namespace {
const char* const kTurningGuideFile = "ui/rotateGuide/zhuandongzhishi.ExportJson";
constexpr int kCirclePoints = 200;
// 200 steps of 0.03141593 add up to 6.283186, one full turn in radians.
constexpr float kCircleStep = 0.03141593f;
constexpr uint8_t kDimAlpha = 120;
constexpr float kBubbleTextSize = 32;
const engine::Size kFingerSize(145, 149);
// Fractions of kFingerSize: 0.09655 * 145 = 14 and 0.7651 * 149 = 114, so the anchor sits 14 right
// of and 114 above the picture's lower left corner. Changing the size means working these out
// again.
const engine::Vec2 kFingertip(0.096551724f, 0.76510066f);
} // namespace

void TutorialTipLayer::loadContent()
{
    if (!engine::AnimationCache::getInstance()->getAnimation("tut_click")) {
        cachePlist("ui/tut_click.plist");
        cacheAnimationWithSpriteFrameNames("tut_click", "tut_click_%d.png", 0, 1, 0.1f);
    }
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kTurningGuideFile);
}

TutorialTipLayer* TutorialTipLayer::create(const engine::Vec2& position, int radius, const std::string& text,
                                           float textHeight, bool turningHint, int /*unused*/, Callback onTap,
                                           bool blockBackKey, bool blockMapBackKey)
{
    auto* tip = new TutorialTipLayer();
    return engine::autoreleasedIfInit(tip, tip->init(position, radius, text, textHeight, turningHint,
                                                     std::move(onTap), blockBackKey, blockMapBackKey));
}

TutorialTipLayer::~TutorialTipLayer()
{
    m_id_Control_backKey = false;
    m_b_Control_BackKey_Map = false;
}

bool TutorialTipLayer::init(const engine::Vec2& position, int radius, const std::string& text, float textHeight,
                            bool turningHint, Callback onTap, bool blockBackKey, bool blockMapBackKey)
{
    if (!Layer::init()) return false;
    position_ = position;
    radius_ = radius;
    onTap_ = std::move(onTap);
    m_id_Control_backKey = blockBackKey;
    m_b_Control_BackKey_Map = blockMapBackKey;
    if (turningHint) addTurningHint();
    addDimming(!turningHint);
    if (!text.empty()) addBubble(text, textHeight);
    addFinger(turningHint);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The swallow setting is renewed for each touch, since the previous one may have switched it
    // off. Returning false for a touch in the hole lets the control below receive it.
    listener->onTouchBegan = [this, listener](engine::Touch* touch, engine::Event*) {
        bool claimed = onTouchBegan(touch);
        listener->setSwallowTouches(claimed);
        return claimed;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void TutorialTipLayer::addTurningHint()
{
    auto* guide = engine::Armature::create("zhuandongzhishi");
    if (!guide) {
        engine::log("TutorialTipLayer: no turning guide %s", kTurningGuideFile);
        return;
    }
    guide->getAnimation()->play("xuanzhuan_zy");
    // Anchored at its top middle, the guide hangs down from a point 130 above the hole's centre.
    guide->setAnchorPoint(engine::Vec2(0.5f, 1));
    guide->setPosition(position_ + engine::Vec2(0, 130));
    addChild(guide);
}

void TutorialTipLayer::addDimming(bool pulse)
{
    std::vector<engine::Vec2> circle;
    circle.reserve(kCirclePoints);
    for (int i = 0; i < kCirclePoints; ++i) {
        float a = static_cast<float>(i) * kCircleStep;
        circle.emplace_back(static_cast<float>(radius_) * std::cos(a), static_cast<float>(radius_) * std::sin(a));
    }
    auto* stencil = engine::DrawNode::create();
    stencil->drawSolidPoly(circle.data(), circle.size(), engine::Color4F(1, 1, 1, 1));
    // the circle is drawn around the node's origin, so scaling it pulses in place
    stencil->setPosition(position_);
    // Shrinks to 85% and grows back in 0.185 seconds, so a radius of 100 swings between 85 and
    // 100. Only the picture pulses: onTouchBegan keeps using the full radius_.
    if (pulse)
        stencil->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.05f, 0.85f), engine::ScaleTo::create(0.135f, 1.0f))));
    auto* dimming = engine::ClippingNode::create(stencil);
    // Inverted, the stencil cuts the circle out of the dark layer instead of keeping only the
    // circle.
    dimming->setInverted(true);
    dimming->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimAlpha)));
    addChild(dimming);
}

void TutorialTipLayer::addBubble(const std::string& text, float textHeight)
{
    bubble_ = engine::Sprite::create("ui/zc-2-2-tishi.png");
    engine::Size size = getContentSize();
    // The comparison is exact, which works because -1 is passed as a marker and is never the
    // result of a calculation here.
    bubble_->setPosition(size.width / 2, textHeight == -1 ? size.height / 2 : textHeight);
    addChild(bubble_);
    engine::Size box = bubble_->getContentSize();
    auto* label = engine::Label::createWithSystemFont(text, "Arial", kBubbleTextSize,
                                                      engine::Size(box.width - 140, box.height - 120),
                                                      engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2));
    label->setPosition(box.width / 2, box.height / 2);
    bubble_->addChild(label);
}

void TutorialTipLayer::addFinger(bool turningHint)
{
    finger_ = engine::Sprite::create();
    // The sprite has no picture of its own until the animation supplies one, so its size is set by
    // hand. Without the animation the finger stays blank and the rest of the tip still works.
    finger_->setContentSize(kFingerSize);
    finger_->setAnchorPoint(kFingertip);
    finger_->setPosition(position_ + (turningHint ? engine::Vec2(55, -45) : engine::Vec2(10, -20)));
    if (engine::Animation* click = engine::AnimationCache::getInstance()->getAnimation("tut_click"))
        finger_->runAction(engine::RepeatForever::create(engine::Animate::create(click)));
    else engine::log("TutorialTipLayer: the animation tut_click is not loaded");
    addChild(finger_);
}

bool TutorialTipLayer::onTouchBegan(engine::Touch* touch)
{
    engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    auto r = static_cast<float>(radius_);
    // Tests the square around the hole, not the circle. For a hole at (329, 199) with radius 100,
    // x from 229 to 429 and y from 99 to 299 pass, corners included.
    bool inside = std::fabs(p.x - position_.x) <= r && std::fabs(p.y - position_.y) <= r;
    if (!inside) return true;
    // the control under the hole gets the touch as a tap at its centre
    touch->moveTo(convertToWorldSpace(position_));
    if (onTap_) onTap_();
    return false;
}

void TutorialTipLayer::getWiget(engine::Node* widget)
{
    companion_ = widget;
    // Passing null drops the earlier companion, and clean-up then has nothing to hide.
    companionShown_ = widget != nullptr;
}

void TutorialTipLayer::getCleanUIInterface()
{
    if (cleanUp_) cleanUp_();
    if (companion_ && companionShown_) {
        companion_->setVisible(false);
        companionShown_ = false;
    }
    // an owner's callback may still hold the tip: give the back key back now, not when the last holder lets go
    m_id_Control_backKey = false;
    m_b_Control_BackKey_Map = false;
    // Leaving the parent may drop the last reference, and companion_ is still written after that,
    // so the tip holds itself until the end.
    retain();
    removeFromParent();
    companion_ = nullptr;
    release();
}

void TutorialTipLayer::remove(TutorialTipLayer*& tip)
{
    // The caller's pointer is cleared through the reference, so a second call does nothing.
    if (!tip) return;
    tip->getCleanUIInterface();
    tip = nullptr;
}
