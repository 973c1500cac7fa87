#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

/// A listener registered with the dispatcher, either for a node (scene-graph order) or at a fixed priority.
class EventListener : public Ref {
public:
    /// Switches the listener off without removing it.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    /// Whether the dispatcher holds the listener.
    bool isRegistered() const { return registered_; }
    /// The node it belongs to, or none for fixed priority.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    /// Whether the node is held (off the running scene or paused).
    bool isPaused() const { return paused_; }
    /// The kind of event it takes.
    virtual Event::Type getEventType() const = 0;

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t order_ = 0;
};

/// Takes one touch at a time: began claims it (returns true), then moved/ended/cancelled follow to the claimer.
class EventListenerTouchOneByOne : public EventListener {
public:
    /// A new listener with no callbacks.
    static EventListenerTouchOneByOne* create();
    Event::Type getEventType() const override { return Event::Type::TOUCH; }
    /// Whether a claimed touch stops at this listener.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    /// Whether this listener claimed the touch of the id.
    bool hasClaimed(int touchId) const;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<int> claimed_;
};

/// Takes key presses and releases.
class EventListenerKeyboard : public EventListener {
public:
    /// A new listener with no callbacks.
    static EventListenerKeyboard* create();
    Event::Type getEventType() const override { return Event::Type::KEYBOARD; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

/// Takes custom events of one name.
class EventListenerCustom : public EventListener {
public:
    /// A new listener for a name.
    static EventListenerCustom* create(const std::string& name, std::function<void(EventCustom*)> callback);
    Event::Type getEventType() const override { return Event::Type::CUSTOM; }
    const std::string& getEventName() const { return name_; }

    std::function<void(EventCustom*)> onEvent;

private:
    std::string name_;
};

} // namespace engine
