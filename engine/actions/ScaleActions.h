#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Scales a node to given x and y scales over a duration.
class ScaleTo : public ActionInterval {
public:
    /// A uniform scale to `scale` over `duration` seconds; none for a negative duration.
    static ScaleTo* create(float duration, float scale);
    /// A scale to separate x and y scales.
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    /// Use create().
    bool init(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

/// Multiplies a node's scales by factors over a duration; it applies only its own factor, so it stacks.
class ScaleBy : public ActionInterval {
public:
    /// A uniform scale by `factor` over `duration` seconds; none for a negative duration.
    static ScaleBy* create(float duration, float factor);
    /// A scale by separate x and y factors.
    static ScaleBy* create(float duration, float factorX, float factorY);
    /// Use create().
    bool init(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    /// The scale by the inverse factors; none when a factor is 0.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float factorX_ = 1, factorY_ = 1;
    float startX_ = 1, startY_ = 1;
    float previousX_ = 1, previousY_ = 1;
};

} // namespace engine
