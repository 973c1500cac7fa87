#pragma once

#include <string>

#include "engine/scene/scene.h"

/// A label that counts toward its value at a speed that reaches it in a set time, never passing it.
class ScrollingNumber : public engine::Node {
public:
    /// Counts on `label` (which becomes its child) with a printf format such as "%d", taking `duration`
    /// seconds for each change; none without a label.
    static ScrollingNumber* create(engine::Label* label, const std::string& format, float duration,
                                   int initialValue);

    /// Starts counting toward a new value.
    void setValue(int value);
    int getValue() const { return target_; }
    /// The value shown now.
    int getShownValue() const { return current_; }
    engine::Label* getLabel() const { return label_; }

    void update(float dt) override;

private:
    bool init(engine::Label* label, const std::string& format, float duration, int initialValue);
    void showCurrent();

    engine::Label* label_ = nullptr;
    std::string format_;
    int target_ = 0;
    int current_ = 0;
    float speed_ = kFastSpeed;
    float duration_ = 0;

    static constexpr float kFastSpeed = 100000;
};
