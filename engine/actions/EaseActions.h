#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Runs an action with its progress passed through an easing curve.
class ActionEase : public ActionInterval {
public:
    /// Use the create() of an easing.
    bool init(ActionInterval* action);
    ~ActionEase() override;

    /// The eased progress for the linear progress t (0 to 1 give 0 to 1).
    virtual float ease(float t) const = 0;
    ActionInterval* getInnerAction() const { return inner_; }

    ActionEase* clone() const override = 0;
    /// The reversed action with the mirrored easing; none when the action has no reverse.
    ActionEase* reverse() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    ActionInterval* inner_ = nullptr;
};

/// An easing with a rate (an exponent).
class EaseRateAction : public ActionEase {
public:
    /// Use the create() of an easing; false for a rate of 0 or less.
    bool init(ActionInterval* action, float rate);
    float getRate() const { return rate_; }

protected:
    float rate_ = 1;
};

/// Rate ease in: t to the power rate.
class EaseIn : public EaseRateAction {
public:
    /// `action` eased in at `rate`; none when the action is none or the rate not positive.
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseIn* clone() const override;
    /// A rate ease out of the reversed action.
    ActionEase* reverse() const override;
};

/// Rate ease out: t to the power 1 / rate.
class EaseOut : public EaseRateAction {
public:
    /// `action` eased out at `rate`; none when the action is none or the rate not positive.
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseOut* clone() const override;
    /// A rate ease in of the reversed action.
    ActionEase* reverse() const override;
};

/// Rate ease in and out: a half of each, joined at the middle.
class EaseInOut : public EaseRateAction {
public:
    /// `action` eased in and out at `rate`; none when the action is none or the rate not positive.
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseInOut* clone() const override;
    /// The same easing of the reversed action.
    ActionEase* reverse() const override;
};

/// Sine ease in: 1 - cos(t pi / 2).
class EaseSineIn : public ActionEase {
public:
    /// `action` eased; none when it is none.
    static EaseSineIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseSineIn* clone() const override;
    /// A sine ease out of the reversed action.
    ActionEase* reverse() const override;
};

/// Sine ease out: sin(t pi / 2).
class EaseSineOut : public ActionEase {
public:
    /// `action` eased; none when it is none.
    static EaseSineOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseSineOut* clone() const override;
    /// A sine ease in of the reversed action.
    ActionEase* reverse() const override;
};

/// Sine ease in and out: (1 - cos(t pi)) / 2.
class EaseSineInOut : public ActionEase {
public:
    /// `action` eased; none when it is none.
    static EaseSineInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseSineInOut* clone() const override;
    /// The same easing of the reversed action.
    ActionEase* reverse() const override;
};

/// Exponential ease in: 2^(10 (t - 1)), exactly 0 at 0.
class EaseExponentialIn : public ActionEase {
public:
    /// `action` eased; none when it is none.
    static EaseExponentialIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseExponentialIn* clone() const override;
    /// An exponential ease out of the reversed action.
    ActionEase* reverse() const override;
};

/// Exponential ease out: 1 - 2^(-10 t), exactly 1 at 1.
class EaseExponentialOut : public ActionEase {
public:
    /// `action` eased; none when it is none.
    static EaseExponentialOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseExponentialOut* clone() const override;
    /// An exponential ease in of the reversed action.
    ActionEase* reverse() const override;
};

/// Exponential ease in and out: a half of each, joined at the middle.
class EaseExponentialInOut : public ActionEase {
public:
    /// `action` eased; none when it is none.
    static EaseExponentialInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseExponentialInOut* clone() const override;
    /// The same easing of the reversed action.
    ActionEase* reverse() const override;
};

/// Back ease in: pulls back a little before it goes, t^2 ((s + 1) t - s) with s = 1.70158.
class EaseBackIn : public ActionEase {
public:
    /// `action` eased; none when it is none.
    static EaseBackIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackIn* clone() const override;
    /// A back ease out of the reversed action.
    ActionEase* reverse() const override;
};

/// Back ease out: overshoots a little and settles, u^2 ((s + 1) u + s) + 1 with u = t - 1 and s = 1.70158.
class EaseBackOut : public ActionEase {
public:
    /// `action` eased; none when it is none.
    static EaseBackOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackOut* clone() const override;
    /// A back ease in of the reversed action.
    ActionEase* reverse() const override;
};

} // namespace engine
