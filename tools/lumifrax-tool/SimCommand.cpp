// lumifrax-tool sim [--log] < INPUT.json: plays shots on a real field, headless, stepping the director at 1/24 s,
// and prints the placed level and then one line of JSON per shot (docs/field-simulator.md).
#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

#include "InGame/BubblePetSkill.h"
#include "InGame/LevelLoader.h"
#include "ToolArgs.h"
#include "ToolCommand.h"
#include "ToolJson.h"
#include "app/FieldStage.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "services/JsonText.h"
#include "state/GameSettings.h"

using engine::Vec2;

namespace {
constexpr float FRAME = 1.0f / 24;
// Game seconds a shot may take before the simulator gives up waiting for the field.
constexpr int SHOT_FRAME_LIMIT = 24 * 120;
// After the last shot: stepped on until the bucket area has been quiet this long (at most the limit).
constexpr int QUIET_FRAMES = 24 * 3;
constexpr int SETTLE_FRAME_LIMIT = 24 * 60;

struct Shot {
    int kind = 1;
    int colour = 0;
    bool colourGiven = false;
    int level = 1;
    Vec2 direction;
};

struct Input {
    Json::Value level;
    long seed = 0;
    int vip = 0;
    int character = 0;
    // The pet in use (1 to 5, the skill its skill shots carry when they name none); 0 for none.
    int pet = 0;
    std::vector<Shot> shots;
};

bool isInt(const Json::Value& v) { return v.isIntegral() || (v.isDouble() && v.asDouble() == static_cast<long>(v.asDouble())); }

// Reads the input document; the reason in `error` when it is not usable.
bool readInput(const std::string& text, Input& in, std::string& error)
{
    Json::Value doc;
    if (!JsonText::parse(text, doc, error)) return false;
    try {
        if (!doc.isObject()) return error = "the input is not a JSON object", false;
        if (!doc["level"].isObject()) return error = "\"level\" must be an element of the level file's \"levels\"", false;
        in.level = doc["level"];
        if (doc.isMember("seed")) {
            if (!isInt(doc["seed"])) return error = "\"seed\" must be an integer", false;
            in.seed = static_cast<long>(doc["seed"].asInt64());
        }
        if (doc.isMember("vip")) {
            if (!isInt(doc["vip"])) return error = "\"vip\" must be an integer", false;
            in.vip = doc["vip"].asInt();
        }
        if (doc.isMember("character")) {
            if (!isInt(doc["character"])) return error = "\"character\" must be an integer", false;
            in.character = doc["character"].asInt();
        }
        if (doc.isMember("pet")) {
            if (!isInt(doc["pet"]) || doc["pet"].asInt() < 0 || doc["pet"].asInt() > 5)
                return error = "\"pet\" must be an integer from 0 to 5", false;
            in.pet = doc["pet"].asInt();
        }
        const Json::Value& shots = doc["shots"];
        if (!shots.isNull() && !shots.isArray()) return error = "\"shots\" must be an array", false;
        for (Json::ArrayIndex i = 0; i < shots.size(); ++i) {
            const Json::Value& s = shots[i];
            const Json::Value& dir = s["dir"];
            if (!s.isObject() || !dir.isArray() || dir.size() != 2 || !dir[0].isNumeric() || !dir[1].isNumeric() ||
                (s.isMember("kind") && !isInt(s["kind"])) || (s.isMember("colour") && !isInt(s["colour"]))) {
                error = "shot " + std::to_string(i) + " needs \"dir\": [dx, dy] and integer \"kind\" and \"colour\"";
                return false;
            }
            if (s.isMember("level") && (!isInt(s["level"]) || s["level"].asInt() < 1 || s["level"].asInt() > 3)) {
                error = "shot " + std::to_string(i) + ": \"level\" must be 1, 2 or 3";
                return false;
            }
            Shot shot;
            shot.kind = s.get("kind", 1).asInt();
            shot.colour = s.get("colour", 0).asInt();
            shot.colourGiven = s.isMember("colour");
            shot.level = s.get("level", 1).asInt();
            shot.direction = Vec2(dir[0].asFloat(), dir[1].asFloat());
            in.shots.push_back(shot);
        }
    } catch (const Json::Exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

Json::Value cellOrNull(int column, int row, bool present) { return present ? jsonCell(column, row) : Json::Value(Json::nullValue); }

Json::Value entries(std::vector<GameBase::ShotReport::Entry> list)
{
    std::sort(list.begin(), list.end());
    Json::Value v(Json::arrayValue);
    for (const auto& e : list) {
        Json::Value item(Json::arrayValue);
        for (int n : e) item.append(n);
        v.append(item);
    }
    return v;
}

Json::Value gridOf(const GameBase* field)
{
    std::vector<GameBase::ShotReport::Entry> list;
    for (const auto& row : field->getRows())
        for (const Bubble* b : row)
            if (b) list.push_back({b->getColumn(), b->getRow(), static_cast<int>(b->getType()), b->getColor()});
    return entries(std::move(list));
}

Json::Value callOf(const Scoring::Call& call)
{
    Json::Value v(Json::arrayValue);
    switch (call.kind) {
    case Scoring::Call::set_exploded_num:
        v.append("setExplodedNum");
        v.append(call.number);
        break;
    case Scoring::Call::add_exploade_score:
        v.append("addExploadeScore");
        v.append(jsonPoint(call.point));
        break;
    case Scoring::Call::drop_bubbles: {
        v.append("onDropBubbles");
        Json::Value list(Json::arrayValue);
        for (const auto& b : call.bubbles) {
            Json::Value item(Json::arrayValue);
            for (int n : b) item.append(n);
            list.append(item);
        }
        v.append(list);
        break;
    }
    case Scoring::Call::shoot_hit:
        v.append("onShootHit");
        v.append(jsonPoint(call.point));
        break;
    case Scoring::Call::shoot_lost: v.append("onShootLost"); break;
    }
    return v;
}

// The state, task and grid that every printed line ends with.
void describeField(const GameBase* field, Json::Value& out)
{
    out["state"] = GameBase::stateToString(field->getState());
    Json::Value task(Json::arrayValue);
    task.append(field->getTaskDone());
    task.append(field->getTaskTarget());
    out["task"] = task;
    out["grid"] = gridOf(field);
}

// The creatures over the buckets as [slot, colour], by slot.
Json::Value creaturesOf(const Scoring* scoring)
{
    std::vector<std::pair<int, int>> list;
    for (const Spider* s : scoring->getSpiders()) list.emplace_back(s->getSlot(), static_cast<int>(s->getColor()));
    std::sort(list.begin(), list.end());
    Json::Value v(Json::arrayValue);
    for (const auto& [slot, colour] : list) {
        Json::Value item(Json::arrayValue);
        item.append(slot);
        item.append(colour);
        v.append(item);
    }
    return v;
}

bool settled(const GameBase* field)
{
    return field->isReady() || field->getState() == GameBase::map_state_finish;
}

int runSim(const std::vector<std::string>& args)
{
    bool withLog = false;
    for (const std::string& a : args) {
        if (a == "--log") {
            withLog = true;
        } else {
            std::fprintf(stderr, "usage: lumifrax-tool sim [--log] < INPUT.json\n");
            return 2;
        }
    }
    engine::Log::setStderr(withLog);
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    Input in;
    std::string error;
    if (!readInput(text, in, error)) {
        std::fprintf(stderr, "lumifrax-tool sim: %s\n", error.c_str());
        return 1;
    }

    ScratchFolder scratch("lumifrax-sim");
    if (scratch.path().empty()) {
        std::fprintf(stderr, "lumifrax-tool sim: cannot make a scratch folder\n");
        return 1;
    }
    engine::FileUtils::getInstance()->setWritablePath(scratch.path());
    engine::AudioEngine::getInstance()->init(true);
    GameSettings::getInstance()->setVipLevel(in.vip);
    ::srand48(in.seed);

    Json::Value file(Json::objectValue);
    file["levels"].append(in.level);
    std::unique_ptr<LevelData> level = LevelLoader::fromText(Json::writeString(Json::StreamWriterBuilder(), file), 1);

    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = FieldStage::createScene();
    director->runWithScene(scene);
    FieldStage stage = FieldStage::build(scene, 0, *level);
    GameBase* field = stage.field;
    field->setCharacterId(in.character);

    Json::Value events(Json::arrayValue), sounds(Json::arrayValue), landings(Json::arrayValue);
    int quiet = 0, lost = 0, score = 0;
    double energy = 0;
    Scoring* scoring = stage.scoring;
    scoring->setCallObserver([&](const Scoring::Call& call) {
        events.append(callOf(call));
        quiet = 0;
    });
    scoring->setLandingObserver([&](const Scoring::Landing& landing) {
        if (landing.bucket < 0) {
            ++lost;
            return;
        }
        Json::Value item(Json::arrayValue);
        item.append(landing.bucket);
        item.append(landing.score);
        landings.append(item);
    });
    scoring->setOnScoreAddedCallback([&](int n) { score += n; });
    scoring->setOnEnergyAddedCallback([&](float e) { energy += e; });
    field->setEffectObserver([&](int id) { sounds.append(id); });

    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["precision"] = 9;
    writer["precisionType"] = "significant";
    auto print = [&](const Json::Value& line) { std::cout << Json::writeString(writer, line) << "\n"; };
    // Fires as the game view does, as soon as the field is ready: bubbles still falling into the buckets land
    // during the next shot's frames and are reported on its line, like the calls that come after the field is ready.
    auto stepUntilSettled = [&] {
        for (int i = 0; i < SHOT_FRAME_LIMIT && !settled(field); ++i) director->step(FRAME);
    };

    field->startGame();
    stepUntilSettled();
    Json::Value placed(Json::objectValue);
    describeField(field, placed);
    placed["creatures"] = creaturesOf(scoring);
    print(placed);

    for (size_t i = 0; i < in.shots.size(); ++i) {
        const Shot& shot = in.shots[i];
        events = Json::Value(Json::arrayValue);
        sounds = Json::Value(Json::arrayValue);
        landings = Json::Value(Json::arrayValue);
        lost = 0;
        energy = 0;
        bool accepted = false;
        if (field->isReady()) {
            const int skill = shot.colourGiven || in.pet == 0 ? shot.colour : in.pet;
            Bubble* bubble = shot.kind == Bubble::bubble_petskill
                                 ? BubblePetSkill::create(skill, shot.level, 1)
                                 : Bubble::create(static_cast<Bubble::bubble_type>(shot.kind), shot.colour);
            accepted = field->shoot_bubble(bubble, shot.direction);
            if (accepted) stepUntilSettled();
        }
        if (i + 1 == in.shots.size()) {
            // The last shot also reports what its effects still do after the field is ready.
            quiet = 0;
            for (int f = 0; f < SETTLE_FRAME_LIMIT && (quiet < QUIET_FRAMES || scoring->hasFallingBubbles()); ++f) {
                director->step(FRAME);
                ++quiet;
            }
        }
        const GameBase::ShotReport& report = field->getShotReport();
        Json::Value line(Json::objectValue);
        line["shot"] = static_cast<int>(i);
        line["accepted"] = accepted;
        line["track"] = jsonPoints(accepted ? report.track : std::vector<Vec2>());
        line["cell"] = cellOrNull(report.column, report.row, accepted && report.rested);
        line["hit"] = cellOrNull(report.hitColumn, report.hitRow, accepted && report.hitRow >= 0);
        line["burst"] = entries(accepted ? report.burst : std::vector<GameBase::ShotReport::Entry>());
        line["fall"] = entries(accepted ? report.fall : std::vector<GameBase::ShotReport::Entry>());
        line["triggered"] = entries(accepted ? report.triggered : std::vector<GameBase::ShotReport::Entry>());
        line["scored"] = accepted && field->isScored();
        Json::Value cards(Json::arrayValue);
        for (int n : field->getCardCounts()) cards.append(n);
        line["cards"] = cards;
        line["events"] = events;
        line["sounds"] = sounds;
        line["landings"] = landings;
        line["lost"] = lost;
        line["creatures"] = creaturesOf(scoring);
        line["combo"] = scoring->getCombo();
        line["fever"] = scoring->isFever();
        line["energy"] = energy;
        line["score"] = score;
        describeField(field, line);
        print(line);
    }
    std::cout.flush();
    scoring->setCallObserver(nullptr);
    scoring->setLandingObserver(nullptr);
    scoring->setOnScoreAddedCallback(nullptr);
    scoring->setOnEnergyAddedCallback(nullptr);
    field->setEffectObserver(nullptr);
    director->reset();
    return 0;
}
} // namespace

LUMIFRAX_TOOL_COMMAND(sim, "sim [--log] < INPUT.json", runSim);
