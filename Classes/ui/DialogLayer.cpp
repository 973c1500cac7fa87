/*
 * Runs a pop-up through idle, opening, shown and closing, with state_ deciding which input and
 * calls count at each moment. show hands the layer to DialogManager and scales the content up; the
 * end of that scale enters the shown state, where the back key and outside touches start to work.
 * dismiss runs the dismissed callbacks and then has the manager remove the layer. A scene change
 * in between restarts an opening or finishes a closing at once.
 */
#include "ui/DialogLayer.h"

#include "engine/actions/actions.h"
#include "engine/core/core.h"
#include "services/EngineUtil.h"
#include "services/SoundManager.h"
#include "state/GameSettings.h"
#include "ui/ControlFlags.h"
#include "ui/DialogManager.h"

namespace {
constexpr float kScaleTime = 0.3f;
constexpr float kTinyScale = 0.01f;
constexpr int kOpeningTag = 0x5ca1e;  // the opening scale on the content
constexpr int kDialogOpenSound = 58;
const char* const kDismissLaterKey = "DialogLayer.dismissLater";
} // namespace

bool DialogLayer::init()
{
    if (!Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) { onKeyReleased(code); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

    auto* touches = engine::EventListenerTouchOneByOne::create();
    // Together with onTouchBegan returning true, this keeps touches from listeners below the
    // dialog.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);

    content_ = dialogContentNode();
    if (!content_) return false;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    content_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    content_->setPosition(win.width / 2, win.height / 2);
    // Remembered before any animation, so content laid out at scale 0.8 opens to 0.8 and not to 1.
    contentScale_ = content_->getScale();
    addChild(content_);
    // Asked for after content_ is set, because the default implementation returns content_.
    boundingNode_ = dialogBoundingNode();
    return boundingNode_ != nullptr;
}

engine::Node* DialogLayer::dialogBoundingNode() { return content_; }

void DialogLayer::backKeyPressed() { dismiss(true); }

void DialogLayer::onShown(Callback callback) { shownCallbacks_.push_back(std::move(callback)); }

void DialogLayer::onDimissed(Callback callback) { dismissedCallbacks_.push_back(std::move(callback)); }

void DialogLayer::setDismissOnClickOutbounds(bool enable, bool animated)
{
    dismissOnClickOutbounds_ = enable;
    dismissAnimated_ = animated;
}

void DialogLayer::hide(bool hidden)
{
    if (state_ == state_shown) content_->setVisible(!hidden);
}

void DialogLayer::onKeyReleased(engine::KeyCode code)
{
    if (code != engine::KeyCode::KEY_BACK || state_ != state_shown) return;
    // Either switch turns the back key off for dialogs; the key is then simply ignored.
    if (m_id_Control_backKey || GameSettings::getInstance()->getBoolForKey("KEY2026")) return;
    backKeyPressed();
}

bool DialogLayer::onTouchBegan(engine::Touch* touch)
{
    if (state_ == state_shown && dismissOnClickOutbounds_) {
        if (!EngineUtil::boundingBoxInWorld(boundingNode_).containsPoint(touch->getLocation())) {
            // The close without animation removes the layer at once, so it waits for the next
            // scheduler tick instead of happening inside the touch's own dispatch.
            if (dismissAnimated_) dismiss(true);
            else scheduleOnce([this](float) { dismiss(false); }, 0, kDismissLaterKey);
        }
    }
    return true; // nothing under an open dialog gets the touch
}

void DialogLayer::runAndClear(std::vector<Callback>& callbacks)
{
    // A callback may add callbacks or close the dialog: run a taken copy.
    std::vector<Callback> taken;
    // The swap empties the member list before anything runs, so each callback runs once even if
    // one of them closes the dialog again.
    taken.swap(callbacks);
    for (auto& callback : taken)
        if (callback) callback();
}

void DialogLayer::enterShown()
{
    state_ = state_shown;
    runAndClear(shownCallbacks_);
}

// Shared by show and handleSceneChanged. The scale starts from whatever size the content has now,
// and the shown callbacks run only after it ends.
engine::Sequence* DialogLayer::scaleUp()
{
    return engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(kScaleTime, contentScale_)),
                                    engine::CallFunc::create([this] { enterShown(); }));
}

void DialogLayer::show(bool animated)
{
    if (state_ != state_idle) return;
    state_ = state_opening;
    retain(); // the manager may be the only holder once the caller's pool drains; keep us through this call
    DialogManager::getInstance()->showDialog(this);
    SoundManager::getInstance()->playEffect(kDialogOpenSound);
    if (animated) {
        // Hidden until the sequence takes its first step, so the content is not drawn at full size
        // before it shrinks to 0.01.
        setVisible(false);
        engine::Action* opening = engine::Sequence::create(engine::CallFunc::create([this] {
                                                               setVisible(true);
                                                               content_->setScale(kTinyScale);
                                                           }),
                                                           scaleUp());
        opening->setTag(kOpeningTag);
        content_->runAction(opening);
    } else {
        setVisible(true);
        enterShown();
    }
    release();
}

void DialogLayer::dismiss(bool animated)
{
    // A second dismiss during the closing animation is ignored, so the callbacks and the removal
    // are not started twice.
    if (state_ == state_idle || state_ == state_closing) return;
    if (state_ == state_opening) {
        // the opening scale runs on the content: stop it too, or it would finish the opening after the close
        stopAllActions();
        // This also drops the pending enterShown call, so a dialog closed while opening never runs
        // its shown callbacks.
        content_->stopAllActions();
    }
    if (animated) {
        state_ = state_closing;
        content_->runAction(engine::Sequence::create(
            engine::EaseBackIn::create(engine::ScaleTo::create(kScaleTime, kTinyScale)), engine::Hide::create(),
            engine::DelayTime::create(0.02f), engine::CallFunc::create([this] {
                // Reached about 0.32 seconds after the call: 0.3 of scaling plus the 0.02 delay.
                // The manager still counts the dialog as open while the callbacks run.
                runAndClear(dismissedCallbacks_);
                DialogManager::getInstance()->dismissDialog(this);
            })));
    } else {
        // dismissDialog gives up the manager's hold, which may be the last one; this extra hold
        // keeps the object alive until the call is done.
        retain();
        runAndClear(dismissedCallbacks_);
        DialogManager::getInstance()->dismissDialog(this);
        release();
    }
}

bool DialogLayer::handleSceneChanged(engine::Scene* scene)
{
    // showDialog already set the scene for a dialog opened there, so nothing needs restarting.
    if (scene_ == scene) return false;
    scene_ = scene;
    if (state_ == state_opening) {
        // Only the opening scale starts again: a layout's own animation runs on the content too and goes on.
        content_->stopActionByTag(kOpeningTag);
        // The stopped sequence may not have reached the step that makes the layer visible.
        setVisible(true);
        engine::Action* opening = scaleUp();
        opening->setTag(kOpeningTag);
        content_->runAction(opening);
    } else if (state_ == state_closing) {
        // The rest of the closing animation is skipped and its final steps are done here.
        // Returning true tells the manager to leave this pointer alone, as the dialog may be gone.
        content_->stopAllActions();
        runAndClear(dismissedCallbacks_);
        DialogManager::getInstance()->dismissDialog(this);
        return true;
    }
    return false;
}

void DialogLayer::cleanup()
{
    // Moving between scenes or losing the old scene must not stop actions and listeners.
    // dismissDialog takes the dialog off the list before removing it, so the real cleanup goes
    // through then.
    if (DialogManager::getInstance()->isRunningDialog(this)) return;
    Layer::cleanup();
}
