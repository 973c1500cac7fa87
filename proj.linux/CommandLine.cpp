/*
 * Walks argv from left to right, turns each flag into a field of CommandLine and stops at the
 * first argument it cannot take. Numbers, sizes and paths pass through the small helpers above
 * parse, which check or convert the text before a field is set. A failure leaves its message in
 * error and returns false, while fields no flag names keep the header's defaults. A repeated flag
 * overwrites its earlier value, except --platform, whose values collect in order. The one rule
 * that joins two flags is checked after the loop, so their order does not matter.
 */
#include "CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "DesktopPlatform.h"

namespace {
// A whole decimal integer within [low, high]: no sign games, no trailing text, no silent wrap.
bool toInt(const char* text, long long low, long long high, long long& out)
{
    // strtoll skips leading blanks by itself, so " 5" has to be turned away before the call.
    if (!text || !*text || std::strchr(" \t\n", *text)) return false;
    char* end = nullptr;
    // strtoll reports overflow through errno but does not clear it on success, so a value left by
    // an earlier call would look like a failure.
    errno = 0;
    out = std::strtoll(text, &end, 10);
    // For "12a" end stops on the 'a', and for "abc" it stays at the start; both fail. By now out
    // is written even if the result is false, so callers use it only after true.
    return errno == 0 && end != text && *end == '\0' && out >= low && out <= high;
}

// "WxH" with both sides within [1, max].
bool toSize(const std::string& text, int max, int& w, int& h)
{
    // "720x1280" splits into "720" and "1280"; "1x2x3" leaves "2x3" on the right, which toInt
    // refuses.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!toInt(text.substr(0, x).c_str(), 1, max, a) || !toInt(text.substr(x + 1).c_str(), 1, max, b)) return false;
    // Both sides have passed by here, so a refused size leaves w and h untouched.
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// Paths on the command line mean what a shell user expects: relative to the current directory.
std::string absolute(const std::string& path)
{
    // An empty path stays empty instead of becoming the current directory.
    if (path.empty() || path[0] == '/') return path;
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof buf)) return path;
    return std::string(buf) + "/" + path;
}
} // namespace

bool CommandLine::parse(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        const char* v = nullptr;
        // Advances i past the value so the loop does not read it as a flag. Whatever comes next is
        // taken, leading dash or not, which is what lets "--seed -5" work.
        auto value = [&]() {
            if (i + 1 >= argc) return error = flag + " needs a value", false;
            v = argv[++i];
            return true;
        };
        // When value() has already written "needs a value", that message stays; otherwise the
        // reason is what the flag accepts. The result is false either way, so callers can return
        // it directly.
        auto refuse = [&](const std::string& what) {
            if (error.empty()) error = flag + " " + what;
            return false;
        };
        long long n = 0;
        if (flag == "--headless") headless = true;
        else if (flag == "--gallery") gallery = true;
        else if (flag == "--stats") stats = true;
        else if (flag == "--continue") continueOnce = true;
        else if (flag == "--help" || flag == "-h") help = true;
        else if (flag == "--frames") {
            // The short circuit keeps v from being read when no value followed. Negative counts
            // are refused, which leaves -1 to mean that no limit was given.
            if (!value() || !toInt(v, 0, INT_MAX, n)) return refuse("takes a count from 0 to " + std::to_string(INT_MAX));
            frames = static_cast<int>(n);
        } else if (flag == "--frame-size") {
            if (!value() || !toSize(v, MAX_FRAME_SIDE, frameWidth, frameHeight))
                return refuse("takes WxH, each side from 1 to " + std::to_string(MAX_FRAME_SIDE));
        } else if (flag == "--seed") {
            // The bounds are those of long, so the cast below loses nothing even where long is
            // narrower than long long.
            if (!value() || !toInt(v, LONG_MIN, LONG_MAX, n)) return refuse("takes a whole number");
            seed = static_cast<long>(n);
            haveSeed = true;
        } else if (flag == "--level") {
            if (!value() || !toInt(v, 1, MAX_LEVEL, n)) return refuse("takes a level number from 1 to " + std::to_string(MAX_LEVEL));
            level = static_cast<int>(n);
        } else if (flag == "--platform") {
            if (!value()) return false;
            // Checked here because the runner later ignores the result of applyOverride.
            if (!DesktopPlatform::isOverride(v)) return refuse(std::string(v) + ": no such answer, or not true/false");
            platform.push_back(v);
        } else if (flag == "--dialog") {
            // The text of --dialog, --autoplay and --bot is stored as given; the runner judges it
            // when it puts it to use.
            if (!value()) return false;
            dialog = v;
        } else if (flag == "--autoplay") {
            if (!value()) return false;
            autoplay = v;
        } else if (flag == "--bot") {
            if (!value()) return false;
            bot = v;
        } else if (flag == "--screenshot" || flag == "--script" || flag == "--assets-dir" || flag == "--writable-dir" ||
                   flag == "--log" || flag == "--levels" || flag == "--record") {
            if (!value()) return false;
            // An empty path would pass through absolute unchanged and then look like a flag that
            // was not given.
            if (!*v) return refuse("needs a path");
            std::string path = absolute(v);
            if (flag == "--screenshot") screenshot = path;
            else if (flag == "--script") script = path;
            else if (flag == "--assets-dir") assetsDir = path;
            else if (flag == "--writable-dir") writableDir = path;
            else if (flag == "--levels") levelFile = path;
            else if (flag == "--record") record = path;
            else logFile = path;
        } else {
            error = "unknown flag " + flag;
            return false;
        }
    }
    // A count of 0 leaves no frame to save. The default of -1 passes, since such a run draws until
    // it is ended.
    if (!screenshot.empty() && frames == 0) return error = "--screenshot needs at least one frame", false;
    return true;
}

const char* CommandLine::usage()
{
    // One string literal, so the caller has nothing to free. The limits and defaults in it are
    // typed by hand and have to be kept in step with the header.
    return "usage: lumifrax [flags]\n"
           "  --headless           no window, no sound device\n"
           "  --frames N           quit after N frames (without it every mode runs at 24 frames a second)\n"
           "  --frame-size WxH     frame size in pixels (default 720x1280, at most 4096 a side)\n"
           "  --screenshot FILE    write the last frame as PNG\n"
           "  --script FILE        replay timed input events (JSON)\n"
           "  --record FILE        write every touch, key and window event as a script (replay it with\n"
           "                       --script FILE and the seed the log names)\n"
           "  --seed N             seed of the random generator (default: the time)\n"
           "  --assets-dir DIR     content root (default: assets/ next to the program)\n"
           "  --writable-dir DIR   save folder (default: $XDG_DATA_HOME/lumifrax)\n"
           "  --log FILE           also append the log to FILE\n"
           "  --platform KEY=VALUE override one desktop platform answer (repeatable)\n"
           "  --gallery            show every bubble instead of the game\n"
           "  --level N            play level N (from 1) of the level file instead of the game\n"
           "  --levels FILE        the level file of --level (default levels/levels.json)\n"
           "  --dialog NAME[:LANG] open a dialog, tutorial tip or page over level 1 (msg, query, query-tip,\n"
           "                       waiting, tip, tip-turn, tutorial-1 ... tutorial-15, bars; LANG cn, en or hk)\n"
           "  --autoplay MAP:STAGE play that stage (both from 1) from its start with the bot, or all: every stage\n"
           "                       from the first not yet won; logs one result line per level, the save keeps it\n"
           "  --bot NAME           the autoplay's bot: careful (default) or random\n"
           "  --continue           the autoplay continues a lost level once (the failure dialog's offer) before\n"
           "                       giving up\n"
           "  --stats              log frames drawn and unchanged, frame times and drawing threads every 5 s\n"
           "  --help               this text\n";
}
