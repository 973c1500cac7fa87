#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

/// Fades a node's own opacity to a value over a duration.
class FadeTo : public ActionInterval {
public:
    /// A fade to `opacity` (0 to 255) over `duration` seconds; none for a negative duration.
    static FadeTo* create(float duration, uint8_t opacity);
    /// Use create().
    bool init(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

/// Fades a node in to full opacity.
class FadeIn : public FadeTo {
public:
    /// A fade to 255 over `duration` seconds; none for a negative duration.
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    /// A fade out of the same duration.
    FadeTo* reverse() const override;
};

/// Fades a node out to transparent.
class FadeOut : public FadeTo {
public:
    /// A fade to 0 over `duration` seconds; none for a negative duration.
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    /// A fade in of the same duration.
    FadeTo* reverse() const override;
};

} // namespace engine
