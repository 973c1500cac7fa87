#pragma once

#include "engine/base/base.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Node;

/// Something that changes a node over time; run through Node::runAction and stepped by the ActionManager.
class Action : public Ref {
public:
    /// A tag no action has.
    static constexpr int INVALID_TAG = -1;

    /// A fresh copy that has not started.
    virtual Action* clone() const = 0;
    /// Whether the action has finished.
    virtual bool isDone() const { return true; }
    /// Binds the action to its node and takes the node's starting state.
    virtual void startWithTarget(Node* target);
    /// Called once when the action ends or is stopped; unbinds it.
    virtual void stop();
    /// Advances by dt seconds.
    virtual void step(float dt);
    /// Applies the progress t, 0 to 1.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    /// Lets a composite action point its children at the node.
    void setTarget(Node* target) { target_ = target; }
    /// The node the action was started on.
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

/// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    /// The action run backwards, when it has a meaningful reverse; none otherwise.
    virtual FiniteTimeAction* reverse() const { return nullptr; }
    FiniteTimeAction* clone() const override = 0;
    /// The part of the last step's dt the action did not use because it finished, for a sequence to carry on.
    virtual float getOvershoot() const { return 0; }

protected:
    float duration_ = 0;
};

/// An action spread over its duration: progress is elapsed / duration.
class ActionInterval : public FiniteTimeAction {
public:
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    /// The time the action has run, seconds.
    float getElapsed() const { return static_cast<float>(elapsed_); }
    float getOvershoot() const override;
    ActionInterval* reverse() const override { return nullptr; }
    ActionInterval* clone() const override = 0;

protected:
    /// Sets the duration; false for a negative one.
    bool initWithDuration(float duration);
    /// Whether the time run so far reaches the duration, within timeTolerance.
    bool reachedEnd() const { return elapsed_ + timeTolerance(duration_) >= duration_; }
    double elapsed_ = 0;
    bool firstTick_ = true;
};

/// An action that happens at once.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    /// An instant takes no time: all of its step's dt is left over.
    float getOvershoot() const override { return overshoot_; }
    ActionInstant* reverse() const override { return nullptr; }
    ActionInstant* clone() const override = 0;

private:
    bool done_ = false;
    float overshoot_ = 0;
};

} // namespace engine
