#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Runs an action faster or slower; the rate may change while it runs.
class Speed : public Action {
public:
    /// `action` at `speed` times its pace; none when the action is none or the speed negative.
    static Speed* create(Action* action, float speed);
    /// Use create().
    bool init(Action* action, float speed);
    ~Speed() override;

    /// The pace, 1 for normal; 0 holds the action.
    float getSpeed() const { return speed_; }
    /// Changes the pace from the next step on; a negative pace is a mistake and counts as 0.
    void setSpeed(float speed);
    Action* getInnerAction() const { return inner_; }

    Speed* clone() const override;
    bool isDone() const override { return inner_->isDone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

private:
    Action* inner_ = nullptr;
    float speed_ = 1;
};

} // namespace engine
