// lumifrax-tool sim [--log] < INPUT.json: plays shots on a real field, headless, stepping the director at 1/24 s,
// and prints the placed level and then one line of JSON per shot (docs/field-simulator.md).
#include <json/json.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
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

// The members the input may hold; a name outside these is a typo that would silently change the run.
const char* const INPUT_MEMBERS[] = {"level", "seed", "vip", "character", "pet", "shots"};
const char* const SHOT_MEMBERS[] = {"kind", "colour", "level", "dir"};

// A whole number that fits 64 bits (1.0 counts; 1e300 and 0.5 do not).
bool isInt(const Json::Value& v)
{
    if (v.isIntegral()) return true;
    if (!v.isDouble()) return false;
    double d = v.asDouble();
    return std::trunc(d) == d && d >= -9.2e18 && d <= 9.2e18;
}

// The first member of an object not in the list, or empty.
template <size_t N>
std::string unknownMember(const Json::Value& object, const char* const (&known)[N])
{
    for (const std::string& name : object.getMemberNames()) {
        bool found = false;
        for (const char* k : known) found = found || name == k;
        if (!found) return name;
    }
    return {};
}

// An integer member within [low, high] (the default when absent); false with the reason otherwise.
bool readInt(const Json::Value& object, const char* name, long low, long high, long& out, std::string& error)
{
    if (!object.isMember(name)) return true;
    const Json::Value& v = object[name];
    if (!isInt(v) || !(v.asDouble() >= low && v.asDouble() <= high)) {
        error = std::string("\"") + name + "\" must be an integer from " + std::to_string(low) + " to " +
                std::to_string(high);
        return false;
    }
    out = static_cast<long>(v.asInt64());
    return true;
}

// The colours each shot kind takes: a plain bubble's colour, a pet skill's id; the others ignore it.
bool colourFits(int kind, long colour)
{
    if (kind == Bubble::bubble_normal) return colour >= 0 && colour <= 4;
    if (kind == Bubble::bubble_petskill) return colour >= 1 && colour <= 5;
    return colour >= -1 && colour <= 4;
}

bool readShot(const Json::Value& s, Shot& shot, std::string& error)
{
    if (!s.isObject()) return error = "it is not an object", false;
    std::string unknown = unknownMember(s, SHOT_MEMBERS);
    if (!unknown.empty()) return error = "unknown member \"" + unknown + "\"", false;
    const Json::Value& dir = s["dir"];
    if (!dir.isArray() || dir.size() != 2 || !dir[0].isNumeric() || !dir[1].isNumeric() ||
        !std::isfinite(dir[0].asFloat()) || !std::isfinite(dir[1].asFloat()))
        return error = "it needs \"dir\": [dx, dy] of finite numbers", false;
    long kind = shot.kind, colour = shot.colour;
    if (!readInt(s, "kind", INT_MIN, INT_MAX, kind, error)) return false;
    if (kind != Bubble::bubble_normal && kind != Bubble::bubble_rainbow && kind != Bubble::bubble_fireball &&
        kind != Bubble::bubble_petskill)
        return error = "\"kind\" must be 1, 100, 101 or 102", false;
    if (!readInt(s, "colour", INT_MIN, INT_MAX, colour, error)) return false;
    shot.colourGiven = s.isMember("colour");
    if (shot.colourGiven && !colourFits(static_cast<int>(kind), colour))
        return error = "\"colour\" " + std::to_string(colour) + " does not fit kind " + std::to_string(kind), false;
    long level = shot.level;
    if (!readInt(s, "level", 1, 3, level, error)) return false;
    shot.kind = static_cast<int>(kind);
    shot.colour = static_cast<int>(colour);
    shot.level = static_cast<int>(level);
    shot.direction = Vec2(dir[0].asFloat(), dir[1].asFloat());
    return true;
}

// Reads the input document; the reason in `error` when it is not usable.
bool readInput(const std::string& text, Input& in, std::string& error)
{
    Json::Value doc;
    if (!JsonText::parseWhole(text, doc, error)) return false;
    if (!doc.isObject()) return error = "the input is not a JSON object", false;
    std::string unknown = unknownMember(doc, INPUT_MEMBERS);
    if (!unknown.empty()) return error = "unknown member \"" + unknown + "\"", false;
    if (!doc["level"].isObject()) return error = "\"level\" must be an element of the level file's \"levels\"", false;
    in.level = doc["level"];
    long vip = in.vip, character = in.character, pet = in.pet;
    if (!readInt(doc, "seed", LONG_MIN, LONG_MAX, in.seed, error) || !readInt(doc, "vip", 0, 3, vip, error) ||
        !readInt(doc, "character", 0, 3, character, error) || !readInt(doc, "pet", 0, 5, pet, error))
        return false;
    in.vip = static_cast<int>(vip);
    in.character = static_cast<int>(character);
    in.pet = static_cast<int>(pet);
    const Json::Value& shots = doc["shots"];
    if (!shots.isNull() && !shots.isArray()) return error = "\"shots\" must be an array", false;
    for (Json::ArrayIndex i = 0; i < shots.size(); ++i) {
        Shot shot;
        if (!readShot(shots[i], shot, error)) return error = "shot " + std::to_string(i) + ": " + error, false;
        in.shots.push_back(shot);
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

    Json::Value events(Json::arrayValue), sounds(Json::arrayValue);
    int quiet = 0;
    stage.scoring->setCallObserver([&](const Scoring::Call& call) {
        events.append(callOf(call));
        quiet = 0;
    });
    field->setEffectObserver([&](int id) { sounds.append(id); });

    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["precision"] = 9;
    writer["precisionType"] = "significant";
    auto print = [&](const Json::Value& line) { std::cout << Json::writeString(writer, line) << "\n"; };
    auto stepUntilSettled = [&] {
        for (int i = 0; i < SHOT_FRAME_LIMIT && !settled(field); ++i) director->step(FRAME);
    };

    field->startGame();
    stepUntilSettled();
    Json::Value placed(Json::objectValue);
    describeField(field, placed);
    print(placed);

    for (size_t i = 0; i < in.shots.size(); ++i) {
        const Shot& shot = in.shots[i];
        events = Json::Value(Json::arrayValue);
        sounds = Json::Value(Json::arrayValue);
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
            for (int f = 0; f < SETTLE_FRAME_LIMIT && (quiet < QUIET_FRAMES || stage.scoring->hasFallingBubbles()); ++f) {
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
        describeField(field, line);
        print(line);
    }
    std::cout.flush();
    stage.scoring->setCallObserver(nullptr);
    field->setEffectObserver(nullptr);
    director->reset();
    return 0;
}
} // namespace

LUMIFRAX_TOOL_COMMAND(sim, "sim [--log] < INPUT.json", runSim);
