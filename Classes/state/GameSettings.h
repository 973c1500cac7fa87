#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/base/base.h"
#include "state/JsonConfigObserver.h"

class JsonConfigMan;

/// The game's view of the settings store: defaults, auto-save, value-changed watchers and named accessors.
class GameSettings : public engine::Ref, public JsonConfigObserver {
public:
    /// A watcher's callback.
    using ValueChangedCallback = std::function<void()>;

    /// The game's settings over the game's store; the first call loads the save file and starts the auto-save.
    static GameSettings* getInstance();

    /// Settings over a store of their own (the game uses getInstance).
    explicit GameSettings(JsonConfigMan* store);
    ~GameSettings() override;

    /// Starts the auto-save tick and loads the store with this object as its observer.
    bool init();

    /// The key's value as a bool (its default when missing).
    bool getBoolForKey(const std::string& key);
    /// The key's value as an int (its default when missing).
    int getIntForKey(const std::string& key);
    /// The key's value as a float (its default when missing).
    float getFloatForKey(const std::string& key);
    /// The key's value as a double (its default when missing).
    double getDoubleForKey(const std::string& key);
    /// The key's value as a string (its default when missing).
    std::string getStringForKey(const std::string& key);

    /// Stores the value; saves at once or leaves it to the auto-save; tells the key's watchers when it changed.
    bool setBoolForKey(const std::string& key, bool value, bool saveNow);
    /// Stores the value; saves at once or leaves it to the auto-save; tells the key's watchers when it changed.
    bool setIntForKey(const std::string& key, int value, bool saveNow);
    /// Stores the value; saves at once or leaves it to the auto-save; tells the key's watchers when it changed.
    bool setFloatForKey(const std::string& key, float value, bool saveNow);
    /// Stores the value; saves at once or leaves it to the auto-save; tells the key's watchers when it changed.
    bool setDoubleForKey(const std::string& key, double value, bool saveNow);
    /// Stores the value; saves at once or leaves it to the auto-save; tells the key's watchers when it changed.
    bool setStringForKey(const std::string& key, const std::string& value, bool saveNow);

    /// Writes the store now; whether it was written.
    bool save();
    /// Writes the store when it changed; whether it was written.
    bool saveIfDirty();
    /// Whether loading found no usable settings file.
    bool isFirstRun() const { return firstRun_; }
    /// When these settings last wrote the store, seconds since the epoch (0 before the first time).
    int64_t getLastSaveTime() const { return lastSaveTime_; }

    /// Changes the auto-save period and reschedules the tick.
    void gsSetAutoSavingIntervalSeconds(int seconds);
    /// The auto-save period in seconds.
    int getAutoSavingIntervalSeconds() const { return autoSaveInterval_; }
    /// One auto-save tick at time now: saves a changed store unless a save happened less than a period ago.
    void onAutoSaveTimer(int64_t now);

    /// Calls callback whenever the key's value changes; replaces owner's earlier callback for that key.
    void gsAttachValueChangedCallback(const std::string& key, const void* owner, ValueChangedCallback callback);
    /// Removes every callback of owner.
    void gsDetachValueChangedCallback(const void* owner);
    /// Calls the callbacks watching key, in owner order.
    void notifyValueChanged(const std::string& key);

    /// Diamonds owned.
    int getDiamondsCount();
    /// Adds n diamonds (n may be negative); the balance never drops below 0.
    void addDiamonds(int n, bool saveNow);
    /// The same as addDiamonds(n, saveNow); a and b are ignored.
    void addDiamonds(int n, int a, int b, bool saveNow);
    /// Current power.
    int getPower();
    /// Sets the current power.
    void setPower(int n, bool saveNow);
    /// Adds n power (n may be negative); never below 0.
    void addPower(int n, bool saveNow);
    /// The power cap.
    int getPowerMax();
    /// Sets the power cap.
    void setPowerMax(int n, bool saveNow);
    /// Time of the last power regeneration step, seconds since the epoch.
    int getPowerTimestamp();
    /// Sets the time of the last power regeneration step.
    void setPowerTimestamp(int t, bool saveNow);
    /// Day counter of the VIP daily gift.
    int getContinueCheckinTimes();
    /// Sets the day counter of the VIP daily gift; saves now.
    void setContinueCheckinTimes(int n);
    /// Date of the last check-in.
    std::string getLastCheckinTime();
    /// Sets the date of the last check-in; saves now.
    void setLastCheckinTime(const std::string& s);
    /// UTC date the check-in reward was last collected.
    std::string getLastGetCheckRewardTime();
    /// Sets the UTC date the check-in reward was last collected; saves now.
    void setLastGetCheckRewardTime(const std::string& s);
    /// Whether the check-in reward was collected today (UTC).
    bool hasTodayGetReward();
    /// Whether the check-in dialog opened by itself today (UTC).
    bool hasTodayAutoShowCheckin();
    /// Records that the check-in dialog opened by itself today; saves now.
    void markedTodayHasAutoShowedCheckin();
    /// The date the VIP dialog last opened by itself (the check-in auto-show key).
    std::string getLastAutoShowVip();
    /// Sets the date the VIP dialog last opened by itself; saves now.
    void setLastAutoShowVip(const std::string& s);
    /// Time of the last lottery-wheel spin.
    std::string getLastTurnTableTime();
    /// Sets the time of the last lottery-wheel spin; saves now.
    void setLastTurnTableTime(const std::string& s);
    /// Level of character type 0 to 2; never below 1.
    int getLevelOfCharactar(int type);
    /// Sets the level of a character; saves now.
    void setLevelOfCharactar(int type, int level);
    /// Unlock status of character type 0 to 2.
    int getLockStatusOfCharactar(int type);
    /// Sets the unlock status of a character; saves now.
    void setLockStatusOfCharactar(int type, int status);
    /// The character used last.
    int getLastUsedCharactar();
    /// Records the character used last; saves now.
    void setLastUsedCharactar(int type);
    /// Cards owned of a pet type.
    int getNumbersOfPetCard(int petType);
    /// Sets the cards owned of a pet type; saves now.
    void setNumbersOfPetCard(int petType, int n);
    /// VIP level.
    int getVipLevel();
    /// Sets the VIP level; saves now.
    void setVipLevel(int n);
    /// Whether the VIP dialog was opened during this run.
    bool getIsShowVip();
    /// Records whether the VIP dialog was opened during this run; saves now.
    void setIsShowVip(bool b);

    void jsonConfigInited(InitResult result) override;
    int defaultIntValForKey(const std::string& key) override;
    float defaultFloatValForKey(const std::string& key) override;
    bool defaultBoolValForKey(const std::string& key) override;
    double defaultDoubleValForKey(const std::string& key) override;
    std::string defaultStringValForKey(const std::string& key) override;

private:
    void scheduleAutoSave();
    void saved();
    // Tells the key's watchers when a store write changed it; passes changed on.
    bool notifyIfChanged(const std::string& key, bool changed);

    JsonConfigMan* store_;
    bool firstRun_ = false;
    int autoSaveInterval_ = 90;
    int64_t lastSaveTime_ = 0;
    std::map<std::string, std::map<const void*, ValueChangedCallback>> watchersByKey_;
    std::map<const void*, ValueChangedCallback> allWatchers_;
};
