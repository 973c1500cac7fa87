/*
 * Turns raw touches into pressed looks, touch phases and clicks. A listener made on the first
 * setTouchEnabled(true) forwards touches to the onTouch methods, which show each phase to the
 * parent widget before telling the widget's own listeners. That order lets an ancestor call
 * cancelTouch() and take a drag over, after which touchCancelled_ silences this widget until the
 * next touch begins. Owned pictures sit beside the child list, sorted by z, and get their opacity
 * and colour in draw().
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace engine::ui {

Widget* Widget::create() { return createWithInit<Widget>(); }

Widget::~Widget()
{
    // The listener's lambdas hold a raw this, so it must leave the dispatcher before the widget is
    // gone.
    if (listener_ && listener_->isRegistered())
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    for (Owned& r : renderers_) r.node->release();
}

bool Widget::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void Widget::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // Overwrites any look chosen earlier through setBright().
    setBright(enabled);
}

void Widget::setBright(bool bright)
{
    bright_ = bright;
    refreshLook();
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    refreshLook();
}

void Widget::refreshLook()
{
    // Disabled wins over pressed: a highlighted widget that is not bright looks disabled, and
    // turns pressed again once bright.
    if (!bright_) onPressStateChangedToDisabled();
    else if (highlighted_) onPressStateChangedToPressed();
    else onPressStateChangedToNormal();
}

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        // Made once and reused: switching touches off only unregisters it.
        if (!listener_) {
            listener_ = EventListenerTouchOneByOne::create();
            listener_->setSwallowTouches(swallowTouches_);
            listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
            listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
            listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
            listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        }
        registerListener();
    } else if (listener_ && listener_->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
        setHighlighted(false);
    }
}

void Widget::registerListener()
{
    // onEnter() may find the listener still registered, and it must not be added twice.
    if (!listener_->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::setSwallowTouches(bool swallow)
{
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::onEnter()
{
    Node::onEnter();
    // A cleanup on the way out (removal from a parent) drops the listener: take it up again.
    if (touchEnabled_ && listener_) registerListener();
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    // Testing in the widget's own space makes rotation and scale count.
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const
{
    for (Node* p = getParent(); p; p = p->getParent()) {
        auto* w = dynamic_cast<Widget*>(p);
        // Plain nodes and widgets that do not clip are passed over.
        if (w && w->clipsTouches() && !w->hitTest(worldPoint)) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(getParent()); }

Rect Widget::getWorldBoundingBox() const
{
    return getNodeToWorldTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Widget::canTakeTouchAt(const Vec2& worldPoint) const
{
    if (!enabled_) return false;
    for (const Node* n = this; n; n = n->getParent()) {
        // One hidden ancestor, or one disabled ancestor widget, blocks the touch.
        if (!n->isVisible()) return false;
        auto* w = dynamic_cast<const Widget*>(n);
        if (w && !w->isEnabled()) return false;
    }
    return hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    touchCancelled_ = false;
    Vec2 p = touch->getLocation();
    // Refusing leaves the touch unclaimed, so no later phase of it arrives here.
    if (!canTakeTouchAt(p)) return false;
    // A callback may drop the last outside reference; this one holds the widget until the method
    // returns.
    RefPtr<Widget> keep(this);
    touchBegan_ = touchMoved_ = p;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    // If an ancestor called cancelTouch() just now, the listeners have already had CANCELED and
    // must not get BEGAN after it.
    if (!touchCancelled_) dispatchTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    RefPtr<Widget> keep(this);
    // A touch taken over by a scrolling parent still drives that parent.
    if (touchCancelled_) {
        propagateTouchEvent(TouchEventType::MOVED, touch);
        return;
    }
    touchMoved_ = touch->getLocation();
    // Sliding off drops the pressed look and sliding back restores it; a release there still
    // clicks.
    setHighlighted(hitTest(touchMoved_) && isClippingParentContainsPoint(touchMoved_));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    if (!touchCancelled_) dispatchTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    RefPtr<Widget> keep(this);
    if (touchCancelled_) {
        // The ancestor that took the touch over needs its end too.
        propagateTouchEvent(TouchEventType::ENDED, touch);
        return;
    }
    touchEnded_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    if (touchCancelled_) return;
    // Released on the widget, and still able to react: a click; anywhere else (or switched off meanwhile): cancelled.
    bool click = canTakeTouchAt(touchEnded_);
    // The click is decided before the listeners run, so what they change cannot alter it.
    setHighlighted(false);
    dispatchTouchEvent(click ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*)
{
    RefPtr<Widget> keep(this);
    if (touchCancelled_) {
        propagateTouchEvent(TouchEventType::CANCELED, touch);
        return;
    }
    touchEnded_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::CANCELED);
}

void Widget::cancelTouch()
{
    if (touchCancelled_) return;
    // Set before the listeners run, so a nested cancelTouch() returns at once and CANCELED is sent
    // once.
    touchCancelled_ = true;
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::CANCELED);
}

void Widget::dispatchTouchEvent(TouchEventType type)
{
    RefPtr<Widget> keep(this);
    // Copies: a listener may replace the listeners.
    if (TouchCallback touch = touchCallback_) touch(this, type);
    // On ENDED the touch listener hears first, then the click listener; CANCELED never clicks.
    if (type == TouchEventType::ENDED)
        if (ClickCallback click = clickCallback_) click(this);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch)
{
    if (!propagateTouches_) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    // Passes up with the original sender; a widget with propagation off stops the climb here.
    if (!propagateTouches_) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::addRenderer(Node* renderer, int z)
{
    if (!renderer) return;
    renderer->retain();
    // upper_bound keeps equal z in order of adding: with 0, 0, 2 held, a new 0 lands at index 2,
    // drawn after the older zeros.
    auto at = std::upper_bound(renderers_.begin(), renderers_.end(), z, [](int v, const Owned& o) { return v < o.z; });
    renderers_.insert(at, Owned{renderer, z});
}

void Widget::removeRenderer(Node* renderer)
{
    auto it = std::find_if(renderers_.begin(), renderers_.end(), [&](const Owned& o) { return o.node == renderer; });
    if (it == renderers_.end()) return;
    it->node->release();
    renderers_.erase(it);
}

void Widget::draw(Renderer* renderer, const AffineTransform& transform)
{
    // The owned pictures are not children: pass the widget's own opacity and colour on to them.
    for (Owned& r : renderers_) {
        r.node->updateDisplayedOpacity(getDisplayedOpacity());
        r.node->updateDisplayedColor(getDisplayedColor());
        r.node->visit(renderer, transform);
    }
}

} // namespace engine::ui
