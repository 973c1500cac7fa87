/*
 * Turns touches on the panel and those reported from its children into the same three calls:
 * handlePress, handleMove and handleRelease. Lifting and cancelling both end in handleRelease, so
 * a subclass needs one place to finish a drag.
 */
#include "engine/ui/DragLayout.h"

namespace engine::ui {

bool DragLayout::onTouchBegan(Touch* touch, Event* event)
{
    if (!Layout::onTouchBegan(touch, event)) return false;
    handlePress(touch->getLocation());
    return true;
}

void DragLayout::onTouchMoved(Touch* touch, Event* event)
{
    Layout::onTouchMoved(touch, event);
    handleMove(touch->getLocation());
}

void DragLayout::onTouchEnded(Touch* touch, Event* event)
{
    Layout::onTouchEnded(touch, event);
    handleRelease();
}

void DragLayout::onTouchCancelled(Touch* touch, Event* event)
{
    Layout::onTouchCancelled(touch, event);
    handleRelease();
}

void DragLayout::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    switch (type) {
    case TouchEventType::BEGAN: handlePress(touch->getLocation()); break;
    case TouchEventType::MOVED:
        handleMove(touch->getLocation());
        // Asked after handleMove, since this very move may have started the drag.
        if (isDragging() && sender != this) sender->cancelTouch();
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED: handleRelease(); break;
    }
}

} // namespace engine::ui
