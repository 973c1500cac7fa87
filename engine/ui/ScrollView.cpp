/*
 * Moves an inner panel behind a clipped window, by finger, by timed scroll or by glide. Touch
 * handlers turn finger moves into panel moves and a release picks what follows: a spring-back, a
 * glide or rest. Scrolls and glides advance in update, one at a time, and a new press or scroll
 * cancels them through stopMotion. Panel moves pass through placeInner, which also reports them to
 * the listener. Positions at rest run from minPosition, which shows the top right corner, to (0,
 * 0), which shows the bottom left.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// How far a touch that began on a child travels before the view takes it over as a drag.
constexpr float DRAG_THRESHOLD = 10;
// Past an edge a drag moves the panel only this part of the finger's way.
constexpr float OVERSCROLL_RESISTANCE = 0.5f;
constexpr float BOUNCE_BACK_TIME = 0.3f;
// A glide loses speed by e every 1/5 s and stops below 10 points a second.
constexpr float GLIDE_DECAY = 5;
constexpr float GLIDE_STOP = 10;
// Closer to an edge than this, in points, counts as being on it, which absorbs float rounding.
constexpr float EDGE_EPSILON = 0.01f;
} // namespace

ScrollView* ScrollView::create() { return createWithInit<ScrollView>(); }

bool ScrollView::init()
{
    if (!DragLayout::init()) return false;
    setClippingEnabled(true);
    setTouchEnabled(true);
    inner_ = Layout::create();
    // The base class call is needed: inner_ is already set, so this class's own addChild would put
    // the panel into itself.
    Node::addChild(inner_, 0);
    scheduleUpdate();
    return true;
}

void ScrollView::addChild(Node* child, int localZOrder)
{
    if (inner_) inner_->addChild(child, localZOrder);
    else Layout::addChild(child, localZOrder);
}

// Children sit in the inner panel, so that is where they must be removed; another node, such as
// the panel itself, goes to the base class.
void ScrollView::removeChild(Node* child, bool cleanup)
{
    if (inner_ && child && child->getParent() == inner_) inner_->removeChild(child, cleanup);
    else Layout::removeChild(child, cleanup);
}

// Empties the panel but keeps the panel itself, since the other methods rely on inner_.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    if (inner_) inner_->removeAllChildrenWithCleanup(cleanup);
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::setInnerContainerSize(const Size& size)
{
    // A panel at least as large as the view leaves no gap at an edge.
    Size fitted(std::max(size.width, contentSize_.width), std::max(size.height, contentSize_.height));
    float oldHeight = inner_->getContentSize().height;
    Vec2 position = inner_->getPosition();
    inner_->setContentSize(fitted);
    // y is measured from the bottom, so a taller panel must move down by its growth to hold its
    // top still. In a view 100 high, a panel growing from 300 to 500 at y = -200 goes to -400,
    // again the top.
    position.y += oldHeight - fitted.height;
    placeInner(clamped(position));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) { placeInner(position); }

void ScrollView::onSizeChanged()
{
    DragLayout::onSizeChanged();
    // Setting the panel's present size again stretches it if the view outgrew it and brings its
    // position back into range.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

// The lowest position allowed on each axis: a panel 300 high in a view 100 high gives y = -200.
// The cap at 0 keeps the lower bound valid for std::clamp.
Vec2 ScrollView::minPosition() const
{
    const Size& inner = inner_->getContentSize();
    return {std::min(0.0f, contentSize_.width - inner.width), std::min(0.0f, contentSize_.height - inner.height)};
}

Vec2 ScrollView::clamped(const Vec2& position) const
{
    Vec2 lo = minPosition();
    return {std::clamp(position.x, lo.x, 0.0f), std::clamp(position.y, lo.y, 0.0f)};
}

Vec2 ScrollView::alongDirection(const Vec2& delta) const
{
    switch (direction_) {
    case Direction::NONE: return Vec2();
    case Direction::VERTICAL: return {0, delta.y};
    case Direction::HORIZONTAL: return {delta.x, 0};
    case Direction::BOTH: return delta;
    }
    return delta;
}

// The panel is moved before the listener hears of it, so a callback reads the new position. An
// unchanged position sends nothing. Edge events come after SCROLLING and only on arrival: with a
// lowest y of -200, going from -150 to -200 sends SCROLL_TO_TOP, while staying there does not
// repeat it.
void ScrollView::placeInner(const Vec2& position)
{
    Vec2 before = inner_->getPosition();
    inner_->setPosition(position);
    if (before == position) return;
    dispatchEvent(EventType::SCROLLING);
    // Reaching an edge: the inner panel's top edge meets the view's top when its y is the lowest allowed.
    Vec2 lo = minPosition();
    auto arrived = [](float was, float now, float edge) {
        return std::fabs(now - edge) < EDGE_EPSILON && std::fabs(was - edge) >= EDGE_EPSILON;
    };
    if (arrived(before.y, position.y, lo.y)) dispatchEvent(EventType::SCROLL_TO_TOP);
    if (arrived(before.y, position.y, 0)) dispatchEvent(EventType::SCROLL_TO_BOTTOM);
    if (arrived(before.x, position.x, 0)) dispatchEvent(EventType::SCROLL_TO_LEFT);
    if (arrived(before.x, position.x, lo.x)) dispatchEvent(EventType::SCROLL_TO_RIGHT);
}

void ScrollView::moveInnerBy(const Vec2& delta)
{
    Vec2 now = inner_->getPosition();
    Vec2 next = now + alongDirection(delta);
    Vec2 inside = clamped(next);
    if (!bounce_) {
        next = inside;
    } else if (next != inside) {
        // Resistance applies to the whole step. With the panel at y = 0 in a view 100 high, a drag
        // of 20 up moves it to 10, and further drags stop at about 33.3.
        next = now + alongDirection(delta) * OVERSCROLL_RESISTANCE;
        // Never further out than a third of the view.
        Vec2 lo = minPosition();
        Vec2 slack(contentSize_.width / 3, contentSize_.height / 3);
        next.x = std::clamp(next.x, lo.x - slack.x, slack.x);
        next.y = std::clamp(next.y, lo.y - slack.y, slack.y);
    }
    placeInner(next);
}

void ScrollView::stopMotion()
{
    autoScrolling_ = false;
    gliding_ = false;
    velocity_ = Vec2();
}

void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated)
{
    // Clears a glide or an earlier scroll first, so that two motions never compete for the panel.
    stopMotion();
    // Without a duration the scroll ends within this call, and the listener still gets its end
    // event.
    if (time <= 0) {
        placeInner(target);
        dispatchEvent(EventType::AUTOSCROLL_ENDED);
        return;
    }
    autoScrolling_ = true;
    attenuated_ = attenuated;
    autoFrom_ = inner_->getPosition();
    autoTo_ = target;
    autoTime_ = time;
    autoElapsed_ = 0;
}

void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }
void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0); }
void ScrollView::jumpToRight() { jumpToPercentHorizontal(100); }

void ScrollView::jumpToPercentVertical(float percent)
{
    stopMotion();
    float p = std::clamp(percent, 0.0f, 100.0f);
    // The percentage is turned round because the lowest y shows the top: with a lowest y of -200,
    // 25 percent gives -150. A jump sends no AUTOSCROLL_ENDED.
    placeInner(Vec2(inner_->getPositionX(), minPosition().y * (1 - p / 100)));
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    stopMotion();
    float p = std::clamp(percent, 0.0f, 100.0f);
    // Here 0 percent is position 0, so no turning round is needed: with a lowest x of -200, 25
    // percent gives -50.
    placeInner(Vec2(minPosition().x * p / 100, inner_->getPositionY()));
}

void ScrollView::scrollToTop(float time, bool attenuated) { scrollToPercentVertical(0, time, attenuated); }
void ScrollView::scrollToBottom(float time, bool attenuated) { scrollToPercentVertical(100, time, attenuated); }

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated)
{
    float p = std::clamp(percent, 0.0f, 100.0f);
    // x keeps its value from the start of the scroll.
    startAutoScroll(Vec2(inner_->getPositionX(), minPosition().y * (1 - p / 100)), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated)
{
    float p = std::clamp(percent, 0.0f, 100.0f);
    startAutoScroll(Vec2(minPosition().x * p / 100, inner_->getPositionY()), time, attenuated);
}

void ScrollView::handlePress(const Vec2& worldPoint)
{
    // A touch catches a moving panel and clears the old speed, which would otherwise count towards
    // the next glide.
    stopMotion();
    pressed_ = true;
    dragging_ = false;
    pressPoint_ = lastPoint_ = worldPoint;
    movedThisFrame_ = Vec2();
}

void ScrollView::handleMove(const Vec2& worldPoint)
{
    if (!pressed_) return;
    Vec2 delta = worldPoint - lastPoint_;
    lastPoint_ = worldPoint;
    if (!dragging_) {
        // Only the way along the scroll direction counts, so a sideways move does not start a drag
        // in a vertical view, and with NONE no drag starts.
        if (alongDirection(worldPoint - pressPoint_).length() < DRAG_THRESHOLD) return;
        dragging_ = true;
        // Catch up with the finger's way so far, so the panel does not lag behind it.
        delta = worldPoint - pressPoint_;
    }
    moveInnerBy(delta);
    // Several moves can arrive between two updates; their sum is what update turns into speed.
    movedThisFrame_ += delta;
}

void ScrollView::handleRelease()
{
    if (!pressed_) return;
    pressed_ = false;
    bool wasDragging = dragging_;
    dragging_ = false;
    Vec2 position = inner_->getPosition();
    Vec2 inside = clamped(position);
    // Also true when the press stopped a spring-back halfway: the release starts it anew. Past a
    // corner, one event goes out for each axis.
    if (position != inside) {
        if (position.y > 0) dispatchEvent(EventType::BOUNCE_BOTTOM);
        if (position.y < minPosition().y) dispatchEvent(EventType::BOUNCE_TOP);
        if (position.x > 0) dispatchEvent(EventType::BOUNCE_LEFT);
        if (position.x < minPosition().x) dispatchEvent(EventType::BOUNCE_RIGHT);
        startAutoScroll(inside, BOUNCE_BACK_TIME, true);
    } else if (wasDragging && inertia_ && velocity_.length() > GLIDE_STOP) {
        gliding_ = true;
    }
}

void ScrollView::update(float dt)
{
    // The drag branch divides by dt, so a zero step must not get there.
    if (dt <= 0) return;
    if (dragging_) {
        // Smoothed finger speed, for the glide after release.
        velocity_ = (velocity_ + alongDirection(movedThisFrame_ / dt)) * 0.5f;
        // Emptied each frame, so a finger that rests halves the speed with every update and a late
        // release hardly glides. From rest, frames at a steady 600 points a second give 300, 450,
        // 525.
        movedThisFrame_ = Vec2();
        return;
    }
    if (autoScrolling_) {
        autoElapsed_ += dt;
        // Frames of 1/24 s add up to a hair below the time asked: that counts as arrived.
        float t = autoElapsed_ + 1e-4f >= autoTime_ ? 1.0f : autoElapsed_ / autoTime_;
        // The attenuated curve starts fast and flattens out: at half the time the panel has
        // covered 0.875 of the way.
        float k = attenuated_ ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
        placeInner(autoFrom_ + (autoTo_ - autoFrom_) * k);
        if (t >= 1) {
            // Cleared before the event, so a listener can start the next scroll from its callback.
            autoScrolling_ = false;
            dispatchEvent(EventType::AUTOSCROLL_ENDED);
        }
    } else if (gliding_) {
        Vec2 next = inner_->getPosition() + velocity_ * dt;
        // The exponential makes the slowdown depend on time rather than frame rate; a glide
        // released at 500 points a second covers roughly 100 points.
        velocity_ *= std::exp(-GLIDE_DECAY * dt);
        Vec2 inside = clamped(next);
        placeInner(inside);
        // A glide stops at the edges.
        if (inside != next || velocity_.length() < GLIDE_STOP) {
            gliding_ = false;
            velocity_ = Vec2();
        }
    }
}

// The extra reference keeps the view alive if the listener releases it, and calling a copy lets
// the listener replace itself meanwhile.
void ScrollView::dispatchEvent(EventType type)
{
    RefPtr<ScrollView> keep(this);
    if (EventCallback callback = eventCallback_) callback(this, type);
}

} // namespace engine::ui
