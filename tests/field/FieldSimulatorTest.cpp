// lumifrax-tool sim: what it prints, and that the same seed and shots print the same.
#include <gtest/gtest.h>

#include <json/json.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/core.h"
#include "support/ToolRunner.h"

namespace {
struct SimRun : test_support::ToolRun {
    std::vector<Json::Value> lines;
};

SimRun runSim(const std::string& input)
{
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's input. Within one process each run replaces the file, so runs must follow one
    // another.
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + "sim-input-" + std::to_string(getpid()) + ".json";
    engine::FileUtils::getInstance()->writeStringToFile(input, path);
    SimRun run;
    // Only the base part is assigned, so the exit code and output are filled in while the parsed
    // lines stay empty for the loop below.
    static_cast<test_support::ToolRun&>(run) = test_support::runLumifraxTool("sim < " + path);
    std::istringstream text(run.out);
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    for (std::string line; std::getline(text, line);) {
        Json::Value v;
        std::string errors;
        // A line that does not parse is kept as a string value, so the line count still matches
        // the output and a failed check shows the offending text.
        if (!reader->parse(line.data(), line.data() + line.size(), &v, &errors)) v = Json::Value("not JSON: " + line);
        run.lines.push_back(v);
    }
    return run;
}

// One level of the developer file, as the simulator takes it.
std::string levelElement(int n)
{
    // The level number counts from 1, the array from 0. The element is written back as JSON text
    // because the input is put together from text.
    std::string text = engine::FileUtils::getInstance()->getStringFromFile("levels/levels.json");
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value doc;
    std::string errors;
    reader->parse(text.data(), text.data() + text.size(), &doc, &errors);
    return Json::writeString(Json::StreamWriterBuilder(), doc["levels"][n - 1]);
}

// Level and shots are pasted in as raw JSON: the level is a whole value, the shots a
// comma-separated list without brackets. An empty string for the shots gives an empty array.
std::string input(const std::string& level, long seed, const std::string& shots)
{
    return "{\"level\": " + level + ", \"seed\": " + std::to_string(seed) + ", \"vip\": 0, \"shots\": [" + shots + "]}";
}

const char* const kShots = "{\"kind\": 1, \"colour\": 2, \"dir\": [0, 1]},"
                           "{\"kind\": 1, \"colour\": 0, \"dir\": [-0.4, 1]},"
                           "{\"kind\": 100, \"colour\": -1, \"dir\": [0.3, 1]},"
                           "{\"kind\": 1, \"colour\": 1, \"dir\": [2, 1]},"
                           "{\"kind\": 101, \"colour\": -1, \"dir\": [0, 1]}";
} // namespace

TEST(FieldSimulator, PrintsThePlacedLevelThenOneLinePerShot)
{
    SimRun run = runSim(input(levelElement(1), 5, kShots));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_EQ(run.lines.size(), 6u) << run.out;
    const Json::Value& placed = run.lines[0];
    ASSERT_TRUE(placed.isObject()) << placed;
    EXPECT_EQ(placed["state"].asString(), "ready");
    EXPECT_EQ(placed["grid"].size(), 63u);
    EXPECT_EQ(placed["task"].size(), 2u);
    const Json::Value& first = run.lines[1];
    ASSERT_TRUE(first.isObject()) << first;
    for (const char* key : {"accepted", "track", "cell", "hit", "burst", "fall", "triggered", "state", "task", "grid",
                            "scored", "events", "cards"})
        EXPECT_TRUE(first.isMember(key)) << key;
    EXPECT_TRUE(first["accepted"].asBool());
    // Straight up into the pink rows: the shot rests under them and bursts them all.
    EXPECT_EQ(first["cell"][1].asInt(), 6);
    EXPECT_GT(first["burst"].size(), 20u);
    EXPECT_TRUE(first["scored"].asBool());
    EXPECT_EQ(first["events"][0][0].asString(), "setExplodedNum");
    EXPECT_NEAR(first["track"][0][1].asDouble(), 115.79 - 926, 0.01);
    // The fireball burns straight through to the top and never rests on the grid.
    EXPECT_TRUE(run.lines[5]["accepted"].asBool());
    EXPECT_TRUE(run.lines[5]["cell"].isNull());
    EXPECT_EQ(run.lines[5]["track"].size(), 2u);
    EXPECT_GT(run.lines[5]["burst"].size(), 0u);
    // Searches the printed array as text, which covers all five entries at once: any entry
    // containing the digit 1 fails.
    EXPECT_EQ(Json::writeString(Json::StreamWriterBuilder(), run.lines[5]["cards"]).find("1"), std::string::npos);
    EXPECT_EQ(run.lines[5]["cards"].size(), 5u);
}

TEST(FieldSimulator, TheSameSeedAndShotsPrintTheSame)
{
    // Level 2 has random bubbles, dealt from the seed.
    std::string level = levelElement(2);
    // The first two runs differ in nothing and the third only in its seed, so a difference in the
    // third can come only from the seed.
    SimRun a = runSim(input(level, 42, kShots));
    SimRun b = runSim(input(level, 42, kShots));
    SimRun c = runSim(input(level, 43, kShots));
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
}

TEST(FieldSimulator, RefusesInputItCannotUse)
{
    // The three basic refusals: no level, text that is not JSON, and a direction with one
    // component instead of two.
    EXPECT_EQ(runSim("{\"shots\": []}").exitCode, 1);
    EXPECT_EQ(runSim("not json").exitCode, 1);
    EXPECT_EQ(runSim(input(levelElement(1), 1, "{\"kind\": 1, \"dir\": [1]}")).exitCode, 1);
    // Typos and values out of range would run something else than asked: refused.
    const std::string level = levelElement(1);
    // Each input is meant to be wrong in one place, such as "shot" for "shots" or "color" for
    // "colour". The direction 1e39 fits a double but exceeds the largest float, about 3.4e38. The
    // failure message shows just the last 120 characters, since the long level text comes first
    // and the faulty part near the end.
    for (const std::string& bad : {
             input(level, 1, "") + " trailing",
             "{\"level\": " + level + ", \"shot\": []}",
             "{\"level\": " + level + ", \"vip\": 99}",
             "{\"level\": " + level + ", \"character\": -1}",
             "{\"level\": " + level + ", \"seed\": 1e300}",
             input(level, 1, "{\"kind\": 1, \"colour\": 99, \"dir\": [0, 1]}"),
             input(level, 1, "{\"kind\": 999, \"dir\": [0, 1]}"),
             input(level, 1, "{\"kind\": 102, \"colour\": 6, \"dir\": [0, 1]}"),
             input(level, 1, "{\"kind\": 1, \"dir\": [0, 1], \"color\": 2}"),
             input(level, 1, "{\"kind\": 1, \"dir\": [0, 1e39]}"),
         })
        EXPECT_EQ(runSim(bad).exitCode, 1) << bad.substr(bad.size() > 120 ? bad.size() - 120 : 0);
    // The counterpart: the same level with no shots is accepted and prints the placed line alone,
    // so the refusals above are not caused by the level.
    SimRun run = runSim(input(levelElement(1), 1, ""));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines.size(), 1u);
}

TEST(FieldSimulator, ALevelShotIsNotAcceptedAndTheNextFlies)
{
    // A horizontal shot is valid input that the field declines: the run goes on, the shot still
    // gets its line, and the state stays ready for the next one. Kind and colour are left out
    // here, so both are optional.
    SimRun run = runSim(input(levelElement(1), 1, "{\"dir\": [1, 0]}, {\"dir\": [0, 1]}"));
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_FALSE(run.lines[1]["accepted"].asBool());
    EXPECT_EQ(run.lines[1]["state"], "ready");
    EXPECT_TRUE(run.lines[2]["accepted"].asBool());
}

TEST(FieldSimulator, SpecialsPetSkillsAndCardsActAsInTheGame)
{
    // Row 0 of stones; in row 1 a line blast between two plain bubbles. (Level files have no card code: cards
    // come with the campaign's stages.)
    const std::string level = "{\"level\": {\"queue\": \"20\", \"mode\": \"classic\", \"graph\": ["
                              "{\"x\":\"3\",\"y\":\"0\",\"type\":\"6\",\"color\":\"-1\"},"
                              "{\"x\":\"4\",\"y\":\"0\",\"type\":\"6\",\"color\":\"-1\"},"
                              "{\"x\":\"5\",\"y\":\"0\",\"type\":\"6\",\"color\":\"-1\"},"
                              "{\"x\":\"6\",\"y\":\"0\",\"type\":\"6\",\"color\":\"-1\"},"
                              "{\"x\":\"3\",\"y\":\"1\",\"type\":\"1\",\"color\":\"2\"},"
                              "{\"x\":\"4\",\"y\":\"1\",\"type\":\"15\",\"color\":\"-1\"},"
                              "{\"x\":\"5\",\"y\":\"1\",\"type\":\"1\",\"color\":\"4\"}]}}";
    // One bad shot refuses the whole run, even though the two before it are valid. The run is then
    // repeated without it.
    SimRun run = runSim("{\"level\": " + level + ", \"pet\": 2, \"shots\": ["
                        "{\"kind\": 1, \"colour\": 0, \"dir\": [-0.05, 1]},"
                        "{\"kind\": 102, \"level\": 3, \"dir\": [0, 1]},"
                        "{\"kind\": 102, \"level\": 4, \"dir\": [0, 1]}]}");
    ASSERT_EQ(run.exitCode, 1) << "level 4 is refused";
    run = runSim("{\"level\": " + level + ", \"pet\": 2, \"shots\": ["
                 "{\"kind\": 1, \"colour\": 0, \"dir\": [-0.05, 1]},"
                 "{\"kind\": 102, \"level\": 3, \"dir\": [0, 1]}]}");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_EQ(run.lines.size(), 3u) << run.out;
    const Json::Value& blast = run.lines[1];
    // One trigger and two bursts match the line blast and the two plain bubbles at its sides.
    EXPECT_EQ(blast["triggered"].size(), 1u) << blast;
    EXPECT_EQ(blast["burst"].size(), 2u) << "the blast's row";
    EXPECT_EQ(blast["cards"].size(), 5u);
    // The pet's skill (2, the small burst) at level 3 takes two rings around its cell: the roof but its far end.
    const Json::Value& skill = run.lines[2];
    EXPECT_TRUE(skill["accepted"].asBool());
    EXPECT_EQ(skill["triggered"][0][2].asInt(), 102);
    // Of the four stones at columns 3 to 6 only the one at column 3 is left.
    ASSERT_EQ(skill["grid"].size(), 1u) << skill;
    EXPECT_EQ(skill["grid"][0][0].asInt(), 3);
}

TEST(FieldSimulator, ReportsTheBucketsCreaturesComboFeverEnergyAndScore)
{
    SimRun run = runSim(input(levelElement(1), 5, kShots));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const Json::Value& creatures = run.lines[0]["creatures"];
    ASSERT_EQ(creatures.size(), 2u) << run.lines[0];
    EXPECT_NE(creatures[0][0].asInt(), creatures[1][0].asInt()) << "two slots";
    EXPECT_EQ(creatures[0][1].asInt(), 0) << "blue";
    // The combo is recomputed here as a reference: it grows by one with each shot that scores and
    // falls back to 0 with one that does not. Shots that were not accepted or report no hit leave
    // the expected value as it was.
    int landed = 0, fromBuckets = 0, before = 0, combo = 0;
    for (size_t i = 1; i < run.lines.size(); ++i) {
        const Json::Value& line = run.lines[i];
        for (const char* key : {"landings", "lost", "creatures", "combo", "fever", "energy", "score"})
            ASSERT_TRUE(line.isMember(key)) << key << " on line " << i;
        for (const Json::Value& l : line["landings"]) {
            const int bucket = l[0].asInt(), score = l[1].asInt();
            ASSERT_TRUE(bucket >= 0 && bucket <= 4) << l;
            // The buckets are symmetrical: 1000 in the middle, 500 beside it and 100 at the ends.
            // A landing pays this or exactly double, so bucket 1 may give 500 or 1000 and nothing
            // between.
            const int plain = bucket == 2 ? 1000 : bucket == 1 || bucket == 3 ? 500 : 100;
            EXPECT_TRUE(score == plain || score == 2 * plain) << l;
            fromBuckets += score;
            ++landed;
        }
        EXPECT_GE(line["score"].asInt(), before + 0) << "a running total";
        before = line["score"].asInt();
        if (line["accepted"].asBool() && line["hit"].isArray()) {
            combo = line["scored"].asBool() ? combo + 1 : 0;
            EXPECT_EQ(line["combo"].asInt(), combo) << i;
            EXPECT_GT(line["energy"].asDouble(), 0) << i;
        }
    }
    EXPECT_GT(landed, 0) << run.out;
    // At least, not equal: the total may also hold points that did not come from buckets.
    EXPECT_GE(before, fromBuckets) << "the total holds every landing";
}

TEST(FieldSimulator, RunsInTwoProcessesLandTheSameBubblesInTheSameBuckets)
{
    std::string in = input(levelElement(1), 8, kShots);
    SimRun a = runSim(in);
    SimRun b = runSim(in);
    ASSERT_EQ(a.exitCode, 0);
    // Equal line counts are needed before the loop, which uses one index for both runs.
    ASSERT_EQ(a.lines.size(), b.lines.size());
    int landed = 0;
    for (size_t i = 1; i < a.lines.size(); ++i) {
        EXPECT_EQ(a.lines[i]["landings"], b.lines[i]["landings"]) << i;
        EXPECT_EQ(a.lines[i]["score"], b.lines[i]["score"]) << i;
        EXPECT_EQ(a.lines[i]["creatures"], b.lines[i]["creatures"]) << i;
        landed += static_cast<int>(a.lines[i]["landings"].size());
    }
    // Without a single landing the comparisons above would match empty lists and prove little.
    EXPECT_GT(landed, 0) << a.out;
}

TEST(FieldSimulator, LinesAreTheBytesJsoncppWritesForTheSameValues)
{
    // The simulator writes its lines directly; each must be what jsoncpp prints for the values it holds (members
    // in name order, 9 significant digits, ".0" on integral reals), so readers comparing bytes see no change.
    std::string shots;
    for (int i = 0; i < 40; ++i) {
        // A cycle of eight kinds, five of them plain. Plain shots go through colours 0 to 4 and
        // the others take -1, while the sideways part runs from -4 * 0.137 = -0.548 to 0.548 in
        // nine steps. The differing cycle lengths vary the combinations.
        const int kinds[] = {1, 1, 1, 100, 1, 101, 1, 102};
        shots += (i ? "," : "") + std::string("{\"kind\": ") + std::to_string(kinds[i % 8]) + ", \"colour\": " +
                 std::to_string(kinds[i % 8] == 1 ? i % 5 : -1) + ", \"dir\": [" + std::to_string((i % 9 - 4) * 0.137) +
                 ", 1]}";
    }
    SimRun run = runSim("{\"level\": " + levelElement(5) + ", \"seed\": 11, \"pet\": 3, \"shots\": [" + shots + "]}");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_EQ(run.lines.size(), 41u);
    Json::StreamWriterBuilder writer;
    // An empty indentation makes jsoncpp write each value on one line, as the simulator does. Each
    // printed line is parsed and written again, and the result must equal the original text.
    writer["indentation"] = "";
    writer["precision"] = 9;
    writer["precisionType"] = "significant";
    std::istringstream text(run.out);
    size_t n = 0;
    for (std::string line; std::getline(text, line); ++n)
        ASSERT_EQ(line, Json::writeString(writer, run.lines[n])) << "line " << n;
}
