/*
 * Builds actions out of other actions: in a row, side by side, a number of times or without end.
 * With step, real time flows down, and in the serial forms a finished child's overshoot goes to
 * whatever runs next. With update, which the finite forms offer, progress set from outside is
 * turned into seconds and the children are placed from that. Children are retained from init to
 * the destructor. Each start and stop raises runs_, so a loop that sees it changed after stepping
 * or updating a child returns at once.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"

namespace engine {

namespace {
bool retainAll(const std::vector<FiniteTimeAction*>& actions)
{
    // The whole list is checked before the first retain, so a refused list leaves no references to
    // undo.
    if (actions.empty() || std::find(actions.begin(), actions.end(), nullptr) != actions.end()) return false;
    for (FiniteTimeAction* a : actions) a->retain();
    return true;
}

void releaseAll(const std::vector<FiniteTimeAction*>& actions)
{
    for (FiniteTimeAction* a : actions) a->release();
}

std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions.size());
    for (const FiniteTimeAction* a : actions) copies.push_back(a->clone());
    return copies;
}
} // namespace

// Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return createWithInit<Sequence>(actions); }

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    float total = 0;
    for (const FiniteTimeAction* a : actions)
        if (a) total += a->getDuration();
    // The retain comes last and actions_ is set only after it, so a failed init leaves the list
    // empty and the destructor releases nothing.
    if (!initWithDuration(total) || !retainAll(actions)) return false;
    actions_ = actions;
    return true;
}

Sequence::~Sequence() { releaseAll(actions_); }

Sequence* Sequence::clone() const { return create(cloneAll(actions_)); }

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

bool Sequence::isDone() const { return current_ >= actions_.size(); }

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    currentStart_ = 0;
    leftover_ = 0;
    ++runs_;
}

void Sequence::stop()
{
    ++runs_;
    // Earlier children were stopped as they finished and later ones have not started, so at most
    // one needs stopping.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::finishCurrent()
{
    FiniteTimeAction* action = actions_[current_];
    // All state moves on before the child's stop runs. If that stop ends the whole sequence, the
    // cleared flag keeps the child from being stopped twice.
    currentStarted_ = false;
    currentStart_ += action->getDuration();
    ++current_;
    action->stop();
}

void Sequence::step(float dt)
{
    // Kept for getElapsed only; isDone goes by current_, so rounding in the summed durations
    // cannot end the sequence early.
    elapsed_ += dt;
    const unsigned run = runs_;
    float left = dt;
    // Several children can run in one step: with durations 0.5 and 1.0, a dt of 0.7 finishes the
    // first and gives the second the remaining 0.2.
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            action->startWithTarget(target_);
        }
        action->step(left);
        // A call back may have stopped us, or removed (and freed) the node.
        if (run != runs_ || !action->isDone()) return;
        left = action->getOvershoot();
        finishCurrent();
    }
    // Reached only when the last child is done; an enclosing sequence reads this to carry on
    // within the same frame.
    leftover_ = left;
}

void Sequence::update(float t)
{
    const unsigned run = runs_;
    // With durations 1 and 3, t = 0.5 is second 2: the first child is finished and the second gets
    // (2 - 1) / 3, about 0.33. Progress that falls back does not reopen finished children; the
    // current one then gets a value below 0.
    const double now = static_cast<double>(t) * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            action->startWithTarget(target_);
        }
        const double length = action->getDuration();
        const bool last = current_ + 1 == actions_.size();
        // The last action stays current so an overshooting easing can carry it past its end and back.
        if (length <= 0 || (!last && now + timeTolerance(duration_) >= currentStart_ + length)) {
            // A timed child's elapsed_ grows in step, not here, so its place in the sequence
            // decides when it ends, not isDone. A child without length ends as soon as it is
            // current, which also avoids dividing by 0.
            action->update(1);
            if (run != runs_) return;
            finishCurrent();
            continue;
        }
        action->update(static_cast<float>((now - currentStart_) / length));
        return;
    }
}

// Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createWithInit<Spawn>(actions); }

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    float longest = 0;
    for (const FiniteTimeAction* a : actions)
        if (a) longest = std::max(longest, a->getDuration());
    if (!initWithDuration(longest) || !retainAll(actions)) return false;
    actions_ = actions;
    // All children count as finished until a start, so a stop before that touches none of them.
    finished_.assign(actions_.size(), true);
    return true;
}

Spawn::~Spawn() { releaseAll(actions_); }

Spawn* Spawn::clone() const { return create(cloneAll(actions_)); }

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (const FiniteTimeAction* a : actions_) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        // A child of 1 s in a spawn of 3 s ran during the first second, so its reverse waits 2 s
        // and runs during the last.
        float wait = duration_ - a->getDuration();
        reversed.push_back(wait > 0 ? Sequence::create(DelayTime::create(wait), r) : r);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    ++runs_;
    finished_.assign(actions_.size(), false);
    remaining_ = actions_.size();
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop()
{
    ++runs_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        // Marked before the call, so a stop of the spawn from inside the child's stop skips this
        // child.
        finished_[i] = true;
        actions_[i]->stop();
    }
    remaining_ = 0;
    ActionInterval::stop();
}

void Spawn::finish(size_t index)
{
    finished_[index] = true;
    --remaining_;
    actions_[index]->stop();
}

void Spawn::step(float dt)
{
    // The inherited getOvershoot works from elapsed_, so a spawn inside a sequence passes on its
    // spare time; isDone counts open children instead.
    elapsed_ += dt;
    const unsigned run = runs_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        // Each open child gets the full dt, since they all share one start time.
        actions_[i]->step(dt);
        if (run != runs_) return;
        if (actions_[i]->isDone()) finish(i);
    }
}

void Spawn::update(float t)
{
    const unsigned run = runs_;
    const double now = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        const double length = actions_[i]->getDuration();
        // The longest actions stay open so an overshooting easing can carry them past their end and back.
        if (length <= 0 || (length < duration_ && now + timeTolerance(length) >= length)) {
            actions_[i]->update(1);
            if (run != runs_) return;
            finish(i);
        } else {
            // With durations 1 and 4, t = 0.5 is second 2: the shorter child has been finished and
            // the longer gets 2 / 4 = 0.5. Children as long as the spawn are not finished here but
            // by stop.
            actions_[i]->update(static_cast<float>(now / length));
            if (run != runs_) return;
        }
    }
}

// Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createWithInit<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    // The null test must come first, as the duration is read from the action.
    if (!action || times == 0 || !initWithDuration(action->getDuration() * static_cast<float>(times))) return false;
    inner_ = action;
    inner_->retain();
    times_ = times;
    return true;
}

Repeat::~Repeat() { safeRelease(inner_); }

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    ++runs_;
    count_ = 0;
    innerStarted_ = false;
    leftover_ = 0;
}

void Repeat::stop()
{
    ++runs_;
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::finishRound()
{
    // As in Sequence, the round is closed before the inner stop runs, so a nested stop of the
    // repeat does not stop it again.
    innerStarted_ = false;
    ++count_;
    inner_->stop();
}

void Repeat::step(float dt)
{
    elapsed_ += dt;
    const unsigned run = runs_;
    float left = dt;
    // One step can span rounds: an action of 0.5 s repeated 3 times and given a dt of 1.2 finishes
    // two rounds and puts 0.2 into the third.
    while (count_ < times_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
        }
        inner_->step(left);
        if (run != runs_ || !inner_->isDone()) return;
        left = inner_->getOvershoot();
        finishRound();
    }
    leftover_ = left;
}

void Repeat::update(float t)
{
    const unsigned run = runs_;
    const double now = static_cast<double>(t) * duration_;
    const double length = inner_->getDuration();
    while (count_ < times_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
        }
        const bool last = count_ + 1 == times_;
        // With a length of 2 and 3 rounds, t = 0.5 is second 3: round one ends at 2, and round two
        // gets (3 - 2) / 2 = 0.5. The last round stays open, so progress above 1 still reaches the
        // inner action.
        if (length <= 0 || (!last && now + timeTolerance(duration_) >= (count_ + 1) * length)) {
            inner_->update(1);
            if (run != runs_) return;
            finishRound();
            continue;
        }
        inner_->update(static_cast<float>((now - count_ * length) / length));
        return;
    }
}

// RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) { return createWithInit<RepeatForever>(action); }

// An endless action has no duration and is not a FiniteTimeAction, so the composites here cannot
// take it as a child.
bool RepeatForever::init(ActionInterval* action)
{
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    return true;
}

RepeatForever::~RepeatForever() { safeRelease(inner_); }

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    ++runs_;
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    ++runs_;
    // No started flag is needed, because step starts the inner action again right after each
    // round.
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    const unsigned run = runs_;
    float left = dt;
    for (;;) {
        inner_->step(left);
        if (run != runs_ || !inner_->isDone()) return;
        // Read before the restart, which sets the inner time back to 0. A round of 1.0 s that
        // stands at 0.9 and gets 0.3 passes 0.2 to the next.
        left = inner_->getOvershoot();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A round that takes no time runs once a frame, or this loop would never end.
        if (inner_->getDuration() <= timeTolerance(0)) return;
    }
}

} // namespace engine
