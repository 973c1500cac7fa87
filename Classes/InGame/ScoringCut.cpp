// The bucket area's part in a wheel level's cutting bonus: the ball and its trail, the first-time overlay and
// the burst of bonus bubbles.
#include "InGame/Scoring.h"

#include "InGame/BubblePictures.h"
#include "InGame/ContentCache.h"
#include "InGame/CutTheMoon.h"
#include "InGame/LightStreaks.h"
#include "engine/actions/actions.h"
#include "engine/core/core.h"
#include "engine/textures/textures.h"
#include "engine/ui/ui.h"
#include "services/ActionManagerExx.h"
#include "services/LanguageUtil.h"
#include "state/GameSettings.h"
#include "ui/ControlFlags.h"
#include "ui/LayoutWidgets.h"

using namespace engine;

namespace {
constexpr int SOUND_BURST = 84;
// The trail draws above the ball, and both draw above the burst bubbles.
constexpr int TRAIL_ORDER = 10, BALL_ORDER = 9, BURST_ORDER = 6;
constexpr float BALL_DROP = 120;
constexpr const char* TUTORIAL_LAYOUT = "ui/tips/qsg_zy.json";
constexpr const char* TUTORIAL_KEY = "KEY2018";
} // namespace

// Starts the cutting bonus: builds the trail and the ball, wires the ball's callbacks and routes
// the collision event to it. onBallExplode ends what starts here.
void Scoring::enterCutState(int n)
{
    // A second call would put another trail and ball on top of the first, so it is ignored while a
    // ball is held.
    if (cutBall_) return;
    cutting_ = true;
    log("Scoring::enterCutState");
    streaks_ = LightStreaks::create();
    addChild(streaks_, TRAIL_ORDER);
    const bool taught = GameSettings::getInstance()->getBoolForKey(TUTORIAL_KEY);
    cutBall_ = CutTheMoon::create(n, taught ? CutTheMoon::cut_mode_cutting : CutTheMoon::cut_mode_tutorial);
    cutBall_->setBubbleCutCallback([this] {
        if (onBubbleCut_) onBubbleCut_();
    });
    cutBall_->setExplodeCallback([this](int count) { onBallExplode(count); });
    addChild(cutBall_, BALL_ORDER);
    cutBall_->setPositionY(cutBall_->getPositionY() - BALL_DROP);
    // Has to follow the ball's creation: with no scene for the overlay, layerTouch switches
    // cutBall_ straight to cutting mode.
    if (!taught) layerTouch();

    removeCutListener();
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // Clears the listeners of this event whoever added them, so that one ball alone answers a
    // collision check.
    events->removeCustomEventListeners(CutTheMoon::CHECK_COLLISION_EVENT);
    CutTheMoon* ball = cutBall_;
    cutListener_ = EventListenerCustom::create(CutTheMoon::CHECK_COLLISION_EVENT,
                                               [ball](EventCustom* e) { ball->onCheckCollision(e); });
    // This reference keeps the pointer valid even after the dispatcher drops the listener;
    // removeCutListener gives it back.
    cutListener_->retain();
    // A listener with a fixed priority is tied to no node and does not go away with the ball,
    // whose raw pointer it holds, so it must be taken off by hand.
    events->addEventListenerWithFixedPriority(cutListener_, 1);
}

void Scoring::removeCutListener()
{
    if (!cutListener_) return;
    // The dispatcher may have dropped it already, for example when the event's listeners were
    // removed by name.
    if (cutListener_->isRegistered()) Director::getInstance()->getEventDispatcher()->removeEventListener(cutListener_);
    cutListener_->release();
    cutListener_ = nullptr;
}

void Scoring::layerTouch()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) scene = getScene();
    // With an overlay already up nothing changes. With no scene the settings key stays unset, so a
    // later bonus tries the lesson again.
    if (!scene || cutTutorial_) {
        // Nobody could dismiss it: the bonus runs untaught.
        if (cutBall_ && !cutTutorial_) cutBall_->setMode(CutTheMoon::cut_mode_cutting);
        return;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    cutTutorial_ = LayerColor::create(Color4B(0, 0, 0, 128), visible.width, visible.height);
    scene->addChild(cutTutorial_);
    m_id_Control_backKey = true;
    const Size l = cutTutorial_->getContentSize();
    // The overlay sits in the scene, outside the area: it reaches the area only while the area lives.
    if (!self_) self_ = std::make_shared<Scoring*>(this);
    const std::weak_ptr<Scoring*> area = self_;
    // Shared by the layer and the button: whichever comes second finds cutTutorial_ null and
    // changes nothing.
    auto dismiss = [area] {
        if (auto live = area.lock()) (*live)->dismissCutTutorial();
    };

    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [layer = cutTutorial_, dismiss](Touch* touch, Event*) {
        if (layer->getBoundingBox().containsPoint(touch->getLocation())) dismiss();
        // Returning false claims no touch: the layer acts on the press itself and gets no moves or
        // release afterwards.
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, cutTutorial_);

    if (ui::Widget* tips = ui::LayoutReader::widgetFromJsonFile(TUTORIAL_LAYOUT)) {
        tips->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        tips->setPosition(Vec2(l.width / 2, l.height / 2 - 200));
        cutTutorial_->addChild(tips);
        const Size p = tips->getContentSize();
        Label* hint = Label::createWithSystemFont("点击屏幕任意处继续", "Arial", 24);
        hint->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        hint->setPosition(p.width / 2 + 50, p.height / 2 - 120);
        tips->addChild(hint);
        if (auto* note = layoutWidget<ui::Text>(tips, TUTORIAL_LAYOUT, "TipText"))
            note->setString(LanguageUtil::getInstance()->getLocalizedString("tip_cut"));
        if (auto* button = layoutWidget<ui::Button>(tips, TUTORIAL_LAYOUT, "Button_8")) {
            button->addTouchEventListener([dismiss](Ref*, ui::Widget::TouchEventType type) {
                if (type == ui::Widget::TouchEventType::ENDED) dismiss();
            });
        }
    }

    cachePlist("ui/tut_click.plist");
    // The sheet comes first, then the animation built from its frames, and only then the lookup by
    // name below.
    cacheAnimationWithSpriteFrameNames("tut_click", "tut_click_%d.png", 0, 1, 0.1f);
    Sprite* finger = Sprite::create();
    finger->setContentSize(Size(145, 149));
    // In the 145 x 149 box this anchor is the point (14, 114), so that point of the picture
    // follows the path.
    finger->setAnchorPoint(Vec2(0.0965517f, 0.7651007f));
    const Vec2 f(l.width / 2 + 100, l.height / 2 + 200);
    finger->setPosition(f);
    std::vector<FiniteTimeAction*> swipe;
    if (Animate* click = BubblePictures::frameAnimation("tut_click")) swipe.push_back(click);
    // The first round starts at f, goes 230 down and left, then ends 50 up and right of f. Later
    // rounds start from that end point, not from f.
    swipe.push_back(MoveTo::create(0.25f, f - Vec2(230, 230)));
    swipe.push_back(MoveTo::create(0.25f, f + Vec2(50, 50)));
    finger->runAction(RepeatForever::create(Sequence::create(swipe)));
    cutTutorial_->addChild(finger);

    if (Sprite* line = Sprite::create("ui/bossTipsline.png")) {
        line->setPosition(l.width / 2 - 80, l.height / 2 + 170);
        cutTutorial_->addChild(line);
    }
}

// Ends the lesson: records it as seen, removes the overlay and lets the ball be cut. Without an
// overlay it does nothing, so repeated calls are harmless.
void Scoring::dismissCutTutorial()
{
    if (!cutTutorial_) return;
    GameSettings::getInstance()->setBoolForKey(TUTORIAL_KEY, true, true);
    // The touch that dismisses it may be running inside the layer's own listener: let the layer go after it.
    RefPtr<LayerColor> keep(cutTutorial_);
    cutTutorial_->removeFromParent();
    cutTutorial_ = nullptr;
    ActionManagerExx::releaseActionsByJsonName(TUTORIAL_LAYOUT);
    if (cutBall_) cutBall_->setMode(CutTheMoon::cut_mode_cutting);
    m_id_Control_backKey = false;
}

// The ball is gone: throws count bubbles of random colours from the middle of the area and lets
// the usual settling finish the bonus.
void Scoring::onBallExplode(int count)
{
    cutting_ = false;
    removeCutListener();
    playSound(SOUND_BURST, false);
    showBucketScoreNode();
    const Vec2 centre(area_.getMidX(), area_.getMidY());
    for (int i = 0; i < count; ++i) {
        Bubble* bubble = Bubble::create(Bubble::bubble_normal, random_.pick(5));
        bubble->setPosition(centre);
        addChild(bubble, BURST_ORDER);
        // False means there was no physics world and the bubble has already left, so it has no
        // body to set in motion.
        if (!throwBubble(bubble)) continue;
        bubble->getPhysicsBody()->setVelocity(kickVelocity());
        bubble->getPhysicsBody()->setGravityEnable(true);
    }
    // With a count of 0 nothing else would trigger the check, and onAllFell_ would not be called
    // from here.
    checkDroppedBubbles();
}
