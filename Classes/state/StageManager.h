#pragma once

#include <memory>
#include <string>
#include <vector>

#include "state/StageData.h"

class GameSettings;

/// The campaign: the missions (one per world map) with their stages, read from the writable copy of the shipped
/// maps folder, and the player's progress on them (saved under "KEY5003").
class StageManager {
public:
    /// The game's campaign, made on first use and never destroyed; init() fills it.
    static StageManager* getInstance();

    /// A campaign over these settings (none: the game's), with the shipped "maps/" folder under shippedRoot and
    /// its writable copy under installedRoot (both ending in "/"); the game uses getInstance.
    StageManager(GameSettings* settings, std::string shippedRoot, std::string installedRoot);

    /// Brings the writable maps up to date, reads the four missions' stages and applies the saved progress.
    void init();
    /// Reads one "stages.json" and appends its stages as the next mission; whether a mission was added.
    bool addMissionStages(const std::string& path);
    /// Loads the saved progress onto the stages; the first stage is always unlocked.
    void applyDataFromSettings();

    /// How many missions were read.
    int getMissionsCount() const { return static_cast<int>(missions_.size()); }
    /// How many stages a mission has (0 when there is no such mission).
    int getStagesCount(int mission) const;
    /// A stage, or none when either index is out of range.
    StageData* getStageData(int mission, int stage) const;
    /// A stage, logging the indices asked for.
    StageData* GetCurrentStageDataById(int mission, int stage) const;
    /// The next stage in the mission, else the first of the next mission, else none.
    StageData* getNextStageData(const StageData* stage) const;
    /// The stage after the one at these indices.
    StageData* getNextStageDataById(int mission, int stage) const;
    /// The previous stage in the mission, else the last of the previous mission, else none.
    StageData* getPreStageData(const StageData* stage) const;
    /// The first stage, in campaign order, not yet won; none when every stage has stars.
    StageData* getFightingStageData() const;

    /// Unlocks a stage and saves the progress when it was locked.
    void unlockStage(StageData* stage);
    /// Unlocks the stage after this one, when there is one.
    void unlockNextStage(const StageData* stage);
    /// Saves the progress of every stage at once (the stage only names what changed).
    void persistStageData(const StageData* stage);

    /// The saved-progress text of the current stages.
    std::string progressText() const;

    /// The folder of the game's assets that holds "maps/": the first along the search paths.
    static std::string shippedRoot();

private:
    GameSettings* settings();
    void unlockFirstStage();

    GameSettings* settings_;
    bool initialised_ = false;
    std::string shippedRoot_;
    std::string installedRoot_;
    std::vector<std::vector<std::unique_ptr<StageData>>> missions_;
};
