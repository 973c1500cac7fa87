/*
 * Implements the scene tree: nodes that own their children, carry a transform, pass colour and
 * opacity down, and are entered, exited and drawn recursively. Setters mark the cached transform
 * dirty and it is rebuilt when next read; the draw order is likewise sorted on demand. Adding a
 * child to a running node enters it at once, and removing a running child exits it before the
 * reference is dropped. Actions, timers and event listeners live in the Director's managers, keyed
 * by node, so entering resumes them, exiting pauses them, and cleanup or destruction removes them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Shared by all nodes and increased on each add or reorder, so siblings with equal z have a
// definite order.
uint64_t nextArrival = 1;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }
} // namespace

Node* Node::create() { return createWithInit<Node>(); }

Node::Node() = default;

Node::~Node()
{
    // The body is detached first, while the node is still whole.
    setPhysicsBody(nullptr);
    for (Node* child : children_) {
        // A child may live on if someone else holds a reference, so its parent pointer must not be
        // left pointing here. No onExit or cleanup runs for it at this point.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    safeRelease(userObject_);
    // The managers keep raw pointers: nothing may outlive the node.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    // Forget that we were paused, or whatever is made next at this address starts paused.
    director->getScheduler()->resumeTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

bool Node::init() { return true; }

void Node::markTransformDirty() { transformDirty_ = true; }

void Node::setPosition(const Vec2& position)
{
    position_ = position;
    markTransformDirty();
    // Told after the new position is stored, so the body can read it from the node.
    if (physicsBody_) physicsBody_->onNodeMoved();
}

void Node::setNormalizedPosition(const Vec2& fraction)
{
    // Worked out once from the parent's current size: (0.5, 0.5) in an 800 by 600 parent gives
    // (400, 300). Without a parent the result is (0, 0), and a later resize of the parent does not
    // move the node.
    Size parentSize = parent_ ? parent_->getContentSize() : Size();
    setPosition(Vec2(fraction.x * parentSize.width, fraction.y * parentSize.height));
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float sx, float sy)
{
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setScaleX(float sx)
{
    scaleX_ = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy)
{
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
    markTransformDirty();
    if (physicsBody_) physicsBody_->onNodeMoved();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const
{
    // Cached in a const method, so any setter that affects the matrix has to call
    // markTransformDirty or readers get the old one.
    if (transformDirty_) {
        // Rotation is clockwise on screen, so the x axis turns to (cos, -sin).
        float r = degreesToRadians(rotation_);
        float c = std::cos(r), s = std::sin(r);
        AffineTransform t;
        // (a, b) is where the node's x axis goes and (c, d) where its y axis goes. At 90 degrees
        // and scale 1, a = 0 and b = -1, so x points down.
        t.a = c * scaleX_;
        t.b = -s * scaleX_;
        t.c = s * scaleY_;
        t.d = c * scaleY_;
        Vec2 ap = getAnchorPointInPoints();
        // Ignoring the anchor affects placement only: rotation and scale still pivot on it.
        Vec2 offset = ignoreAnchor_ ? ap : Vec2();
        // Shifts the content so the anchor lands on the position. With an anchor of (50, 25)
        // points, position (200, 100) and no rotation or scale, the origin lands at (150, 75);
        // with the anchor ignored the offset cancels this and it stays at (200, 100).
        t.tx = position_.x + offset.x - (t.a * ap.x + t.c * ap.y);
        t.ty = position_.y + offset.y - (t.b * ap.x + t.d * ap.y);
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // The local transform applies first, then each ancestor outwards. The walk repeats on each
    // call, since just the local matrices are cached.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // Measured from the anchor point instead of the bottom left corner.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::setOpacity(uint8_t opacity)
{
    realOpacity_ = opacity;
    // A parent that does not cascade counts as 255, which leaves the node's own value unchanged.
    uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // Own and displayed values are kept apart, so repeated updates do not compound. 128 under a
    // parent of 128 shows as 64, the fraction being dropped.
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color)
{
    realColor_ = color;
    Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // Each channel is multiplied separately, so a white parent changes nothing and a black one
    // turns the child black.
    displayedColor_ = Color3B(static_cast<uint8_t>(realColor_.r * parentColor.r / 255),
                              static_cast<uint8_t>(realColor_.g * parentColor.g / 255),
                              static_cast<uint8_t>(realColor_.b * parentColor.b / 255));
    if (!cascadeColor_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool on)
{
    cascadeOpacity_ = on;
    // Children are recomputed at once, either with this node's displayed value or as if under an
    // opaque parent.
    for (Node* child : children_) child->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool on)
{
    cascadeColor_ = on;
    for (Node* child : children_) child->updateDisplayedColor(on ? displayedColor_ : Color3B::WHITE);
}

void Node::setUserObject(Ref* object)
{
    // Retained before the old one is released, so setting the same object again cannot free it.
    safeRetain(object);
    safeRelease(userObject_);
    userObject_ = object;
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder)
{
    assert(child && "addChild of none");
    assert(child->parent_ == nullptr && "child already has a parent");
    assert(child != this);
    // Where asserts are compiled out, a null child or one that already has a parent is ignored. A
    // node must be removed from its old parent before it is added elsewhere.
    if (!child || child->parent_) return;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder)
{
    // This reference is the tree's ownership of the child, since the list holds raw pointers.
    // detachChild, removeAllChildrenWithCleanup or the destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival++;
    children_.push_back(child);
    childrenDirty_ = true;
    // Inherited opacity and colour are settled before onEnter, so the child's enter code sees
    // final values.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    // In a parent that is not running the child waits, and is entered with the parent later.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(size_t index, bool cleanup)
{
    Node* child = children_[index];
    // Exit and cleanup run while the parent link still stands, so they can reach the parent and
    // the scene. The release comes last because it may destroy the child.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->release();
}

void Node::removeChild(Node* child, bool cleanup)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    // A node that is not a direct child is ignored.
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Exit callbacks may touch the list: take it first.
    std::vector<Node*> old;
    // A child added by one of these callbacks goes into the now empty member list and is not
    // removed by this loop.
    old.swap(children_);
    for (Node* child : old) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::sortChildrenIfNeeded() const
{
    if (!childrenDirty_) return;
    // Lower z comes first, and equal z keeps arrival order. Children added with z 0, 0 and -1 end
    // up as third, first, second.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const
{
    sortChildrenIfNeeded();
    return children_;
}

void Node::reorderChild(Node* child, int localZOrder)
{
    assert(child && child->parent_ == this);
    child->localZOrder_ = localZOrder;
    // A fresh arrival number puts the child after its siblings of equal z, even if its own z did
    // not change.
    child->orderOfArrival_ = nextArrival++;
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z)
{
    if (parent_) parent_->reorderChild(this, z);
    else localZOrder_ = z;
}

Scene* Node::getScene() const
{
    const Node* top = this;
    while (top->parent_) top = top->parent_;
    // Null when the topmost ancestor is not a Scene, as for a node in a detached tree.
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

void Node::onEnter()
{
    // Set before the children are visited, so a child added during the loop is entered by
    // insertChild. The running_ test below then keeps a child that was removed and added back from
    // entering twice.
    running_ = true;
    if (physicsBody_) physicsBody_->onNodeEnter();
    // Children may be added or removed by their own onEnter: iterate over a retained copy.
    std::vector<Node*> copy = children_;
    for (Node* c : copy) c->retain();
    for (Node* c : copy) {
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
    for (Node* c : copy) c->release();
    // Comes after the children have entered. Timers and actions added while the node was off the
    // scene were stored paused, and start here.
    resume();
}

void Node::onEnterTransitionDidFinish()
{
    std::vector<Node*> copy = children_;
    for (Node* c : copy) c->retain();
    // The parent test skips children that an earlier callback in this loop removed.
    for (Node* c : copy)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    for (Node* c : copy) c->release();
}

void Node::onExit()
{
    // Timers, actions and listeners stop before the children exit. They are kept, so entering
    // again resumes them unless cleanup has run.
    pause();
    running_ = false;
    if (physicsBody_) physicsBody_->onNodeExit();
    std::vector<Node*> copy = children_;
    for (Node* c : copy) c->retain();
    for (Node* c : copy)
        if (c->parent_ == this && c->running_) c->onExit();
    for (Node* c : copy) c->release();
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    // Recurses through the whole subtree, so a detached branch leaves no timers, actions or
    // listeners in the managers.
    for (Node* child : children_) child->cleanup();
}

Action* Node::runAction(Action* action)
{
    assert(action);
    // Paused when off the scene or paused by hand while on it.
    actionManager()->addAction(action, this, !running_ || scheduler()->isTargetPaused(this));
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager()->getNumberOfRunningActionsInTarget(this); }

void Node::scheduleUpdateWithPriority(int priority)
{
    // The callback holds a raw this, which is why the destructor unschedules the node. Off the
    // scene it is added paused, and onEnter lets it run.
    scheduler()->scheduleUpdate(this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const Scheduler::Callback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    scheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::schedule(const Scheduler::Callback& callback, float interval, const std::string& key)
{
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::scheduleOnce(const Scheduler::Callback& callback, float delay, const std::string& key)
{
    // A repeat count of 0 means no further calls after the first, which comes once the delay is
    // over.
    schedule(callback, 0, 0, delay, key);
}

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }
void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

void Node::pause()
{
    // Affects this node alone; children go on running unless they are paused themselves.
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume()
{
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
    Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform)
{
    // Hiding a node skips its whole subtree.
    if (!visible_) return;
    AffineTransform world = getNodeToParentTransform().then(parentTransform);
    sortChildrenIfNeeded();
    size_t i = 0;
    // Children with negative z are drawn behind the node and the rest over it. With z values -1, 0
    // and 2 the order is -1, the node itself, 0, 2. The list must be sorted for this split to
    // work.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

void Node::draw(Renderer*, const AffineTransform&) {}

void Node::setPhysicsBody(PhysicsBody* body)
{
    if (body == physicsBody_) return;
    PhysicsBody* old = physicsBody_;
    // Cleared before detaching, so code reached from detachFromNode finds no body on the node.
    physicsBody_ = nullptr;
    if (old) {
        old->detachFromNode();
        old->release();
    }
    // The body can refuse, in which case the node is left with none and takes no reference. The
    // old body is already gone by then.
    if (body && body->attachToNode(this)) {
        body->retain();
        physicsBody_ = body;
    }
}

} // namespace engine
