#pragma once

#include <functional>

#include "engine/ui/DragLayout.h"

namespace engine::ui {

/// A clipped window onto a larger inner panel that the player drags; children added to it go to the inner panel.
class ScrollView : public DragLayout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    /// What the view reports: it moved, it reached an edge, it was pulled past an edge, an automatic scroll ended.
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        AUTOSCROLL_ENDED,
    };
    /// Called with the view and the event.
    using EventCallback = std::function<void(Ref*, EventType)>;

    /// A new vertical view, clipping, bounce off.
    static ScrollView* create();
    ScrollView() = default;
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    /// The panel that moves; it holds the children.
    Layout* getInnerContainer() const { return inner_; }
    /// The scrolled area (never smaller than the view); the top edge keeps its place on screen.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    /// The inner panel's position: (0, 0) shows its bottom left corner.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    /// Whether a drag may pull the inner panel past its edges, springing back on release.
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    /// Whether a released drag glides on.
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    /// 0 shows the top of the inner panel, 100 its bottom.
    void jumpToPercentVertical(float percent);
    /// 0 shows the left of the inner panel, 100 its right.
    void jumpToPercentHorizontal(float percent);
    /// Moves there over `time` seconds, slowing towards the end when attenuated.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    /// Whether an automatic scroll, a glide or a spring-back is under way.
    bool isAutoScrolling() const { return autoScrolling_ || gliding_; }

    /// The event listener; empty for none.
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    using Layout::addChild;
    /// Children go into the inner panel.
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void update(float dt) override;

protected:
    void onSizeChanged() override;
    void handlePress(const Vec2& worldPoint) override;
    void handleMove(const Vec2& worldPoint) override;
    void handleRelease() override;
    bool isDragging() const override { return dragging_; }
    /// Tells the listener.
    void dispatchEvent(EventType type);

private:
    Vec2 minPosition() const;
    Vec2 clamped(const Vec2& position) const;
    Vec2 alongDirection(const Vec2& delta) const;
    void moveInnerBy(const Vec2& delta);
    void placeInner(const Vec2& position);
    void startAutoScroll(const Vec2& target, float time, bool attenuated);
    void stopMotion();

    Layout* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false, inertia_ = true;
    bool pressed_ = false, dragging_ = false;
    Vec2 pressPoint_, lastPoint_, movedThisFrame_, velocity_;
    bool autoScrolling_ = false, attenuated_ = false;
    Vec2 autoFrom_, autoTo_;
    float autoTime_ = 0, autoElapsed_ = 0;
    bool gliding_ = false;
    EventCallback eventCallback_;
};

} // namespace engine::ui
