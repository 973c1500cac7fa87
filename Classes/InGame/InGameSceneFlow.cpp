// The level's start (power, tutorial page, time-mode overlay), the task tutorial, and the end of the level.
#include "InGame/InGameScene.h"

#include <algorithm>

#include "InGame/BottomBar.h"
#include "InGame/GameView.h"
#include "InGame/InGameDialogs.h"
#include "InGame/LevelOutcome.h"
#include "state/StageManager.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "services/ActionManagerExx.h"
#include "services/LanguageUtil.h"
#include "services/PurchaseUtil.h"
#include "services/SoundManager.h"
#include "state/Charactar.h"
#include "state/GameSettings.h"
#include "state/PowerManager.h"
#include "ui/ControlFlags.h"
#include "ui/LayoutWidgets.h"
#include "ui/TutorialDialog.h"

using namespace engine;

namespace {
// Absent from the table below, as no stage opens with it: the view asks for it through its task
// tutorial callback.
constexpr int TASK_TUTORIAL_MODE = 13;
constexpr int WIN_SOUND = 53;
// Shots a continued level gets.
constexpr int RESUME_EXTRA = 30;
// Equal to the top node's order; as the overlay is added later, it is drawn above that node.
constexpr int OVERLAY_ORDER = 10;
constexpr const char* OVERLAY_LAYOUT = "ui/tips/sjyp_zy.json";
// The stage whose overlay teaches the moving field's danger line.
constexpr int TIME_MODE_MAP = 0, TIME_MODE_STAGE = 4;

// The tutorial page a stage opens with (0: none).
int tutorialPageOf(int map, int stage)
{
    struct Page {
        int map, stage, mode;
    };
    // Maps and stages count from 0, so {0, 1, 12} is the second stage of the first map. Map 0
    // stage 4 is left out because it has the time-mode overlay; an entry here would win over it,
    // as the table is asked first.
    static const Page pages[] = {{0, 0, 1},  {0, 1, 12}, {0, 2, 2},  {0, 3, 15}, {0, 5, 6},  {0, 6, 14}, {0, 16, 5},
                                 {1, 0, 7},  {1, 11, 8}, {2, 0, 9},  {2, 10, 10}, {3, 0, 11}};
    for (const Page& page : pages)
        if (page.map == map && page.stage == stage) return page.mode;
    return 0;
}
} // namespace

void InGameScene::onGameStart()
{
    // Paid once per scene, before any page opens. Playing a lost level on does not pass through
    // here, so it costs no further power.
    PowerManager::getInstance()->decreasePower(1);
    const int map = levelData_->missionIndex, stage = levelData_->stageIndex;
    GameBase* field = view_->getField();
    // One of three ways is taken, and only the last starts the field at once. Map 1 stage 0 gives
    // page 7; map 0 stage 4 gives 0 and shows the overlay until KEY2016 is set; map 1 stage 1
    // gives 0 and starts directly.
    if (const int mode = tutorialPageOf(map, stage)) {
        showTutorialPage(mode, levelData_.get());
    } else if (map == TIME_MODE_MAP && stage == TIME_MODE_STAGE && !GameSettings::getInstance()->getBoolForKey("KEY2016")) {
        setTimeYaPoMode();
    } else if (field) {
        field->setIsStartDrop(true);
    }
}

void InGameScene::showTutorialPage(int mode, const LevelData* level)
{
    // The level may be null, as it is for the task tutorial.
    TutorialDialog* page = TutorialDialog::create(mode, level);
    if (!page) {
        // Without its page the level still has to start.
        if (view_->getField()) view_->getField()->setIsStartDrop(true);
        return;
    }
    page->setBaseMap(view_->getField());
    tutorialPage_ = page;
    page->show(false);
    // The task tutorial can open in the middle of play, so a descent already running has to be
    // stopped as well.
    if (view_->getField()) view_->getField()->setIsStartDrop(false);
}

void InGameScene::showTaskTutorial()
{
    GameSettings* settings = GameSettings::getInstance();
    if (settings->getBoolForKey("KEY2008")) return;
    // Marked as seen before the page is made, so the tutorial is tried once even if the page
    // cannot be created.
    settings->setBoolForKey("KEY2008", true, false);
    if (openDialog_) {
        openDialog_->dismiss(false);
        openDialog_ = nullptr;
    }
    showTutorialPage(TASK_TUTORIAL_MODE, nullptr);
}

void InGameScene::setTimeYaPoMode()
{
    const Size visible = Director::getInstance()->getVisibleSize();
    // The pointer does not own the overlay, the scene graph does; it doubles as the sign that the
    // overlay is up, which update and the touch handler test.
    timeOverlay_ = LayerColor::create(Color4B(0, 0, 0, 128), visible.width, visible.height);
    addChild(timeOverlay_, OVERLAY_ORDER);
    ui::Widget* tips = ui::LayoutReader::widgetFromJsonFile(OVERLAY_LAYOUT);
    // Held until dismissTimeModeOverlay clears it; any other way of removing the overlay would
    // leave the back key dead.
    m_id_Control_backKey = true;

    auto* touches = EventListenerTouchOneByOne::create();
    // A touch accepted below goes no further, so the tap that closes the overlay does not also
    // reach the game under it.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* touch, Event*) {
        // Once dismissed, the overlay may still be on screen until its removal action runs; the
        // null pointer then lets touches pass.
        if (!timeOverlay_ || !timeOverlay_->getBoundingBox().containsPoint(touch->getLocation())) return false;
        dismissTimeModeOverlay();
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, timeOverlay_);

    const Size l = timeOverlay_->getContentSize();
    if (Sprite* line = Sprite::create("anquanxian1.png")) {
        line->setPosition(l.width / 2, l.height / 2 - 243);
        line->runAction(RepeatForever::create(Blink::create(1, 20)));
        timeOverlay_->addChild(line);
    }
    Sprite* finger = Sprite::create();
    finger->setContentSize(Size(145, 149));
    // The sprite starts without a picture, so its size is set by hand to give the anchor a
    // meaning: 0.0965517 of 145 is 14 and 0.7651007 of 149 is 114, which puts the point (14, 114)
    // of the finger on the position below.
    finger->setAnchorPoint(Vec2(0.0965517f, 0.7651007f));
    finger->setPosition(l.width / 2 + 200, l.height / 2 - 250);
    if (Animation* click = AnimationCache::getInstance()->getAnimation("tut_click"))
        finger->runAction(RepeatForever::create(Animate::create(click)));
    timeOverlay_->addChild(finger);
    // Without the layout the line and the finger remain, and a tap anywhere still closes the
    // overlay and starts the field.
    if (!tips) return;
    tips->setAnchorPoint(Vec2(0.5f, 0.5f));
    tips->setPosition(Vec2(l.width / 2, l.height / 2 + 250));
    timeOverlay_->addChild(tips);
    if (auto* note = layoutWidget<ui::Text>(tips, OVERLAY_LAYOUT, "TipText"))
        note->setString(LanguageUtil::getInstance()->getLocalizedString("tip_time_mode"));
    if (auto* button = layoutWidget<ui::Button>(tips, OVERLAY_LAYOUT, "Button_9")) {
        button->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED) dismissTimeModeOverlay();
        });
    }
    const Size p = tips->getContentSize();
    Label* hint = Label::createWithSystemFont("点击屏幕任意处继续", "Arial", 24);
    hint->setAnchorPoint(Vec2(0.5f, 0.5f));
    hint->setPosition(p.width / 2 + 50, p.height / 2 - 120);
    tips->addChild(hint);
}

void InGameScene::dismissTimeModeOverlay()
{
    // Both the overlay's touch and the button lead here, so a second call must do nothing.
    if (!timeOverlay_) return;
    GameSettings::getInstance()->setBoolForKey("KEY2016", true, true);
    if (view_->getField()) view_->getField()->setIsStartDrop(true);
    // Removed after the touch that dismissed it has been handled.
    timeOverlay_->runAction(RemoveSelf::create());
    // Cleared in the same call that started the field; if it stayed set, the next update would
    // stop the descent again.
    timeOverlay_ = nullptr;
    ActionManagerExx::releaseActionsByJsonName(OVERLAY_LAYOUT);
    m_id_Control_backKey = false;
}

void InGameScene::onGameEnd(bool won, int stars, int score)
{
    ++ends_;
    lastEnd_ = End{won, won ? std::max(stars, 1) : 0, score};
    LevelOutcome outcome(LevelOutcome::game());
    LevelOutcome::Cards cards{};
    // Cards are credited before the stage is looked up and before win and loss part, so a lost
    // level keeps them too. A lost level that is played on comes through here again when it ends.
    view_->getGainCards(cards[0], cards[1], cards[2], cards[3], cards[4]);
    outcome.addCards(cards);
    const int map = levelData_->missionIndex, stage = levelData_->stageIndex;
    // A stage without stored data records no win or loss and opens no dialog, though the end has
    // been counted and the cards credited.
    if (!StageManager::getInstance()->getStageData(map, stage)) return;
    dismissOpenDialogs();
    if (!won) {
        onLost(score);
        return;
    }
    SoundManager::getInstance()->playEffect(WIN_SOUND);
    LevelOutcome::Win win;
    // The answer is not needed, as the stage data was found above. From here win.stars counts, not
    // stars: a win reported with 0 stars is stored and shown as 1.
    outcome.recordWin(map, stage, stars, score, win);
    PurchaseUtil::getInstance()->setDeadtLog(charactar_->getType(), score, map, stage, failures_,
                                             GameSettings::getInstance()->getDiamondsCount(), 1);
    engine::log("====level %d:%d won: %d stars, score %d", map + 1, stage + 1, win.stars, score);
    // With no stage to follow, the player goes straight to the map, without a gift or a result
    // dialog.
    if (win.lastStage) {
        InGameDialogs::showWorldMap();
        return;
    }
    InGameDialogs::WinReport report{win.stars, score, cards, std::string()};
    // The level data outlives this scene only as the result's own copy.
    const LevelData level = *levelData_;
    if (win.giftKind) {
        // The function holds its own copies of level and report, and is mutable so that the gift's
        // text can be put into the report before the result opens.
        InGameDialogs::showWinGift(win.giftKind, map, stage, [level, report](const std::string& text) mutable {
            report.giftText = text;
            InGameDialogs::showResult(level, report);
        });
    } else {
        InGameDialogs::showResult(level, report);
    }
}

void InGameScene::onLost(int score)
{
    // Counted before the report is made, so the first loss reports 1. A later win passes the same
    // count to the purchase log.
    ++failures_;
    engine::log("====level %d:%d lost (%d), score %d", levelData_->missionIndex + 1, levelData_->stageIndex + 1,
                failures_, score);
    InGameDialogs::LossReport report{charactar_->getType(), score, failures_,
                                     view_->getField() && view_->getField()->getDropMode()};
    // The callback holds a reference to this layer, so the layer and its view still exist if the
    // player continues from the failure dialog.
    RefPtr<InGameScene> self(this);
    InGameDialogs::showFailure(*levelData_, report, [self] { self->resumeFailedGame(RESUME_EXTRA); });
}

// Static, so it needs no running level: a temporary outcome over the game's managers answers it.
bool InGameScene::IsWinGiftShow(int map, int stage) { return LevelOutcome(LevelOutcome::game()).isWinGiftShown(map, stage); }
