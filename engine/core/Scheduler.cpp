/*
 * Keeps per-frame updates and timers in two lists and runs them once a frame: closures queued by
 * other threads, then updates in priority order, then timers. Stopping something only marks its
 * entry as removed, because callbacks may stop or add entries while the lists are being walked; a
 * later sweep erases the marked ones. The lists have no lock, so other threads may touch only the
 * closure queue.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::scheduleUpdate(const void* target, int priority, Callback update, bool paused)
{
    for (UpdateEntry& e : updates_) {
        // Scheduling again keeps the entry's order and paused state and ignores `paused`.
        if (e.target == target && !e.removed) {
            e.priority = priority;
            e.callback = std::move(update);
            updatesDirty_ = true;
            return;
        }
    }
    paused = paused || isTargetPaused(target);
    updates_.push_back({target, priority, nextOrder_++, std::move(update), paused, false});
    updatesDirty_ = true;
}

void Scheduler::unscheduleUpdate(const void* target)
{
    for (UpdateEntry& e : updates_)
        if (e.target == target) e.removed = true;
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target)
{
    for (Timer& t : timers_)
        if (!t.removed && t.target == target && t.key == key) return &t;
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key)
{
    paused = paused || isTargetPaused(target);
    Timer fresh{target, key, std::move(callback), std::max(0.0f, interval), std::max(0.0f, delay), 0, repeat, 0,
                paused, false, delay > 0};
    // Replacing also resets the elapsed time and the run count.
    if (Timer* t = findTimer(key, target)) {
        *t = std::move(fresh);
        return;
    }
    timers_.push_back(std::move(fresh));
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    if (Timer* t = findTimer(key, target)) t->removed = true;
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    for (Timer& t : timers_)
        if (t.target == target) t.removed = true;
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll()
{
    for (Timer& t : timers_) t.removed = true;
    for (UpdateEntry& e : updates_) e.removed = true;
    // Outside an update nothing iterates the lists: free the callbacks (and what they hold) now.
    if (!updating_) sweep();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return const_cast<Scheduler*>(this)->findTimer(key, target) != nullptr;
}

void Scheduler::pauseTarget(const void* target)
{
    // Remembered apart from the entries, so that whatever is scheduled for the target later starts
    // paused too.
    pausedTargets_.insert(target);
    for (Timer& t : timers_)
        if (t.target == target) t.paused = true;
    for (UpdateEntry& e : updates_)
        if (e.target == target) e.paused = true;
}

void Scheduler::resumeTarget(const void* target)
{
    pausedTargets_.erase(target);
    for (Timer& t : timers_)
        if (t.target == target) t.paused = false;
    for (UpdateEntry& e : updates_)
        if (e.target == target) e.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const
{
    return pausedTargets_.count(target) != 0;
}

void Scheduler::performInMainThread(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(work));
}

void Scheduler::update(float dt)
{
    dt *= timeScale_;
    updating_ = true;
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Swapped out and run without the lock, so a closure may queue another one; that one waits
        // for the next update.
        work.swap(queue_);
    }
    for (auto& w : work) w();

    if (updatesDirty_) {
        std::stable_sort(updates_.begin(), updates_.end(), [](const UpdateEntry& a, const UpdateEntry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
        updatesDirty_ = false;
    }
    // Callbacks may schedule more: entries added now wait for the next frame, so iterate by index over a fixed count.
    size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        if (updates_[i].removed || updates_[i].paused) continue;
        // A copy, since the callback may add entries and so reallocate the list that holds it.
        Callback cb = updates_[i].callback;
        cb(dt);
    }

    // Counted after the updates, so a timer they add already takes this frame's dt.
    size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        if (timers_[i].removed || timers_[i].paused) continue;
        timers_[i].elapsed += dt;
        // A timer fires at most once a frame so a long frame never bursts callbacks.
        double due = timers_[i].waitingDelay ? timers_[i].delay : timers_[i].interval;
        if (timers_[i].elapsed + timeTolerance(due) < due) continue;
        // The callback gets the whole elapsed time and the excess carries over: interval 1 with dt
        // 0.4 fires at 1.2 and leaves 0.2. Firing early within the tolerance would leave a value
        // below zero, hence the clamp.
        double fireDt = timers_[i].elapsed;
        timers_[i].elapsed = std::max(0.0, timers_[i].elapsed - due);
        timers_[i].waitingDelay = false;
        // `repeat` counts runs after the first: 0 fires once, 2 fires three times. Marking before
        // the call lets the callback schedule the same key again as a new timer.
        bool last = timers_[i].repeat != REPEAT_FOREVER && timers_[i].timesRun >= timers_[i].repeat;
        ++timers_[i].timesRun;
        if (last) timers_[i].removed = true;
        Callback cb = timers_[i].callback;
        cb(static_cast<float>(fireDt));
    }

    updating_ = false;
    sweep();
}

void Scheduler::sweep()
{
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }), timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.removed; }),
                   updates_.end());
}

} // namespace engine
