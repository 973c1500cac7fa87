// lumifrax-tool play LEVELFILE N [...]: a bot plays level N to its end, headless, through the real game view,
// stepping the director at 1/24 s; one JSON line per shot and a last line with the result (docs/lumifrax-tool.md).
#include <json/json.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "InGame/BotPlayer.h"
#include "InGame/GameView.h"
#include "InGame/LevelLoader.h"
#include "InGame/Scoring.h"
#include "ToolArgs.h"
#include "ToolCommand.h"
#include "ToolJson.h"
#include "app/FieldStage.h"
#include "app/PlayStage.h"
#include "engine/audio/audio.h"
#include "state/CharactarManager.h"
#include "state/GameSettings.h"
#include "state/PropsManager.h"

using engine::Vec2;

namespace {
// Game time after which a level that has not ended is given up: far beyond any level's shots.
constexpr long FRAME_LIMIT = 24L * 60 * 30;
const char* const USAGE =
    "play LEVELFILE N [--seed S] [--bot careful|random] [--character K] [--vip V] [--props R,F,T] [--log]";

struct Options {
    std::string file;
    int level = 1;
    int seed = 0;
    Bot::Style bot = Bot::Style::careful;
    int character = charactar_datou;
    int vip = 0;
    int props[3] = {0, 0, 0};
    bool log = false;
};

// Reads three non-negative counts, such as "1,0,2". A failure can leave the first counts already
// written to out; the caller drops the options in that case.
bool parseProps(const std::string& text, int (&out)[3])
{
    std::stringstream in(text);
    std::string part;
    for (int i = 0; i < 3; ++i) {
        if (!std::getline(in, part, ',') || !parseInt(part, out[i]) || out[i] < 0) return false;
    }
    // A fourth field still to be read makes the text invalid.
    return !std::getline(in, part, ',');
}

// The file and level come first by position, then options in any order, a later repeat replacing
// an earlier one. Numbers are stored before their range is checked, so the options are usable only
// when this returns true.
bool parseOptions(const std::vector<std::string>& args, Options& o)
{
    if (args.size() < 2 || !parseInt(args[1], o.level)) return false;
    o.file = args[0];
    for (size_t i = 2; i < args.size(); i += 2) {
        if (args[i] == "--log") {
            o.log = true;
            // The loop moves on by a name and its value, but --log has no value. In FILE 3 --log
            // --seed 7 it stands at index 2; stepping back to 1 lets the loop's +2 land on --seed
            // at 3.
            --i;
            continue;
        }
        // Must come before args[i + 1] is read: a name at the very end has no value.
        if (i + 1 >= args.size()) return false;
        const std::string& name = args[i];
        const std::string& value = args[i + 1];
        bool ok = false;
        if (name == "--seed") ok = parseInt(value, o.seed);
        else if (name == "--bot") ok = Bot::styleNamed(value, o.bot);
        else if (name == "--character") ok = parseInt(value, o.character) && o.character >= 0 && o.character <= 2;
        else if (name == "--vip") ok = parseInt(value, o.vip) && o.vip >= 0;
        else if (name == "--props") ok = parseProps(value, o.props);
        // An unknown name matches no branch, leaves ok false and is refused here.
        if (!ok) return false;
    }
    return true;
}

Json::Value pair(int a, int b)
{
    Json::Value v(Json::arrayValue);
    v.append(a);
    v.append(b);
    return v;
}

// Returns 2 for bad arguments, 1 when the file or scratch folder fails or the level does not end,
// and 0 when it ends, won or lost.
int runPlay(const std::vector<std::string>& args)
{
    Options o;
    if (!parseOptions(args, o)) {
        std::fprintf(stderr, "usage: lumifrax-tool %s\n", USAGE);
        return 2;
    }
    std::ifstream in(o.file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "lumifrax-tool play: cannot read %s\n", o.file.c_str());
        return 1;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unique_ptr<LevelData> level = LevelLoader::fromText(text, o.level);

    engine::Log::setStderr(o.log);
    ScratchFolder scratch("lumifrax-play");
    if (scratch.path().empty()) {
        std::fprintf(stderr, "lumifrax-tool play: cannot make a scratch folder\n");
        return 1;
    }
    // Set before the settings and props are touched, so that files written under the writable path
    // land in the scratch folder.
    engine::FileUtils::getInstance()->setWritablePath(scratch.path());
    useGameContent();
    engine::AudioEngine::getInstance()->init(true);
    GameSettings::getInstance()->setVipLevel(o.vip);
    for (int type = 0; type < 3; ++type) PropsManager::getInstance()->gainProps(type, o.props[type]);

    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = FieldStage::createScene();
    director->runWithScene(scene);
    ::srand48(o.seed);
    bool ended = false, won = false;
    // Built after srand48, so numbers drawn from that generator during the build already follow
    // the seed.
    GameView* view = PlayStage::build(scene, *level, CharactarManager::getInstance()->getCharactar(o.character));
    // The flags are captured by reference, so they must outlive the callback. The two ints are
    // ignored: stars and score are read from the view afterwards.
    view->setGameEndCallback([&](bool w, int, int) {
        ended = true;
        won = w;
    });

    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    // Nine significant digits print a float's 0.1 as 0.100000001 instead of the longer digits of
    // its double form.
    writer["precision"] = 9;
    writer["precisionType"] = "significant";
    auto print = [&](const Json::Value& line) { std::cout << Json::writeString(writer, line) << "\n"; };

    Shooter* shooter = view->getShooter();
    GameBase* field = view->getField();
    // Null means no shot is waiting to be told. The shot callback fills in what is known at
    // launch, and report adds the outcome, prints the line and sets it back to null, so a shot is
    // printed once.
    Json::Value pending;
    auto report = [&] {
        pending["shotsLeft"] = shooter->getQueue();
        pending["launcher"] = Shooter::getStateText(shooter->getState());
        pending["field"] = GameBase::stateToString(field->getState());
        pending["score"] = view->getScore();
        pending["stars"] = view->getStar();
        pending["task"] = pair(view->getGoalCurrent(), view->getGoalTotal());
        pending["petEnergy"] = view->getPetEnergy();
        pending["fever"] = view->getScoring()->isFever();
        print(pending);
        pending = Json::Value();
    };
    BotPlayer player(view, o.bot);
    player.setShotCallback([&](int shot, const Vec2& direction, int kind, int colour) {
        pending = Json::Value(Json::objectValue);
        pending["shot"] = shot;
        pending["direction"] = jsonPoint(direction);
        pending["bubble"] = pair(kind, colour);
    });

    // A shot is told once the field has dealt with it.
    const long frames = player.playToEnd(FRAME_LIMIT, [&] {
        // A ready field is not enough while the launcher is still in its shooting state. The
        // finish state counts too, so the shot that ends the level need not wait for the field to
        // be ready again.
        if (!pending.isNull() && shooter->getState() != Shooter::shooter_shoot_bubble &&
            (field->isReady() || field->getState() == GameBase::map_state_finish))
            report();
    });
    // The loop can stop with a shot still untold, for example at the frame limit; its line must
    // come before the result line.
    if (!pending.isNull()) report();

    Json::Value last(Json::objectValue);
    // The end callback never ran if this says "unfinished", as when the 43,200 frames (30 minutes
    // at 24 a second) run out.
    last["result"] = ended ? (won ? "won" : "lost") : "unfinished";
    last["stars"] = view->getStar();
    last["score"] = view->getScore();
    last["shots"] = shooter->getShotsLaunched();
    // Json::Value has no constructor for long where its Int64 is a different type, and the call
    // would then be ambiguous.
    last["frames"] = static_cast<Json::Int64>(frames);
    last["task"] = pair(view->getGoalCurrent(), view->getGoalTotal());
    print(last);
    std::cout.flush();
    // Comes after the last read through view and shooter, which point into the running scene.
    director->reset();
    return ended ? 0 : 1;
}
} // namespace

LUMIFRAX_TOOL_COMMAND(play, USAGE, runPlay);
