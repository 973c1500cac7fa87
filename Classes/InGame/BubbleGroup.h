#pragma once

#include "InGame/GroupMembers.h"
#include "engine/scene/scene.h"

/// The picture that hides several save-bubbles behind one trapped animal.
class BubbleGroup : public engine::Node {
public:
    /// The three shapes: its own cell; its cell and the two below; its cell and its six neighbours.
    // A fixed underlying type: shape values read from files may lie outside the named ones.
    enum group_type : int { group_circle = 0, group_triangle = 1, group_hexagon = 2 };

    /// A new group picture of a shape, or none.
    static BubbleGroup* create(group_type shape);

    /// Node set-up, then the base, the animal and the cover of the shape.
    virtual bool init(group_type shape);

    group_type getShape() const { return shape_; }
    engine::Node* getBase() const { return base_; }
    engine::Node* getCover() const { return cover_; }
    int getColumn() const { return column_; }
    int getRow() const { return row_; }
    /// Places the group on its anchor cell.
    void setCell(int column, int row)
    {
        column_ = column;
        row_ = row;
    }
    /// The save-bubbles it covers.
    GroupMembers& members() { return members_; }
    const GroupMembers& members() const { return members_; }
    const engine::Vec2& getPushVector() const { return pushVector_; }
    void setPushVector(const engine::Vec2& v) { pushVector_ = v; }
    float getEffectDelay() const { return effectDelay_; }
    void setEffectDelay(float seconds) { effectDelay_ = seconds; }

    using engine::Node::init;

private:
    group_type shape_ = group_circle;
    engine::Node* base_ = nullptr;
    engine::Node* cover_ = nullptr;
    int column_ = -1, row_ = -1;
    GroupMembers members_;
    engine::Vec2 pushVector_;
    float effectDelay_ = 0;
};
