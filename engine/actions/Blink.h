#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Hides and shows a node a number of times over a duration, then leaves it as visible as it was.
class Blink : public ActionInterval {
public:
    /// `times` blinks over `duration` seconds; none for a negative duration or no blinks.
    static Blink* create(float duration, unsigned times);
    /// Use create().
    bool init(float duration, unsigned times);

    Blink* clone() const override;
    /// Blinking looks the same backwards.
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    unsigned times_ = 1;
    bool wasVisible_ = true;
};

} // namespace engine
