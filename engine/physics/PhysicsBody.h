#pragma once

#include <vector>

#include "engine/base/base.h"
#include "engine/physics/PhysicsShape.h"

struct cpBody;
struct cpSpace;

namespace engine {

class Node;
class PhysicsWorld;

/// A rigid body made of shapes. It acts through its node (Node::setPhysicsBody): it joins the world of the
/// node's scene while the node is running, the node follows it after every step, and moving or turning the
/// node moves it. Its origin is the node's position (the anchor point) in scene coordinates.
/// Mass and moment come from the shapes' densities; a dynamic body without any gets a mass of 1.
class PhysicsBody : public Ref {
public:
    /// A dynamic body without shapes.
    static PhysicsBody* create();
    /// A dynamic body with one circle.
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = PhysicsMaterial(),
                                     const Vec2& offset = Vec2::ZERO);
    /// A dynamic body with one box.
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                  const Vec2& offset = Vec2::ZERO);
    /// A dynamic body with one convex polygon.
    static PhysicsBody* createPolygon(const std::vector<Vec2>& points,
                                      const PhysicsMaterial& material = PhysicsMaterial(),
                                      const Vec2& offset = Vec2::ZERO);
    /// A static body with one edge segment.
    static PhysicsBody* createEdgeSegment(const Vec2& a, const Vec2& b,
                                          const PhysicsMaterial& material = PhysicsMaterial(), float border = 1);
    /// A static body with one edge box.
    static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                      float border = 1, const Vec2& offset = Vec2::ZERO);
    /// Use create(); public for createWithInit.
    PhysicsBody();
    ~PhysicsBody() override;
    bool init();

    // Shapes.
    /// Adds a shape that has no body yet; returns it, or none when it cannot be taken.
    PhysicsShape* addShape(PhysicsShape* shape);
    /// Removes one of its shapes.
    void removeShape(PhysicsShape* shape);
    /// Removes every shape.
    void removeAllShapes();
    const std::vector<PhysicsShape*>& getShapes() const { return shapes_; }
    /// The first shape, or none.
    PhysicsShape* getFirstShape() const { return shapes_.empty() ? nullptr : shapes_.front(); }

    // Motion.
    /// Dynamic bodies move under forces; static ones stay where their node puts them.
    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }
    /// Whether the world's gravity pulls it (on by default).
    void setGravityEnable(bool enable);
    bool isGravityEnabled() const { return gravity_; }
    /// Whether it may turn (on by default); off gives it an infinite moment.
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return rotation_; }
    /// Velocity in points per simulated second; ignored unless dynamic, and when not finite.
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    /// Turning speed in radians per simulated second, counter-clockwise; ignored unless dynamic.
    void setAngularVelocity(float radians);
    float getAngularVelocity() const;
    /// Mass of a dynamic body (infinite for a static one).
    float getMass() const;
    /// Moment of inertia about the centre of gravity (infinite when static or not turning).
    float getMoment() const;
    /// The origin in scene coordinates.
    Vec2 getPosition() const;
    /// The turn in degrees, clockwise on screen like a node's rotation.
    float getRotation() const;

    // Filters, applied to every current shape; the getters read the first shape (the defaults without one).
    void setCategoryBitmask(int bits);
    int getCategoryBitmask() const;
    void setContactTestBitmask(int bits);
    int getContactTestBitmask() const;
    void setCollisionBitmask(int bits);
    int getCollisionBitmask() const;
    void setGroup(int group);
    int getGroup() const;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    /// The node it is attached to, or none.
    Node* getNode() const { return node_; }
    /// The world it is in, or none.
    PhysicsWorld* getWorld() const { return world_; }
    /// Detaches it from its node and so takes it out of the world; safe inside contact callbacks.
    void removeFromWorld();

private:
    friend class Node;
    friend class PhysicsShape;
    friend class PhysicsWorld;

    // The node's side: Node calls these.
    bool attachToNode(Node* node);
    void detachFromNode();
    void onNodeEnter();
    void onNodeExit();
    void onNodeMoved();

    /// Brings Chipmunk in line with what was asked (space, shapes, type, index); waits while the space steps.
    void syncSpace();
    void removeFromSpace(cpSpace* space);
    void updateMass();
    void takeNodeTransform();
    void followBody();
    void applyVelocityFunc();

    cpBody* body_ = nullptr;
    std::vector<PhysicsShape*> shapes_;  // retained
    std::vector<PhysicsShape*> leaving_; // removed, still in the space; retained
    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    bool dynamic_ = true, gravity_ = true, rotation_ = true;
    bool following_ = false; // the node is being moved to the body
    bool reindex_ = false;   // a static body moved while the space stepped
    bool queued_ = false;    // waiting in a world for the step to end
    int tag_ = 0;
};

} // namespace engine
