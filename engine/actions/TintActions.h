#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

/// Tints a node's own colour to a colour over a duration.
class TintTo : public ActionInterval {
public:
    /// A tint to `color` over `duration` seconds; none for a negative duration.
    static TintTo* create(float duration, const Color3B& color);
    /// A tint to the colour of red, green and blue bytes.
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    /// Use create().
    bool init(float duration, const Color3B& color);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B end_;
    Color3B start_;
};

/// Shifts a node's colour by signed amounts per channel over a duration; it adds only its own shift, so it stacks.
class TintBy : public ActionInterval {
public:
    /// A tint by the deltas over `duration` seconds; none for a negative duration.
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    /// Use create().
    bool init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    TintBy* clone() const override;
    /// The tint by minus the deltas.
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int16_t delta_[3] = {0, 0, 0};
    // The unclamped start, so a shift through 0 or 255 and back keeps its way.
    float start_[3] = {0, 0, 0};
    Color3B previous_;
};

} // namespace engine
