/*
 * Counts a label's number towards a target: setValue sets target and speed, and update moves the
 * shown value each frame until the two match.
 */
#include "ui/ScrollingNumber.h"

#include <cmath>
#include <cstdio>

ScrollingNumber* ScrollingNumber::create(engine::Label* label, const std::string& format, float duration,
                                         int initialValue)
{
    auto* number = new ScrollingNumber();
    return engine::autoreleasedIfInit(number, number->init(label, format, duration, initialValue));
}

bool ScrollingNumber::init(engine::Label* label, const std::string& format, float duration, int initialValue)
{
    if (!label || !Node::init()) return false;
    label_ = label;
    format_ = format;
    duration_ = duration;
    target_ = current_ = initialValue;
    addChild(label_);
    showCurrent();
    scheduleUpdate();
    return true;
}

void ScrollingNumber::setValue(int value)
{
    if (value == target_) return;
    target_ = value;
    if (current_ == target_) return;
    float distance = static_cast<float>(target_) - static_cast<float>(current_);
    // Signed change per second: from 0 to 100 in 2 seconds gives 50. Without a duration a fixed
    // fast speed is used.
    speed_ = duration_ > 0 ? distance / duration_ : (distance > 0 ? kFastSpeed : -kFastSpeed);
}

void ScrollingNumber::update(float dt)
{
    if (current_ == target_) return;
    int direction = target_ > current_ ? 1 : -1;
    // in double, and clamped before any conversion: a huge speed must neither overflow nor pass the target
    double remaining = static_cast<double>(target_) - static_cast<double>(current_);
    double step = std::trunc(static_cast<double>(dt) * static_cast<double>(speed_));
    // Guarantees progress: 50 a second over 0.016 s is 0.8, truncated to 0, so the number moves by
    // 1. A speed of the wrong sign is replaced too.
    if (step == 0 || (step > 0) != (direction > 0)) step = direction;
    current_ = std::fabs(step) >= std::fabs(remaining) ? target_ : current_ + static_cast<int>(step);
    showCurrent();
}

void ScrollingNumber::showCurrent()
{
    char text[32];
    // The format has to take exactly one int; text beyond 31 characters is cut off.
    std::snprintf(text, sizeof text, format_.c_str(), current_);
    label_->setString(text);
}
