#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

/// Steps every running action once a frame; a node's actions pause with it.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts an action on a node (retaining the action, not the node).
    void addAction(Action* action, Node* target, bool paused);
    /// Stops and drops one action.
    void removeAction(Action* action);
    /// Stops and drops the first action of a tag on a node.
    void removeActionByTag(int tag, const Node* target);
    /// Stops and drops every action of a tag on a node.
    void removeAllActionsByTag(int tag, const Node* target);
    /// Stops and drops every action of a node.
    void removeAllActionsFromTarget(const Node* target);
    /// Stops and drops everything.
    void removeAllActions();
    /// The first action of a tag on a node, or none.
    Action* getActionByTag(int tag, const Node* target) const;
    /// How many actions run on a node.
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    /// Holds a node's actions.
    void pauseTarget(const Node* target);
    /// Lets a node's actions run again.
    void resumeTarget(const Node* target);

    /// One frame of every running action.
    void update(float dt);

private:
    struct Entry {
        std::vector<Action*> actions;
        bool paused = false;
    };
    void dropAction(Entry& entry, size_t index);

    std::unordered_map<const Node*, Entry> targets_;
    // Targets in order of their first action, so stepping is deterministic run to run.
    std::vector<const Node*> order_;
};

} // namespace engine
