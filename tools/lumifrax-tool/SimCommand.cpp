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
