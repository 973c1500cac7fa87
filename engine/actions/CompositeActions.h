#pragma once

#include <vector>

#include "engine/actions/Action.h"

namespace engine {

/// Runs actions one after another; time left over when one ends goes to the next, so the whole takes their sum.
class Sequence : public ActionInterval {
public:
    /// The actions in order; none when the list is empty or holds none.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    /// The actions given in order; none when one of them is none.
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More*... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    /// Two actions in order.
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    /// Use create().
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    Sequence* clone() const override;
    /// The reversed actions in reverse order; none when one of them has no reverse.
    Sequence* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    /// Progress driven from outside (an easing): actions before the point are finished, the one at it updated.
    void update(float t) override;
    float getOvershoot() const override { return leftover_; }

private:
    void finishCurrent();

    std::vector<FiniteTimeAction*> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
    // Seconds into the sequence at which the current action begins.
    double currentStart_ = 0;
    float leftover_ = 0;
    // Counts starts and stops, so a step notices when a call back stopped or restarted the sequence.
    unsigned runs_ = 0;
};

/// Runs actions side by side; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    /// The actions together; none when the list is empty or holds none.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    /// The actions given together; none when one of them is none.
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More*... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    /// Two actions together.
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    /// Use create().
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    Spawn* clone() const override;
    /// The reversed actions together, the shorter ones delayed so all end at once; none when one has no reverse.
    Spawn* reverse() const override;
    bool isDone() const override { return remaining_ == 0; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

private:
    void finish(size_t index);

    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
    size_t remaining_ = 0;
    unsigned runs_ = 0;
};

/// Runs an action a number of times in a row.
class Repeat : public ActionInterval {
public:
    /// `action` run `times` times; none when the action is none or times is 0.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    /// Use create().
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Repeat* clone() const override;
    /// The reversed action repeated; none when it has no reverse.
    Repeat* reverse() const override;
    bool isDone() const override { return count_ >= times_; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    float getOvershoot() const override { return leftover_; }
    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    void finishRound();

    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1;
    unsigned count_ = 0;
    bool innerStarted_ = false;
    float leftover_ = 0;
    unsigned runs_ = 0;
};

/// Runs an action again and again until stopped.
class RepeatForever : public Action {
public:
    /// `action` repeated for ever; none when it is none.
    static RepeatForever* create(ActionInterval* action);
    /// Use create().
    bool init(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    /// The reversed action repeated for ever; none when it has no reverse.
    RepeatForever* reverse() const;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    ActionInterval* getInnerAction() const { return inner_; }

private:
    ActionInterval* inner_ = nullptr;
    unsigned runs_ = 0;
};

} // namespace engine
