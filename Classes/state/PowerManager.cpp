/*
 * Keeps power in step with the wall clock. Each tick compares the stored timestamp with the
 * current time and turns whole intervals into units, so time spent with the game closed counts
 * too. The members are working copies and the settings hold the lasting values: a method that
 * changes power updates both, then runs tick(0) to recompute the countdown and tell the listeners.
 * init must run before the first tick, because until then power_ is 0 whatever the settings hold.
 */
#include "state/PowerManager.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/core/core.h"
#include "services/DeviceUtil.h"
#include "state/GameSettings.h"

namespace {
const char* const TICK_KEY = "PowerManager::tick";
}

PowerManager* PowerManager::getInstance()
{
    // The static's initializer runs once. Nothing reached from init may call getInstance, since
    // entering the initializer again is undefined.
    static PowerManager* instance = [] {
        auto* manager = new PowerManager(nullptr);
        manager->init();
        return manager;
    }();
    return instance;
}

PowerManager::PowerManager(GameSettings* settings) : settings_(settings) {}

// The scheduled lambda holds this, so it has to be gone before the object is; key and target must
// match those given in init.
PowerManager::~PowerManager() { engine::Director::getInstance()->getScheduler()->unschedule(TICK_KEY, this); }

GameSettings* PowerManager::settings()
{
    if (!settings_) settings_ = GameSettings::getInstance();
    return settings_;
}

bool PowerManager::init()
{
    power_ = settings()->getPower();
    // Grants the units that came due while the game was closed, without waiting for the first
    // scheduled call.
    tick(0);
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { tick(dt); }, this, 1.0f,
                                                              engine::Scheduler::REPEAT_FOREVER, 1.0f, false,
                                                              TICK_KEY);
    return true;
}

int PowerManager::powerMax() { return settings()->getPowerMax(); }

// The step length is ignored: elapsed time comes from the stored stamp, so late or skipped ticks
// lose no power.
void PowerManager::tick(float)
{
    GameSettings* s = settings();
    int cap = s->getPowerMax();
    if (power_ >= cap) {
        minutes_ = seconds_ = 0;
    } else {
        int64_t now = DeviceUtil::currentTime();
        int64_t stamp = s->getPowerTimestamp();
        // A stamp ahead of the clock (the clock was set back) would hold regeneration until the clock caught up.
        if (stamp > now) {
            stamp = now;
            s->setPowerTimestamp(static_cast<int>(now), false);
        }
        int64_t elapsed = now - stamp;
        // Whole intervals only: with power 1, cap 5 and 2500 s elapsed this gives 2 units, power
        // becomes 3 and the countdown restarts at 20:00.
        int64_t units = elapsed / REGEN_SECONDS;
        if (units > 0) {
            power_ = static_cast<int>(std::min<int64_t>(power_ + units, cap));
            s->setPower(power_, false);
            // What had passed beyond the granted units is dropped: the next unit is a full interval away.
            s->setPowerTimestamp(static_cast<int>(now), false);
            elapsed = 0;
        }
        if (power_ >= cap) {
            minutes_ = seconds_ = 0;
        } else {
            // elapsed is below REGEN_SECONDS here, so remaining runs from 1 to 1200 and the
            // countdown is not 0:00 below the cap; 500 s elapsed leaves 700 s, shown as 11:40.
            int64_t remaining = REGEN_SECONDS - elapsed;
            minutes_ = static_cast<int>(remaining / 60);
            seconds_ = static_cast<int>(remaining % 60);
        }
    }
    notifyIfChanged();
}

void PowerManager::notifyIfChanged()
{
    // The notified values start at -1, so the first tick counts as a change. At the cap the
    // countdown stays 0:00 and listeners hear nothing until power or cap changes.
    if (power_ == notifiedPower_ && minutes_ == notifiedMinutes_ && seconds_ == notifiedSeconds_) return;
    notifiedPower_ = power_;
    notifiedMinutes_ = minutes_;
    notifiedSeconds_ = seconds_;
    // A listener may remove itself or others while being told.
    std::vector<PowerChangedCallback> callbacks;
    for (const auto& entry : listeners_) callbacks.push_back(entry.second);
    for (const auto& callback : callbacks) callback(power_, minutes_, seconds_);
}

void PowerManager::decreasePower(int n)
{
    assert(n >= 0);
    // All or nothing: with too little power no part of n is spent, and the caller gets no result
    // to tell.
    if (power_ < n) return;
    // Must be read before power drops: 0:00 means that no unit was being regenerated.
    bool clockIdle = minutes_ == 0 && seconds_ == 0;
    power_ -= n;
    GameSettings* s = settings();
    s->addPower(-n, false);
    // A new interval starts only if none was running: going from 5 to 4 of 5 starts a full 20
    // minutes, while spending at 4 with 700 s left keeps those 700 s. Dropping from a granted 8 to
    // 7 leaves the stamp alone.
    if (clockIdle && power_ < s->getPowerMax()) s->setPowerTimestamp(static_cast<int>(DeviceUtil::currentTime()), false);
    s->saveIfDirty();
    tick(0);
}

void PowerManager::increasePower(int n)
{
    int cap = settings()->getPowerMax();
    // Also protects a surplus from grantPower: with 8 units and a cap of 5 the min below would cut
    // power to 5.
    if (power_ >= cap) return;
    power_ = std::min(power_ + n, cap);
    settings()->setPower(power_, true);
    tick(0);
}

void PowerManager::setPowerMax(int m)
{
    GameSettings* s = settings();
    s->setPowerMax(m, false);
    power_ = m;
    s->setPower(m, true);
    // When the stored power already was m nothing was written: the cap must still reach the disk.
    s->saveIfDirty();
    tick(0);
}

void PowerManager::grantPower(int n)
{
    settings()->addPower(n, true);
    power_ = settings()->getPower();
    tick(0);
}

void PowerManager::onPowerChanged(const void* owner, PowerChangedCallback callback)
{
    if (callback) {
        // The owner is only a map key and is not dereferenced. It has to remove its listener
        // before anything the callback captures goes away.
        listeners_[owner] = std::move(callback);
    } else {
        listeners_.erase(owner);
    }
}
