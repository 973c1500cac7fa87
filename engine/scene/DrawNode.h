#pragma once

#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

/// Shapes drawn as coloured triangles in node space: dots, circles, segments, rectangles, polygons and
/// triangles with a colour per corner. Shapes accumulate until clear().
class DrawNode : public Node {
public:
    /// An empty drawing.
    static DrawNode* create();

    /// A triangle of one colour.
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    /// A triangle with a colour at each corner, blended across it.
    void drawColoredTriangle(const Vec2& a, const Color4F& colorA, const Vec2& b, const Color4F& colorB,
                             const Vec2& c, const Color4F& colorC);
    /// A filled disc.
    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    /// A filled circle (or ellipse with unequal scales) of some segments, turned by an angle in radians.
    void drawSolidCircle(const Vec2& centre, float radius, float angle, unsigned segments, float scaleX, float scaleY,
                         const Color4F& color);
    void drawSolidCircle(const Vec2& centre, float radius, float angle, unsigned segments, const Color4F& color)
    {
        drawSolidCircle(centre, radius, angle, segments, 1, 1, color);
    }
    /// A circle's outline one point wide, with a line to the centre when asked.
    void drawCircle(const Vec2& centre, float radius, float angle, unsigned segments, bool lineToCentre,
                    const Color4F& color);
    /// A line of a half-width with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    /// A line one point wide.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    /// A convex polygon filled with one colour and bordered with another (no border for a width of 0).
    void drawPolygon(const Vec2* points, size_t count, const Color4F& fill, float borderWidth, const Color4F& border);
    /// A filled convex polygon.
    void drawSolidPoly(const Vec2* points, size_t count, const Color4F& color);
    /// A filled axis-aligned rectangle between two corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    /// A rectangle's outline one point wide.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    /// Removes every shape.
    void clear() { vertices_.clear(); }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    /// The triangles drawn so far, three vertices each, in node space.
    const std::vector<Vertex>& getVertices() const { return vertices_; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    void add(const Vec2& p, const Color4F& color);

    std::vector<Vertex> vertices_;
    std::vector<Vertex> scratch_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine
