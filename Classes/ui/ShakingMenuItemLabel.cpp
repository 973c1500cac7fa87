/*
 * Builds an endless scaling loop and runs it on a menu item as soon as the item is set up. A press
 * stops the loop by its tag and holds the resting scale. A release starts a fresh loop with the
 * same delay through a zero-delay schedule, whose key lets a new press cancel it.
 */
#include "ui/ShakingMenuItemLabel.h"

namespace {
constexpr float kRestScale = 0.9f;
constexpr float kCycleRest = 3.4f;
const char* const kRestartKey = "ShakingMenuItemLabel.restart";
} // namespace

engine::Action* createShakingAction(float delay)
{
    // The delay is taken back from the closing rest, so it must lie within 0 … 3.4: with 0.4 the
    // cycle is 0.4 + 1.1 + 3.0 = 4.5 s.
    auto* cycle = engine::Sequence::create(
        engine::DelayTime::create(delay), engine::ScaleTo::create(0, kRestScale, kRestScale),
        engine::ScaleTo::create(0.3f, 0.95f, 0.95f), engine::ScaleTo::create(0.2f, 0.98f, 0.89f),
        engine::ScaleTo::create(0.2f, 0.94f, 0.97f), engine::ScaleTo::create(0.2f, 0.92f, 0.9f),
        engine::ScaleTo::create(0.2f, kRestScale, kRestScale), engine::DelayTime::create(kCycleRest - delay));
    auto* loop = engine::RepeatForever::create(cycle);
    loop->setTag(ShakingMenuItemLabel::SHAKING_ACTION_TAG);
    return loop;
}

ShakingMenuItemLabel* ShakingMenuItemLabel::create(engine::Node* label, const engine::MenuCallback& callback,
                                                   float delay)
{
    auto* item = new ShakingMenuItemLabel();
    return engine::autoreleasedIfInit(item, item->init(label, callback, delay));
}

ShakingMenuItemLabel* ShakingMenuItemLabel::create(engine::Node* label, float delay, bool /*unused*/)
{
    ShakingMenuItemLabel* item = create(label, nullptr, delay);
    // Keeps the item invisible until the loop's zero-length ScaleTo, after the delay, sets 0.9.
    if (item) item->setScale(0);
    return item;
}

bool ShakingMenuItemLabel::init(engine::Node* label, const engine::MenuCallback& callback, float delay)
{
    if (!MenuItemLabel::init(label, callback)) return false;
    delay_ = delay;
    runAction(createShakingAction(delay_));
    return true;
}

void ShakingMenuItemLabel::selected()
{
    unschedule(kRestartKey); // pressed again before the loop came back: it stays stopped
    stopActionByTag(SHAKING_ACTION_TAG);
    // Follows the stop, as the loop may have been caught in mid-squash, such as 0.98 by 0.89.
    setScale(kRestScale);
    if (onSelected_) onSelected_();
    MenuItemLabel::selected();
}

void ShakingMenuItemLabel::unselected()
{
    MenuItemLabel::unselected();
    scheduleOnce([this](float) { runAction(createShakingAction(delay_)); }, 0, kRestartKey);
}
