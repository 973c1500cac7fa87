#pragma once

#include <functional>
#include <map>

#include "engine/base/base.h"

class GameSettings;

/// Power: one unit per stage start, one unit back every 20 minutes up to the cap. Keeps the working copy of the
/// stored power, runs the regeneration clock once a second and tells listeners when power or the countdown change.
class PowerManager : public engine::Ref {
public:
    /// A listener: power, then minutes and seconds to the next unit.
    using PowerChangedCallback = std::function<void(int power, int minutes, int seconds)>;

    /// Seconds per regenerated unit.
    static constexpr int REGEN_SECONDS = 1200;

    /// The game's power, made and started on first use and never destroyed.
    static PowerManager* getInstance();

    /// Power over these settings (none: the game's); the game uses getInstance.
    explicit PowerManager(GameSettings* settings);
    ~PowerManager() override;

    /// Reads the stored power, ticks once and starts the one-second clock.
    bool init();

    /// Current power.
    int power() const { return power_; }
    /// Minutes to the next unit (0 at the cap).
    int min() const { return minutes_; }
    /// Seconds to the next unit, beyond min() (0 at the cap).
    int sec() const { return seconds_; }
    /// The cap.
    int powerMax();

    /// Spends n units; nothing when fewer are left. Starts the clock when this leaves the cap.
    void decreasePower(int n);
    /// Adds n units, never above the cap; nothing at or above the cap.
    void increasePower(int n);
    /// Sets the cap and fills power to it.
    void setPowerMax(int m);
    /// Adds n units beyond any cap (a gift code's grant), saved at once.
    void grantPower(int n);

    /// Registers or replaces owner's listener; an empty callback removes the owner.
    void onPowerChanged(const void* owner, PowerChangedCallback callback);

    /// One clock step: regenerates the units due, updates the countdown and tells the listeners of any change.
    void tick(float dt);

private:
    GameSettings* settings();
    void notifyIfChanged();

    GameSettings* settings_;
    int power_ = 0;
    int minutes_ = 0;
    int seconds_ = 0;
    int notifiedPower_ = -1;
    int notifiedMinutes_ = -1;
    int notifiedSeconds_ = -1;
    std::map<const void*, PowerChangedCallback> listeners_;
};
