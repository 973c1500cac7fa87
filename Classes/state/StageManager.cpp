/*
 * Holds the campaign as missions of stages and saves the player's progress through it. init
 * installs the map files, reads each mission's stages in order and lays the saved progress over
 * them. The other methods look stages up by mission and stage index, step across mission borders
 * and write all progress back as one settings string. The manager owns the stages and hands out
 * plain pointers, which hold only as long as it keeps them. Until stages have been added, lookups
 * give null.
 */
#include "state/StageManager.h"

#include <utility>

#include "engine/base/base.h"
#include "engine/core/core.h"
#include "services/JsonText.h"
#include "state/GameSettings.h"
#include "state/MapsInstaller.h"
#include "state/StagesFile.h"

namespace {
const char* const PROGRESS_KEY = "KEY5003";
const char* const MISSION_NAMES[] = {"1", "2", "3", "4"};
const char* const STAGES_FILE = "stages.json";

// Empty text counts as damaged, so an empty stage file is replaced as well.
bool parses(const std::string& text)
{
    Json::Value root;
    std::string error;
    return !text.empty() && JsonText::parse(text, root, error);
}
} // namespace

StageManager* StageManager::getInstance()
{
    // Only constructs the manager: init has to be called separately before stages can be found.
    static StageManager* instance =
        new StageManager(nullptr, shippedRoot(), engine::FileUtils::getInstance()->getWritablePath());
    return instance;
}

std::string StageManager::shippedRoot()
{
    auto* files = engine::FileUtils::getInstance();
    // The first search path that has a maps directory wins. Relative entries are taken from the
    // assets root.
    for (const std::string& path : files->getSearchPaths()) {
        std::string base = !path.empty() && path[0] == '/' ? path : files->getAssetsRoot() + path;
        // The slash is needed because callers append "maps" directly.
        if (!base.empty() && base.back() != '/') base += '/';
        if (files->isDirectoryExist(base + "maps")) return base;
    }
    return files->getAssetsRoot();
}

StageManager::StageManager(GameSettings* settings, std::string shippedRoot, std::string installedRoot)
    : settings_(settings), shippedRoot_(std::move(shippedRoot)), installedRoot_(std::move(installedRoot))
{
}

GameSettings* StageManager::settings()
{
    if (!settings_) settings_ = GameSettings::getInstance();
    return settings_;
}

void StageManager::init()
{
    // Others keep pointers to the stages: the table is built once.
    if (initialised_) return;
    // Set before the work starts, so a call arriving during loading returns at once instead of
    // adding the missions twice.
    initialised_ = true;
    MapsInstaller installer(shippedRoot_, installedRoot_);
    // Must come before the loop, which reads the installed copies and not the shipped ones.
    installer.install();
    auto* files = engine::FileUtils::getInstance();
    for (const char* name : MISSION_NAMES) {
        engine::log("====load map%s stages", name);
        // Gives, for example, maps/2/stages.json under the installed root, which must itself end
        // with a slash.
        std::string path = installedRoot_ + "maps/" + name + "/" + STAGES_FILE;
        // A damaged copy is replaced by the shipped file; the player keeps the map.
        if (files->isFileExist(path) && !parses(files->getStringFromFile(path))) {
            engine::log("StageManager: %s does not parse", path.c_str());
            installer.reinstallMap(name);
        }
        addMissionStages(path);
    }
    engine::log("====apply persisted stages properties");
    applyDataFromSettings();
}

bool StageManager::addMissionStages(const std::string& path)
{
    std::vector<std::unique_ptr<StageData>> stages;
    // The new mission's index is the number already held, so files have to be added in mission
    // order.
    int mission = getMissionsCount();
    if (!StagesFile::read(engine::FileUtils::getInstance()->getStringFromFile(path), mission, stages)) {
        engine::log("StageManager: no stages in %s", path.c_str());
        return false;
    }
    // Makes StageData::persist save through this manager instead of falling back to the game's.
    for (auto& stage : stages) stage->manager = this;
    missions_.push_back(std::move(stages));
    return true;
}

void StageManager::unlockFirstStage()
{
    // The lookup gives null when no stages were loaded.
    if (StageData* first = getStageData(0, 0)) first->unlocked = true;
}

void StageManager::applyDataFromSettings()
{
    unlockFirstStage();
    std::string text = settings()->getStringForKey(PROGRESS_KEY);
    Json::Value saved;
    std::string error;
    // With unreadable progress the stages keep the values from their files; the stored text stays
    // as it is until the next save overwrites it.
    if (!text.empty() && !JsonText::parse(text, saved, error)) {
        engine::log("StageManager: the saved progress does not parse; ignored");
    } else if (!text.empty()) {
        StagesFile::applyProgress(saved, missions_);
    }
    // A saved false cannot lock the first stage.
    unlockFirstStage();
}

std::string StageManager::progressText() const { return StagesFile::progressText(missions_); }

int StageManager::getStagesCount(int mission) const
{
    // An unknown mission counts as having 0 stages, which lets getStageData check both indices
    // with one comparison.
    return mission >= 0 && mission < getMissionsCount() ? static_cast<int>(missions_[size_t(mission)].size()) : 0;
}

StageData* StageManager::getStageData(int mission, int stage) const
{
    if (stage < 0 || stage >= getStagesCount(mission)) return nullptr;
    return missions_[size_t(mission)][size_t(stage)].get();
}

StageData* StageManager::GetCurrentStageDataById(int mission, int stage) const
{
    engine::log("missionIdx = %d   stageIdx = %d", mission, stage);
    return getStageData(mission, stage);
}

StageData* StageManager::getNextStageData(const StageData* stage) const
{
    return stage ? getNextStageDataById(stage->missionIndex, stage->stageIndex) : nullptr;
}

StageData* StageManager::getNextStageDataById(int mission, int stage) const
{
    // From the last stage of mission 0, stage + 1 does not exist, so the walk goes on to stage 0
    // of mission 1.
    if (StageData* next = getStageData(mission, stage + 1)) return next;
    // Missions without stages are skipped: none is ever read, but the walk must not stop at one.
    for (int m = mission + 1; m < getMissionsCount(); ++m)
        if (StageData* first = getStageData(m, 0)) return first;
    return nullptr;
}

StageData* StageManager::getPreStageData(const StageData* stage) const
{
    if (!stage) return nullptr;
    // At stage 0 this asks for index -1, which gives null and sends the search to the end of an
    // earlier mission.
    if (StageData* previous = getStageData(stage->missionIndex, stage->stageIndex - 1)) return previous;
    for (int m = stage->missionIndex - 1; m >= 0; --m)
        if (StageData* last = getStageData(m, getStagesCount(m) - 1)) return last;
    return nullptr;
}

StageData* StageManager::getFightingStageData() const
{
    // The first stage without stars in campaign order; its lock is not looked at. Null means every
    // stage has stars.
    for (const auto& mission : missions_)
        for (const auto& stage : mission)
            if (static_cast<int>(stage->stars) == 0) return stage.get();
    return nullptr;
}

void StageManager::unlockStage(StageData* stage)
{
    // An already unlocked stage returns early, which spares a write of the whole progress.
    if (!stage || stage->unlocked) return;
    stage->unlocked = true;
    persistStageData(stage);
}

void StageManager::unlockNextStage(const StageData* stage)
{
    // After the campaign's last stage there is no next one and nothing is saved.
    if (StageData* next = getNextStageData(stage)) unlockStage(next);
}

// The argument is ignored: progress is one string for all stages, so saving one saves them all.
void StageManager::persistStageData(const StageData*)
{
    settings()->setStringForKey(PROGRESS_KEY, progressText(), true);
}
