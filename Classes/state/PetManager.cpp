/*
 * Keeps the pets' state and runs their hunts against a clock that never goes backwards. init()
 * builds the pets from the table, lays the saved JSON over them and schedules tick(), which turns
 * start times into cached statuses and calls a listener when its pet's status changes. The hunt
 * methods decide by that cached status, so after changing a pet they save and call tick(0) to
 * refresh it. Pets are identified by their address inside pets_, so the vector must not be resized
 * while pointers to its elements are in use.
 */
#include "state/PetManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <json/json.h>

#include "engine/core/core.h"
#include "services/DeviceUtil.h"
#include "services/JsonText.h"
#include "services/LanguageUtil.h"
#include "services/Platform.h"
#include "state/GameSettings.h"

namespace {
const char* const TICK_KEY = "PetManager::tick";
const char* const PETS_KEY = "KEY5004";
// The newest clock reading is written with the pets (left to the auto-save) once it is this far ahead.
constexpr int64_t SEEN_SAVE_STEP = 60;

// A missing member reads as null through the const operator[], so it takes the fallback just as a
// member of the wrong type does.
bool readBool(const Json::Value& v, const char* name, bool fallback)
{
    const Json::Value& m = v[name];
    return m.isBool() ? m.asBool() : fallback;
}

int readInt(const Json::Value& v, const char* name, int fallback)
{
    const Json::Value& m = v[name];
    return m.isInt() ? m.asInt() : fallback;
}

// Seconds since the epoch at the start of a UTC day "%Y-%m-%d"; 0 for any other text.
int64_t dayStart(const std::string& date)
{
    int y = 0, m = 0, d = 0;
    char end = 0;
    // The trailing %c makes sscanf return 4 when anything follows the day, so "2024-05-01 10:00"
    // is rejected and only a bare date gives 3.
    if (std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &end) != 3 || m < 1 || m > 12 || d < 1 || d > 31 ||
        y < 1970 || y > 9999)
        return 0;
    // Days from the civil date (proleptic Gregorian).
    y -= m <= 2;
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. For 1970-01-01 that gives y 1969, era 4, yoe 369, doy 306 and doe 135080,
    // and 584388 + 135080 - 719468 is 0.
    const int64_t era = y / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return (era * 146097 + doe - 719468) * 86400;
}

// The notice text holds one "%s" for the pet's name; replaced rather than used as a format.
std::string withName(std::string text, const std::string& name)
{
    // Replaces the first "%s" only; other percent signs in a translation stay plain text.
    size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}
} // namespace

PetManager* PetManager::getInstance()
{
    // init() must not reach getInstance() again, because re-entering the initialization of a local
    // static is undefined behaviour.
    static PetManager* instance = [] {
        auto* manager = new PetManager(nullptr);
        manager->init();
        return manager;
    }();
    return instance;
}

PetManager::PetManager(GameSettings* settings) : settings_(settings) {}

// The scheduled lambda holds a raw this, so it has to be removed before the object goes away.
PetManager::~PetManager() { engine::Director::getInstance()->getScheduler()->unschedule(TICK_KEY, this); }

GameSettings* PetManager::settings()
{
    // Looked up on first need, so constructing a manager without settings does not touch the
    // game's store.
    if (!settings_) settings_ = GameSettings::getInstance();
    return settings_;
}

bool PetManager::init()
{
    pets_.clear();
    for (int i = 0; i < PET_COUNT; ++i) pets_.push_back(PetData::make(i));
    load();
    status_.fill(HuntStatus());
    notified_.fill(HuntStatus());
    // Fills the statuses at once; otherwise a saved hunt would look idle until the first scheduled
    // tick a second later.
    tick(0);
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { tick(dt); }, this, 1.0f,
                                                              engine::Scheduler::REPEAT_FOREVER, 1.0f, false,
                                                              TICK_KEY);
    return true;
}

void PetManager::load()
{
    // With no text, or text that does not parse to an object, the pets keep their table defaults.
    std::string text = settings()->getStringForKey(PETS_KEY);
    if (text.empty()) return;
    Json::Value saved;
    std::string errors;
    if (!JsonText::parse(text, saved, errors) || !saved.isObject()) {
        engine::log("saved pets do not parse: %s", errors.c_str());
        return;
    }
    const Json::Value& seen = saved["seen"];
    // Both start equal, so the next periodic save is measured from the reading already stored.
    if (seen.isIntegral()) seen_ = savedSeen_ = seen.asInt64();
    int used = readInt(saved, "upidx", -1);
    usedIndex_ = used >= 0 && used < PET_COUNT ? used : -1;
    const Json::Value& list = saved["pets"];
    if (!list.isArray()) return;
    for (Json::ArrayIndex i = 0; i < list.size() && i < static_cast<Json::ArrayIndex>(PET_COUNT); ++i) {
        const Json::Value& entry = list[i];
        if (!entry.isObject()) continue;
        PetData& pet = pets_[i];
        pet.unlocked = readBool(entry, "ul", pet.unlocked);
        // An out-of-range saved level is pulled to the nearest valid one, for example 9 to 3.
        pet.level = std::clamp(readInt(entry, "lv", pet.level), 1, 3);
        pet.huntStart = readInt(entry, "ht", pet.huntStart);
        pet.hunting = readBool(entry, "hs", pet.hunting);
    }
}

int64_t PetManager::huntClock()
{
    const int64_t now = DeviceUtil::currentTime();
    // Taking the maximum keeps the clock from falling: with seen_ at 5000 and the device at 4000
    // it still answers 5000. A server date that does not parse contributes 0 and has no effect.
    seen_ = std::max({seen_, now, dayStart(Platform::get()->getSerTime())});
    return seen_;
}

void PetManager::persist() { save(true); }

void PetManager::save(bool now)
{
    Json::Value saved(Json::objectValue);
    saved["v"] = 0;
    saved["upidx"] = usedIndex_;
    Json::Value list(Json::arrayValue);
    for (const PetData& pet : pets_) {
        Json::Value entry(Json::objectValue);
        entry["ul"] = pet.unlocked;
        entry["lv"] = pet.level;
        entry["ht"] = pet.huntStart;
        entry["hs"] = pet.hunting;
        list.append(entry);
    }
    saved["pets"] = list;
    saved["seen"] = static_cast<Json::Int64>(seen_);
    // Any save stores the clock reading, so it also restarts the wait for the next periodic one.
    savedSeen_ = seen_;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    settings()->setStringForKey(PETS_KEY, Json::writeString(builder, saved), now);
}

PetData* PetManager::getPet(int index)
{
    return index >= 0 && index < static_cast<int>(pets_.size()) ? &pets_[static_cast<size_t>(index)] : nullptr;
}

// Matches by address, not by value: a copy of a pet gives -1.
int PetManager::getPetIndex(const PetData* pet) const
{
    for (size_t i = 0; i < pets_.size(); ++i)
        if (&pets_[i] == pet) return static_cast<int>(i);
    return -1;
}

PetData* PetManager::getUsedPet() { return getPet(usedIndex_); }

void PetManager::setUsedPet(PetData* pet)
{
    int index = getPetIndex(pet);
    if (index < 0 || index == usedIndex_) return;
    usedIndex_ = index;
    persist();
}

PetManager::HuntStatus PetManager::getHuntStatus(const PetData* pet) const
{
    int index = getPetIndex(pet);
    return index < 0 ? HuntStatus() : status_[static_cast<size_t>(index)];
}

PetManager::HuntStatus PetManager::statusAt(const PetData& pet, int64_t clock) const
{
    if (!pet.hunting) return HuntStatus();
    // A start time ahead of the clock counts as no time passed, so the time left never exceeds the
    // full hunt.
    int64_t passed = std::max<int64_t>(0, clock - pet.huntStart);
    int64_t left = pet.huntTimeAtLevel(pet.level) - passed;
    if (left <= 0) return HuntStatus{0, 0, 0};
    // With 14400 seconds to hunt and 3725 passed, 10675 are left: 2 hours, then 3475 seconds make
    // 57 minutes, and 55 seconds remain.
    int hours = static_cast<int>(left / 3600);
    int minutes = static_cast<int>((left - hours * 3600) / 60);
    int seconds = static_cast<int>(left - hours * 3600 - minutes * 60);
    return HuntStatus{hours, minutes, seconds};
}

void PetManager::tick(float)
{
    const int64_t clock = huntClock();
    const bool hunting = std::any_of(pets_.begin(), pets_.end(), [](const PetData& p) { return p.hunting; });
    // While a pet hunts, the reading is stored at intervals, so a restart with the clock set back
    // resumes close to where it was.
    if (hunting && clock - savedSeen_ >= SEEN_SAVE_STEP) save(false);
    for (size_t i = 0; i < pets_.size(); ++i) {
        if (!pets_[i].unlocked) continue;
        status_[i] = statusAt(pets_[i], clock);
        if (status_[i] == notified_[i]) continue;
        // Recorded before the call, so a listener that leads to another tick is not told the same
        // status twice.
        notified_[i] = status_[i];
        // Copied: the listener may replace itself.
        HuntStatusCallback callback = callbacks_[i];
        if (callback) callback(status_[i].hours, status_[i].minutes, status_[i].seconds);
    }
}

void PetManager::startHunt(PetData* pet)
{
    int index = getPetIndex(pet);
    if (index < 0) return;
    if (status_[static_cast<size_t>(index)].idle()) {
        pet->hunting = true;
        // Taken from huntClock() rather than the device time, because statusAt() subtracts it from
        // that same clock.
        pet->huntStart = static_cast<int>(huntClock());
        persist();
        // Replaces the idle status with the running one, which the notice below needs for its
        // delay.
        tick(0);
    }
    // The notice comes when the hunt ends: a hunt already over gets none, a running one its time left.
    HuntStatus status = status_[static_cast<size_t>(index)];
    if (status.idle() || status.over()) return;
    LanguageUtil* texts = LanguageUtil::getInstance();
    int delay = status.hours * 3600 + status.minutes * 60 + status.seconds;
    DeviceUtil::schedulePetNotification(index, texts->getLocalizedString("hunt_ntf_title"),
                                        withName(texts->getLocalizedString("hunt_ntf_content"), pet->name), delay);
}

void PetManager::finishHunt(PetData* pet)
{
    int index = getPetIndex(pet);
    // Judged by the last tick: a hunt that ran out since then is not collectable until the next
    // one.
    if (index < 0 || !status_[static_cast<size_t>(index)].over()) return;
    pet->hunting = false;
    persist();
    // Turns the status from over to idle, without which startHunt() would refuse a new hunt.
    tick(0);
}

void PetManager::forceFinishHunt(PetData* pet)
{
    int index = getPetIndex(pet);
    if (index < 0 || !pet->hunting) return;
    HuntStatus status = status_[static_cast<size_t>(index)];
    if (status.idle() || status.over()) return;
    // A start at the epoch makes the time passed far longer than any hunt, so statusAt() gives (0,
    // 0, 0). hunting stays true, and finishHunt() clears it on collection.
    pet->huntStart = 0;
    // Saved at once: the cards paid for this are already saved.
    persist();
    tick(0);
    DeviceUtil::cancelPetNotification(index);
}

bool PetManager::canFinishHunt() const
{
    return std::any_of(status_.begin(), status_.end(), [](const HuntStatus& s) { return s.over(); });
}

void PetManager::onPetHuntStatusChanged(const PetData* pet, HuntStatusCallback callback)
{
    int index = getPetIndex(pet);
    if (index < 0) return;
    // The listener is not called here but at the next change of status; an empty callback removes
    // the current one.
    callbacks_[static_cast<size_t>(index)] = std::move(callback);
}
