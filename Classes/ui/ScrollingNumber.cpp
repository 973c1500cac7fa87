#include "ui/ScrollingNumber.h"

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
    speed_ = duration_ > 0 ? distance / duration_ : (distance > 0 ? kFastSpeed : -kFastSpeed);
}

void ScrollingNumber::update(float dt)
{
    if (current_ == target_) return;
    // a step in double: a large speed times dt must not overflow the int before it is clamped
    double step = static_cast<double>(static_cast<long long>(static_cast<double>(dt) * speed_));
    int direction = target_ > current_ ? 1 : -1;
    if (step == 0 || (step > 0) != (direction > 0)) step = direction;
    double next = static_cast<double>(current_) + step;
    current_ = direction > 0 ? (next >= target_ ? target_ : static_cast<int>(next))
                             : (next <= target_ ? target_ : static_cast<int>(next));
    showCurrent();
}

void ScrollingNumber::showCurrent()
{
    char text[32];
    std::snprintf(text, sizeof text, format_.c_str(), current_);
    label_->setString(text);
}
