#pragma once

#include <array>
#include <functional>
#include <vector>

#include "InGame/BubbleSet.h"
#include "engine/scene/scene.h"

/// The strip at the bottom of the game view that receives what the field's shots burst and drop.
/// It records every call the field makes; dropped bubbles fall off the bottom of the screen.
class Scoring : public engine::Node {
public:
    /// One call the field made, with its arguments (points in this area's coordinates).
    struct Call {
        enum Kind { set_exploded_num, add_exploade_score, drop_bubbles, shoot_hit, shoot_lost };
        Kind kind = shoot_lost;
        int number = 0;
        engine::Vec2 point;
        /// The dropped bubbles as [column, row, kind, colour], in the set's order.
        std::vector<std::array<int, 4>> bubbles;
    };
    using CallObserver = std::function<void(const Call&)>;

    /// The area (0, 0, W, H) of the game view with buckets h high below the field.
    static Scoring* create(const engine::Rect& area, float bucketHeight);
    /// Stores the area; false when the node cannot be set up.
    bool init(const engine::Rect& area, float bucketHeight);
    ~Scoring() override;

    /// Bubbles the field let fall: each leaves the field after its own effect delay and falls.
    void onDropBubbles(const BubbleSet& bubbles);
    /// A bonus bubble the launcher fires in its spurt: it joins the falling bubbles at once.
    void addShootBubble(Bubble* bubble);
    /// The shot burst or dropped something; the point is where it first scored.
    void onShootHit(const engine::Vec2& point);
    /// A plain shot that scored nothing.
    void onShootLost();
    /// One burst bubble at a point.
    void addExploadeScore(const engine::Vec2& point);
    /// The bubbles the last shot burst, minus one (0 at each shot).
    void setExplodedNum(int n);
    int getExplodedNum() const { return explodedNum_; }

    /// Whether dropped bubbles are still in the air.
    bool hasFallingBubbles() const { return !falling_.empty(); }
    /// Sees every call as it is made; empty to stop.
    void setCallObserver(CallObserver observer) { observer_ = std::move(observer); }

    using engine::Node::init;

private:
    void report(const Call& call) const;
    void startFall(Bubble* bubble);

    engine::Rect area_;
    float bucketHeight_ = 0;
    int explodedNum_ = 0;
    BubbleSet falling_;
    CallObserver observer_;
};
