// The front end's road: the loading work once then the home screen; the world map's stage taps, its first poll,
// its column of buttons and its once-a-day VIP opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LoadingLayer.h"
#include "app/ScreenSwitch.h"
#include "dialogs/DialogTestSupport.h"
#include "services/EngineUtil.h"
#include "services/Platform.h"
#include "state/GameSettings.h"
#include "state/PowerManager.h"
#include "state/StageManager.h"
#include "support/DatedPlatform.h"
#include "support/LogCapture.h"
#include "ui/ControlFlags.h"
#include "ui/DialogManager.h"
#include "ui/GameStartLayer.h"
#include "ui/HomeLayer.h"
#include "ui/MapsLayer.h"
#include "ui/TurnTable.h"
#include "ui/dialogs/CDuiHuan.h"
#include "ui/dialogs/CQianghuaUpdate.h"
#include "ui/dialogs/GiftDialog.h"
#include "ui/dialogs/NewbieGiftDialog.h"
#include "ui/dialogs/SettingDialog.h"
#include "ui/dialogs/ShopMall.h"
#include "ui/dialogs/VipDialog.h"

namespace {
using platform_test::DatedPlatform;
using settings_test::LogCapture;

int linesWith(const std::string& text)
{
    const auto& lines = LogCapture::lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

int startDialogs()
{
    int n = 0;
    for (DialogLayer* dialog : DialogManager::getInstance()->getRunningDialogs())
        if (dynamic_cast<GameStartLayer*>(dialog)) ++n;
    return n;
}

engine::Node* runningRoot()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren()[0] : nullptr;
}

class LoadingTest : public dialog_test::DialogTest {};

TEST_F(LoadingTest, LoadsOnceAfterATenthOfASecondThenShowsTheHomeScreenTheFrameAfter)
{
    LogCapture log;
    ScreenSwitch::show(LoadingLayer::create());
    frames(1);  // the loading screen is shown
    frames(2);  // 0.083 s: the picture shows, nothing is loaded yet
    EXPECT_EQ(linesWith("====screen HomeLayer"), 0);
    EXPECT_NE(dynamic_cast<LoadingLayer*>(runningRoot()), nullptr);
    frames(1);  // 0.125 s: the loading work ran and asked for the home screen
    EXPECT_EQ(linesWith("====screen HomeLayer"), 1);
    frames(1);
    EXPECT_NE(dynamic_cast<HomeLayer*>(runningRoot()), nullptr) << "the home screen runs the frame after";
    EXPECT_NE(engine::AnimationCache::getInstance()->getAnimation("tut_click"), nullptr);
    frames(30);
    EXPECT_EQ(linesWith("====screen HomeLayer"), 1) << "the loading work runs once";
}

/// A world map over the game's campaign, with the hints already seen and the day's VIP opening done.
class MapsTest : public dialog_test::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        platform = DatedPlatform::install("2026-12-24");
        StageManager::getInstance()->init();
        settings = GameSettings::getInstance();
        settings->setBoolForKey("KEY2019", true, false);
        settings->setBoolForKey("KEY2005", false, false);
        settings->setBoolForKey("KEY2006", false, false);
        settings->setBoolForKey("KEY5009", true, false);
        settings->setBoolForKey("KEY5027", false, false);
        PowerManager::getInstance()->grantPower(1);
    }
    void TearDown() override
    {
        DialogTest::TearDown();
        Platform::install(nullptr);
    }
    MapsLayer* showMap()
    {
        MapsLayer* map = MapsLayer::create(nullptr, false, false);
        ScreenSwitch::show(map);
        frames(1);
        return map;
    }
    static engine::Vec2 worldCentre(engine::Node* node)
    {
        engine::Rect box = EngineUtil::boundingBoxInWorld(node);
        return engine::Vec2(box.getMidX(), box.getMidY());
    }
    /// A stage button of the first map (every map names its buttons alike).
    static engine::Node* stageButton(MapsLayer* map, const std::string& name)
    {
        return engine::ui::Helper::seekWidgetByName(map->getScrollView()->getInnerContainer()->getChildren()[0], name);
    }
    static engine::Node* nextStage(MapsLayer* map)
    {
        engine::Node* found = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (node->getName() == "next_stage") found = node;
            for (engine::Node* child : node->getChildren())
                if (!found) walk(child);
        };
        walk(map);
        return found;
    }

    DatedPlatform* platform = nullptr;
    GameSettings* settings = nullptr;
};

TEST_F(MapsTest, NothingButTheRedeemButtonReactsBeforeTheFirstPoll)
{
    LogCapture log;
    MapsLayer* map = showMap();
    ASSERT_FALSE(_canClick);
    engine::Node* open = nextStage(map);
    ASSERT_NE(open, nullptr);
    tap(worldCentre(open));
    tap(worldCentre(map->getSideButton("ui/zc-ma-shezhi.png")));
    tap(worldCentre(map->getSideButton("ui/map/UI-sctb.png")));
    EXPECT_EQ(linesWith("FrontEndLinks:"), 0);
    EXPECT_EQ(startDialogs(), 0);
    tap(worldCentre(map->getSideButton("ui/ui-dhm-tb.png")));
    std::vector<DialogLayer*> redeem = DialogManager::getInstance()->getRunningDialogs();
    ASSERT_EQ(redeem.size(), 1u);
    EXPECT_NE(dynamic_cast<CDuiHuan*>(redeem.front()), nullptr) << "the redeem dialog opens";
    DialogManager::getInstance()->dismissDialog(redeem.front());

    wait(0.2f);
    EXPECT_TRUE(_canClick);
    tap(worldCentre(map->getSideButton("ui/map/UI-sctb.png")));
    std::vector<DialogLayer*> shop = DialogManager::getInstance()->getRunningDialogs();
    ASSERT_EQ(shop.size(), 1u);
    EXPECT_NE(dynamic_cast<ShopMall*>(shop.front()), nullptr) << "the shop opens";
    DialogManager::getInstance()->dismissDialog(shop.front());
    tap(worldCentre(open));
    EXPECT_EQ(startDialogs(), 1);
}

TEST_F(MapsTest, EachButtonOfTheColumnOpensItsDialog)
{
    struct Column {
        const char* picture;
        std::function<bool(DialogLayer*)> isIt;
        bool animated;
    };
    const Column column[] = {
        {"ui/map/UI-sctb.png", [](DialogLayer* d) { return dynamic_cast<ShopMall*>(d) != nullptr; }, false},
        {"ui/qianghua.png", [](DialogLayer* d) { return dynamic_cast<CQianghuaUpdate*>(d) != nullptr; }, true},
        {"ui/ui-dhm-tb.png", [](DialogLayer* d) { return dynamic_cast<CDuiHuan*>(d) != nullptr; }, true},
        {"ui/zc-ma-shezhi.png", [](DialogLayer* d) { return dynamic_cast<SettingDialog*>(d) != nullptr; }, false},
        {"ui/map/zc-ma-libao.png", [](DialogLayer* d) { return dynamic_cast<GiftDialog*>(d) != nullptr; }, true},
        {"ui/map/zc-ma-qiandao.png", [](DialogLayer* d) { return dynamic_cast<VipDialog*>(d) != nullptr; }, false},
        {"ui/map/zc-ma-newlibao.png", [](DialogLayer* d) { return dynamic_cast<NewbieGiftDialog*>(d) != nullptr; },
         true},
        {"ui/zhuanpan.png", [](DialogLayer* d) { return dynamic_cast<TurnTable*>(d) != nullptr; }, false},
    };
    settings->setBoolForKey("KEY2010", false, false);  // the new-player gift not taken yet
    MapsLayer* map = showMap();
    wait(0.2f);
    for (const Column& button : column) {
        SCOPED_TRACE(button.picture);
        engine::MenuItem* item = map->getSideButton(button.picture);
        ASSERT_NE(item, nullptr);
        // The new-player gift sits where the redeem button does, under it: it is activated directly.
        if (button.picture == std::string("ui/map/zc-ma-newlibao.png")) item->activate();
        else tap(worldCentre(item));
        std::vector<DialogLayer*> open = DialogManager::getInstance()->getRunningDialogs();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_TRUE(button.isIt(open.front()));
        EXPECT_EQ(open.front()->getState(), button.animated ? DialogLayer::state_opening : DialogLayer::state_shown);
        DialogManager::getInstance()->dismissDialog(open.front());
    }
}

TEST_F(MapsTest, OnlyOpenStagesOpenTheStartDialog)
{
    MapsLayer* map = showMap();
    wait(0.2f);
    engine::Node* locked = stageButton(map, "stage_2");
    ASSERT_NE(locked, nullptr) << "a locked stage keeps its button";
    EXPECT_EQ(stageButton(map, "stage_1"), nullptr) << "the stage to play next shows the marker instead";
    tap(worldCentre(locked));
    EXPECT_EQ(startDialogs(), 0);
    ASSERT_EQ(DialogManager::getInstance()->getRunningDialogs().size(), 1u) << "it says the stage is locked";
    DialogManager::getInstance()->dismissDialog(DialogManager::getInstance()->getRunningDialogs()[0]);

    settings->setBoolForKey("KEY5027", true, false);  // a redeemed code opens every stage
    tap(worldCentre(locked));
    EXPECT_EQ(startDialogs(), 1);
}

TEST_F(MapsTest, TheVipPageOpensByItselfOncePerServerDayThenTheWheelThenTheFirstGuide)
{
    settings->setLastAutoShowVip("");
    settings->setBoolForKey("KEY2019", false, false);
    struct Visit {
        const char* date;
        bool newLaunch;
        bool takeGift;
        bool opened;
    } visits[] = {
        {"2026-12-24", true, false, true},
        {"2026-12-24", false, false, false},  // the same run
        {"2026-12-24", true, true, true},     // a new launch, the gift still there
        {"2026-12-24", true, false, false},   // the gift taken: not again that day
        {"2026-12-25", true, false, true},
        {"", true, false, false},             // no server date, no VIP page
    };
    for (const Visit& visit : visits) {
        const std::string where = std::string("server date '") + visit.date + "'";
        platform->date = visit.date;
        if (visit.newLaunch) settings->setBoolForKey("KEY5009", false, false);
        MapsLayer* map = showMap();
        wait(1.0f);
        VipDialog* vip = topDialog<VipDialog>();
        EXPECT_EQ(vip != nullptr, visit.opened) << where;
        if (!vip) continue;
        engine::RefPtr<VipDialog> keep(vip);
        EXPECT_EQ(map->getFirstStageTip(), nullptr) << "the guide waits for the daily dialogs";
        if (visit.takeGift) vip->receiveBtnOnClick();
        vip->dismiss(true);
        wait(1.0f);
        TurnTable* wheel = topDialog<TurnTable>();
        ASSERT_NE(wheel, nullptr) << "the lottery wheel follows the VIP page, " << where;
        engine::RefPtr<TurnTable> keepWheel(wheel);
        wheel->dismiss(true);
        wait(1.0f);
        EXPECT_EQ(topDialog<DialogLayer>(), nullptr);
        EXPECT_TRUE(settings->getBoolForKey("KEY2019")) << "the first guide comes after them";
        EXPECT_EQ(map->getFirstStageTip() != nullptr, &visit == &visits[0]) << "shown once, " << where;
    }
}

} // namespace
