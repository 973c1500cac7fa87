#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/base.h"
#include "engine/physics/PhysicsMaterial.h"

struct cpShape;
struct cpBody;
struct cpVect;

namespace engine {

class PhysicsBody;

/// One outline of a body with its material, group and masks; offsets are in the body's space.
///
/// Masks: two shapes collide when each one's category meets the other's collision mask, and report contact
/// when either's category meets the other's contact-test mask. Groups: shapes of one negative group never
/// touch at all, shapes of one positive group always collide; otherwise the masks decide. New shapes have
/// every mask bit set and group 0.
class PhysicsShape : public Ref {
public:
    enum class Type { CIRCLE, BOX, POLYGON, EDGE_SEGMENT, EDGE_BOX };
    /// Every bit of a mask.
    static constexpr int ALL_BITS = -1;

    /// A solid circle; none when the radius is not positive.
    static PhysicsShape* createCircle(float radius, const PhysicsMaterial& material = PhysicsMaterial(),
                                      const Vec2& offset = Vec2::ZERO);
    /// A solid box centred on the offset; none when a side is not positive.
    static PhysicsShape* createBox(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                   const Vec2& offset = Vec2::ZERO);
    /// The convex hull of the points, moved by the offset; none when it has no area.
    static PhysicsShape* createPolygon(const std::vector<Vec2>& points,
                                       const PhysicsMaterial& material = PhysicsMaterial(),
                                       const Vec2& offset = Vec2::ZERO);
    /// A line from a to b that reaches `border` points to either side (rounded ends).
    static PhysicsShape* createEdgeSegment(const Vec2& a, const Vec2& b,
                                           const PhysicsMaterial& material = PhysicsMaterial(), float border = 1);
    /// The four sides of a box centred on the offset, each reaching `border` points to either side of the outline.
    static PhysicsShape* createEdgeBox(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                       float border = 1, const Vec2& offset = Vec2::ZERO);
    ~PhysicsShape() override;

    Type getType() const { return type_; }
    /// The body holding the shape, or none.
    PhysicsBody* getBody() const { return body_; }

    /// Replaces density, restitution and friction (negative values count as 0).
    void setMaterial(const PhysicsMaterial& material);
    const PhysicsMaterial& getMaterial() const { return material_; }
    /// Changes the density; the body's mass follows.
    void setDensity(float density);
    void setRestitution(float restitution);
    void setFriction(float friction);
    /// Area in square points (edges count their border).
    float getArea() const { return static_cast<float>(area_); }

    void setCategoryBitmask(int bits) { category_ = static_cast<uint32_t>(bits); }
    int getCategoryBitmask() const { return static_cast<int>(category_); }
    void setContactTestBitmask(int bits) { contactTest_ = static_cast<uint32_t>(bits); }
    int getContactTestBitmask() const { return static_cast<int>(contactTest_); }
    void setCollisionBitmask(int bits) { collision_ = static_cast<uint32_t>(bits); }
    int getCollisionBitmask() const { return static_cast<int>(collision_); }
    /// The group (see the class comment); 0 is none.
    void setGroup(int group);
    int getGroup() const { return group_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    /// Whether two shapes push each other apart, by their groups and masks.
    static bool collides(const PhysicsShape& a, const PhysicsShape& b);
    /// Whether contacts of two shapes are reported to listeners, by their groups and masks.
    static bool reportsContact(const PhysicsShape& a, const PhysicsShape& b);

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;

    explicit PhysicsShape(Type type);
    static PhysicsShape* finish(PhysicsShape* shape, const PhysicsMaterial& material);
    /// Mass of the shape at its density; its centroid and moment about the body origin for a given mass.
    double mass() const { return material_.density * area_; }
    void massProperties(double mass, double& cx, double& cy, double& momentAtOrigin) const;
    double pieceArea(const cpShape* piece) const;
    static std::vector<cpVect> vertices(const cpShape* piece);
    void attach(PhysicsBody* body, cpBody* cp);
    bool isInSpace() const;

    Type type_;
    std::vector<cpShape*> pieces_; // one, or four for an edge box
    PhysicsMaterial material_;
    double area_ = 0;
    PhysicsBody* body_ = nullptr;
    uint32_t category_ = 0xffffffffu, contactTest_ = 0xffffffffu, collision_ = 0xffffffffu;
    int group_ = 0;
    int tag_ = 0;
    uint64_t serial_; // creation order, for a run-independent order of events
};

} // namespace engine
