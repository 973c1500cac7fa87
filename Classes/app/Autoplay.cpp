/*
 * Drives a run of levels from a call made after each frame. The first afterFrame picks and starts
 * a stage; later ones let the bot play until the scene's end count rises, whereupon onLevelEnd
 * logs the outcome and answering_ hands the following frames to answerDialog. When that reports
 * the map, goOn decides between the next stage, another try and finish. answering_, answered_ and
 * answerFrames_ belong to one level end, while endsSeen_, continued_ and frames_ are reset by each
 * successful startStage.
 */
#include "app/Autoplay.h"

#include <cstdio>

#include "InGame/InGameScene.h"
#include "app/ScreenSwitch.h"
#include "engine/core/core.h"
#include "state/CharactarManager.h"
#include "state/GameSettings.h"
#include "state/PowerManager.h"
#include "state/StageManager.h"
#include "ui/DialogManager.h"
#include "ui/GameFailure.h"
#include "ui/GameResult.h"
#include "ui/LayoutWidgets.h"
#include "ui/MapsLayer.h"
#include "ui/TutorialDialog.h"
#include "ui/dialogs/WinGift.h"

using namespace engine;

namespace {
// Game time after which a level that has not ended counts as lost: far beyond any stage's shots.
constexpr long FRAME_LIMIT = 24L * 60 * 30;
constexpr int LOSSES_TO_GIVE_UP = 3;
// How long a result dialog may take to bring the world map back.
constexpr long ANSWER_LIMIT = 24L * 30;
// A win gift stays up a second before the bot takes it, long enough to be seen.
constexpr long GIFT_FRAMES = 24;
} // namespace

bool Autoplay::parseTarget(const std::string& text, Options& options)
{
    if (text == "all") {
        options.all = true;
        return true;
    }
    int map = 0, stage = 0;
    char tail = 0;
    // The %c catches trailing text: "3:7" converts two values and passes, while "3:7x" converts
    // three and "3" only one, so both are refused. options is written only after these checks.
    if (std::sscanf(text.c_str(), "%d:%d%c", &map, &stage, &tail) != 2 || map < 1 || stage < 1) return false;
    options.map = map;
    options.stage = stage;
    return true;
}

Autoplay::Autoplay(const Options& options) : options_(options) {}
Autoplay::~Autoplay() = default;

void Autoplay::finish(int code)
{
    if (code) exitCode_ = code;
    done_ = true;
    // The player was built on the scene's game view and bottom bar, so it goes before the
    // reference to the scene. done_ keeps later afterFrame calls from doing anything.
    player_.reset();
    scene_ = nullptr;
    GameSettings::getInstance()->saveIfDirty();
    Director::getInstance()->end();
}

bool Autoplay::startStage(StageData* stage)
{
    stage_ = stage;
    const int map = stage->missionIndex + 1, number = stage->stageIndex + 1;
    if (!stage->unlocked) {
        log("autoplay: stage %d:%d is locked", map, number);
        return false;
    }
    if (PowerManager::getInstance()->power() < 1) {
        log("autoplay: no power left to start stage %d:%d", map, number);
        return false;
    }
    CharactarManager* characters = CharactarManager::getInstance();
    const Charactar* character = characters->getCharactar(GameSettings::getInstance()->getLastUsedCharactar());
    if (!character || character->isLocked()) character = characters->getCharactar(charactar_datou);
    Scene* scene = InGameScene::createScene(stage->toLevelData(), character);
    if (!scene) {
        log("autoplay: stage %d:%d could not be built", map, number);
        return false;
    }
    for (Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<InGameScene*>(child)) scene_ = layer;
    ScreenSwitch::show(scene);
    player_ = std::make_unique<BotPlayer>(scene_->getGameView(), options_.style);
    player_->setBottomBar(scene_->getBottomBar());
    // Reset for each start, so a stage played again after a loss may be continued once more.
    endsSeen_ = 0;
    continued_ = false;
    frames_ = 0;
    return true;
}

bool Autoplay::tapAwayTutorials()
{
    if (TutorialDialog* page = scene_->getTutorialPage()) {
        // While the page is not fully shown nothing is tapped, yet true is returned to hold the
        // bot back from the field.
        if (page->getState() != DialogLayer::state_shown) return true;
        auto* start = layoutWidget<ui::Button>(page->getLayoutRoot(), page->getLayoutFile(), "StartGameBtn");
        if (start) BotPlayer::tap(start->convertToWorldSpace(Vec2(start->getContentSize().width / 2, start->getContentSize().height / 2)));
        return true;
    }
    if (LayerColor* overlay = scene_->getTimeModeOverlay()) {
        BotPlayer::tap(Vec2(overlay->getBoundingBox().getMidX(), overlay->getBoundingBox().getMidY()));
        return true;
    }
    return false;
}

void Autoplay::afterFrame()
{
    if (done_) return;
    if (!started_) {
        started_ = true;
        StageManager* stages = StageManager::getInstance();
        stages->init();
        StageData* first = options_.all ? stages->getFightingStageData()
                                        : stages->getStageData(options_.map - 1, options_.stage - 1);
        if (!first) {
            if (options_.all) log("autoplay: every stage is won");
            else log("autoplay: no stage %d:%d", options_.map, options_.stage);
            finish(options_.all ? 0 : 1);
            return;
        }
        if (!startStage(first)) finish(1);
        return;
    }
    if (answering_) {
        if (answerDialog()) goOn();
        return;
    }
    // Nothing is played until the new scene is the running one, and the frames spent waiting do
    // not count towards FRAME_LIMIT.
    if (!scene_ || Director::getInstance()->getRunningScene() != scene_->getParent()) return;
    if (scene_->getEndCount() > endsSeen_) {
        onLevelEnd();
        return;
    }
    // 24 * 60 * 30 = 43200 frames. Going past them ends the whole run with code 1, without passing
    // through goOn's count of losses.
    if (++frames_ > FRAME_LIMIT) {
        log("autoplay: stage %d:%d did not end in %ld frames", stage_->missionIndex + 1, stage_->stageIndex + 1, FRAME_LIMIT);
        finish(1);
        return;
    }
    if (!tapAwayTutorials()) player_->step();
}

void Autoplay::onLevelEnd()
{
    // Remembering the count lets a second end, after a continue, be told from this one.
    endsSeen_ = scene_->getEndCount();
    const InGameScene::End& end = scene_->getLastEnd();
    const bool won = end.won;
    log("autoplay: map %d stage %d won %d stars %d score %d shots %d", stage_->missionIndex + 1,
        stage_->stageIndex + 1, won ? 1 : 0, end.stars, end.score, player_->getShotsFired());
    GameSettings::getInstance()->saveIfDirty();
    lastWon_ = won;
    answering_ = true;
    answered_ = false;
    answerFrames_ = 0;
}

bool Autoplay::answerDialog()
{
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running) return false;
    for (Node* child : running->getChildren()) {
        if (dynamic_cast<MapsLayer*>(child)) return true;
        if (answered_) continue;
        // Taking the gift does not set answered_, so a result dialog that follows is still
        // answered. The 24 frames are counted from the level's end.
        if (auto* gift = dynamic_cast<WinGift*>(child)) {
            if (answerFrames_ >= GIFT_FRAMES) gift->take();
        } else if (auto* result = dynamic_cast<GameResult*>(child)) {
            answered_ = true;
            result->leave();
        } else if (auto* failure = dynamic_cast<GameFailure*>(child)) {
            if (continueLevel(failure)) return false;
            answered_ = true;
            failure->giveUp();
        }
    }
    // After more than 720 frames the wait is given up with true, so the run goes on as if the map
    // had come.
    if (++answerFrames_ <= ANSWER_LIMIT) return false;
    log("autoplay: the world map did not come back after the level");
    return true;
}

bool Autoplay::continueLevel(GameFailure* failure)
{
    if (!options_.continueOnce || continued_) return false;
    // Set before the diamond check, so an attempt that cannot be paid is not made again; the
    // caller then gives the level up.
    continued_ = true;
    const int map = stage_->missionIndex + 1, number = stage_->stageIndex + 1;
    if (GameSettings::getInstance()->getDiamondsCount() < GameFailure::CONTINUE_PRICE) {
        log("autoplay: stage %d:%d lost, too few diamonds to continue", map, number);
        return false;
    }
    log("autoplay: stage %d:%d lost, continuing", map, number);
    failure->continuePlay();
    answering_ = false;
    return true;
}

void Autoplay::goOn()
{
    answering_ = false;
    const bool won = lastWon_;
    if (!options_.all) {
        finish(won ? 0 : 1);
        return;
    }
    // A win clears the row: loss, loss, win, loss counts as 1, and only a third loss running ends
    // the run.
    lossesInARow_ = won ? 0 : lossesInARow_ + 1;
    if (lossesInARow_ >= LOSSES_TO_GIVE_UP) {
        log("autoplay: stage %d:%d lost %d times in a row", stage_->missionIndex + 1, stage_->stageIndex + 1,
            lossesInARow_);
        finish(1);
        return;
    }
    // The result or failure dialog would follow onto the next level and take the bot's taps.
    std::vector<DialogLayer*> open = DialogManager::getInstance()->getRunningDialogs();
    // The loop walks a copy of the list, which stays whole even if a dismissal alters the
    // manager's own.
    for (DialogLayer* dialog : open) dialog->dismiss(false);
    // A lost stage is played again; after a win the stage manager names the next one, and null
    // means none is left.
    StageData* next = won ? StageManager::getInstance()->getFightingStageData() : stage_;
    if (!next) {
        log("autoplay: every stage is won");
        finish(0);
        return;
    }
    if (!startStage(next)) finish(1);
}
