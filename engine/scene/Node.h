#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/base.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Action;
class PhysicsBody;
class Renderer;
class Scene;

/// The base of everything in the scene graph: a transform, a colour, children, actions and timers.
class Node : public Ref {
public:
    /// A tag no node has.
    static constexpr int INVALID_TAG = -1;

    /// A new empty node.
    static Node* create();
    /// Use create(); public so createWithInit can build subclasses.
    Node();
    ~Node() override;

    /// Node set-up; subclasses call it first from their own init.
    virtual bool init();

    // Transform.
    /// Position in the parent's space, of the anchor point.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    /// Position given as fractions of the parent's content size.
    void setNormalizedPosition(const Vec2& fraction);
    /// The anchor as fractions of the content size.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    /// The anchor in points.
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    /// The untransformed size of the node.
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    /// Uniform scale.
    virtual void setScale(float scale);
    /// Separate scales.
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    /// The x scale (the uniform scale when both agree).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Rotation in degrees, positive clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    /// When set, the anchor also moves the position (the usual case); layers and scenes ignore it.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    /// Node space to parent space.
    const AffineTransform& getNodeToParentTransform() const;
    /// Parent space to node space.
    AffineTransform getParentToNodeTransform() const;
    /// Node space to world (scene) space.
    AffineTransform getNodeToWorldTransform() const;
    /// World space to node space.
    AffineTransform getWorldToNodeTransform() const;
    /// A world point in this node's space.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// A point of this node's space in world space.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// A world point relative to this node's anchor.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    /// A point relative to this node's anchor in world space.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // Look.
    /// Shown or hidden with its children.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    /// Own opacity 0 to 255; children see it multiplied in when cascading.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    /// Opacity after the parents' cascade.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    /// Own colour; children see it multiplied in when cascading.
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    /// Colour after the parents' cascade.
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    /// Whether the children's displayed opacity includes this node's (on by default).
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    /// Whether the children's displayed colour includes this node's (off by default).
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    /// Recomputes the displayed opacity from the parent's and passes it on.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    /// Recomputes the displayed colour from the parent's and passes it on.
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Identity.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    /// An untyped pointer the owner may use; not retained.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    /// A retained object the owner may hang on the node.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // Children.
    /// Adds a child at its current local order.
    virtual void addChild(Node* child);
    /// Adds a child at a local order.
    virtual void addChild(Node* child, int localZOrder);
    /// Adds a child at a local order with a tag.
    virtual void addChild(Node* child, int localZOrder, int tag);
    /// Adds a child at a local order with a name.
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// Removes a child; with cleanup its actions and timers stop too.
    virtual void removeChild(Node* child, bool cleanup = true);
    /// Removes the first child of the tag.
    void removeChildByTag(int tag, bool cleanup = true);
    /// Removes the first child of the name.
    void removeChildByName(const std::string& name, bool cleanup = true);
    /// Removes every child.
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    /// Removes every child, stopping their actions and timers when asked.
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// Leaves the parent, with cleanup.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    /// Leaves the parent.
    virtual void removeFromParentAndCleanup(bool cleanup);
    /// The first child of the tag, or none.
    Node* getChildByTag(int tag) const;
    /// The first child of the name, or none.
    Node* getChildByName(const std::string& name) const;
    /// The children in draw order.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    /// Moves a child to another local order (it becomes the latest arrival of that order).
    virtual void reorderChild(Node* child, int localZOrder);
    /// The draw order among siblings; ties go by order of arrival.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    /// The scene this node is in, or none.
    Scene* getScene() const;

    // Life cycle.
    /// The node became part of the running scene.
    virtual void onEnter();
    /// Called after onEnter once the scene is shown (no transitions: right after).
    virtual void onEnterTransitionDidFinish();
    /// The node is leaving the running scene.
    virtual void onExit();
    /// Stops every action, timer and listener of this node and its children.
    virtual void cleanup();
    /// Whether the node is in the running scene.
    bool isRunning() const { return running_; }

    // Actions.
    /// Starts an action on this node; returns it.
    Action* runAction(Action* action);
    /// Stops every action of this node.
    void stopAllActions();
    /// Stops one action.
    void stopAction(Action* action);
    /// Stops the first action of the tag.
    void stopActionByTag(int tag);
    /// Stops every action of the tag.
    void stopAllActionsByTag(int tag);
    /// The first action of the tag, or none.
    Action* getActionByTag(int tag) const;
    /// How many actions run on this node.
    size_t getNumberOfRunningActions() const;

    // Timers.
    /// Calls update(dt) every frame from now on.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    /// Calls update(dt) every frame, ordered by priority among all updates.
    void scheduleUpdateWithPriority(int priority);
    /// Stops calling update.
    void unscheduleUpdate();
    /// The per-frame callback.
    virtual void update(float dt);
    /// A named timer every `interval` seconds, `repeat` more times after the first, starting after `delay`.
    void schedule(const Scheduler::Callback& callback, float interval, unsigned repeat, float delay, const std::string& key);
    /// A named timer every `interval` seconds for ever.
    void schedule(const Scheduler::Callback& callback, float interval, const std::string& key);
    /// A named timer once after `delay`.
    void scheduleOnce(const Scheduler::Callback& callback, float delay, const std::string& key);
    /// Whether a named timer of this node exists.
    bool isScheduled(const std::string& key) const;
    /// Stops a named timer.
    void unschedule(const std::string& key);
    /// Stops every timer and the update of this node.
    void unscheduleAllCallbacks();
    /// Holds this node's actions, timers and listeners.
    virtual void pause();
    /// Lets them run again.
    virtual void resume();

    // Physics.
    /// Attaches a body that follows the node and that the node follows (the node keeps it); none detaches.
    void setPhysicsBody(PhysicsBody* body);
    /// The attached body, or none.
    PhysicsBody* getPhysicsBody() const { return physicsBody_; }

    // Drawing.
    /// Draws this node and its children: negative orders below, then itself, then the rest.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    /// Draws the node itself with its world transform.
    virtual void draw(Renderer* renderer, const AffineTransform& transform);

protected:
    /// Sorts the children by local order, ties by arrival, when needed.
    void sortChildrenIfNeeded() const;
    void markTransformDirty();
    void detachChild(size_t index, bool cleanup);
    void insertChild(Node* child, int localZOrder);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;
    bool cascadeOpacity_ = true, cascadeColor_ = false;

    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    bool running_ = false;

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    PhysicsBody* physicsBody_ = nullptr;
};

} // namespace engine
