/*
 * Draws the part of a sprite's picture that a percentage calls for, as a cut rectangle or a fan of
 * triangles. draw takes the four corners from the sprite, mixes the colours and passes both to
 * drawBar or drawRadial. Those work in fractions of the picture, and pointAt turns a fraction into
 * a transformed vertex with its matching texel, so the picture is cut rather than squeezed.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr float TWO_PI = 6.28318530718f;

// The point of the picture at fractions (s, t) of its width and height, with its texel.
Vertex pointAt(const Vertex q[4], float s, float t, const AffineTransform& transform, const Color4B& color)
{
    // Corners come as bottom left, bottom right, top left, top right, so s runs along the bottom
    // and top edges and t from one to the other.
    Vec2 bottom = q[0].position.lerp(q[1].position, s), top = q[2].position.lerp(q[3].position, s);
    Vec2 uvBottom = q[0].texCoord.lerp(q[1].texCoord, s), uvTop = q[2].texCoord.lerp(q[3].texCoord, s);
    return {transform.apply(bottom.lerp(top, t)), color, uvBottom.lerp(uvTop, t)};
}

// The clockwise angle from twelve o'clock of a direction, 0 to 2π (mirrored when reversed).
float sweepAngle(const Vec2& d, bool reverse)
{
    // atan2 gets x before y, so zero points straight up and angles grow clockwise: (1, 0) gives
    // π/2.
    float a = std::atan2(reverse ? -d.x : d.x, d.y);
    return a < 0 ? a + TWO_PI : a;
}
} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createWithInit<ProgressTimer>(sprite); }

ProgressTimer::ProgressTimer() { anchor_ = Vec2::ANCHOR_MIDDLE; }

bool ProgressTimer::init(Sprite* sprite)
{
    if (!sprite || !Node::init()) return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    barChangeRate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    sprite_ = sprite;
    // The size is copied only here, so a sprite resized later must be set again; null keeps the
    // old size.
    if (sprite) setContentSize(sprite->getContentSize());
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform)
{
    Vertex quad[4];
    if (!sprite_ || percentage_ <= 0 || !sprite_->getQuad(quad)) return;
    const Color3B& own = sprite_->getColor();
    // The sprite is no child of the timer and inherits nothing, so both colours are multiplied
    // here: 128 with 128 gives 128 * 128 / 255 = 64.
    Color4B color(static_cast<uint8_t>(own.r * displayedColor_.r / 255), static_cast<uint8_t>(own.g * displayedColor_.g / 255),
                  static_cast<uint8_t>(own.b * displayedColor_.b / 255),
                  static_cast<uint8_t>(sprite_->getOpacity() * displayedOpacity_ / 255));
    if (type_ == Type::BAR) drawBar(renderer, quad, transform, color);
    else drawRadial(renderer, quad, transform, color);
}

void ProgressTimer::drawBar(Renderer* renderer, const Vertex quad[4], const AffineTransform& transform,
                            const Color4B& color)
{
    float p = percentage_ / 100;
    // Rate 1 makes the extent follow p, rate 0 keeps it at 1. With rate (1, 0), midpoint x 0.5 and
    // 25 %, ex is 0.25 and x0 0.375, so the bar spans 0.375 to 0.625 at full height.
    float ex = barChangeRate_.x * p + (1 - barChangeRate_.x);
    float ey = barChangeRate_.y * p + (1 - barChangeRate_.y);
    float x0 = midpoint_.x * (1 - ex), y0 = midpoint_.y * (1 - ey);
    Vertex part[4] = {pointAt(quad, x0, y0, transform, color), pointAt(quad, x0 + ex, y0, transform, color),
                      pointAt(quad, x0, y0 + ey, transform, color), pointAt(quad, x0 + ex, y0 + ey, transform, color)};
    renderer->drawQuad(sprite_->getTexture(), part, sprite_->getBlendFunc());
}

void ProgressTimer::drawRadial(Renderer* renderer, const Vertex quad[4], const AffineTransform& transform,
                               const Color4B& color)
{
    float sweep = TWO_PI * percentage_ / 100;
    const Vec2 m = midpoint_;
    // the outline walked from twelve o'clock in the sweep's direction, corners by their angle
    std::vector<Vec2> outline{{m.x, 1}};
    Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    // Mirrored angles rise in the opposite corner order, and the outline must stay in sweep order.
    if (reverse_) std::swap(corners[0], corners[3]), std::swap(corners[1], corners[2]);
    for (const Vec2& c : corners) {
        Vec2 d = c - m;
        if (d.lengthSquared() > 0 && sweepAngle(d, reverse_) < sweep) outline.push_back(c);
    }
    // where the sweep's edge meets the border
    Vec2 dir(std::sin(sweep) * (reverse_ ? -1.0f : 1.0f), std::cos(sweep));
    // The nearest border along dir wins; components near zero are skipped to avoid dividing by
    // them. At 25 % around the centre, dir is about (1, 0) and reach 0.5, so the outline is (0.5,
    // 1), (1, 1), (1, 0.5): two triangles.
    float reach = 1e9f;
    if (dir.x > 1e-6f) reach = std::min(reach, (1 - m.x) / dir.x);
    if (dir.x < -1e-6f) reach = std::min(reach, -m.x / dir.x);
    if (dir.y > 1e-6f) reach = std::min(reach, (1 - m.y) / dir.y);
    if (dir.y < -1e-6f) reach = std::min(reach, -m.y / dir.y);
    outline.push_back(m + dir * reach);

    fan_.clear();
    Vertex centre = pointAt(quad, m.x, m.y, transform, color);
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        fan_.push_back(centre);
        fan_.push_back(pointAt(quad, outline[i].x, outline[i].y, transform, color));
        fan_.push_back(pointAt(quad, outline[i + 1].x, outline[i + 1].y, transform, color));
    }
    renderer->drawTriangles(sprite_->getTexture(), fan_.data(), fan_.size(), sprite_->getBlendFunc());
}

} // namespace engine
