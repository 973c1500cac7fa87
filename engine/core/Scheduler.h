#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

/// How far short of a due time a timer or an action may be and still count as due: float delays and dts rarely
/// sum exactly (three steps of 0.2f fall short of 0.6f), and a frame late is worse than a microsecond early.
inline double timeTolerance(double seconds) { return 1e-6 * (seconds > 1 ? seconds : 1); }

/// Runs per-frame updates and timers on the main thread, and takes closures from other threads.
class Scheduler {
public:
    /// A repeat count that never ends.
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;
    /// Priority of the engine's own per-frame work (actions, physics): before any game update.
    static constexpr int PRIORITY_SYSTEM = -1000000;

    using Callback = std::function<void(float dt)>;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `update(dt)` every frame for the target; lower priorities run first, ties in order of scheduling.
    void scheduleUpdate(const void* target, int priority, Callback update, bool paused = false);
    /// Stops the target's per-frame update.
    void unscheduleUpdate(const void* target);

    /// A timer keyed by target and name: first after `delay` (or `interval` when delay is 0), then every `interval`,
    /// `repeat` more times (REPEAT_FOREVER for ever). Scheduling the same key again replaces its timing.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    /// A timer that repeats for ever every `interval`.
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key)
    {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
    }
    /// A timer that runs once after `delay`.
    void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key)
    {
        schedule(std::move(callback), target, 0, 0, delay, false, key);
    }
    /// Stops one timer.
    void unschedule(const std::string& key, const void* target);
    /// Stops every timer and the update of the target.
    void unscheduleAllForTarget(const void* target);
    /// Stops everything for every target.
    void unscheduleAll();
    /// Whether the timer exists.
    bool isScheduled(const std::string& key, const void* target) const;

    /// Holds the target's timers and update until resumed.
    void pauseTarget(const void* target);
    /// Lets the target's timers and update run again.
    void resumeTarget(const void* target);
    /// Whether the target is held.
    bool isTargetPaused(const void* target) const;

    /// Scales the dt every callback sees.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    /// Hands a closure to the main thread: safe from any thread; it runs at the start of the next update.
    void performInMainThread(std::function<void()> work);

    /// One frame: queued closures, then updates by priority, then timers.
    void update(float dt);

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        uint64_t order;
        Callback callback;
        bool paused;
        bool removed;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        double elapsed;
        unsigned repeat;
        unsigned timesRun;
        bool paused;
        bool removed;
        bool waitingDelay;
    };

    void sweep();
    Timer* findTimer(const std::string& key, const void* target);

    std::vector<UpdateEntry> updates_;
    std::vector<Timer> timers_;
    // A set: a field of many bubbles pauses and forgets thousands of nodes.
    std::unordered_set<const void*> pausedTargets_;
    uint64_t nextOrder_ = 0;
    bool updatesDirty_ = false;
    float timeScale_ = 1;
    bool updating_ = false;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
};

} // namespace engine
