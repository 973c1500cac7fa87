// lumifrax-tool stages check [--maps DIR] [--seeds N] [--jobs J] [--json]: reads the campaign through
// StageManager as the game does, checks every stage's level on a real field, plays it with the careful bot in the
// real game view for seeds 1 to N (J worker processes at a time) and prints per stage: wins, median and
// best score and the share of seeds reaching each star. Exits 1 when a map file does not parse, a stage breaks a
// rule or is never won (docs/lumifrax-tool.md).
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <json/json.h>

#include "InGame/BotPlayer.h"
#include "StageRules.h"
#include "ToolArgs.h"
#include "ToolCommand.h"
#include "app/FieldStage.h"
#include "app/PlayStage.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "services/JsonText.h"
#include "state/CharactarManager.h"
#include "state/StageManager.h"

namespace fs = std::filesystem;

namespace {

const char* const TYPE_NAMES[] = {"classic", "save", "wheel", "moving classic", "moving save"};
const char* const MAP_NAMES[] = {"1", "2", "3", "4"};
constexpr int STAGES_PER_MAP = 20;
// Game time after which a level that has not ended counts as lost: far beyond any stage's shots.
constexpr long FRAME_LIMIT = 24L * 60 * 30;

struct Options {
    std::string maps;
    int seeds = 20;
    int jobs = 1;
    bool json = false;
};

/// One game of a stage: how it ended.
struct Game {
    bool won = false;
    int score = 0;
    int stars = 0;
    int shots = 0;
};

struct StageResult {
    int map = 0, stage = 0, type = 0, shots = 0;
    int wins = 0;
    std::vector<int> scores;
    std::vector<int> wonScores;
    std::vector<int> wonShots;
    int starSeeds[3] = {0, 0, 0};
    std::vector<std::string> problems;
};

bool readOptions(const std::vector<std::string>& args, Options& o)
{
    if (args.empty() || args[0] != "check") return false;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--json") o.json = true;
        else if (args[i] == "--maps" && i + 1 < args.size()) o.maps = args[++i];
        else if (args[i] == "--jobs" && i + 1 < args.size()) {
            if (!parseInt(args[++i], o.jobs) || o.jobs < 1) return false;
        } else if (!(args[i] == "--seeds" && i + 1 < args.size() && parseInt(args[++i], o.seeds) && o.seeds > 0)) {
            return false;
        }
    }
    return true;
}

// The files of the maps folder that must parse, each with what is wrong.
std::vector<std::string> fileProblems(const std::string& maps)
{
    std::vector<std::string> out;
    auto parses = [&](const std::string& name) {
        Json::Value v;
        std::string error;
        std::string text = engine::FileUtils::getInstance()->getStringFromFile(maps + name);
        if (text.empty()) {
            out.push_back(name + " is missing");
        } else if (!JsonText::parse(text, v, error)) {
            out.push_back(name + " does not parse: " + error);
            v = Json::Value();
        }
        return v;
    };
    parses("mapassets_version.json");
    for (const char* name : MAP_NAMES) {
        Json::Value info = parses(std::string(name) + "/mapinfo.json");
        Json::Value stages = parses(std::string(name) + "/stages.json");
        if (!stages.isNull() && (!stages.isArray() || stages.size() != STAGES_PER_MAP))
            out.push_back(std::string(name) + "/stages.json does not hold 20 stages");
        if (!info.isNull() && (!info["stageButtons"].isArray() || info["stageButtons"].size() != STAGES_PER_MAP))
            out.push_back(std::string(name) + "/mapinfo.json does not name 20 stage buttons");
    }
    return out;
}

// A game as a player would have it: a fresh scene, the stage's level with colours drawn from the seed, the bot.
Game play(StageData& stage, int seed)
{
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    ::srand48(seed);
    std::unique_ptr<LevelData> level = stage.toLevelData();
    Game game;
    bool ended = false;
    GameView* view = PlayStage::build(scene, *level, CharactarManager::getInstance()->getCharactar(charactar_datou));
    view->setGameEndCallback([&](bool won, int stars, int score) {
        ended = true;
        game.won = won;
        game.score = score;
        game.stars = won ? stars : 0;
    });
    BotPlayer player(view, Bot::Style::careful);
    player.playToEnd(FRAME_LIMIT, nullptr);
    if (!ended) game.score = view->getScore();
    game.shots = player.getShotsFired();
    director->reset();
    return game;
}

// Every game of every stage (stage-major, then seed), each in a worker process of its own forked from this one
// (content loaded, nothing played): a game starts from a new player's settings whatever ran before it, so
// results depend on the seed alone. At most `jobs` workers run at once.
std::vector<Game> playAll(const std::vector<StageData*>& stages, int seeds, int jobs)
{
    const size_t count = stages.size() * static_cast<size_t>(seeds);
    std::vector<Game> games(count);
    if (count == 0) return games;
    void* shared = ::mmap(nullptr, count * sizeof(Game), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::fprintf(stderr, "lumifrax-tool stages: cannot share results with the workers\n");
        return games;
    }
    auto* results = static_cast<Game*>(shared);
    std::fill(results, results + count, Game{});
    int running = 0;
    for (size_t g = 0; g < count; ++g) {
        if (running == jobs && ::wait(nullptr) > 0) --running;
        pid_t pid = ::fork();
        if (pid == 0) {
            results[g] = play(*stages[g / static_cast<size_t>(seeds)], static_cast<int>(g % static_cast<size_t>(seeds)) + 1);
            ::_exit(0);
        }
        if (pid > 0) ++running;
    }
    while (running > 0 && ::wait(nullptr) > 0) --running;
    std::copy(results, results + count, games.begin());
    ::munmap(shared, count * sizeof(Game));
    return games;
}

int median(std::vector<int> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

Json::Value toJson(const StageResult& r, int seeds)
{
    Json::Value o(Json::objectValue);
    o["map"] = r.map;
    o["stage"] = r.stage;
    o["type"] = TYPE_NAMES[r.type];
    o["shots"] = r.shots;
    o["seeds"] = seeds;
    o["wins"] = r.wins;
    o["median"] = median(r.scores);
    o["best"] = r.scores.empty() ? 0 : *std::max_element(r.scores.begin(), r.scores.end());
    for (int s = 0; s < 3; ++s) o["stars"].append(static_cast<double>(r.starSeeds[s]) / seeds);
    o["shotsFired"] = median(r.wonShots);
    o["wonScores"] = Json::Value(Json::arrayValue);
    for (int score : r.wonScores) o["wonScores"].append(score);
    o["wonShots"] = Json::Value(Json::arrayValue);
    for (int shots : r.wonShots) o["wonShots"].append(shots);
    o["problems"] = Json::Value(Json::arrayValue);
    for (const std::string& p : r.problems) o["problems"].append(p);
    return o;
}

void printTable(const std::vector<StageResult>& results, int seeds)
{
    std::printf("map stage type            shots fired  wins   median    best   1*   2*   3*\n");
    for (const StageResult& r : results) {
        int best = r.scores.empty() ? 0 : *std::max_element(r.scores.begin(), r.scores.end());
        std::printf("%3d %5d %-15s %5d %5d %2d/%-2d %8d %7d %3d%% %3d%% %3d%%%s\n", r.map, r.stage, TYPE_NAMES[r.type],
                    r.shots, median(r.wonShots), r.wins, seeds, median(r.scores), best, 100 * r.starSeeds[0] / seeds,
                    100 * r.starSeeds[1] / seeds, 100 * r.starSeeds[2] / seeds, r.problems.empty() ? "" : "  BROKEN");
        for (const std::string& p : r.problems) std::printf("      %s\n", p.c_str());
    }
}

int runStages(const std::vector<std::string>& args)
{
    Options o;
    if (!readOptions(args, o)) {
        std::fprintf(stderr, "usage: lumifrax-tool stages check [--maps DIR] [--seeds N] [--jobs J] [--json]\n");
        return 2;
    }
    engine::Log::setStderr(false);
    ScratchFolder scratch("lumifrax-stages");
    if (scratch.path().empty()) {
        std::fprintf(stderr, "lumifrax-tool stages: cannot make a scratch folder\n");
        return 1;
    }
    // The installer copies "maps/" from a root: a folder of its own holding the maps to check under that name.
    std::error_code ec;
    // The content the build generates next to the tool, as the game finds its own.
    auto* files = engine::FileUtils::getInstance();
    files->setAssetsRoot((fs::read_symlink("/proc/self/exe", ec).parent_path() / "assets").string());
    files->setSearchPaths({"images"});
    std::string maps = fs::absolute(o.maps.empty() ? StageManager::shippedRoot() + "maps" : o.maps, ec).string() + "/";
    std::string shippedRoot = scratch.path() + "shipped/";
    fs::create_directories(shippedRoot, ec);
    fs::create_directory_symlink(maps, shippedRoot + "maps", ec);
    std::string writable = scratch.path() + "writable/";
    files->setWritablePath(writable);
    engine::AudioEngine::getInstance()->init(true);

    std::vector<std::string> broken = fileProblems(maps);
    StageManager campaign(nullptr, shippedRoot, writable);
    campaign.init();

    std::vector<StageResult> results;
    std::vector<StageData*> stages;
    for (int m = 0; m < campaign.getMissionsCount(); ++m) {
        for (int s = 0; s < campaign.getStagesCount(m); ++s) {
            StageData* stage = campaign.getStageData(m, s);
            StageResult r;
            r.map = m + 1;
            r.stage = s + 1;
            r.type = std::clamp(stage->gameType, 0, 4);
            r.shots = stage->bubbleCount;
            r.problems = StageRules::problems(*stage->toLevelData());
            results.push_back(r);
            stages.push_back(stage);
        }
    }
    // Loaded once here, the content is every worker's from the start.
    FieldStage::loadContent();
    std::vector<Game> games = playAll(stages, o.seeds, o.jobs);
    for (size_t g = 0; g < games.size(); ++g) {
        StageResult& r = results[g / static_cast<size_t>(o.seeds)];
        r.wins += games[g].won;
        r.scores.push_back(games[g].score);
        if (games[g].won) {
            r.wonScores.push_back(games[g].score);
            r.wonShots.push_back(games[g].shots);
        }
        for (int star = 0; star < games[g].stars && star < 3; ++star) ++r.starSeeds[star];
    }
    bool ok = broken.empty();
    for (const StageResult& r : results) ok = ok && r.problems.empty() && r.wins > 0;
    if (o.json) {
        Json::Value out(Json::objectValue);
        out["ok"] = ok;
        out["files"] = Json::Value(Json::arrayValue);
        for (const std::string& f : broken) out["files"].append(f);
        out["stages"] = Json::Value(Json::arrayValue);
        for (const StageResult& r : results) out["stages"].append(toJson(r, o.seeds));
        Json::StreamWriterBuilder writer;
        writer["indentation"] = " ";
        std::printf("%s\n", Json::writeString(writer, out).c_str());
    } else {
        for (const std::string& f : broken) std::printf("BROKEN FILE %s\n", f.c_str());
        printTable(results, o.seeds);
    }
    return ok ? 0 : 1;
}

} // namespace

LUMIFRAX_TOOL_COMMAND(stages, "stages check [--maps DIR] [--seeds N] [--json]", runStages);
