// The in-game scene over the game's own campaign: its layout, the start of a level (power, tutorial page,
// time-mode overlay), the purchases of the empty bottom-bar buttons and a lost level continued.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InGame/GameView.h"
#include "InGame/InGameScene.h"
#include "InGame/Shooter.h"
#include "InGame/BottomBar.h"
#include "InGame/TopBar.h"
#include "engine/core/core.h"
#include "state/CharactarManager.h"
#include "state/GameSettings.h"
#include "state/PowerManager.h"
#include "state/PropsManager.h"
#include "services/EngineUtil.h"
#include "state/StageManager.h"
#include "ui/ControlFlags.h"
#include "ui/DialogManager.h"
#include "ui/GameResult.h"
#include "ui/dialogs/BuyPowerDialog.h"
#include "ui/dialogs/PropsBuyDialog.h"
#include "ui/dialogs/SettingDialog.h"
#include "ui/ShooterUpgradeDialog.h"
#include "ui/TutorialDialog.h"
#include "ui/dialogs/WinGift.h"

namespace {
// One step is a twenty-fourth of a second, so 24 steps in a loop or a limit stand for one second
// of play.
constexpr float FRAME = 1.0f / 24;

// Builds the real scene of a campaign stage and steps it by hand. The director is shared by all
// tests, so it is reset before and after each one. Tests that open several scenes also reset it
// between them.
class InGameSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance()->reset();
        StageManager::getInstance()->init();
        ::srand48(5);
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    /// The scene of a stage (indices from 0) on a screen of this height.
    InGameScene* open(int map, int stage, float height = 1138)
    {
        auto* director = engine::Director::getInstance();
        director->setOpenGLView(new engine::View("test", engine::Size(640, height)));
        // The design size equals the view size, so touch points and node positions use the same
        // units with no scaling between them.
        director->getOpenGLView()->setDesignResolutionSize(engine::Size(640, height));
        StageData* data = StageManager::getInstance()->getStageData(map, stage);
        EXPECT_NE(data, nullptr);
        engine::Scene* scene = InGameScene::createScene(
            data->toLevelData(), CharactarManager::getInstance()->getCharactar(charactar_datou));
        EXPECT_NE(scene, nullptr);
        director->runWithScene(scene);
        // createScene returns the plain scene, and the InGameScene layer is one of its children.
        // If none is found the caller gets null.
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<InGameScene*>(child)) return layer;
        return nullptr;
    }
    /// The dialog opened last when it is of class D; none otherwise.
    template <class D>
    static D* topDialog()
    {
        std::vector<DialogLayer*> open = DialogManager::getInstance()->getRunningDialogs();
        // Only the last dialog is looked at. One of class D lying under another dialog counts as
        // absent.
        return open.empty() ? nullptr : dynamic_cast<D*>(open.back());
    }
    static bool holdsText(engine::Node* node, const std::string& text)
    {
        // The label must match the whole text. The search then goes down through the children, so
        // it finds labels at any depth.
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text) return true;
        for (engine::Node* child : node->getChildren())
            if (holdsText(child, text)) return true;
        return false;
    }
    static void stepUntil(const std::function<bool()>& done, int limit = 24 * 60)
    {
        // The condition is tested before each step, so one that already holds costs no frame.
        // Running out of steps is not reported, which is why callers check the condition again
        // where it matters.
        for (int i = 0; i < limit && !done(); ++i) engine::Director::getInstance()->step(FRAME);
    }
};

TEST_F(InGameSceneTest, TheBarsShrinkBeforeTheViewDoes)
{
    struct Case {
        float height, top, bottom, scale;
    };
    // At 1138 the bars take 90 + 122 = 212 and leave 926 for the view. At 1100 the missing 38
    // comes off the bars in proportion: 90 - 38 * 90 / 212 = 73.868. At 1000 the bars stand at
    // their least, 50 and 68, and the view shrinks to 882 / 926 = 0.952484. That point is reached
    // below 926 + 118 = 1044.
    for (const Case& c : {Case{1138, 90, 122, 1}, Case{1100, 73.8679f, 100.1321f, 1}, Case{1000, 50, 68, 0.952484f}}) {
        InGameScene* scene = open(0, 7, c.height);
        ASSERT_NE(scene, nullptr);
        EXPECT_NEAR(scene->getLayout().topHeight, c.top, 1e-3) << c.height;
        EXPECT_NEAR(scene->getLayout().bottomHeight, c.bottom, 1e-3) << c.height;
        EXPECT_NEAR(scene->getGameView()->getScale(), c.scale, 1e-5) << c.height;
        // The view stands centred on the bottom bar, the top bar hangs from the top.
        EXPECT_NEAR(scene->getGameView()->getPosition().x, (640 - 640 * c.scale) / 2, 1e-3);
        EXPECT_NEAR(scene->getGameView()->getPosition().y, c.bottom, 1e-3);
        EXPECT_NEAR(scene->getTopBar()->getPosition().y, c.height, 1e-3);
        engine::Director::getInstance()->reset();
    }
}

TEST_F(InGameSceneTest, AStartSpendsOnePowerAndAStageWithAPageWaitsForIt)
{
    PowerManager* power = PowerManager::getInstance();
    // Makes sure there is power to spend. The count is read only after this, so the check does not
    // depend on what was saved before.
    power->increasePower(5);
    const int before = power->power();
    InGameScene* first = open(0, 0);
    EXPECT_EQ(power->power(), before - 1);
    ASSERT_NE(first->getTutorialPage(), nullptr);
    EXPECT_EQ(first->getTutorialPage()->getMode(), 1);
    engine::Director::getInstance()->reset();

    // Stage 7 has neither a tutorial page nor the time mode, so several tests below use it as the
    // plain stage.
    InGameScene* plain = open(0, 7);
    EXPECT_EQ(plain->getTutorialPage(), nullptr);
    EXPECT_EQ(plain->getTimeModeOverlay(), nullptr);
}

TEST_F(InGameSceneTest, TheTimeModeOverlayHoldsTheBackKeyUntilATapAnywhereAndComesOnce)
{
    // Marks the overlay as not yet seen, since it is shown only while this flag is false.
    GameSettings::getInstance()->setBoolForKey("KEY2016", false, false);
    InGameScene* scene = open(0, 4);
    ASSERT_NE(scene->getTimeModeOverlay(), nullptr);
    EXPECT_TRUE(m_id_Control_backKey);
    // Play begins under the overlay, but the field waits for the tap.
    GameView* view = scene->getGameView();
    stepUntil([&] { return view->getPhase() == GameView::phase_playing; });
    // The field gets one frame after play begins, in which it would start to drop if the overlay
    // did not hold it.
    engine::Director::getInstance()->step(FRAME);
    ASSERT_TRUE(view->getField()->getDropMode());
    EXPECT_FALSE(view->getField()->getIsStartDrop());
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKey(engine::KeyCode::KEY_BACK, true);
    // A full press and release is sent, so the overlay has to ignore both halves.
    dispatcher->dispatchKey(engine::KeyCode::KEY_BACK, false);
    EXPECT_NE(scene->getTimeModeOverlay(), nullptr);

    dispatcher->dispatchTouch(engine::EventTouch::Phase::BEGAN, 1, engine::Vec2(30, 1000));
    dispatcher->dispatchTouch(engine::EventTouch::Phase::ENDED, 1, engine::Vec2(30, 1000));
    EXPECT_EQ(scene->getTimeModeOverlay(), nullptr);
    EXPECT_FALSE(m_id_Control_backKey);
    EXPECT_TRUE(GameSettings::getInstance()->getBoolForKey("KEY2016"));
    // The tap removes the overlay at once, but the field takes up its movement in the next frame.
    engine::Director::getInstance()->step(FRAME);
    EXPECT_TRUE(view->getField()->getIsStartDrop());
    engine::Director::getInstance()->reset();

    // The tap has set KEY2016, so opening the same stage again brings no overlay.
    EXPECT_EQ(open(0, 4)->getTimeModeOverlay(), nullptr);
}

TEST_F(InGameSceneTest, EveryLossCountsAndContinuingGivesThirtyShots)
{
    InGameScene* scene = open(0, 7);
    Shooter* shooter = scene->getGameView()->getShooter();
    // The shot count is read only when the shooter is ready, so that loading the first bubbles
    // cannot change it between the two readings.
    stepUntil([&] { return shooter->isReady(); });
    ASSERT_TRUE(shooter->isReady());
    const int shots = shooter->getQueue();

    // The arguments are whether the level was won, the stars and the score.
    scene->onGameEnd(false, 0, 120);
    EXPECT_EQ(scene->getFailureCount(), 1);
    EXPECT_FALSE(scene->getLastEnd().won);
    scene->resumeFailedGame(30);
    // The 30 shots are added to those left, not put in their place.
    EXPECT_EQ(shooter->getQueue(), shots + 30);
    scene->onGameEnd(false, 0, 150);
    // A loss after continuing counts again, so both counters stand at 2 although the scene was
    // never reopened.
    EXPECT_EQ(scene->getFailureCount(), 2);
    EXPECT_EQ(scene->getEndCount(), 2);
}

// The ways out of a purchase dialog. The field has to go on after each of them.
enum class Leave { close_button, back_key, buy };

struct PurchaseCase {
    const char* what;
    int button;  // BottomBar::getButton: props 0 to 2, the pet skill 4
    Leave leave;
};

// Each empty button of a moving stage opens its purchase while the field waits; the field goes on however the
// dialog closes, and the pause menu never opens over it.
TEST_F(InGameSceneTest, EachEmptyButtonSellsWhileTheMovingFieldWaits)
{
    const PurchaseCase cases[] = {
        {"rainbow closed", 0, Leave::close_button}, {"fireball bought", 1, Leave::buy},
        {"energy tank, back key", 2, Leave::back_key}, {"pet energy bought", 4, Leave::buy},
        {"pet energy, back key", 4, Leave::back_key},
    };
    GameSettings* settings = GameSettings::getInstance();
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        settings->setBoolForKey("KEY2016", true, false);  // the time-mode overlay was seen
        settings->setBoolForKey("KEY2007", true, false);  // and the pet-skill tip
        PropsManager* props = PropsManager::getInstance();
        // A button sells only when its prop has run out, so each round empties all three by taking
        // away what is owned.
        for (int type = 0; type < 3; ++type) props->gainProps(type, -props->getOnePropsNumber(type));
        // Sets the balance to exactly 100 whatever the last round left, so the price can be read
        // from what remains.
        settings->addDiamonds(100 - settings->getDiamondsCount(), true);
        // Stage 4 is the moving stage. The overlay flag set above matters here, because an overlay
        // would hold the field still before any dialog did.
        InGameScene* scene = open(0, 4);
        GameView* view = scene->getGameView();
        stepUntil([&] { return view->getPhase() == GameView::phase_playing && view->getShooter()->isReady(); });
        engine::Director::getInstance()->step(FRAME);
        ASSERT_TRUE(view->getField()->getIsStartDrop());

        // The touch point comes from where the button really stands, so the test does not depend
        // on the layout of the bar.
        engine::Rect box = EngineUtil::boundingBoxInWorld(scene->getBottomBar()->getButton(c.button));
        dispatcher->dispatchTouch(engine::EventTouch::Phase::BEGAN, 1, engine::Vec2(box.getMidX(), box.getMidY()));
        dispatcher->dispatchTouch(engine::EventTouch::Phase::ENDED, 1, engine::Vec2(box.getMidX(), box.getMidY()));
        std::vector<DialogLayer*> open = DialogManager::getInstance()->getRunningDialogs();
        ASSERT_EQ(open.size(), 1u);
        // The reference keeps the dialog alive while it closes, because its state and its methods
        // are used below.
        engine::RefPtr<ShopDialog> shop(dynamic_cast<ShopDialog*>(open[0]));
        ASSERT_TRUE(shop);
        // Null for the pet energy dialog. Button 4 must open that one, and the others a props
        // dialog for their own prop.
        auto* pack = dynamic_cast<PropsBuyDialog*>(shop.get());
        EXPECT_EQ(c.button == 4, dynamic_cast<BuyPowerDialog*>(shop.get()) != nullptr);
        if (pack) {
            EXPECT_EQ(pack->getProp(), c.button);
        }
        stepUntil([&] { return shop->getState() == DialogLayer::state_shown; });
        EXPECT_FALSE(view->getField()->getIsStartDrop()) << "the field waits while the dialog is open";

        switch (c.leave) {
        case Leave::close_button: shop->close(); break;
        case Leave::back_key:
            dispatcher->dispatchKey(engine::KeyCode::KEY_BACK, true);
            dispatcher->dispatchKey(engine::KeyCode::KEY_BACK, false);
            break;
        case Leave::buy:
            if (pack) {
                pack->buy();
            } else {
                static_cast<BuyPowerDialog*>(shop.get())->buy();
            }
            break;
        }
        // One second gives the dialog time to close and the field time to take up its movement.
        for (int i = 0; i < 24; ++i) engine::Director::getInstance()->step(FRAME);
        EXPECT_TRUE(DialogManager::getInstance()->getRunningDialogs().empty()) << "no pause menu opened";
        EXPECT_TRUE(view->getField()->getIsStartDrop()) << "the field goes on";
        const bool bought = c.leave == Leave::buy;
        // From 100 diamonds, pet energy costs 10 and leaves 90, while a pack of five props costs
        // 50 and leaves 50.
        EXPECT_EQ(settings->getDiamondsCount(), bought ? (c.button == 4 ? 90 : 50) : 100);
        if (c.button == 4) {
            EXPECT_EQ(view->getPetEnergy(), bought ? 100.0f : 0.0f);
        } else {
            EXPECT_EQ(props->getOnePropsNumber(c.button), bought ? 5 : 0);
        }
        // A bought fireball goes straight into the launcher, while the count checked above still
        // reads five.
        if (bought && c.button == 1) {
            ASSERT_NE(view->getShooter()->getCurrentBubble(), nullptr);
            EXPECT_EQ(view->getShooter()->getCurrentBubble()->getType(), Bubble::bubble_fireball);
        }
        engine::Director::getInstance()->reset();
    }
}

// The back key over a dialog of the level belongs to that dialog alone: a pause menu opened beside it would be
// carried onto the map by a result or failure leaving for it, and report its closing to the scene gone by then.
TEST_F(InGameSceneTest, TheBackKeyOverAnyDialogOfTheLevelOpensNoPauseMenu)
{
    struct Case {
        const char* what;
        int map, stage;
        std::function<void(InGameScene*)> open;
    };
    // Stage 2 offers a win gift, while stage 6 goes straight to the result. The launcher upgrade
    // is created by hand here instead of through the scene.
    const Case cases[] = {
        {"a win gift", 0, 2, [](InGameScene* scene) { scene->onGameEnd(true, 3, 500); }},
        {"the result", 0, 6, [](InGameScene* scene) { scene->onGameEnd(true, 3, 500); }},
        {"the failure", 0, 7, [](InGameScene* scene) { scene->onGameEnd(false, 0, 120); }},
        {"the launcher upgrade", 0, 7,
         [](InGameScene*) {
             // If create gives null nothing is shown, and the check for an open dialog below
             // fails.
             if (auto* dialog = ShooterUpgradeDialog::create(nullptr, 7, nullptr)) dialog->show(false);
         }},
    };
    GameSettings* settings = GameSettings::getInstance();
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stage 2 offers its gift only while this flag is false. Without the reset a gift taken
        // earlier would turn the first case into a second test of the result.
        settings->setBoolForKey("KEY5022", false, true);
        InGameScene* scene = open(c.map, c.stage);
        GameView* view = scene->getGameView();
        stepUntil([&] { return view->getPhase() == GameView::phase_playing && view->getShooter()->isReady(); });
        c.open(scene);
        // From here on the name means this list and hides the fixture's method, so the scene has
        // to be opened before it.
        std::vector<DialogLayer*> open = DialogManager::getInstance()->getRunningDialogs();
        ASSERT_FALSE(open.empty());
        engine::RefPtr<DialogLayer> dialog(open.back());
        stepUntil([&] { return dialog->getState() == DialogLayer::state_shown; }, 48);
        dispatcher->dispatchKey(engine::KeyCode::KEY_BACK, true);
        dispatcher->dispatchKey(engine::KeyCode::KEY_BACK, false);
        for (int i = 0; i < 48; ++i) engine::Director::getInstance()->step(FRAME);
        // Other dialogs may rightly be open by now, such as the result that follows a closed gift,
        // so only the pause menu is looked for.
        for (DialogLayer* left : DialogManager::getInstance()->getRunningDialogs())
            EXPECT_EQ(dynamic_cast<SettingDialog*>(left), nullptr) << "a pause menu opened";
        engine::Director::getInstance()->reset();
    }
}

TEST_F(InGameSceneTest, AWinIsStoredWithAtLeastOneStar)
{
    InGameScene* scene = open(0, 9);
    // A win reported with 0 stars is raised to 1.
    scene->onGameEnd(true, 0, 77);
    EXPECT_TRUE(scene->getLastEnd().won);
    EXPECT_EQ(scene->getLastEnd().stars, 1);
    StageData* stage = StageManager::getInstance()->getStageData(0, 9);
    // The stage may already hold a better result, so stars and score are checked as lower limits.
    EXPECT_GE(static_cast<int>(stage->stars), 1);
    EXPECT_GE(static_cast<int>(stage->score), 77);
    EXPECT_TRUE(StageManager::getInstance()->getStageData(0, 10)->unlocked);
}

TEST_F(InGameSceneTest, AWinGiftComesBeforeTheResultWhileItsStageStillOffersOne)
{
    GameSettings* settings = GameSettings::getInstance();
    settings->setBoolForKey("KEY5022", false, true);
    // Stage 3 of map 1: a rainbow ball, offered until it is taken.
    InGameScene* scene = open(0, 2);
    // The same scene ends three times: the gift is closed, then taken, and in the last round it is
    // no longer offered. Closing first proves that a refused gift comes back.
    for (bool take : {false, true, false}) {
        scene->onGameEnd(true, 3, 500);
        WinGift* gift = topDialog<WinGift>();
        // The flag decides which branch applies, not the loop value, so the third round checks
        // that the result opens at once.
        if (settings->getBoolForKey("KEY5022")) {
            EXPECT_EQ(gift, nullptr) << "once taken the offer never comes back";
            EXPECT_NE(topDialog<GameResult>(), nullptr);
            continue;
        }
        ASSERT_NE(gift, nullptr) << "take " << take;
        EXPECT_EQ(gift->getType(), 1);
        const int rainbow = PropsManager::getInstance()->getOnePropsNumber(0);
        if (take) gift->take();
        else gift->close();
        // The result opens only after the gift has gone, so it gets up to a second to appear.
        stepUntil([] { return topDialog<GameResult>() != nullptr; }, 24);
        GameResult* result = topDialog<GameResult>();
        ASSERT_NE(result, nullptr) << "the result follows the gift";
        EXPECT_EQ(holdsText(result, "恭喜获得1个彩球"), take) << "with the gift's message";
        // Compared with the count read in this round, so props owned before do not matter.
        EXPECT_EQ(PropsManager::getInstance()->getOnePropsNumber(0), rainbow + (take ? 1 : 0));
        EXPECT_EQ(settings->getBoolForKey("KEY5022"), take);
    }
}

TEST_F(InGameSceneTest, TheDiamondGiftComesAfterEveryWinAndTheLastMapsHaveNone)
{
    struct Case {
        int map, stage;
        int kind;  // 0: straight to the result
    };
    for (const Case& c : {Case{0, 5, 4}, Case{2, 2, 0}, Case{3, 8, 0}}) {
        InGameScene* scene = open(c.map, c.stage);
        // Two wins in a row, because the diamond gift has no flag and must be offered again
        // although it was taken.
        for (int win = 0; win < 2; ++win) {
            scene->onGameEnd(true, 2, 300);
            WinGift* gift = topDialog<WinGift>();
            // No gift counts as kind 0, which lets one check cover the stages that have none.
            EXPECT_EQ(gift ? gift->getType() : 0, c.kind) << c.map << ":" << c.stage << " win " << win;
            if (gift) gift->take();
            // Where there is no gift the result is already on top, and this returns without a
            // step.
            stepUntil([] { return topDialog<GameResult>() != nullptr; }, 24);
            EXPECT_NE(topDialog<GameResult>(), nullptr);
        }
        engine::Director::getInstance()->reset();
    }
}

} // namespace
