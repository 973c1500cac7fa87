/*
 * Sets up one run of the game from the parsed flags, drives its frame loop and shuts it down in
 * order. Files come first, since the platform answers are read from the writable folder, then
 * audio, the renderer and the app, and last the screens or the bot the flags ask for. Inside the
 * loop, window and script input reach the game through one lambda before the director steps. A
 * signal, the director, a closed event source or the frame limit ends the loop, and all of these
 * lead to the same saving and teardown.
 */
#include "DesktopRunner.h"

#include <SDL.h>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <unistd.h>

#include "DesktopPlatform.h"
#include "FrameStats.h"
#include "SdlEvents.h"
#include "WindowFocus.h"
#include "app/AppDelegate.h"
#include "app/Autoplay.h"
#include "app/DialogPreview.h"
#include "app/FieldStage.h"
#include "app/GalleryLayer.h"
#include "app/LevelPlayLayer.h"
#include "app/ScreenSwitch.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/render/render.h"
#include "state/GameSettings.h"

namespace {
// Looks up the running program through /proc, so the result does not depend on the current
// directory. A program at /opt/game/lumifrax gives /opt/game.
std::string executableDir()
{
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    // readlink adds no terminating zero, so the string is built from the returned length.
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(0, path.find_last_of('/'));
}

// A variable that is set but empty counts as unset. With only HOME=/home/me this gives
// /home/me/.local/share/lumifrax/, and the final slash matters because file names are appended
// directly.
std::string defaultWritableDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/lumifrax/";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/lumifrax/";
}

// The desktop's answers to the platform calls, from the writable folder's file and the --platform flags (checked
// when the flags were read).
void installPlatform(const std::vector<std::string>& overrides)
{
    // The overrides go on after load has done any writing, so they hold for this run only. They
    // apply in command-line order, and the last one for a key wins.
    auto platform = DesktopPlatform::load(engine::FileUtils::getInstance()->getWritablePath());
    for (const std::string& assignment : overrides) platform->applyOverride(assignment);
    Platform::install(std::move(platform));
}

// A type the language lets a signal handler write; volatile makes the loop read it again on each
// pass.
volatile std::sig_atomic_t stopRequested = 0;

// Only raises the flag, because logging and saving are not allowed inside a signal handler.
void requestStop(int) { stopRequested = 1; }

// Ctrl-C and SIGTERM end the frame loop, so the game quits the ordinary way with its save written. SDL's own
// handlers would only queue a quit event, which nobody reads without a window.
void catchStopSignals()
{
    // SDL reads the hint when it initialises, so this has to come before any SDL start-up.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
} // namespace

// The log file is opened first so that later messages reach it, and failing to open it does not
// stop the run. Missing content does: without an images folder the result is false.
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

// Returns 0 for an ordinary end, 1 when set-up or the screenshot fails, and 2 for a bad autoplay
// target or bot name. An autoplay run otherwise returns the bot's own exit code.
int DesktopRunner::run()
{
    catchStopSignals();
    if (!setUpFiles()) return 1;
    installPlatform(options_.platform);

    engine::InputScript script;
    if (!options_.script.empty() && !script.load(options_.script)) return 1;

    engine::AudioEngine::getInstance()->init(options_.headless);
    std::unique_ptr<engine::Renderer> renderer = makeRenderer();
    if (!renderer) {
        engine::AudioEngine::getInstance()->end();
        return 1;
    }
    // Null for the offscreen and null renderers; without a window no SDL events are polled.
    auto* window = dynamic_cast<engine::WindowRenderer*>(renderer.get());

    engine::Director* director = engine::Director::getInstance();
    engine::Size frame(static_cast<float>(options_.frameWidth), static_cast<float>(options_.frameHeight));
    // Kept in a variable because the recording message below names it, and a replay needs the same
    // number.
    long seed = options_.haveSeed ? options_.seed : static_cast<long>(std::time(nullptr));
    AppDelegate app(frame, seed);
    if (!app.applicationDidFinishLaunching()) return 1;
    director->setRenderer(renderer.get());
    if (options_.gallery) ScreenSwitch::show(GalleryLayer::create());
    // The default of -1 means no level was asked for, and numbers start at 1.
    if (options_.level >= 1)
        ScreenSwitch::show(FieldStage::createScene(), LevelPlayLayer::create(options_.level, options_.levelFile));
    if (!options_.dialog.empty() && !DialogPreview::show(options_.dialog)) return 1;
    std::unique_ptr<Autoplay> autoplay;
    if (!options_.autoplay.empty()) {
        Autoplay::Options play;
        play.continueOnce = options_.continueOnce;
        if (!Autoplay::parseTarget(options_.autoplay, play) || !Bot::styleNamed(options_.bot, play.style)) {
            engine::log("--autoplay takes MAP:STAGE or all, --bot careful or random");
            return 2;
        }
        autoplay = std::make_unique<Autoplay>(play);
    }

    // Every touch, key and window step, from the window or the script, goes through one door and is recorded there.
    engine::InputRecorder recorder;
    if (!options_.record.empty()) {
        if (!recorder.open(options_.record)) return 1;
        engine::log("recording input to %s; replay with --script %s --seed %ld --frame-size %dx%d", options_.record.c_str(),
                    options_.record.c_str(), seed, options_.frameWidth, options_.frameHeight);
    }
    WindowFocus focus;
    unsigned frameNow = 0;
    // Stamps the step with the current frame, so a recording replays it on the frame where it took
    // effect. Window steps go to focus, and one that focus.set turns down is not recorded; the
    // rest go to the event dispatcher.
    auto take = [&](const engine::InputScript::Step& step) {
        engine::InputScript::Step at = step;
        at.frame = frameNow;
        if (at.kind == engine::InputScript::Step::Kind::WINDOW) {
            if (!focus.set(at.foreground)) return;
        } else {
            engine::InputScript::deliver(at, director->getEventDispatcher());
        }
        recorder.add(at);
    };
    std::unique_ptr<SdlEvents> events;
    if (window) events = std::make_unique<SdlEvents>(take);
    // A fixed run (--frames) goes as fast as it can; any other keeps the game's 24 frames per second, shown or not.
    const bool paced = options_.frames < 0;
    // At a counter frequency of 1,000,000,000 this is 41,666,666 ticks, about 41.7 ms.
    const Uint64 ticksPerFrame = SDL_GetPerformanceFrequency() / 24;
    Uint64 nextFrame = SDL_GetPerformanceCounter();
    std::unique_ptr<FrameStats> stats;
    if (options_.stats) {
        // With the null renderer the cast gives a null pointer, so FrameStats may be built without
        // a rasteriser.
        auto* rasteriser = window ? &window->getFrameRenderer() : dynamic_cast<engine::SoftwareRenderer*>(renderer.get());
        stats = std::make_unique<FrameStats>(rasteriser);
    }
    auto seconds = [](Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); };
    for (long long frameIndex = 0; !director->isEnding() && !stopRequested; ++frameIndex) {
        // The index starts at 0, so --frames 3 steps frames 0, 1 and 2, and --frames 0 steps none.
        if (!paced && frameIndex >= options_.frames) break;
        frameNow = static_cast<unsigned>(frameIndex);
        // Input is delivered before the step, window first and script second, so frame N already
        // reacts to what is stamped N.
        if (events && !events->poll(*director->getOpenGLView())) break;
        script.each(frameNow, take);
        Uint64 start = SDL_GetPerformanceCounter();
        director->step();
        if (autoplay) autoplay->afterFrame();
        if (stats) {
            // Taken before the pacing sleep, so the figure covers the step and the bot but not the
            // waiting.
            Uint64 end = SDL_GetPerformanceCounter();
            stats->add(seconds(end - start), seconds(end));
        }
        if (paced) {
            // Sleep off what the frame did not use.
            nextFrame += ticksPerFrame;
            Uint64 now = SDL_GetPerformanceCounter();
            // The deadline moves by a fixed amount, so the part of a millisecond cut off here does
            // not add up: with 31.7 ms left it sleeps for at least 31. A late frame restarts the
            // schedule from now, which avoids a burst of hurried frames to catch up.
            if (now < nextFrame) SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000 / SDL_GetPerformanceFrequency()));
            else nextFrame = now;
        }
    }
    if (stopRequested) engine::log("stopped by a signal; quitting");
    if (stats) stats->report();
    int status = autoplay ? autoplay->exitCode() : 0;
    // Has to come before the renderer is detached, as it saves the last frame drawn. A failure
    // replaces even the bot's exit code.
    if (!options_.screenshot.empty() && !renderer->saveScreenshot(options_.screenshot)) status = 1;
    GameSettings::getInstance()->saveIfDirty();
    // The director holds a plain pointer, and the renderer is destroyed when this method returns,
    // so the pointer is cleared first.
    director->setRenderer(nullptr);
    director->reset();
    engine::AudioEngine::getInstance()->end();
    return status;
}

std::unique_ptr<engine::Renderer> DesktopRunner::makeRenderer() const
{
    // Screenshots come from the offscreen backend, so they match run to run and need no display.
    if (!options_.screenshot.empty()) return std::make_unique<engine::SoftwareRenderer>();
    // Tested after the screenshot, so --headless together with --screenshot still draws real
    // frames.
    if (options_.headless) return std::make_unique<engine::NullRenderer>();
    auto window = std::make_unique<engine::WindowRenderer>("Lumifrax", options_.frameWidth, options_.frameHeight);
    // A window that did not open is dropped here, and the null result makes run shut audio down
    // and return 1.
    if (window->isOpen()) return window;
    engine::log("no window could be shown (no display?); use --headless or --screenshot to run without one");
    return nullptr;
}
