#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

/// Calls a function once; in a sequence, at its moment.
class CallFunc : public ActionInstant {
public:
    /// A call of `function`; none when the function is empty.
    static CallFunc* create(std::function<void()> function);
    /// Use create().
    bool init(std::function<void()> function);

    CallFunc* clone() const override;
    /// A call happens at a moment, so it is its own reverse.
    CallFunc* reverse() const override;
    void update(float t) override;

private:
    std::function<void()> function_;
};

/// Makes the node visible.
class Show : public ActionInstant {
public:
    /// A new show.
    static Show* create();
    /// Use create().
    bool init() { return true; }

    Show* clone() const override;
    /// A hide.
    ActionInstant* reverse() const override;
    void update(float t) override;
};

/// Makes the node invisible.
class Hide : public ActionInstant {
public:
    /// A new hide.
    static Hide* create();
    /// Use create().
    bool init() { return true; }

    Hide* clone() const override;
    /// A show.
    ActionInstant* reverse() const override;
    void update(float t) override;
};

/// Puts the node at a position.
class Place : public ActionInstant {
public:
    /// A placing at `position` in the parent's space.
    static Place* create(const Vec2& position);
    /// Use create().
    bool init(const Vec2& position);

    Place* clone() const override;
    void update(float t) override;

private:
    Vec2 position_;
};

/// Takes the node out of its parent, by default stopping its actions and timers.
class RemoveSelf : public ActionInstant {
public:
    /// A removal, with or without cleanup.
    static RemoveSelf* create(bool cleanup = true);
    /// Use create().
    bool init(bool cleanup);

    RemoveSelf* clone() const override;
    void update(float t) override;

private:
    bool cleanup_ = true;
};

} // namespace engine
