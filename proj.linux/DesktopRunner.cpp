#include "DesktopRunner.h"

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

#include "DesktopPlatform.h"
#include "app/AppDelegate.h"
#include "engine/core/core.h"

namespace {
std::string executableDir()
{
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(0, path.find_last_of('/'));
}

std::string defaultWritableDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/lumifrax/";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/lumifrax/";
}

// The desktop's answers to the platform calls, from the writable folder's file and the --platform flags.
bool installPlatform(const std::vector<std::string>& overrides)
{
    auto platform = DesktopPlatform::load(engine::FileUtils::getInstance()->getWritablePath());
    for (const std::string& assignment : overrides) {
        if (!platform->applyOverride(assignment)) {
            engine::log("--platform %s: no such answer, or not true/false", assignment.c_str());
            return false;
        }
    }
    Platform::install(std::move(platform));
    return true;
}
} // namespace

bool DesktopRunner::setUpFiles()
{
    if (!options_.logFile.empty() && !engine::Log::openFile(options_.logFile))
        engine::log("cannot open the log file %s", options_.logFile.c_str());
    auto* files = engine::FileUtils::getInstance();
    files->setAssetsRoot(options_.assetsDir.empty() ? executableDir() + "/assets" : options_.assetsDir);
    files->setWritablePath(options_.writableDir.empty() ? defaultWritableDir() : options_.writableDir);
    if (!files->isDirectoryExist(files->getAssetsRoot() + "images")) {
        engine::log("no content under %simages (use --assets-dir)", files->getAssetsRoot().c_str());
        return false;
    }
    return true;
}

int DesktopRunner::run()
{
    if (!setUpFiles() || !installPlatform(options_.platform)) return 1;

    engine::InputScript script;
    if (!options_.script.empty() && !script.load(options_.script)) return 1;

    engine::Director* director = engine::Director::getInstance();
    engine::Size frame(static_cast<float>(options_.frameWidth), static_cast<float>(options_.frameHeight));
    long seed = options_.haveSeed ? options_.seed : static_cast<long>(std::time(nullptr));
    AppDelegate app(frame, seed);
    if (!app.applicationDidFinishLaunching()) return 1;

    for (unsigned frameIndex = 0; !director->isEnding(); ++frameIndex) {
        if (options_.frames >= 0 && frameIndex >= static_cast<unsigned>(options_.frames)) break;
        script.inject(frameIndex, director->getEventDispatcher());
        director->step();
    }
    director->reset();
    return 0;
}
