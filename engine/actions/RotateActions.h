#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Turns a node to an angle (degrees, clockwise) over a duration, the short way round; it ends exactly on the angle.
class RotateTo : public ActionInterval {
public:
    /// A turn to `degrees` over `duration` seconds; none for a negative duration.
    static RotateTo* create(float duration, float degrees);
    /// Use create().
    bool init(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0;
    float start_ = 0;
    float diff_ = 0;
};

/// Turns a node by an angle (degrees, clockwise) over a duration; it adds only its own turn, so it stacks.
class RotateBy : public ActionInterval {
public:
    /// A turn by `degrees` over `duration` seconds; none for a negative duration.
    static RotateBy* create(float duration, float degrees);
    /// Use create().
    bool init(float duration, float degrees);

    RotateBy* clone() const override;
    /// The turn by minus the angle.
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_ = 0;
    float start_ = 0;
    float previous_ = 0;
};

} // namespace engine
