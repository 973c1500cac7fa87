#pragma once

#include <string>

#include "engine/base/base.h"

namespace engine {

class Node;

/// One finger (or the mouse) on the screen, in design points.
class Touch : public Ref {
public:
    /// A touch of an id starting at a point.
    Touch(int id, const Vec2& start) : id_(id), start_(start), previous_(start), location_(start) {}
    int getId() const { return id_; }
    /// Where the touch is now.
    Vec2 getLocation() const { return location_; }
    /// Where it was at the previous event.
    Vec2 getPreviousLocation() const { return previous_; }
    /// Where it began.
    Vec2 getStartLocation() const { return start_; }
    /// The move since the previous event.
    Vec2 getDelta() const { return location_ - previous_; }
    /// Moves the touch to a new point.
    void moveTo(const Vec2& p)
    {
        previous_ = location_;
        location_ = p;
    }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

/// The key codes the game reacts to; the desktop maps Escape and Backspace, Android its back code, to KEY_BACK.
enum class KeyCode { KEY_NONE, KEY_BACK, KEY_MENU, KEY_ENTER, KEY_SPACE, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_TAB };

/// What every dispatched event shares: whether a listener stopped it.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    /// Stops the event from reaching further listeners.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    /// The node of the listener being called, when it has one.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

/// A touch event handed to one-by-one listeners.
class EventTouch : public Event {
public:
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };
    explicit EventTouch(Phase phase) : Event(Type::TOUCH), phase_(phase) {}
    Phase getPhase() const { return phase_; }

private:
    Phase phase_;
};

/// A key pressed or released.
class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), code_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

/// An event by name carrying an untyped pointer.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string name, void* userData = nullptr)
        : Event(Type::CUSTOM), name_(std::move(name)), userData_(userData) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

private:
    std::string name_;
    void* userData_;
};

} // namespace engine
