#include "CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool toInt(const char* text, long& out)
{
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && end != text;
}
} // namespace

bool CommandLine::parse(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        long n = 0;
        if (flag == "--headless") headless = true;
        else if (flag == "--gallery") gallery = true;
        else if (flag == "--stats") stats = true;
        else if (flag == "--help" || flag == "-h") help = true;
        else if (flag == "--frames") {
            if (!value(v) || !toInt(v, n) || n < 0) { if (error.empty()) error = "--frames takes a count"; return false; }
            frames = static_cast<int>(n);
        } else if (flag == "--frame-size") {
            int w = 0, h = 0;
            if (!value(v) || std::sscanf(v, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
                if (error.empty()) error = "--frame-size takes WxH";
                return false;
            }
            frameWidth = w;
            frameHeight = h;
        } else if (flag == "--seed") {
            if (!value(v) || !toInt(v, n)) { if (error.empty()) error = "--seed takes a number"; return false; }
            seed = n;
            haveSeed = true;
        } else if (flag == "--level") {
            if (!value(v) || !toInt(v, n) || n < 1 || n > 100000) { if (error.empty()) error = "--level takes a level number from 1"; return false; }
            level = static_cast<int>(n);
        } else if (flag == "--levels") { if (!value(v)) return false; levelFile = v; }
        else if (flag == "--screenshot") { if (!value(v)) return false; screenshot = v; }
        else if (flag == "--dialog") { if (!value(v)) return false; dialog = v; }
        else if (flag == "--autoplay") { if (!value(v)) return false; autoplay = v; }
        else if (flag == "--bot") { if (!value(v)) return false; bot = v; }
        else if (flag == "--script") { if (!value(v)) return false; script = v; }
        else if (flag == "--assets-dir") { if (!value(v)) return false; assetsDir = v; }
        else if (flag == "--writable-dir") { if (!value(v)) return false; writableDir = v; }
        else if (flag == "--log") { if (!value(v)) return false; logFile = v; }
        else if (flag == "--platform") { if (!value(v)) return false; platform.push_back(v); }
        else {
            error = "unknown flag " + flag;
            return false;
        }
    }
    return true;
}

const char* CommandLine::usage()
{
    return "usage: lumifrax [flags]\n"
           "  --headless           no window, no sound device\n"
           "  --frames N           quit after N frames\n"
           "  --frame-size WxH     frame size in pixels (default 720x1280)\n"
           "  --screenshot FILE    write the last frame as PNG\n"
           "  --script FILE        replay timed input events (JSON)\n"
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
           "  --stats              log frames drawn and unchanged, frame times and drawing threads every 5 s\n"
           "  --help               this text\n";
}
