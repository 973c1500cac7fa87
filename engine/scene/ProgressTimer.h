#pragma once

#include <vector>

#include "engine/scene/Sprite.h"

namespace engine {

/// Shows part of a sprite by a percentage: a bar growing from its midpoint along the change rate's axes, or a
/// radial sweep clockwise from twelve o'clock around the midpoint (counter-clockwise when reversed).
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    /// A radial timer at 0 % over a sprite; none without one.
    static ProgressTimer* create(Sprite* sprite);

    /// Use create(); public so createWithInit can build it.
    ProgressTimer();
    bool init(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    /// 0 to 100, clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    /// Where the bar grows from or the sweep turns around, as fractions of the picture.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    /// Per axis, 1 when the bar grows along it and 0 when it shows in full.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    /// Sweeps counter-clockwise instead.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    /// The picture (drawn by the timer, not as a child).
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    void drawBar(Renderer* renderer, const Vertex quad[4], const AffineTransform& transform, const Color4B& color);
    void drawRadial(Renderer* renderer, const Vertex quad[4], const AffineTransform& transform, const Color4B& color);

    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
    std::vector<Vertex> fan_;
};

} // namespace engine
