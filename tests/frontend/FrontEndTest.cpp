// The front end's road: the loading work once then the home screen; the world map's stage taps, its first poll,
// its column of buttons, its once-a-day VIP opening, its stars and marker, and its pet prompts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LoadingLayer.h"
#include "app/ScreenSwitch.h"
#include "engine/armature/armature.h"
#include "dialogs/DialogTestSupport.h"
#include "services/EngineUtil.h"
#include "services/Platform.h"
#include "state/GameSettings.h"
#include "state/PowerManager.h"
#include "state/StageData.h"
#include "state/StageManager.h"
#include "support/DatedPlatform.h"
#include "support/LogCapture.h"
#include "ui/ControlFlags.h"
#include "ui/DialogManager.h"
#include "ui/FrontEndLinks.h"
#include "ui/GameStartLayer.h"
#include "ui/HomeLayer.h"
#include "ui/MapsLayer.h"
#include "ui/QueryDialog.h"
#include "ui/TutorialTipLayer.h"
#include "ui/TurnTable.h"
#include "ui/dialogs/CDuiHuan.h"
#include "ui/dialogs/CQianghuaUpdate.h"
#include "ui/dialogs/GiftDialog.h"
#include "ui/dialogs/NewbieGiftDialog.h"
#include "ui/dialogs/PetDialog.h"
#include "ui/dialogs/SettingDialog.h"
#include "ui/dialogs/ShopMall.h"
#include "ui/dialogs/VipDialog.h"

namespace {
using platform_test::DatedPlatform;
using settings_test::LogCapture;

// Counts captured lines that contain the text anywhere. The tests that call it hold a LogCapture
// while they act, so their own lines are there to count.
int linesWith(const std::string& text)
{
    const auto& lines = LogCapture::lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// Counts the running dialogs that are stage start dialogs. Others, such as the one saying a stage
// is locked, do not add to it.
int startDialogs()
{
    int n = 0;
    for (DialogLayer* dialog : DialogManager::getInstance()->getRunningDialogs())
        if (dynamic_cast<GameStartLayer*>(dialog)) ++n;
    return n;
}

// The screen on show, taken as the first child of the running scene. Null when no scene runs or
// the scene is still empty.
engine::Node* runningRoot()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren()[0] : nullptr;
}

class LoadingTest : public dialog_test::DialogTest {};

// A frame is 1/24 s, so the tenth of a second passes between the second counted frame, at 0.083 s,
// and the third, at 0.125 s. Asking for the home screen and running it are separate moments, one
// frame apart, and the test checks both.
TEST_F(LoadingTest, LoadsOnceAfterATenthOfASecondThenShowsTheHomeScreenTheFrameAfter)
{
    LogCapture log;
    ScreenSwitch::show(LoadingLayer::create());
    frames(1);  // the loading screen is shown
    frames(2);  // 0.083 s: the picture shows, nothing is loaded yet
    EXPECT_EQ(linesWith("====screen HomeLayer"), 0);
    // Shows that the loading screen is still the running one, which the missing log line alone
    // would not prove.
    EXPECT_NE(dynamic_cast<LoadingLayer*>(runningRoot()), nullptr);
    frames(1);  // 0.125 s: the loading work ran and asked for the home screen
    EXPECT_EQ(linesWith("====screen HomeLayer"), 1);
    frames(1);
    EXPECT_NE(dynamic_cast<HomeLayer*>(runningRoot()), nullptr) << "the home screen runs the frame after";
    // An animation found in the cache is a sign that the loading work itself ran, and not just the
    // change of screen.
    EXPECT_NE(engine::AnimationCache::getInstance()->getAnimation("tut_click"), nullptr);
    // More than a second, many times the loading delay, so work that repeated would log the home
    // screen again.
    frames(30);
    EXPECT_EQ(linesWith("====screen HomeLayer"), 1) << "the loading work runs once";
}

/// A world map over the game's campaign, with the hints already seen and the day's VIP opening done.
class MapsTest : public dialog_test::DialogTest {
protected:
    // Puts the flags in a state where no guide, pet prompt or daily dialog gets in the way. Tests
    // that want one of these change its flag before they show the map.
    void SetUp() override
    {
        DialogTest::SetUp();
        // Fixes the server date the map sees, so results do not depend on the day the tests run.
        platform = DatedPlatform::install("2026-12-24");
        StageManager::getInstance()->init();
        settings = GameSettings::getInstance();
        // True means the first guide has been shown.
        settings->setBoolForKey("KEY2019", true, false);
        // True would call for the prompt about a newly unlocked pet, once stage 3 is open.
        settings->setBoolForKey("KEY2005", false, false);
        // True would call for the pet skill tip, once stage 3 is open and the tip not yet seen.
        settings->setBoolForKey("KEY2006", false, false);
        // True means the VIP page has had its turn in this run. Tests set it to false to stand for
        // a new launch.
        settings->setBoolForKey("KEY5009", true, false);
        // True would open every stage, and no stage would then count as locked.
        settings->setBoolForKey("KEY5027", false, false);
        PowerManager::getInstance()->grantPower(1);
    }
    void TearDown() override
    {
        // The base class cleans up first, so what it does still finds the dated platform
        // installed.
        DialogTest::TearDown();
        Platform::install(nullptr);
    }
    // Shows a map that no particular stage was asked for and runs one frame. That is before the
    // first poll, so most buttons do not react yet; callers wait 0.2 s when they need them. The
    // pointer is not retained, so use it just while this map is on screen.
    MapsLayer* showMap()
    {
        MapsLayer* map = MapsLayer::create(nullptr, false, false);
        ScreenSwitch::show(map);
        frames(1);
        return map;
    }
    // Taps are given in world coordinates. The middle of the bounding box hits a node wherever its
    // anchor point is.
    static engine::Vec2 worldCentre(engine::Node* node)
    {
        engine::Rect box = EngineUtil::boundingBoxInWorld(node);
        return engine::Vec2(box.getMidX(), box.getMidY());
    }
    /// A stage button of the first map (every map names its buttons alike).
    static engine::Node* stageButton(MapsLayer* map, const std::string& name)
    {
        // The search starts at the first map's own node. From the whole container it could find a
        // button of the same name on another map. The result is null when the stage has no button.
        return engine::ui::Helper::seekWidgetByName(map->getScrollView()->getInnerContainer()->getChildren()[0], name);
    }
    // Finds the marker on the stage to play next, or gives null when there is none.
    static engine::Node* nextStage(MapsLayer* map)
    {
        engine::Node* found = nullptr;
        // Goes depth first and stops going down once a node is found. It is a std::function
        // because the lambda has to call itself.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (node->getName() == "next_stage") found = node;
            for (engine::Node* child : node->getChildren())
                if (!found) walk(child);
        };
        walk(map);
        return found;
    }

    // Kept so that a test can change the server date between two maps.
    DatedPlatform* platform = nullptr;
    GameSettings* settings = nullptr;
};

// Three taps, on the open stage, the settings and the shop, must do nothing while _canClick is
// false. The redeem button does not wait for it. After 0.2 s the same points are live.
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
    // An opened link would leave a line with this text, so none means that the taps were dropped,
    // not merely that no dialog was left standing.
    EXPECT_EQ(linesWith("FrontEndLinks:"), 0);
    EXPECT_EQ(startDialogs(), 0);
    tap(worldCentre(map->getSideButton("ui/ui-dhm-tb.png")));
    std::vector<DialogLayer*> redeem = DialogManager::getInstance()->getRunningDialogs();
    ASSERT_EQ(redeem.size(), 1u);
    EXPECT_NE(dynamic_cast<CDuiHuan*>(redeem.front()), nullptr) << "the redeem dialog opens";
    // Taken away so that the shop, tapped next, can be the one dialog in the list.
    DialogManager::getInstance()->dismissDialog(redeem.front());

    wait(0.2f);
    EXPECT_TRUE(_canClick);
    tap(worldCentre(map->getSideButton("ui/map/UI-sctb.png")));
    std::vector<DialogLayer*> shop = DialogManager::getInstance()->getRunningDialogs();
    ASSERT_EQ(shop.size(), 1u);
    EXPECT_NE(dynamic_cast<ShopMall*>(shop.front()), nullptr) << "the shop opens";
    DialogManager::getInstance()->dismissDialog(shop.front());
    // The same node as in the first tap, on the same map: just the poll has happened since.
    tap(worldCentre(open));
    EXPECT_EQ(startDialogs(), 1);
}

// Taps the buttons one after another on a single map and checks the kind of dialog each opens.
TEST_F(MapsTest, EachButtonOfTheColumnOpensItsDialog)
{
    struct Column {
        const char* picture;
        std::function<bool(DialogLayer*)> isIt;
        // Tells the state to expect straight after the tap: still opening for a dialog that comes
        // in with an animation, already shown for one that does not.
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
    // Set before the map is built, so that the button for this gift is there to tap.
    settings->setBoolForKey("KEY2010", false, false);  // the new-player gift not taken yet
    MapsLayer* map = showMap();
    wait(0.2f);
    for (const Column& button : column) {
        SCOPED_TRACE(button.picture);
        // The buttons are looked up by the picture they show, so the paths in the table have to
        // match the map's own.
        engine::MenuItem* item = map->getSideButton(button.picture);
        ASSERT_NE(item, nullptr);
        tap(worldCentre(item));
        std::vector<DialogLayer*> open = DialogManager::getInstance()->getRunningDialogs();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_TRUE(button.isIt(open.front()));
        EXPECT_EQ(open.front()->getState(), button.animated ? DialogLayer::state_opening : DialogLayer::state_shown);
        // Clears the screen for the next button; the check for exactly one dialog depends on it.
        DialogManager::getInstance()->dismissDialog(open.front());
    }
}

// The back key over a dialog of the map closes that dialog and nothing more; with none open it opens the settings.
// Else the settings dialog could never be closed by the back key: each press opened another.
TEST_F(MapsTest, TheBackKeyClosesTheOpenDialogAndOpensTheSettingsOnlyOverTheBareMap)
{
    platform->date = "";  // no daily dialogs
    settings->setBoolForKey("KEY2019", true, false);
    struct Case {
        const char* what;
        // An empty function stands for the bare map and tests as false below.
        std::function<DialogLayer*()> open;  // none: the bare map
    };
    const Case cases[] = {
        {"the bare map", nullptr},
        {"the settings", [] { return FrontEndLinks::openSettingDialog(1); }},
        {"the diamond shop", [] { return FrontEndLinks::openShopMall(); }},
        {"the VIP page", [] { return FrontEndLinks::openVipDialog(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a map of its own, so nothing left by the last one can change what the
        // back key does.
        showMap();
        wait(1.0f);
        // When this flag is set, a prompt holds the map's back key. It has to be clear here, or
        // the press would prove nothing.
        ASSERT_FALSE(m_b_Control_BackKey_Map);
        // The reference keeps the dialog alive while the back key closes it. It is null for the
        // bare map.
        engine::RefPtr<DialogLayer> dialog(c.open ? c.open() : nullptr);
        if (c.open) {
            ASSERT_TRUE(dialog);
        }
        // Gives the dialog time to finish opening before the key is pressed.
        wait(1.0f);
        backKey();
        wait(1.0f);
        std::vector<DialogLayer*> open = DialogManager::getInstance()->getRunningDialogs();
        if (c.open) {
            EXPECT_TRUE(open.empty()) << "the dialog closed and no settings opened";
        } else {
            ASSERT_EQ(open.size(), 1u);
            EXPECT_NE(dynamic_cast<SettingDialog*>(open[0]), nullptr);
        }
        // Goes over the copy taken above, as each dismissal changes the manager's own list.
        for (DialogLayer* left : open) DialogManager::getInstance()->dismissDialog(left);
    }
}

// On a fresh campaign stage 1 is the one to play next and stage 2 is locked.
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
    // Removed so that the second tap reaches the map and not the notice.
    DialogManager::getInstance()->dismissDialog(DialogManager::getInstance()->getRunningDialogs()[0]);

    // The map is not rebuilt after this, so the button has to look at the flag when it is tapped.
    settings->setBoolForKey("KEY5027", true, false);  // a redeemed code opens every stage
    tap(worldCentre(locked));
    EXPECT_EQ(startDialogs(), 1);
}

// Two things limit the VIP page: the flag for the current run and whether the day's gift has been
// taken. The visits build on each other, so their order matters. Closing the page without the gift
// lets it return at the next launch, while taking the gift keeps it away until the date changes.
TEST_F(MapsTest, TheVipPageOpensByItselfOncePerServerDayThenTheWheelThenTheFirstGuide)
{
    settings->setLastAutoShowVip("");
    // The first guide is still due, so the test can see it held back until both daily dialogs have
    // closed.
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
        // A new launch is played by clearing the flag of the run. On the second visit it stays
        // set, and the page does not open although the date and the gift are the same as before.
        if (visit.newLaunch) settings->setBoolForKey("KEY5009", false, false);
        MapsLayer* map = showMap();
        wait(1.0f);
        VipDialog* vip = topDialog<VipDialog>();
        EXPECT_EQ(vip != nullptr, visit.opened) << where;
        // Without the VIP page the rest of the chain is not checked for this visit.
        if (!vip) continue;
        // Holds the page through its own dismissal.
        engine::RefPtr<VipDialog> keep(vip);
        EXPECT_EQ(map->getFirstStageTip(), nullptr) << "the guide waits for the daily dialogs";
        if (visit.takeGift) vip->receiveBtnOnClick();
        // Closing the page is what brings the wheel, and closing the wheel is what lets the guide
        // come.
        vip->dismiss(true);
        wait(1.0f);
        TurnTable* wheel = topDialog<TurnTable>();
        ASSERT_NE(wheel, nullptr) << "the lottery wheel follows the VIP page, " << where;
        engine::RefPtr<TurnTable> keepWheel(wheel);
        wheel->dismiss(true);
        wait(1.0f);
        EXPECT_EQ(topDialog<DialogLayer>(), nullptr);
        EXPECT_TRUE(settings->getBoolForKey("KEY2019")) << "the first guide comes after them";
        // Comparing addresses picks out the first visit. It works because the loop variable is a
        // reference into the array; a copy would never have the same address.
        EXPECT_EQ(map->getFirstStageTip() != nullptr, &visit == &visits[0]) << "shown once, " << where;
    }
}

/// Stars and open stages set on the first map for one test, put back afterwards (the stage table lives as long as
/// the process).
class FirstMapProgress {
public:
    // Saves what the tests may change on the first 20 stages. The stage table has to be loaded by
    // then, which MapsTest::SetUp sees to. Create the object before the first call of set, or the
    // changed values would be the ones saved.
    FirstMapProgress()
    {
        for (int i = 0; i < 20; ++i) {
            StageData* stage = StageManager::getInstance()->getStageData(0, i);
            saved_.push_back({stage->unlocked, stage->stars});
        }
    }
    // Writes the values back by the index they were saved under, also when a failed assertion
    // leaves the test early.
    ~FirstMapProgress()
    {
        for (int i = 0; i < 20; ++i) {
            StageData* stage = StageManager::getInstance()->getStageData(0, i);
            stage->unlocked = saved_[static_cast<size_t>(i)].first;
            stage->stars = saved_[static_cast<size_t>(i)].second;
        }
    }
    /// Stage i (from 0) open with its stars.
    static void set(int i, bool unlocked, int stars)
    {
        StageData* stage = StageManager::getInstance()->getStageData(0, i);
        stage->unlocked = unlocked;
        stage->stars = stars;
    }

private:
    // Whether each stage was open and its stars, at the stage's own index.
    std::vector<std::pair<bool, int>> saved_;
};

/// The pixels of a frame of the map sheet, to tell which picture a sprite shows.
engine::Rect frameRect(const std::string& name)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? frame->getRectInPixels() : engine::Rect::ZERO;
}

/// The bright picture of a won stage of the first map: a star, a paw or a skull by the stage's kind.
std::string wonPicture(int i)
{
    switch (StageManager::getInstance()->getStageData(0, i)->gameType) {
    case StageData::type_save:
    case StageData::type_moving_save: return "zhua111.png";
    case StageData::type_wheel: return "kulou111.png";
    default: return "xing111.png";
    }
}

TEST_F(MapsTest, WonStagesWearTheirStarsAndThePlayerStandsOnTheStageToPlayNext)
{
    FirstMapProgress progress;
    const int stars[] = {1, 2, 3, 3};  // stages 1 to 4 won; stage 5 open, 6 locked
    for (int i = 0; i < 4; ++i) FirstMapProgress::set(i, true, stars[i]);
    // Open but without stars, which makes it the stage to play next. Index 4 is button stage_5.
    FirstMapProgress::set(4, true, 0);
    FirstMapProgress::set(5, false, 0);
    // Set before the map is built, as the character is placed then. It counts from 0 while the
    // movement names start at 1, so 2 is seen below as "3".
    settings->setLastUsedCharactar(2);
    MapsLayer* map = showMap();
    // The buttons, the stars, the marker and the character are compared by position without
    // conversion, so they are read from this one panel.
    engine::ui::Widget* panel = engine::ui::Helper::seekWidgetByName(
        map->getScrollView()->getInnerContainer()->getChildren()[0], "Panel_Stage");
    ASSERT_NE(panel, nullptr);

    engine::Texture* starTexture = engine::Sprite::create("ui/map/zc-ma-xin.png")->getTexture();
    std::vector<engine::Vec2> starsDrawn;
    for (engine::Node* child : panel->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // Stars have no name to look for; the texture of their picture gives them away among the
        // other sprites.
        if (sprite && sprite->getTexture() == starTexture) starsDrawn.push_back(sprite->getPosition());
    }
    // Offsets from the button's position, listed by number of stars. Stage 2 has two stars and
    // uses the second entry, so they sit 12 to the left and right and 45 above. The four stages
    // together expect 1 + 2 + 3 + 3 = 9 stars.
    const std::vector<std::vector<engine::Vec2>> offsets = {
        {{0, 45}}, {{-12, 45}, {12, 45}}, {{-20, 40}, {0, 45}, {20, 40}}};
    std::vector<engine::Vec2> expected;
    for (int i = 0; i < 4; ++i) {
        auto* button = dynamic_cast<engine::ui::Button*>(stageButton(map, "stage_" + std::to_string(i + 1)));
        ASSERT_NE(button, nullptr) << "a won stage keeps its button " << i + 1;
        EXPECT_EQ(button->getVirtualRenderer()->getTextureRect(), frameRect(wonPicture(i)))
            << "the bright picture of its kind, stage " << i + 1;
        for (const engine::Vec2& offset : offsets[static_cast<size_t>(stars[i] - 1)])
            expected.push_back(button->getPosition() + offset);
    }
    // Puts both lists in the same order, by x and then y, so the order in which the map adds its
    // stars does not matter.
    auto order = [](const engine::Vec2& a, const engine::Vec2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    std::sort(starsDrawn.begin(), starsDrawn.end(), order);
    std::sort(expected.begin(), expected.end(), order);
    EXPECT_EQ(starsDrawn, expected) << "one to three stars over each won button, none elsewhere";

    auto* locked = dynamic_cast<engine::ui::Button*>(stageButton(map, "stage_6"));
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->getVirtualRenderer()->getTextureRect(), frameRect("zc-ma-d1-1.png"));

    EXPECT_EQ(stageButton(map, "stage_5"), nullptr) << "the stage to play next gives its button up";
    engine::Node* marker = nextStage(map);
    ASSERT_NE(marker, nullptr);
    // The marker carries the data of its stage, which shows it stands for stage 5 and does not
    // merely lie near it.
    EXPECT_EQ(marker->getUserData(), StageManager::getInstance()->getStageData(0, 4));
    std::vector<engine::Armature*> standing;
    for (engine::Node* child : panel->getChildren())
        if (auto* armature = dynamic_cast<engine::Armature*>(child)) standing.push_back(armature);
    ASSERT_EQ(standing.size(), 1u) << "one character on the map";
    EXPECT_EQ(standing[0]->getAnimation()->getCurrentMovementID(), "3") << "the last character used";
    // The character stands 120 - 26 = 94 above the marker's position.
    const engine::Vec2 above = marker->getPosition() + engine::Vec2(0, 120 - 26);
    EXPECT_FLOAT_EQ(standing[0]->getPosition().x, above.x) << "standing on the marker";
    EXPECT_FLOAT_EQ(standing[0]->getPosition().y, above.y);
}

// Stage 3 has to be open before a prompt may come. Then the unlocked pet goes first, and the skill
// tip follows if it has not been seen. In the second case both flags are set and just the query
// comes up. Where no prompt holds, the start dialog of the requested stage opens instead.
TEST_F(MapsTest, TheFirstPetPromptThatHoldsRunsAndNoneBeforeStageThreeOpens)
{
    struct Case {
        const char* name;
        bool thirdOpen, unlocked, skillTaught, tipSeen;
        bool query, tip, startDialog;
    } cases[] = {
        // name, stage 3 open, KEY2005, KEY2006, KEY2020; a query, a tip, the start dialog
        {"stage 3 locked", false, true, true, false, false, false, true},
        {"the pet just unlocked", true, true, true, false, true, false, false},
        {"the pet skill to teach", true, false, true, false, false, true, false},
        {"the skill tip seen", true, false, true, true, false, false, true},
        {"nothing to tell", true, false, false, false, false, false, true},
    };
    loadUiContent();
    for (const Case& c : cases) {
        // Made anew in each pass, so the stages are back to their saved values before the next
        // case sets its own.
        FirstMapProgress progress;
        // Stage 2 is won with one star when stage 3 is to be open, and locked otherwise.
        FirstMapProgress::set(1, c.thirdOpen, c.thirdOpen ? 1 : 0);
        FirstMapProgress::set(2, c.thirdOpen, 0);
        settings->setBoolForKey("KEY2005", c.unlocked, false);
        settings->setBoolForKey("KEY2006", c.skillTaught, false);
        settings->setBoolForKey("KEY2020", c.tipSeen, false);
        // The case with the skill tip ends with this flag still set, so it has to be cleared for
        // the cases after it.
        m_b_Control_BackKey_Map = false;
        StageData* first = StageManager::getInstance()->getStageData(0, 0);
        // Asks for stage 1 to be opened with the map, unlike showMap, which asks for none.
        MapsLayer* map = MapsLayer::create(first, true, false);
        ScreenSwitch::show(map);
        wait(1.0f);
        // The pet button comes with stage 3, whether or not there is a prompt.
        EXPECT_EQ(map->getPetButton() != nullptr, c.thirdOpen) << c.name;
        auto* query = topDialog<QueryDialog>();
        EXPECT_EQ(query != nullptr, c.query) << c.name;
        EXPECT_EQ(startDialogs(), c.startDialog ? 1 : 0) << "the stage asked for opens only without a prompt, " << c.name;
        // The tip is a child of the map and not a dialog, so the dialog manager's list would not
        // show it.
        std::vector<engine::Node*> tips;
        for (engine::Node* child : map->getChildren())
            if (dynamic_cast<TutorialTipLayer*>(child)) tips.push_back(child);
        EXPECT_EQ(tips.size(), c.tip ? 1u : 0u) << c.name;
        EXPECT_EQ(m_b_Control_BackKey_Map, c.tip || c.query) << "a prompt holds the map's back key, " << c.name;
        if (c.tip) {
            EXPECT_TRUE(settings->getBoolForKey("KEY2020")) << "the skill tip shows once";
            auto* tip = static_cast<TutorialTipLayer*>(tips[0]);
            const engine::Rect box = EngineUtil::boundingBoxInWorld(map->getPetButton());
            EXPECT_FLOAT_EQ(tip->getHolePosition().x, box.getMidX());
            EXPECT_FLOAT_EQ(tip->getHolePosition().y, box.getMidY());
            // Half the button's height and 10 more, cut to a whole number: a height of 61 gives
            // 40.5 and so 40.
            EXPECT_EQ(tip->getHoleRadius(), static_cast<int>(box.size.height / 2 + 10));
        }
        std::vector<DialogLayer*> open = DialogManager::getInstance()->getRunningDialogs();
        for (DialogLayer* dialog : open) DialogManager::getInstance()->dismissDialog(dialog);
    }
}

// Follows both prompts to the same page: first the query through its OK button, then the skill tip
// through the pet button.
TEST_F(MapsTest, EachPetPromptLeadsToThePetPage)
{
    FirstMapProgress progress;
    FirstMapProgress::set(1, true, 1);
    FirstMapProgress::set(2, true, 0);
    settings->setBoolForKey("KEY2005", true, false);
    loadUiContent();
    showMap();
    wait(1.0f);
    engine::RefPtr<QueryDialog> query(topDialog<QueryDialog>());
    ASSERT_NE(query, nullptr);
    ASSERT_NE(query->getTip(), nullptr) << "a spotlight on its OK button";
    // The spotlight's hole lies over the OK button, and its position is relative to the query, so
    // it is converted to world coordinates for the tap.
    tap(query->convertToWorldSpace(query->getTip()->getHolePosition()));
    wait(1.0f);
    EXPECT_NE(topDialog<PetDialog>(), nullptr) << "OK opens the pet page";
    // The second half needs an empty screen, or the pet page found at its end could be the one
    // from the first half.
    std::vector<DialogLayer*> open = DialogManager::getInstance()->getRunningDialogs();
    for (DialogLayer* dialog : open) DialogManager::getInstance()->dismissDialog(dialog);

    // Switches from the query to the tip. The query has to be turned off, as it would go first.
    settings->setBoolForKey("KEY2005", false, false);
    settings->setBoolForKey("KEY2006", true, false);
    settings->setBoolForKey("KEY2020", false, false);
    MapsLayer* map = showMap();
    wait(1.0f);
    // Makes sure that the tip is up before the back key is tried.
    ASSERT_TRUE(m_b_Control_BackKey_Map);
    backKey();
    EXPECT_EQ(topDialog<SettingDialog>(), nullptr) << "the back key waits for the tip";
    // The tap goes through the tip's hole to the button. The tip goes and frees the back key at
    // once, while the page gets a second to open.
    tap(worldCentre(map->getPetButton()));
    EXPECT_FALSE(m_b_Control_BackKey_Map);
    for (engine::Node* child : map->getChildren()) EXPECT_EQ(dynamic_cast<TutorialTipLayer*>(child), nullptr);
    wait(1.0f);
    EXPECT_NE(topDialog<PetDialog>(), nullptr) << "the pet button opens the pet page";
}

} // namespace
