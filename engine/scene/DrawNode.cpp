/*
 * Builds every shape from plain triangles and keeps them in node space until they are cleared. The
 * outline calls reduce to segments, segments and filled shapes reduce to convex polygons, and
 * polygons become triangles whose corners are appended by add. draw then transforms and tints a
 * copy of the whole list and sends it to the renderer in one call.
 */
#include "engine/scene/DrawNode.h"

#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr float PI = 3.14159265358979f;
// One segment per unit of radius, held between 12 and 64: a radius of 5 gives 12, 30 gives 30 and
// 100 gives 64.
unsigned segmentsFor(float radius) { return std::max(12u, std::min(64u, static_cast<unsigned>(radius))); }
} // namespace

DrawNode* DrawNode::create() { return createWithInit<DrawNode>(); }

void DrawNode::add(const Vec2& p, const Color4F& color) { vertices_.push_back({p, color.toColor4B(), Vec2::ZERO}); }

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color)
{
    drawColoredTriangle(a, color, b, color, c, color);
}

void DrawNode::drawColoredTriangle(const Vec2& a, const Color4F& colorA, const Vec2& b, const Color4F& colorB,
                                   const Vec2& c, const Color4F& colorC)
{
    add(a, colorA);
    add(b, colorB);
    add(c, colorC);
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color)
{
    drawSolidCircle(centre, radius, 0, segmentsFor(radius), color);
}

void DrawNode::drawSolidCircle(const Vec2& centre, float radius, float angle, unsigned segments, float scaleX,
                               float scaleY, const Color4F& color)
{
    if (segments < 3 || radius <= 0) return;
    std::vector<Vec2> ring(segments);
    for (unsigned i = 0; i < segments; ++i) {
        // With 4 segments, radius 10 and angle 0 the points are (10,0), (0,10), (-10,0) and
        // (0,-10) around the centre. The first point is not repeated, as the polygon closes
        // itself.
        float a = angle + 2 * PI * i / segments;
        ring[i] = centre + Vec2(std::cos(a) * radius * scaleX, std::sin(a) * radius * scaleY);
    }
    drawSolidPoly(ring.data(), ring.size(), color);
}

void DrawNode::drawCircle(const Vec2& centre, float radius, float angle, unsigned segments, bool lineToCentre,
                          const Color4F& color)
{
    if (segments < 3) return;
    Vec2 previous = centre + Vec2(std::cos(angle), std::sin(angle)) * radius;
    // Counting up to and including segments brings the last line back to the starting point and
    // closes the outline.
    for (unsigned i = 1; i <= segments; ++i) {
        float a = angle + 2 * PI * i / segments;
        Vec2 next = centre + Vec2(std::cos(a), std::sin(a)) * radius;
        drawLine(previous, next, color);
        previous = next;
    }
    if (lineToCentre) drawLine(centre, centre + Vec2(std::cos(angle), std::sin(angle)) * radius, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    Vec2 along = to - from;
    // A zero-length segment has no direction to take a side from, so the quad is skipped; with a
    // radius above 1 the dots below still mark the point.
    if (along.lengthSquared() > 0) {
        // From (0,0) to (10,0) with radius 2 the side is 2 units along y, so the quad spans y from
        // -2 to 2.
        Vec2 side = along.getNormalized().getPerp() * radius;
        Vec2 quad[4] = {from - side, to - side, to + side, from + side};
        drawSolidPoly(quad, 4, color);
    }
    // round ends only where they show
    if (radius > 1) {
        drawDot(from, radius, color);
        drawDot(to, radius, color);
    }
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) { drawSegment(from, to, 0.5f, color); }

void DrawNode::drawPolygon(const Vec2* points, size_t count, const Color4F& fill, float borderWidth,
                           const Color4F& border)
{
    drawSolidPoly(points, count, fill);
    if (borderWidth <= 0 || count < 2) return;
    // The modulo joins the last point to the first. The border is centred on the edge, so half its
    // width lies outside the fill, and it comes later in the list than the fill.
    for (size_t i = 0; i < count; ++i) drawSegment(points[i], points[(i + 1) % count], borderWidth / 2, border);
}

void DrawNode::drawSolidPoly(const Vec2* points, size_t count, const Color4F& color)
{
    if (count < 3) return;
    // A fan around the first point: four points give triangles 0-1-2 and 0-2-3. This holds for
    // convex outlines; a concave one would be filled outside its edges.
    for (size_t i = 1; i + 1 < count; ++i) drawTriangle(points[0], points[i], points[i + 1], color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    Vec2 quad[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawSolidPoly(quad, 4, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    Vec2 quad[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    for (int i = 0; i < 4; ++i) drawLine(quad[i], quad[(i + 1) % 4], color);
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (vertices_.empty()) return;
    // The stored vertices stay untouched, so a later change of colour, opacity or transform
    // applies to shapes added earlier. Keeping the buffer as a member lets its memory be reused
    // between frames.
    scratch_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const Vertex& v = vertices_[i];
        Color4B c = v.color;
        // A stored 200 under a displayed 128 becomes 200 * 128 / 255 = 100, rounded down.
        c.r = static_cast<uint8_t>(c.r * displayedColor_.r / 255);
        c.g = static_cast<uint8_t>(c.g * displayedColor_.g / 255);
        c.b = static_cast<uint8_t>(c.b * displayedColor_.b / 255);
        c.a = static_cast<uint8_t>(c.a * displayedOpacity_ / 255);
        scratch_[i] = {transform.apply(v.position), c, Vec2::ZERO};
    }
    renderer->drawTriangles(nullptr, scratch_.data(), scratch_.size(), blend_);
}

} // namespace engine
