#pragma once

#include "engine/ui/Layout.h"

namespace engine::ui {

/// A panel dragged by the finger: its own touches and those it sees from its children become press, move and release.
class DragLayout : public Layout {
public:
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    /// A finger went down at a world point.
    virtual void handlePress(const Vec2& worldPoint) = 0;
    /// The finger moved to a world point.
    virtual void handleMove(const Vec2& worldPoint) = 0;
    /// The finger lifted or the touch was cancelled.
    virtual void handleRelease() = 0;
    /// Whether the touch has become a drag; a child's touch is then taken from it.
    virtual bool isDragging() const = 0;
};

} // namespace engine::ui
