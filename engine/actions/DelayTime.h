#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Waits; in a sequence it delays what follows.
class DelayTime : public ActionInterval {
public:
    /// A wait of `duration` seconds; none for a negative duration.
    static DelayTime* create(float duration);
    /// Use create().
    bool init(float duration) { return initWithDuration(duration); }

    DelayTime* clone() const override;
    /// A wait is its own reverse.
    DelayTime* reverse() const override;
};

} // namespace engine
