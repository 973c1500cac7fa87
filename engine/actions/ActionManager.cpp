/*
 * Keeps a list of actions for each node and steps them once per update, in the order in which the
 * nodes got their first action. Dropping an action stops and releases it but only blanks its slot,
 * so indexes stay valid while a step adds or removes others. The end of update erases the blank
 * slots and the nodes left without actions. Nodes are plain map keys that are not retained, while
 * an action is held from addAction until it is dropped.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/Action.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    assert(action && target);
    auto [it, fresh] = targets_.try_emplace(target);
    // Only a new key is appended, so a node is not listed twice and stepped twice in a frame.
    if (fresh) order_.push_back(target);
    // An entry with only holes left may be a freed node's at the same address: it says nothing about this one.
    auto& list = it->second.actions;
    // A node that still has a live action keeps its own pause state, and the argument is ignored.
    if (std::all_of(list.begin(), list.end(), [](const Action* a) { return a == nullptr; })) it->second.paused = paused;
    // The action is held and listed before it starts, so code run by the start can already find it
    // here.
    action->retain();
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::dropAction(Entry& entry, size_t index)
{
    Action* action = entry.actions[index];
    // Leave a hole while stepping; update compacts.
    entry.actions[index] = nullptr;
    // The slot is blank by now, so a stop that calls back to remove this same action finds nothing
    // and cannot release it twice.
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    // setTarget can change target_, so the lookup uses the node given at the start. A child of a
    // composite has that node too but is not in the list, so removing it here does nothing.
    auto it = targets_.find(action->getOriginalTarget());
    if (it == targets_.end()) return;
    auto& list = it->second.actions;
    auto found = std::find(list.begin(), list.end(), action);
    if (found != list.end()) dropAction(it->second, static_cast<size_t>(found - list.begin()));
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& list = it->second.actions;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] && list[i]->getTag() == tag) {
            dropAction(it->second, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& list = it->second.actions;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->getTag() == tag) dropAction(it->second, i);
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& list = it->second.actions;
    // The size is read again on each pass, so an action added to this node by a stop is dropped as
    // well.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) dropAction(it->second, i);
}

void ActionManager::removeAllActions()
{
    // Works on a copy because a stop may add a node, and growing order_ would invalidate the
    // loop's iterators.
    for (const Node* target : std::vector<const Node*>(order_)) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (Action* a : it->second.actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.actions.begin(), it->second.actions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target)
{
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

void ActionManager::update(float dt)
{
    // Actions may start or stop others (even on other nodes) while they step: index, never iterate.
    size_t targetCount = order_.size();
    // Both counts are fixed before their loops, so an action added during this frame gets its
    // first step in the next one.
    for (size_t t = 0; t < targetCount; ++t) {
        auto it = targets_.find(order_[t]);
        if (it == targets_.end() || it->second.paused) continue;
        size_t count = it->second.actions.size();
        for (size_t i = 0; i < count; ++i) {
            // A step may add nodes and rehash the map, which invalidates iterators, so the entry
            // is looked up again before and after the step.
            auto found = targets_.find(order_[t]);
            if (found == targets_.end()) break;
            Action* action = found->second.actions[i];
            if (!action) continue;
            // This extra reference keeps the action alive while its own step runs, even if that
            // step removes it.
            action->retain();
            action->step(dt);
            found = targets_.find(order_[t]);
            // The slot must still hold this action; if its step removed it, a second drop would
            // release it once too often.
            if (found != targets_.end() && i < found->second.actions.size() && found->second.actions[i] == action &&
                action->isDone())
                dropAction(found->second, i);
            action->release();
            if (found == targets_.end() || found->second.paused) break;
        }
    }
    // Compact: drop holes and targets without actions.
    for (auto it = targets_.begin(); it != targets_.end();) {
        auto& list = it->second.actions;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        it = list.empty() ? targets_.erase(it) : std::next(it);
    }
    // remove_if keeps the order of what stays, so the remaining nodes are stepped in the same
    // sequence as before.
    order_.erase(std::remove_if(order_.begin(), order_.end(), [&](const Node* n) { return !targets_.count(n); }),
                 order_.end());
}

} // namespace engine
