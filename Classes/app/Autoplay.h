#pragma once

#include <memory>
#include <string>

#include "InGame/Bot.h"
#include "InGame/BotPlayer.h"
#include "engine/base/base.h"

class GameFailure;
class InGameScene;
struct StageData;

/// Plays campaign stages as a player would, for the headless runs: starts a stage as the stage start dialog
/// does (power spent, the full in-game scene), taps its tutorial page or overlay away, lets the bot play through
/// the real touches, logs one line per level: "autoplay: map M stage S won W stars N score P shots K", and
/// leaves the result or failure dialog for the world map before going on.
/// One stage, or every stage from the first not yet won until all are won or one is lost three times running.
class Autoplay {
public:
    struct Options {
        /// The stage (map and stage from 1), unless all.
        int map = 1, stage = 1;
        bool all = false;
        Bot::Style style = Bot::Style::careful;
        /// A lost level is continued once through its failure dialog (diamonds paid) before it counts as lost.
        bool continueOnce = false;
    };
    /// Reads "MAP:STAGE" (both from 1) or "all"; false when the text is neither.
    static bool parseTarget(const std::string& text, Options& options);

    explicit Autoplay(const Options& options);
    ~Autoplay();
    /// Acts once after each frame the director stepped; ends the director when the run is over.
    void afterFrame();
    /// 0 when every level played was won, 1 when one was lost or could not start.
    int exitCode() const { return exitCode_; }

private:
    bool startStage(StageData* stage);
    /// Taps what holds the level back: the tutorial page's start button or the time-mode overlay.
    bool tapAwayTutorials();
    void onLevelEnd();
    /// Leaves the result or failure dialog; true once the world map is back (or never came).
    bool answerDialog();
    /// Takes the failure dialog's continue when the options ask for it and the level has not had it; true when
    /// the level goes on.
    bool continueLevel(GameFailure* failure);
    /// After a level and its dialog: the next stage, or the end.
    void goOn();
    void finish(int code);

    Options options_;
    bool started_ = false;
    bool done_ = false;
    int exitCode_ = 0;
    engine::RefPtr<InGameScene> scene_;
    std::unique_ptr<BotPlayer> player_;
    StageData* stage_ = nullptr;
    int endsSeen_ = 0;
    bool continued_ = false;
    long frames_ = 0;
    int lossesInARow_ = 0;
    bool answering_ = false;
    bool answered_ = false;
    bool lastWon_ = false;
    long answerFrames_ = 0;
};
