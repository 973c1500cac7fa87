#pragma once

#include <string>
#include <vector>

/// The desktop program's flags.
struct CommandLine {
    /// The largest frame side in pixels --frame-size takes (a 4096 x 4096 frame is 64 MB).
    static constexpr int MAX_FRAME_SIDE = 4096;
    /// The largest --level number.
    static constexpr int MAX_LEVEL = 100000;

    bool headless = false;
    int frames = -1;
    int frameWidth = 720, frameHeight = 1280;
    std::string screenshot;
    std::string script;
    std::string record; ///< --record: where the session's input is written as a script, or empty
    long seed = -1;
    bool haveSeed = false;
    std::string assetsDir;
    std::string writableDir;
    std::string logFile;
    std::vector<std::string> platform; ///< "key=value" overrides of the desktop platform answers
    bool gallery = false;
    int level = -1; ///< level number (from 1) of --level, or -1
    std::string levelFile = "levels/levels.json"; ///< --levels
    std::string dialog; ///< the preview of --dialog, or empty
    std::string autoplay; ///< --autoplay MAP:STAGE or all, or empty
    std::string bot = "careful"; ///< --bot: the autoplay's bot
    bool continueOnce = false;   ///< --continue: the autoplay takes the failure dialog's continue once a level
    bool stats = false; ///< --stats: log frames drawn and skipped, frame times and drawing threads now and then
    bool help = false;
    std::string error;

    /// Reads argv (paths made absolute against the current directory); `error` says what was wrong when it returns
    /// false.
    bool parse(int argc, char** argv);
    /// The help text.
    static const char* usage();
};
