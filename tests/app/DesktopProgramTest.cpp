// The desktop program as a user meets it: its flags, and how it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "proj.linux/CommandLine.h"
#include "engine/core/core.h"
#include "engine/render/render.h"
#include "support/ToolRunner.h"

namespace {
// The tests check the desktop program at three levels: the flag parser and the window fitting are
// called directly, and the built program is run as a child process and judged by its exit code,
// its output and the files it leaves. The helper here turns a list of strings into the argc and
// argv that the parser takes. The tests that run the program and need files use a scratch folder
// of their own, so saves, logs and pictures do not mix. The exit code is 0 for a good run, 1 when
// no window can be shown and 2 for bad flags.
bool parse(std::vector<std::string> args, CommandLine& out)
{
    // The program name takes the argv[0] place. It must go in before the pointers are taken,
    // because an insert moves the strings and would leave the pointers dangling.
    args.insert(args.begin(), "lumifrax");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return out.parse(static_cast<int>(argv.size()), argv.data());
}

using Scratch = test_support::ScratchFolder;
} // namespace

TEST(CommandLine, RefusesValuesThatWouldWrapOrTrail)
{
    // Each inner list is one command line. 4294967296 is 2^32 and would wrap to 0 in 32 bits;
    // 100001 is one above the highest level taken; others trail off after a good number, lack
    // their value or name no known flag.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "4294967296"}, {"--frames", "-1"},          {"--frames", "12x"},       {"--frames", ""},
        {"--frames", " 3"},         {"--seed", "1e300"},         {"--seed", "99999999999999999999"},
        {"--level", "0"},           {"--level", "100001"},       {"--level", "99999999999"},
        {"--frame-size", "720x1280junk"},                        {"--frame-size", "30000x30000"},
        {"--frame-size", "0x10"},   {"--frame-size", "x"},       {"--frame-size", "-5x10"},
        {"--platform", "volume=3"}, {"--platform", "musicState=off"},
        {"--frames", "0", "--screenshot", "f.png"},              {"--script", ""},         {"--frames"},
        {"--nonsense"},
    };
    for (const auto& args : bad) {
        // A new object for each line, so an error text left by an earlier one cannot pass for this
        // one's.
        CommandLine options;
        std::string shown;
        for (const std::string& a : args) shown += a + " ";
        EXPECT_FALSE(parse(args, options)) << shown;
        EXPECT_FALSE(options.error.empty()) << shown;
    }
}

TEST(CommandLine, TakesTheFullRangesAndMakesPathsAbsolute)
{
    CommandLine options;
    // The numbers sit on the edges of their ranges: the largest int for the frames, the smallest
    // 64-bit long for the seed and the highest level.
    ASSERT_TRUE(parse({"--frames", "2147483647", "--frame-size", "4096x1", "--seed", "-9223372036854775808",
                       "--level", "100000", "--platform", "musicState=false", "--script", "a/s.json",
                       "--assets-dir", "/abs", "--screenshot", "shot.png"},
                      options))
        << options.error;
    EXPECT_EQ(options.frames, INT_MAX);
    EXPECT_EQ(options.frameWidth, 4096);
    EXPECT_EQ(options.frameHeight, 1);
    EXPECT_EQ(options.seed, LONG_MIN);
    EXPECT_EQ(options.level, 100000);
    // Relative paths are expected to be joined to the current folder, while the one that is
    // already absolute stays as given.
    char cwd[PATH_MAX];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(options.script, std::string(cwd) + "/a/s.json");
    EXPECT_EQ(options.screenshot, std::string(cwd) + "/shot.png");
    EXPECT_EQ(options.assetsDir, "/abs");
}

TEST(WindowSize, ShrinksToTheUsableAreaKeepingTheAspect)
{
    // The side that is short of room sets the scale and the other is rounded down: 1080 x 720 /
    // 1280 = 607.5 gives 607, and 600 x 1280 / 720 = 1066.7 gives 1066. Rounding up could break
    // the aspect bound or leave the area.
    struct Case {
        int areaW, areaH, w, h, fitW, fitH;
    } cases[] = {
        {1920, 1080, 720, 1280, 607, 1080},  // a landscape screen: height bound
        {600, 2000, 720, 1280, 600, 1066},   // narrow: width bound
        {1920, 1400, 720, 1280, 720, 1280},  // fits already
        {0, 0, 720, 1280, 720, 1280},        // no answer from the display
        {100, 1, 4096, 4096, 1, 1},          // never below a pixel
    };
    for (const Case& c : cases) {
        // fitInside changes its last two arguments in place, so it gets copies.
        int w = c.w, h = c.h;
        engine::WindowRenderer::fitInside(c.areaW, c.areaH, w, h);
        EXPECT_EQ(w, c.fitW) << c.areaW << "x" << c.areaH;
        EXPECT_EQ(h, c.fitH) << c.areaW << "x" << c.areaH;
    }
}

TEST(DesktopProgram, BadFlagsExitTwoWithOneLine)
{
    for (const char* args : {"--frames 4294967296", "--platform volume=3", "--frame-size 1x1x", "--what"}) {
        test_support::ToolRun run = test_support::runLumifrax(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        // A single newline means that the error comes alone, with no usage text or start-up log
        // around it.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << args << ": " << run.out;
    }
}

TEST(DesktopProgram, AskedForAWindowWithoutADisplayItSaysSoAndFails)
{
    // The line is only reached on a machine without a display, as CI is.
    if (::getenv("DISPLAY") || ::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is there";
    Scratch dir;
    // There is no --headless, so the program needs a window. The flags themselves are good, hence
    // exit code 1 and not 2.
    test_support::ToolRun run = test_support::runLumifrax("--frames 1 --writable-dir " + dir.path);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("no window could be shown"), std::string::npos) << run.out;
}

TEST(DesktopProgram, ATerminationSignalQuitsCleanlyWithTheSaveWritten)
{
    for (const char* signal : {"TERM", "INT"}) {
        Scratch dir;
        // Unlimited frames, paced: the run ends only by the signal, sent once the game has started.
        const std::string log = dir.path + "/run.log";
        // The shell starts the game in the background and looks into its log up to 200 times, 0.05
        // s apart, about 10 s in all, until the launch has got to the design resolution line. Only
        // then does it send the signal. wait hands on the exit code and echo makes it the sole
        // output, so "0\n" means an orderly return; a process killed by TERM would show 143.
        test_support::ToolRun run = test_support::runShell(
            std::string(LUMIFRAX_BINARY_DIR) + "/lumifrax --headless --writable-dir " + dir.path + " --log " + log +
            " >/dev/null 2>&1 & pid=$!; for i in $(seq 200); do grep -q 'Design resolution' " + log +
            " 2>/dev/null && break; sleep 0.05; done; kill -" + signal + " $pid; wait $pid; echo $?");
        EXPECT_EQ(run.out, "0\n") << signal;
        std::ifstream save(dir.path + "/settings.json");
        EXPECT_TRUE(save.good()) << signal;
        std::ifstream lines(log);
        // The extra parentheses around the first argument keep this from being read as a function
        // declaration.
        std::string all((std::istreambuf_iterator<char>(lines)), std::istreambuf_iterator<char>());
        EXPECT_NE(all.find("stopped by a signal"), std::string::npos) << signal;
    }
}

TEST(DesktopProgram, TheSoundLibrariesKeepTheirNoiseOutOfTheLog)
{
    // Without a sound card ALSA would print its own lines before ours; with one, nothing is printed either way.
    Scratch dir;
    test_support::ToolRun run =
        test_support::runLumifrax("--frames 1 --screenshot " + dir.path + "/shot.png --writable-dir " + dir.path);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("ALSA lib"), std::string::npos) << run.out;
}

TEST(DesktopProgram, ARecordedSessionReplaysToTheSameScreen)
{
    Scratch dir;
    const std::string script = dir.path + "/played.json", recorded = dir.path + "/recorded.json";
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the program opens it.
    std::ofstream(script) << R"([
        {"frame": 8, "type": "key", "key": "tab"},
        {"frame": 12, "type": "drag", "from": [320, 300], "to": [220, 760], "frames": 5},
        {"frame": 30, "type": "window", "state": "background"},
        {"frame": 34, "type": "window", "state": "foreground"},
        {"frame": 50, "type": "drag", "from": [320, 300], "to": [430, 800], "frames": 5}
    ])";
    // Level, seed and frame count are the same for each run, and the save folder is named after
    // the picture, so no run starts from progress that another one left. The last drag ends around
    // frame 55, well within the 90.
    auto play = [&](const std::string& input, const std::string& more, const std::string& shot) {
        std::string saves = dir.path + "/saves-" + shot;
        return test_support::runLumifrax("--headless --level 1 --seed 3 --frames 90 --writable-dir " + saves +
                                         " --script " + input + " --screenshot " + dir.path + "/" + shot + ".png" + more);
    };
    // A file that cannot be opened gives an empty string here, not a failure.
    auto bytes = [&](const std::string& shot) {
        std::ifstream in(dir.path + "/" + shot + ".png", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // This run has to come first: it writes the recording that the next one plays.
    test_support::ToolRun first = play(script, " --record " + recorded, "first");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(first.out.find("recording input to " + recorded), std::string::npos) << first.out;
    ASSERT_EQ(play(recorded, "", "replayed").exitCode, 0);
    ASSERT_EQ(play(script, "", "unrecorded").exitCode, 0);

    engine::InputScript played, replayed;
    ASSERT_TRUE(played.load(script));
    ASSERT_TRUE(replayed.load(recorded));
    // Five steps are expected back. A drag spread over five frames must be recorded as one step,
    // not as one per frame.
    ASSERT_EQ(replayed.steps().size(), played.steps().size()) << "every step the game received, once";
    // Without this, pictures that were all absent would compare as equal below.
    EXPECT_FALSE(bytes("first").empty());
    EXPECT_EQ(bytes("replayed"), bytes("first")) << "the replay ends on the very same screen";
    EXPECT_EQ(bytes("unrecorded"), bytes("first")) << "recording changes nothing the game does";
}
