/*
 * Draws a node's content through a clip shaped by a separate stencil node. visit brackets the work
 * with the renderer's clip calls, while the enter, exit and cleanup overrides pass each event on
 * to the stencil, which the child list does not cover.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return createWithInit<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return createWithInit<ClippingNode>(stencil); }

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil)
{
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil)
{
    // Setting the same stencil again must not send it through exit and enter.
    if (stencil_.get() == stencil) return;
    // The old stencil leaves before the assignment, which may drop the last reference to it.
    if (stencil_ && running_) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && running_) {
        stencil_->onEnter();
        // This node is already running, so its own enter events won't come again; the new stencil
        // gets both here.
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExit()
{
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform)
{
    if (!visible_) return;
    if (!stencil_) {
        Node::visit(renderer, parentTransform);
        return;
    }
    AffineTransform world = getNodeToParentTransform().then(parentTransform);
    renderer->beginClip(alphaThreshold_);
    // The order matters: what is drawn between beginClip and applyClip forms the mask, and what
    // follows is clipped by it until endClip. The stencil gets the same world transform as the
    // children, so it moves with this node.
    stencil_->visit(renderer, world);
    renderer->applyClip(inverted_);
    sortChildrenIfNeeded();
    size_t i = 0;
    // Children with a negative z order go beneath this node's own drawing, the rest above it.
    for (; i < children_.size() && children_[i]->getLocalZOrder() < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
    renderer->endClip();
}

} // namespace engine
