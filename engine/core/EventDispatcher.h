#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/EventListener.h"

namespace engine {

class Node;

/// Routes touches, keys and custom events to listeners: fixed priorities below 0, then nodes topmost first,
/// then fixed priorities above 0.
class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers a listener that goes with a node: ordered by the scene graph, held while the node is off the scene.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Registers a listener at a fixed priority (not 0); lower runs first.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    /// A custom listener at fixed priority 1; returns it.
    EventListenerCustom* addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> callback);
    /// Unregisters one listener.
    void removeEventListener(EventListener* listener);
    /// Unregisters every listener of a node.
    void removeEventListenersForTarget(Node* node);
    /// Unregisters every custom listener of a name.
    void removeCustomEventListeners(const std::string& name);
    /// Unregisters everything.
    void removeAllEventListeners();
    /// Holds a node's listeners.
    void pauseEventListenersForTarget(Node* node);
    /// Lets a node's listeners take events again.
    void resumeEventListenersForTarget(Node* node);

    /// Switches all dispatching off or on.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    /// A touch began, moved, ended or was cancelled at a design point.
    void dispatchTouch(EventTouch::Phase phase, int touchId, const Vec2& point);
    /// A key went down or up.
    void dispatchKey(KeyCode code, bool pressed);
    /// A custom event by name.
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

private:
    std::vector<EventListener*> orderedListeners(Event::Type type);
    void dispatchTouchEvent(EventTouch& event, Touch* touch);
    void unregister(EventListener* listener);

    std::vector<EventListener*> listeners_;
    std::map<int, Touch*> touches_;
    uint64_t nextOrder_ = 0;
    bool enabled_ = true;
};

} // namespace engine
