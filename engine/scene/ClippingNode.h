#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Draws its children only where its stencil node draws, or, inverted, everywhere but there (a spotlight).
/// The stencil is not a child, but it enters and leaves the scene with this node, so its actions run.
class ClippingNode : public Node {
public:
    /// A clipping node without a stencil (its children draw unclipped).
    static ClippingNode* create();
    /// A clipping node with a stencil.
    static ClippingNode* create(Node* stencil);

    bool init() override;
    bool init(Node* stencil);

    Node* getStencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    /// Pixels of the stencil count only when their alpha exceeds this; 1 (the default) counts every drawn pixel.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    /// Whether the children draw outside the stencil instead of inside it.
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

} // namespace engine
