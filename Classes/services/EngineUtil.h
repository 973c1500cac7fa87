#pragma once

#include <functional>

#include "engine/scene/scene.h"

/// Node and scheduling helpers shared by the screens.
class EngineUtil {
public:
    /// Runs callback once on the main thread after delay seconds (delay 0: at the next scheduler update).
    /// Safe from any thread: the work is handed over through the scheduler's main-thread door.
    static void scheduleFunction(std::function<void()> callback, float delay);
    /// The node's content rectangle in world coordinates.
    static engine::Rect boundingBoxInWorld(const engine::Node* node);
    /// Moves node under newParent at order z with tag, keeping its place on screen; with no new parent the
    /// node is removed.
    static void changeParent(engine::Node* node, engine::Node* newParent, int z, int tag);
    /// The same, keeping the node's own order and tag.
    static void changeParent(engine::Node* node, engine::Node* newParent);
};
