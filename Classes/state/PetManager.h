#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/base/base.h"
#include "state/PetData.h"

class GameSettings;

/// The five pets: which are unlocked, their levels, the pet in play and their timed hunts. Saved as one JSON
/// text under "KEY5004"; the hunt clock runs once a second from the stored start times.
class PetManager : public engine::Ref {
public:
    /// Time left of a hunt: (-1, -1, -1) not hunting, (0, 0, 0) over with its reward waiting.
    struct HuntStatus {
        int hours = -1;
        int minutes = -1;
        int seconds = -1;
        bool operator==(const HuntStatus& o) const
        {
            return hours == o.hours && minutes == o.minutes && seconds == o.seconds;
        }
        bool operator!=(const HuntStatus& o) const { return !(*this == o); }
        /// Whether this is the not-hunting status.
        bool idle() const { return *this == HuntStatus(); }
        /// Whether the hunt is over and its reward waits.
        bool over() const { return hours == 0 && minutes == 0 && seconds == 0; }
    };
    /// Told a pet's new hunt status.
    using HuntStatusCallback = std::function<void(int hours, int minutes, int seconds)>;

    /// How many pets there are.
    static constexpr int PET_COUNT = 5;

    /// The game's pets, made and loaded on first use and never destroyed.
    static PetManager* getInstance();

    /// Pets over these settings (none: the game's); the game uses getInstance.
    explicit PetManager(GameSettings* settings);
    ~PetManager() override;

    /// Makes the five pets, applies the saved ones and starts the one-second hunt clock.
    bool init();

    /// The five pets in table order.
    std::vector<PetData>& getPets() { return pets_; }
    /// The pet of an index, or none.
    PetData* getPet(int index);
    /// The index of a pet of this manager, or -1.
    int getPetIndex(const PetData* pet) const;
    /// The pet in play, or none.
    PetData* getUsedPet();
    /// Puts a pet into play and saves; none or the current pet change nothing.
    void setUsedPet(PetData* pet);

    /// A pet's hunt status as of the last tick.
    HuntStatus getHuntStatus(const PetData* pet) const;
    /// Sends an idle pet hunting and asks the shell to announce its return.
    void startHunt(PetData* pet);
    /// Ends a hunt that is over (its reward collected); nothing otherwise.
    void finishHunt(PetData* pet);
    /// Ends a running hunt at once (its reward becomes due) and withdraws its notice.
    void forceFinishHunt(PetData* pet);
    /// Whether some pet's hunt is over and waits to be collected.
    bool canFinishHunt() const;
    /// Replaces a pet's status listener; none is ignored.
    void onPetHuntStatusChanged(const PetData* pet, HuntStatusCallback callback);

    /// Saves the pets at once.
    void persist();
    /// Recomputes every unlocked pet's hunt status and tells the listeners of changes.
    void tick(float dt);

    /// The time hunts are measured by: the device clock, never behind a time already seen nor before the start of
    /// the server's day, so a clock set back neither ends a hunt early nor takes back what it ran.
    int64_t huntClock();

private:
    GameSettings* settings();
    void load();
    void save(bool now);
    HuntStatus statusAt(const PetData& pet, int64_t clock) const;

    GameSettings* settings_;
    std::vector<PetData> pets_;
    int usedIndex_ = -1;
    // The latest hunt clock reading, and the one last written with the pets.
    int64_t seen_ = 0;
    int64_t savedSeen_ = 0;
    std::array<HuntStatus, PET_COUNT> status_{};
    std::array<HuntStatus, PET_COUNT> notified_{};
    std::array<HuntStatusCallback, PET_COUNT> callbacks_{};
};
