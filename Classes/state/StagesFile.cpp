/*
 * Turns stage text into StageData objects, and moves the player's progress between those objects
 * and JSON. Stages are matched by position alone: the place in the array becomes the stage index,
 * and the same mission and stage order is used to write progress and to put it back. Reading is
 * lenient inside a stage, where odd values become numbers or empty lists, and strict only about
 * the outer array.
 */
#include "state/StagesFile.h"

#include <limits>

#include "services/JsonText.h"
#include "state/StageRewards.h"

namespace {

// Stage files are hand-made: a number of the wrong type reads as 0 rather than throwing.
int integer(const Json::Value& v)
{
    // Tested before the numeric check, so true reads as 1 and false as 0.
    if (v.isBool()) return v.asBool();
    if (!v.isNumeric()) return 0;
    double d = v.asDouble();
    // Out-of-range doubles are clamped first, because casting one to int is undefined. The negated
    // comparison also catches NaN, which ends up as the lowest int.
    if (!(d > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(d < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(d);
}

int integer(const Json::Value& object, const char* key) { return integer(JsonText::member(object, key)); }

// A missing or mistyped array comes back as the shared null value, which has size 0 and iterates
// as empty, so callers can loop without checking.
const Json::Value& array(const Json::Value& object, const char* key)
{
    const Json::Value& v = JsonText::member(object, key);
    return v.isArray() ? v : Json::Value::nullSingleton();
}

void readStage(const Json::Value& o, StageData& stage)
{
    stage.goal = integer(o, "goal");
    stage.requiredColours = integer(o, "rc");
    for (const Json::Value& code : array(o, "uc")) stage.colourList.push_back(integer(code));
    stage.moveSpeed = integer(o, "moveSpeed");
    stage.gameType = integer(o, "gt");
    stage.bubbleCount = integer(o, "bc");
    const char* const ratios[] = {"r0", "r1", "r2", "r3", "r4"};
    // Ratios are whole percentages in the file: 35 becomes 0.35, while 12.9 is cut to 12 first and
    // becomes 0.12.
    for (int i = 0; i < 5; ++i) stage.ratios[i] = static_cast<float>(integer(o, ratios[i])) / 100.0f;
    const char* const stars[] = {"s1", "s2", "s3"};
    for (int i = 0; i < 3; ++i) stage.starScores[i] = integer(o, stars[i]);
    for (const Json::Value& a : array(o, "animals"))
        stage.animals.push_back(StageData::Animal{integer(a, "x"), integer(a, "y"), integer(a, "type")});
    for (const Json::Value& row : array(o, "grids")) {
        std::vector<int> cells;
        if (row.isArray())
            for (const Json::Value& cell : row) cells.push_back(integer(cell, "t"));
        // A row that is no array still adds an empty row, so the rows after it keep their index.
        stage.grid.push_back(std::move(cells));
    }
}

} // namespace

bool StagesFile::read(const std::string& text, int mission, std::vector<std::unique_ptr<StageData>>& out)
{
    Json::Value root;
    std::string error;
    // Every failure returns here, before out is touched. An empty array passes and adds no stages.
    if (text.empty() || !JsonText::parse(text, root, error) || !root.isArray()) return false;
    for (Json::ArrayIndex i = 0; i < root.size(); ++i) {
        auto stage = std::make_unique<StageData>();
        readStage(root[i], *stage);
        stage->missionIndex = mission;
        stage->stageIndex = static_cast<int>(i);
        // The list belongs to the StageRewards table; the stage only points at it, null when it
        // has no rewards.
        stage->rewardList = StageRewards::getInstance()->getRewards(mission, stage->stageIndex);
        out.push_back(std::move(stage));
    }
    return true;
}

void StagesFile::applyProgress(const Json::Value& saved,
                               const std::vector<std::vector<std::unique_ptr<StageData>>>& missions)
{
    const Json::Value& dat = array(saved, "dat");
    // Both loops stop at the shorter side, so with 10 saved entries and 8 stages the last two are
    // skipped, and stages without an entry keep their values.
    for (Json::ArrayIndex m = 0; m < dat.size() && m < missions.size(); ++m) {
        if (!dat[m].isArray()) continue;
        const auto& stages = missions[m];
        for (Json::ArrayIndex s = 0; s < dat[m].size() && s < stages.size(); ++s) {
            const Json::Value& entry = dat[m][s];
            StageData& stage = *stages[s];
            if (JsonText::member(entry, "st").isNumeric()) stage.stars = integer(entry, "st");
            if (JsonText::member(entry, "sc").isNumeric()) stage.score = integer(entry, "sc");
            if (JsonText::member(entry, "ul").isBool()) stage.unlocked = JsonText::member(entry, "ul").asBool();
        }
    }
}

std::string StagesFile::progressText(const std::vector<std::vector<std::unique_ptr<StageData>>>& missions)
{
    Json::Value dat(Json::arrayValue);
    for (const auto& mission : missions) {
        // A mission without stages still writes an empty list, which keeps later missions at their
        // own index.
        Json::Value list(Json::arrayValue);
        for (const auto& stage : mission) {
            Json::Value entry(Json::objectValue);
            entry["sc"] = static_cast<int>(stage->score);
            entry["st"] = static_cast<int>(stage->stars);
            entry["ul"] = stage->unlocked;
            list.append(entry);
        }
        dat.append(list);
    }
    Json::Value saved(Json::objectValue);
    saved["v"] = 0;
    saved["dat"] = dat;
    Json::StreamWriterBuilder builder;
    // No indentation puts everything on one line: a single unlocked stage with score 120 and 2
    // stars gives {"dat":[[{"sc":120,"st":2,"ul":true}]],"v":0}.
    builder["indentation"] = "";
    return Json::writeString(builder, saved);
}
