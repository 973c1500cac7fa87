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
#include <utility>
#include <unistd.h>
#include <vector>

#include "InGame/BubblePetSkill.h"
#include "InGame/LevelLoader.h"
#include "ToolArgs.h"
#include "ToolCommand.h"
#include "JsonLine.h"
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
    if (kind == Bubble::bubble_petskill) return colour >= -1 && colour <= 5; // -1 and 0: a skill of none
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

void cellOrNull(JsonLine& out, int column, int row, bool present)
{
    if (present) out.pair(column, row);
    else out.null();
}

void entries(JsonLine& out, std::vector<GameBase::ShotReport::Entry> list)
{
    std::sort(list.begin(), list.end());
    out.beginArray();
    for (const auto& e : list) out.ints(e);
    out.endArray();
}

void gridOf(JsonLine& out, const GameBase* field)
{
    std::vector<GameBase::ShotReport::Entry> list;
    for (const auto& row : field->getRows())
        for (const Bubble* b : row)
            if (b) list.push_back({b->getColumn(), b->getRow(), static_cast<int>(b->getType()), b->getColor()});
    entries(out, std::move(list));
}

void callOf(JsonLine& out, const Scoring::Call& call)
{
    out.beginArray();
    switch (call.kind) {
    case Scoring::Call::set_exploded_num: out.value("setExplodedNum").value(call.number); break;
    case Scoring::Call::add_exploade_score: out.value("addExploadeScore").point(call.point); break;
    case Scoring::Call::drop_bubbles:
        out.value("onDropBubbles").beginArray();
        for (const auto& b : call.bubbles) out.ints(b);
        out.endArray();
        break;
    case Scoring::Call::shoot_hit: out.value("onShootHit").point(call.point); break;
    case Scoring::Call::shoot_lost: out.value("onShootLost"); break;
    }
    out.endArray();
}

// The state, task and grid that every printed line ends with.
void describeField(JsonLine& out, const GameBase* field)
{
    out.key("state").value(GameBase::stateToString(field->getState()));
    out.key("task").pair(field->getTaskDone(), field->getTaskTarget());
    out.key("grid");
    gridOf(out, field);
}

// The creatures over the buckets as [slot, colour], by slot.
void creaturesOf(JsonLine& out, const Scoring* scoring)
{
    std::vector<std::pair<int, int>> list;
    for (const Spider* s : scoring->getSpiders()) list.emplace_back(s->getSlot(), static_cast<int>(s->getColor()));
    std::sort(list.begin(), list.end());
    out.beginArray();
    for (const auto& [slot, colour] : list) out.pair(slot, colour);
    out.endArray();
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

    std::vector<Scoring::Call> events;
    std::vector<int> sounds;
    std::vector<std::pair<int, int>> landings;
    int quiet = 0, lost = 0, score = 0;
    double energy = 0;
    Scoring* scoring = stage.scoring;
    scoring->setCallObserver([&](const Scoring::Call& call) {
        events.push_back(call);
        quiet = 0;
    });
    scoring->setLandingObserver([&](const Scoring::Landing& landing) {
        if (landing.bucket < 0) ++lost;
        else landings.emplace_back(landing.bucket, landing.score);
    });
    scoring->setOnScoreAddedCallback([&](int n) { score += n; });
    scoring->setOnEnergyAddedCallback([&](float e) { energy += e; });
    field->setEffectObserver([&](int id) { sounds.push_back(id); });

    // each line is written straight into one buffer: building a tree of values first cost most of the run
    JsonLine line;
    auto print = [&] {
        std::fwrite(line.text().data(), 1, line.text().size(), stdout);
        std::fputc('\n', stdout);
        line.clear();
    };
    // Fires as the game view does, as soon as the field is ready: bubbles still falling into the buckets land
    // during the next shot's frames and are reported on its line, like the calls that come after the field is ready.
    auto stepUntilSettled = [&] {
        for (int i = 0; i < SHOT_FRAME_LIMIT && !settled(field); ++i) director->step(FRAME);
    };

    field->startGame();
    stepUntilSettled();
    line.beginObject();
    describeField(line, field);
    line.key("creatures");
    creaturesOf(line, scoring);
    line.endObject();
    print();

    for (size_t i = 0; i < in.shots.size(); ++i) {
        const Shot& shot = in.shots[i];
        events.clear();
        sounds.clear();
        landings.clear();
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
        const std::vector<GameBase::ShotReport::Entry> none;
        line.beginObject();
        line.key("shot").value(static_cast<int>(i));
        line.key("accepted").value(accepted);
        line.key("track").beginArray();
        if (accepted)
            for (const Vec2& p : report.track) line.point(p);
        line.endArray();
        line.key("cell");
        cellOrNull(line, report.column, report.row, accepted && report.rested);
        line.key("hit");
        cellOrNull(line, report.hitColumn, report.hitRow, accepted && report.hitRow >= 0);
        line.key("burst");
        entries(line, accepted ? report.burst : none);
        line.key("fall");
        entries(line, accepted ? report.fall : none);
        line.key("triggered");
        entries(line, accepted ? report.triggered : none);
        line.key("scored").value(accepted && field->isScored());
        line.key("cards").ints(field->getCardCounts());
        line.key("events").beginArray();
        for (const Scoring::Call& call : events) callOf(line, call);
        line.endArray();
        line.key("sounds").ints(sounds);
        line.key("landings").beginArray();
        for (const auto& [bucket, points] : landings) line.pair(bucket, points);
        line.endArray();
        line.key("lost").value(lost);
        line.key("creatures");
        creaturesOf(line, scoring);
        line.key("combo").value(scoring->getCombo());
        line.key("fever").value(scoring->isFever());
        line.key("energy").value(energy);
        line.key("score").value(score);
        describeField(line, field);
        line.endObject();
        print();
    }
    std::fflush(stdout);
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
