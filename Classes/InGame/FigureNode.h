#pragma once

#include <functional>
#include <string>

#include "engine/armature/armature.h"
#include "engine/scene/scene.h"

/// A node holding one skeletal figure that plays one movement at a time: the base of the character and the pet
/// beside the launcher.
class FigureNode : public engine::Node {
public:
    /// The tag of node actions a new movement stops.
    static constexpr int MOVEMENT_ACTION_TAG = 1;

    /// The figure, or none when its file or skeleton is missing.
    engine::Armature* getFigure() const { return figure_.get(); }
    /// The movement playing (or last played); empty without a figure.
    std::string currentMovement() const;

    using engine::Node::init;

protected:
    /// Registers the animation file and makes the figure of that skeleton at an offset, scaled; false (logged)
    /// when the file or the skeleton is missing: the node then stands empty.
    bool addFigure(const std::string& file, const std::string& skeleton, const engine::Vec2& offset, float scaleX,
                   float scaleY);
    /// Stops what plays (node actions of the tag, the movement listener, the movement) and plays a movement as
    /// its file sets it; then, when given, calls back once the movement ends or finishes a round.
    void playMovement(const std::string& movement, std::function<void()> then = nullptr);

private:
    engine::RefPtr<engine::Armature> figure_;
};
