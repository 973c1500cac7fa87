/*
 * Puts typed and named access and change notices on top of the JSON store. A setter passes its
 * value to the store, which reports whether it differed; if so, the key's watchers are called.
 * Loading runs the other way: init hands this object to the store as its observer, and the store
 * calls back jsonConfigInited and, for missing values, the default methods. A change made without
 * saveNow waits in memory until the timer or another save writes the whole document.
 */
#include "state/GameSettings.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/core/core.h"
#include "services/DeviceUtil.h"
#include "state/JsonConfigMan.h"
#include "state/SettingsKeys.h"

namespace {

// Together with the object's address this identifies the timer, so scheduling and the destructor
// must use the same key.
const char* const kAutoSaveKey = "GameSettings::autoSave";

// Character types 0, 1, 2 keep their levels and locks under these keys.
const char* charactarLevelKey(int type)
{
    // The position is the character type, and the numbers are out of order: type 0 is KEY1012.
    // Reordering would swap the levels in existing saves.
    static const char* const keys[] = {"KEY1012", "KEY1010", "KEY1011"};
    assert(type >= 0 && type < 3);
    // Where asserts are compiled out, a type out of range lands on the nearest one: 5 uses the key
    // of type 2.
    return keys[std::clamp(type, 0, 2)];
}

const char* charactarLockKey(int type)
{
    static const char* const keys[] = {"KEY1016", "KEY1014", "KEY1015"};
    assert(type >= 0 && type < 3);
    return keys[std::clamp(type, 0, 2)];
}

// Type 0 and any unknown type share KEY1018.
const char* petCardKey(int petType)
{
    switch (petType) {
    case 1:
        return "KEY1021";
    case 2:
        return "KEY1020";
    case 3:
        return "KEY1019";
    case 4:
        return "KEY1022";
    default:
        return "KEY1018";
    }
}

} // namespace

GameSettings* GameSettings::getInstance()
{
    static GameSettings* instance = [] {
        auto* settings = new GameSettings(JsonConfigMan::getInstance());
        // This runs inside the static's initialisation, so nothing called from init may call
        // getInstance again; the language leaves that undefined.
        settings->init();
        return settings;
    }();
    return instance;
}

GameSettings::GameSettings(JsonConfigMan* store) : store_(store) { assert(store_); }

GameSettings::~GameSettings() { engine::Director::getInstance()->getScheduler()->unschedule(kAutoSaveKey, this); }

bool GameSettings::init()
{
    scheduleAutoSave();
    store_->init(this);
    return true;
}

// The one place the auto-save is hooked to the engine's clock.
void GameSettings::scheduleAutoSave()
{
    auto interval = static_cast<float>(autoSaveInterval_);
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) { onAutoSaveTimer(DeviceUtil::currentTime()); }, this, interval,
        engine::Scheduler::REPEAT_FOREVER, interval, false, kAutoSaveKey);
}

void GameSettings::onAutoSaveTimer(int64_t now)
{
    // With a period of 90 and a save at 1000, a tick at 1060 is skipped and one at 1090 goes on. A
    // clock set back to 900 gives -100, which also goes on, so saving does not stall until the
    // clock catches up.
    int64_t sinceSave = now - lastSaveTime_;
    if (sinceSave > 0 && sinceSave < autoSaveInterval_) return;
    engine::log("====GameSettings auto saving....");
    saveIfDirty();
}

void GameSettings::gsSetAutoSavingIntervalSeconds(int seconds)
{
    assert(seconds > 0);
    if (seconds == autoSaveInterval_) return;
    // Must be set first, since scheduleAutoSave reads the member.
    autoSaveInterval_ = seconds;
    scheduleAutoSave();
}

bool GameSettings::getBoolForKey(const std::string& key) { return store_->getBoolForKey(key); }
int GameSettings::getIntForKey(const std::string& key) { return store_->getIntForKey(key); }
float GameSettings::getFloatForKey(const std::string& key) { return store_->getFloatForKey(key); }
double GameSettings::getDoubleForKey(const std::string& key) { return store_->getDoubleForKey(key); }
std::string GameSettings::getStringForKey(const std::string& key) { return store_->getStringForKey(key); }

bool GameSettings::notifyIfChanged(const std::string& key, bool changed)
{
    // The store already holds the new value, so watchers can read it back. They are told even if
    // the immediate save failed, because the value in memory did change.
    if (changed) notifyValueChanged(key);
    return changed;
}

bool GameSettings::setBoolForKey(const std::string& key, bool value, bool saveNow)
{
    return notifyIfChanged(key, store_->setBoolForKey(key, value, saveNow));
}

bool GameSettings::setIntForKey(const std::string& key, int value, bool saveNow)
{
    return notifyIfChanged(key, store_->setIntForKey(key, value, saveNow));
}

bool GameSettings::setFloatForKey(const std::string& key, float value, bool saveNow)
{
    return notifyIfChanged(key, store_->setFloatForKey(key, value, saveNow));
}

bool GameSettings::setDoubleForKey(const std::string& key, double value, bool saveNow)
{
    return notifyIfChanged(key, store_->setDoubleForKey(key, value, saveNow));
}

bool GameSettings::setStringForKey(const std::string& key, const std::string& value, bool saveNow)
{
    return notifyIfChanged(key, store_->setStringForKey(key, value, saveNow));
}

// Reached when save or saveIfDirty of this class wrote the file; a setter with saveNow saves
// inside the store and leaves this time as it was.
void GameSettings::saved() { lastSaveTime_ = DeviceUtil::currentTime(); }

bool GameSettings::save()
{
    bool done = store_->save();
    if (done) saved();
    return done;
}

bool GameSettings::saveIfDirty()
{
    bool done = store_->saveIfDirty();
    // False means nothing to write or a failed write. After a failure the time stays as it was and
    // the store stays dirty, so a later tick tries again.
    if (done) saved();
    return done;
}

void GameSettings::gsAttachValueChangedCallback(const std::string& key, const void* owner,
                                                ValueChangedCallback callback)
{
    // Copied here and moved below; in the other order this map would get a moved-from callback.
    watchersByKey_[key][owner] = callback;
    allWatchers_[owner] = std::move(callback);
}

void GameSettings::gsDetachValueChangedCallback(const void* owner)
{
    for (auto it = watchersByKey_.begin(); it != watchersByKey_.end();) {
        it->second.erase(owner);
        // Erasing a key's emptied map invalidates its iterator, so the walk goes on from the one
        // erase returns.
        it = it->second.empty() ? watchersByKey_.erase(it) : std::next(it);
    }
    allWatchers_.erase(owner);
}

void GameSettings::notifyValueChanged(const std::string& key)
{
    auto found = watchersByKey_.find(key);
    if (found == watchersByKey_.end()) return;
    // A callback may attach or detach watchers; call a snapshot.
    std::vector<ValueChangedCallback> callbacks;
    // Empty callbacks are left out, as calling an empty std::function throws. Watchers attached or
    // detached by a callback count from the next notification.
    for (const auto& [owner, callback] : found->second)
        if (callback) callbacks.push_back(callback);
    for (const auto& callback : callbacks) callback();
}

void GameSettings::jsonConfigInited(InitResult result)
{
    if (result == result_loaded) {
        engine::log("DeviceId:%s", getStringForKey("KEY5001").c_str());
        return;
    }
    // Reached for a damaged file as well as for a missing one.
    firstRun_ = true;
    // The document is empty here, so both values count as changes: this one waits, and the save of
    // the next writes both.
    setStringForKey("KEY5001", DeviceUtil::deviceId(), false);
    setStringForKey("KEY5000", DeviceUtil::runningAppVersion(), true);
}

int GameSettings::defaultIntValForKey(const std::string& key)
{
    const SettingsKey* k = SettingsKeys::find(key);
    // An unknown key, or one declared with another type, gives 0.
    return k && k->type == SettingsKey::type_int ? k->defaultNumber : 0;
}

float GameSettings::defaultFloatValForKey(const std::string&) { return 0; }

bool GameSettings::defaultBoolValForKey(const std::string& key)
{
    const SettingsKey* k = SettingsKeys::find(key);
    return k && k->type == SettingsKey::type_bool && k->defaultNumber != 0;
}

double GameSettings::defaultDoubleValForKey(const std::string&) { return 0; }

std::string GameSettings::defaultStringValForKey(const std::string& key)
{
    const SettingsKey* k = SettingsKeys::find(key);
    return k && k->type == SettingsKey::type_string ? k->defaultText : "";
}

int GameSettings::getDiamondsCount() { return getIntForKey("KEY1001"); }

void GameSettings::addDiamonds(int n, bool saveNow)
{
    // With 5 diamonds, adding -8 gives max(0, -3) = 0.
    setIntForKey("KEY1001", std::max(0, getDiamondsCount() + n), saveNow);
}

void GameSettings::addDiamonds(int n, int, int, bool saveNow) { addDiamonds(n, saveNow); }

int GameSettings::getPower() { return getIntForKey("KEY1002"); }
void GameSettings::setPower(int n, bool saveNow) { setIntForKey("KEY1002", n, saveNow); }
// Only the lower bound is applied here; the cap in KEY1004 is not consulted.
void GameSettings::addPower(int n, bool saveNow) { setPower(std::max(0, getPower() + n), saveNow); }
int GameSettings::getPowerMax() { return getIntForKey("KEY1004"); }
void GameSettings::setPowerMax(int n, bool saveNow) { setIntForKey("KEY1004", n, saveNow); }
int GameSettings::getPowerTimestamp() { return getIntForKey("KEY1003"); }
void GameSettings::setPowerTimestamp(int t, bool saveNow) { setIntForKey("KEY1003", t, saveNow); }

int GameSettings::getContinueCheckinTimes() { return getIntForKey("KEY1005"); }
void GameSettings::setContinueCheckinTimes(int n) { setIntForKey("KEY1005", n, true); }
std::string GameSettings::getLastCheckinTime() { return getStringForKey("KEY5002"); }
void GameSettings::setLastCheckinTime(const std::string& s) { setStringForKey("KEY5002", s, true); }
std::string GameSettings::getLastGetCheckRewardTime() { return getStringForKey("KEY5005"); }
void GameSettings::setLastGetCheckRewardTime(const std::string& s) { setStringForKey("KEY5005", s, true); }
// Compares text, so the stored date must have the exact format of currentUtcDateString.
bool GameSettings::hasTodayGetReward() { return getStringForKey("KEY5005") == DeviceUtil::currentUtcDateString(); }
bool GameSettings::hasTodayAutoShowCheckin()
{
    return getStringForKey("KEY5006") == DeviceUtil::currentUtcDateString();
}
void GameSettings::markedTodayHasAutoShowedCheckin()
{
    setStringForKey("KEY5006", DeviceUtil::currentUtcDateString(), true);
}
// The same key as hasTodayAutoShowCheckin reads, so a date stored for either dialog is seen by
// both.
std::string GameSettings::getLastAutoShowVip() { return getStringForKey("KEY5006"); }
void GameSettings::setLastAutoShowVip(const std::string& s) { setStringForKey("KEY5006", s, true); }
std::string GameSettings::getLastTurnTableTime() { return getStringForKey("KEY5007"); }
void GameSettings::setLastTurnTableTime(const std::string& s) { setStringForKey("KEY5007", s, true); }

// A stored 0 reads as 1; the upper limit of 3 is applied by Charactar, not here.
int GameSettings::getLevelOfCharactar(int type) { return std::max(1, getIntForKey(charactarLevelKey(type))); }
void GameSettings::setLevelOfCharactar(int type, int level) { setIntForKey(charactarLevelKey(type), level, true); }
int GameSettings::getLockStatusOfCharactar(int type) { return getIntForKey(charactarLockKey(type)); }
void GameSettings::setLockStatusOfCharactar(int type, int status)
{
    setIntForKey(charactarLockKey(type), status, true);
}
int GameSettings::getLastUsedCharactar() { return getIntForKey("KEY1017"); }
void GameSettings::setLastUsedCharactar(int type) { setIntForKey("KEY1017", type, true); }
int GameSettings::getNumbersOfPetCard(int petType) { return getIntForKey(petCardKey(petType)); }
void GameSettings::setNumbersOfPetCard(int petType, int n) { setIntForKey(petCardKey(petType), n, true); }
int GameSettings::getVipLevel() { return getIntForKey("KEY5008"); }
void GameSettings::setVipLevel(int n) { setIntForKey("KEY5008", n, true); }
bool GameSettings::getIsShowVip() { return getBoolForKey("KEY5009"); }
void GameSettings::setIsShowVip(bool b) { setBoolForKey("KEY5009", b, true); }
