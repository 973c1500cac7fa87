/*
 * Builds the scrolling world map and decides what opens over it. init loads the picture sheets,
 * stacks the maps bottom to top with a running height, then adds the fixed bar and side buttons;
 * on the way addStageButton notes the height of the centred stage, which onEnter scrolls to. Taps
 * are gated by _canClick, a flag outside the instance that init clears and the first myUpdate
 * sets. That poll also starts the daily dialogs or the first-stage hint. Flags in GameSettings
 * keep prompts from repeating, and stage taps end in onStageClicked.
 */
#include "ui/MapsLayer.h"

#include <algorithm>
#include <cmath>

#include "InGame/ContentCache.h"
#include "engine/actions/actions.h"
#include "engine/armature/armature.h"
#include "services/ActionManagerExx.h"
#include "services/EngineUtil.h"
#include "services/JsonText.h"
#include "services/LanguageUtil.h"
#include "services/PurchaseUtil.h"
#include "services/SoundManager.h"
#include "state/GameSettings.h"
#include "state/PetManager.h"
#include "state/PowerManager.h"
#include "state/StageData.h"
#include "state/StageManager.h"
#include "ui/ControlFlags.h"
#include "ui/DiamondTopBar.h"
#include "ui/DialogLayer.h"
#include "ui/DialogManager.h"
#include "ui/FrontEndLinks.h"
#include "ui/MsgDialog.h"
#include "ui/QueryDialog.h"
#include "ui/ScreenLinks.h"
#include "ui/ShakingMenuItemLabel.h"
#include "ui/TutorialTipLayer.h"

namespace {
// Missions count from 0 in code, while folders and layout files count from 1. init and onExit both
// loop to this bound, so what is loaded and what is released stay in step.
constexpr int MISSIONS = 4;
constexpr int MAP_MUSIC = 2;
// Also roughly how long a new map ignores most taps, because the first poll is what sets
// _canClick.
constexpr float POLL_INTERVAL = 0.2f;
// How far the new-player gift sits below its place in the column, so the redeem button does not cover it.
constexpr float NEWBIE_DROP = 120;
// The first-stage guide's arrow: its centre this far above the stage's centre (the arrow is 160 tall, the hole 40 across).
constexpr float HINT_ABOVE = 150;
const char* const BUTTON_ARMATURE = "ui/map/ditubtn.ExportJson";
const char* const STAR_PICTURE = "ui/map/zc-ma-xin.png";
const char* const PET_PICTURE = "ui/map/zc-ma-chongwu.png";
const char* const DOT_PICTURE = "ui/zc-diandian.png";

// Mission 0 lives in "maps/1" under the writable path, not among the bundled resources.
std::string mapFolder(int mission)
{
    return engine::FileUtils::getInstance()->getWritablePath() + "maps/" + std::to_string(mission + 1);
}

// Doubles as the key of the layout's animations: addMap plays them and onExit releases them by
// this name, so both must build it the same way. Mission 0 gives "map1.json".
std::string layoutName(int mission) { return "map" + std::to_string(mission + 1) + ".json"; }

// The three pictures of a stage kind: classic (and moving classic), save (and moving save), wheel.
int kindOf(const StageData& stage)
{
    switch (stage.gameType) {
    case StageData::type_save:
    case StageData::type_moving_save: return 1;
    case StageData::type_wheel: return 2;
    default: return 0;
    }
}

// Both tables are indexed by the result of kindOf, so their order must follow its 0, 1, 2. The
// names are frames of a cached sheet, not files, and resolve only after init has cached the
// sheets.
const char* const LOCKED_PICTURES[] = {"zc-ma-d1-1.png", "zc-ma-d2-1.png", "zc-ma-d3-1.png"};
const char* const STARRED_PICTURES[] = {"xing111.png", "zhua111.png", "kulou111.png"};

// Takes a localisation key, not the text itself.
void showMessage(const char* key)
{
    if (MsgDialog* dialog = MsgDialog::create(LanguageUtil::getInstance()->getLocalizedString(key)))
        dialog->show(true);
}

// The dot sits a quarter across and three quarters up: on an 80 by 80 button that is (20, 60). The
// check-in button later removes it by the name "dot", so the name has to stay the same in both
// places.
void addRedDot(engine::Node* on)
{
    engine::Sprite* dot = engine::Sprite::create(DOT_PICTURE);
    engine::Size size = on->getContentSize();
    dot->setPosition(size.width / 4, size.height * 3 / 4);
    dot->setName("dot");
    on->addChild(dot);
}
} // namespace

// The layer is returned autoreleased, so the caller has to put it on a scene or retain it before
// the current frame's pool is drained.
MapsLayer* MapsLayer::create(StageData* stage, bool autoOpen, bool)
{
    auto* layer = new MapsLayer();
    if (layer->init(stage, autoOpen)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// Undoes the registration made in init; the stage markers and the player's figure are built from
// this armature.
MapsLayer::~MapsLayer()
{
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(BUTTON_ARMATURE);
}

// The order matters: sheets before the maps that use their frames, the scroll view before addMap
// fills it, and the side buttons before runPetPrompts, which tests petButton_.
bool MapsLayer::init(StageData* stage, bool autoOpen)
{
    if (!engine::LayerColor::initWithColor(engine::Color4B(37, 38, 120, 255))) return false;
    setName("MapsLayer");
    // Cleared for each new map because the flag is shared and may still be set from an earlier
    // one.
    _canClick = false;
    auto* keys = engine::EventListenerKeyboard::create();
    // The listener is tied to this layer in the scene graph, so the engine drops it along with the
    // layer and the captured pointer is not used afterwards. The map flag mutes the key while the
    // pet tip is up.
    keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
        // Over a dialog the key is that dialog's alone: the settings it would open could never be closed by it.
        if (code == engine::KeyCode::KEY_BACK && !m_b_Control_BackKey_Map &&
            DialogManager::getInstance()->getRunningDialogs().empty())
            goBack();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    SoundManager::getInstance()->playBackgroundMusic(MAP_MUSIC, true);
    cachePlist(engine::FileUtils::getInstance()->getWritablePath() + "maps/mapassets.plist");
    cachePlist("ingame/bubbles.plist");
    cachePlist("ingame/daoju/daoju.plist");
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(BUTTON_ARMATURE);

    engine::Size win = engine::Director::getInstance()->getWinSize();
    scrollView_ = engine::ui::ScrollView::create();
    scrollView_->setContentSize(win);
    scrollView_->setAnchorPoint(engine::Vec2::ZERO);
    scrollView_->setPosition(engine::Vec2::ZERO);
    scrollView_->setBounceEnabled(false);
    addChild(scrollView_);

    // Without a given stage the one to be fought is centred. That may be none too, which is
    // handled once the full height is known.
    centredStage_ = stage ? stage : StageManager::getInstance()->getFightingStageData();
    // Each addMap places its map at this height and then raises it. A map whose layout cannot be
    // used adds nothing, so the next one closes the gap.
    float height = 0;
    for (int mission = 0; mission < MISSIONS; ++mission) addMap(mission, height, centredStage_);

    engine::Sprite* top = engine::Sprite::create("ui/map/map-d.jpg");
    engine::Size topSize = top->getContentSize();
    top->setPosition(topSize.width / 2, height + topSize.height / 2);
    scrollView_->addChild(top);
    float inner = std::trunc(height + topSize.height);
    scrollView_->setInnerContainerSize(engine::Size(win.width, inner));
    // With nothing to centre on, the view goes to the very top: for 5000 of content in a 1000
    // view, onEnter gets 4500, clamps it to 4000 and scrolls to 0 percent.
    if (!centredStage_) targetHeight_ = inner;

    addTopBar();
    addSideButtons();
    // Passes the stage as given, not centredStage_, so a map opened without one never opens a
    // start dialog by itself.
    runPetPrompts(stage, autoOpen);
    schedule([this](float dt) { myUpdate(dt); }, POLL_INTERVAL, "MapsLayer::myUpdate");
    return true;
}

// Adds one map on top of those already placed. Both early returns leave the height untouched, and
// a missing stage list costs only the buttons: the picture is still shown and still takes its
// space.
void MapsLayer::addMap(int mission, float& height, StageData* centred)
{
    engine::Size win = engine::Director::getInstance()->getWinSize();
    std::string folder = mapFolder(mission);
    engine::ui::Widget* layout = engine::ui::LayoutReader::widgetFromJsonFile(folder + "/map" +
                                                                              std::to_string(mission + 1) + ".json");
    if (!layout) return;
    layout->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    engine::ui::Widget* panel = engine::ui::Helper::seekWidgetByName(layout, "Panel_Stage");
    if (!panel) {
        engine::log("MapsLayer: %s has no Panel_Stage", layoutName(mission).c_str());
        return;
    }
    engine::ui::ActionManagerEx::getInstance()->playActionByName(layoutName(mission), "Animation0");
    engine::Size panelSize = panel->getContentSize();
    // Fits the panel to the window's width: a 640 by 1920 panel in a 720 wide window gets 1.125
    // and becomes 2160 high. A panel without width keeps its size instead of dividing by zero.
    float scale = panelSize.width > 0 ? win.width / panelSize.width : 1;
    panel->setScale(scale);
    layout->setPosition(win.width / 2, height + panelSize.height * scale / 2);
    // Must come before the stage buttons are made, since addStageButton converts a button's
    // position through its parents into the scroll view's inner container.
    scrollView_->addChild(layout);

    // Holds the marker of the stage to play next. Order 10 draws it above the stars at 6 and the
    // character at 8.
    auto* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    panel->addChild(menu, 10);

    Json::Value info;
    std::string error;
    if (!JsonText::parse(engine::FileUtils::getInstance()->getStringFromFile(folder + '/' + "mapinfo.json"), info, error))
        engine::log("MapsLayer: cannot read the stage list of %s: %s", folder.c_str(), error.c_str());
    const Json::Value& names = info["stageButtons"];
    // The place in the list is the stage's index, so a button missing from the layout is skipped
    // without shifting the stages after it. A list that is no array ends the loop at once.
    for (Json::ArrayIndex k = 0; names.isArray() && k < names.size(); ++k) {
        std::string name = names[k]["n"].isString() ? names[k]["n"].asString() : "";
        auto* button = dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekWidgetByName(panel, name));
        if (!button) {
            engine::log("MapsLayer: %s has no stage button %s", layoutName(mission).c_str(), name.c_str());
            continue;
        }
        addStageButton(panel, menu, button, mission, static_cast<int>(k), centred);
    }
    // Rounding down lets neighbouring maps overlap by less than a point rather than leave a gap:
    // 2160.6 counts as 2160.
    height += std::trunc(panelSize.height * scale);
}

// Dresses one stage in one of two ways. A locked or starred stage keeps its layout button with a
// new picture; an open stage without stars has the button replaced by an animated marker. A stage
// unknown to StageManager leaves the button as the layout made it.
void MapsLayer::addStageButton(engine::ui::Widget* panel, engine::Menu* menu, engine::ui::Button* button,
                               int mission, int index, StageData* centred)
{
    StageData* stage = StageManager::getInstance()->getStageData(mission, index);
    if (!stage) return;
    button->setScale(1.2f);
    engine::Vec2 at = button->getPosition();
    // Kept for firstZhiYin, which points at this stage later, when the map may have been scrolled.
    if (mission == 0 && index == 0) {
        firstStagePosition_ = at;
        firstStagePanel_ = panel;
    }
    // Compares pointers, so the centred stage must be the very object StageManager hands out, not
    // a copy. The height is measured from the bottom of the scrolled content.
    if (stage == centred) {
        engine::Vec2 world = button->convertToWorldSpaceAR(engine::Vec2::ZERO);
        targetHeight_ = scrollView_->getInnerContainer()->convertToNodeSpace(world).y;
    }
    // Numbers run on across maps at 20 a mission: mission 2, index 4 shows 45.
    engine::Label* number = engine::Label::createWithBMFont("fonts/num_5.fnt",
                                                            std::to_string(mission * 20 + index + 1));
    if (number) {
        number->setPosition(at - engine::Vec2(0, 50));
        button->getParent()->addChild(number, 5);
    }
    int kind = kindOf(*stage);
    int stars = stage->stars;
    if (!stage->unlocked || stars > 0) {
        button->loadTextureNormal(stage->unlocked ? STARRED_PICTURES[kind] : LOCKED_PICTURES[kind],
                                  engine::ui::TextureResType::PLIST);
        button->setUserData(stage);
        // Locked stages listen too, because onStageClicked is what tells the player why nothing
        // opens.
        button->addTouchEventListener([this, stage](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED && _canClick) onStageClicked(stage);
        });
        static const engine::Vec2 ONE[] = {{0, 45}};
        static const engine::Vec2 TWO[] = {{-12, 45}, {12, 45}};
        static const engine::Vec2 THREE[] = {{-20, 40}, {0, 45}, {20, 40}};
        // Zero stars also picks the last table, but gets here only for a locked stage, for which
        // the loop draws nothing. More than three stars are drawn as three, the size of the
        // largest table.
        const engine::Vec2* places = stars == 1 ? ONE : stars == 2 ? TWO : THREE;
        for (int s = 0; stage->unlocked && s < std::min(stars, 3); ++s) {
            engine::Sprite* star = engine::Sprite::create(STAR_PICTURE);
            star->setPosition(at + places[s]);
            panel->addChild(star, 6);
        }
        return;
    }
    // The stage to play next: a glowing marker with the player's character standing on it.
    engine::Armature* marker = engine::Armature::create("ditubtn");
    engine::Armature* character = engine::Armature::create("ditubtn");
    if (marker) {
        // Animations count from 1, kinds from 0: a wheel stage, kind 2, plays "btn_3".
        marker->getAnimation()->play("btn_" + std::to_string(kind + 1));
        auto* item = engine::MenuItemLabel::create(marker, [this, stage](engine::Ref*) {
            if (_canClick) onStageClicked(stage);
        });
        item->setScale(1.2f);
        item->setUserData(stage);
        item->setAnchorPoint(button->getAnchorPoint());
        item->setPosition(at + engine::Vec2(0, 26));
        item->setName("next_stage");
        menu->addChild(item);
    }
    if (character) {
        int used = GameSettings::getInstance()->getLastUsedCharactar();
        // Characters 0 and 1 play "1" and "2"; whatever else is stored falls back to "3".
        character->getAnimation()->play(used == 0 ? "1" : used == 1 ? "2" : "3");
        character->setPosition(at + engine::Vec2(0, 120));
        panel->addChild(character, 8);
    }
    // Comes last because the marker copies the button's anchor and the number needs its parent;
    // once detached, the button may be destroyed.
    button->removeFromParent();
}

// The bar gets a layer of its own at order 30, above the side buttons at 20, and outside the
// scroll view so it stays put while the map moves.
void MapsLayer::addTopBar()
{
    DiamondTopBar* bar = DiamondTopBar::create();
    if (!bar) return;
    bar->setDiamondCallback([] {
        if (_canClick) ScreenLinks::openDiamondsDialog(0, 0);
    });
    // The power shop opens only below the maximum; at or above it a message says so.
    bar->setPowerCallback([] {
        if (!_canClick) return;
        PowerManager* power = PowerManager::getInstance();
        if (power->power() < power->powerMax()) ScreenLinks::openAddPowerDialog(0);
        else showMessage("power_already_full");
    });
    engine::Layer* layer = engine::Layer::create();
    layer->addChild(bar);
    addChild(layer, 30);
}

// Needs sideMenu_ to exist. The picture's path becomes the item's name, which is how getSideButton
// finds it. Unless `always` is set, a tap before _canClick is ignored without even a sound.
engine::MenuItem* MapsLayer::addSideButton(const std::string& picture, const engine::Vec2& position,
                                           std::function<void()> action, bool always)
{
    engine::Sprite* face = engine::Sprite::create(picture);
    auto* item = engine::MenuItemLabel::create(face, [action, always](engine::Ref*) {
        if (!always && !_canClick) return;
        SoundManager::getInstance()->playEffect(54, false);
        action();
    });
    item->setPosition(position);
    item->setName(picture);
    sideMenu_->addChild(item);
    return item;
}

// Positions count from the bottom left, so the "H minus" terms are distances from the top edge
// that hold for any window height.
void MapsLayer::addSideButtons()
{
    engine::Size win = engine::Director::getInstance()->getWinSize();
    sideMenu_ = engine::Menu::create();
    sideMenu_->setPosition(engine::Vec2::ZERO);
    addChild(sideMenu_, 20);
    // These sprites are made only to be measured; the two sizes place several other buttons as
    // well.
    engine::Size gift = engine::Sprite::create("ui/map/zc-ma-libao.png")->getContentSize();
    engine::Size vip = engine::Sprite::create("ui/map/zc-ma-qiandao.png")->getContentSize();
    float W = win.width, H = win.height;

    addSideButton("ui/map/zc-ma-libao.png", {W / 8, H - 280}, [] { FrontEndLinks::openGiftDialog(); });

    checkInIcon_ = engine::Sprite::create("ui/map/zc-ma-qiandao.png");
    // Built by hand because it needs the shaking item type, so it repeats the tap check and the
    // naming that addSideButton would do.
    auto* checkIn = ShakingMenuItemLabel::create(
        checkInIcon_,
        [this](engine::Ref*) {
            if (!_canClick) return;
            checkInIcon_->removeChildByName("dot");
            FrontEndLinks::openVipDialog();
        },
        2.0f);
    // Shown while today's reward has not been taken. The tap removes the dot before the dialog
    // opens, whatever the player does there.
    if (!GameSettings::getInstance()->hasTodayGetReward()) addRedDot(checkInIcon_);
    checkIn->setPosition(W - gift.width / 2 - 4, H - gift.height / 2 - 220);
    checkIn->setName("ui/map/zc-ma-qiandao.png");
    sideMenu_->addChild(checkIn);

    if (!GameSettings::getInstance()->getBoolForKey("KEY2010")) {
        engine::MenuItem* newbie =
            addSideButton("ui/map/zc-ma-newlibao.png", {W / 8, H - gift.height / 2 - 340 - NEWBIE_DROP}, [] {});
        // The callback needs the item itself, which exists only after addSideButton returns, hence
        // the empty action above. Setting it replaces the whole wrapper, including the _canClick
        // test, which is therefore repeated here.
        newbie->setCallback([newbie](engine::Ref*) {
            if (!_canClick) return;
            if (DialogLayer* dialog = FrontEndLinks::openNewbieGiftDialog())
                dialog->onDimissed([newbie] {
                    // The flag is read again when the dialog closes, so the button stays if the
                    // gift was not recorded.
                    if (GameSettings::getInstance()->getBoolForKey("KEY2010")) newbie->removeFromParent();
                });
        });
    }
    addSideButton("ui/qianghua.png", {W - gift.width / 2 - 4, H - vip.height / 2 - 100},
                  [this] { FrontEndLinks::openQianghuaUpdate(centredStage_); });
    addSideButton("ui/zhuanpan.png", {W - vip.width / 2 - 4, H - gift.height / 2 - 340},
                  [] { FrontEndLinks::openTurnTable(1); });
    addSideButton("ui/map/UI-sctb.png", {W / 8, H - 160}, [] { FrontEndLinks::openShopMall(); });
    // The one side button that works even before the first poll.
    addSideButton("ui/ui-dhm-tb.png", {W / 8, H - gift.height / 2 - 340}, [] { FrontEndLinks::openRedeemCodeDialog(); },
                  true);
    engine::Size setting = engine::Sprite::create("ui/zc-ma-shezhi.png")->getContentSize();
    addSideButton("ui/zc-ma-shezhi.png", {setting.width / 2 + 20, setting.height / 2 + 20}, [this] { goBack(); });

    // Index 2 is the third stage. Until it is open petButton_ stays null, which the pet prompts
    // and the tap handler test for.
    StageData* third = StageManager::getInstance()->getStageData(0, 2);
    if (third && third->unlocked) {
        engine::Size pet = engine::Sprite::create(PET_PICTURE)->getContentSize();
        petButton_ = addSideButton(PET_PICTURE, {W - pet.width / 2 - 14, pet.height / 2 + 20},
                                   [this] { onPetButtonClick(petButton_); });
        if (PetManager::getInstance()->canFinishHunt()) addRedDot(petButton_);
    }
}

engine::MenuItem* MapsLayer::getSideButton(const std::string& picture) const
{
    return sideMenu_ ? dynamic_cast<engine::MenuItem*>(sideMenu_->getChildByName(picture)) : nullptr;
}

// At most one branch runs. The pet prompts come first, so while one of them is due the requested
// stage's start dialog does not open by itself.
void MapsLayer::runPetPrompts(StageData* stage, bool autoOpen)
{
    GameSettings* settings = GameSettings::getInstance();
    LanguageUtil* texts = LanguageUtil::getInstance();
    if (petButton_ && settings->getBoolForKey("KEY2005")) {
        if (QueryDialog* query = QueryDialog::create(texts->getLocalizedString("tut_pet_1"),
                                                     texts->getLocalizedString("tut_unlock"),
                                                     [this] { onPetButtonClick(petButton_); }, nullptr, true))
            query->show(true);
    } else if (petButton_ && settings->getBoolForKey("KEY2006") && !settings->getBoolForKey("KEY2020")) {
        engine::Rect box = EngineUtil::boundingBoxInWorld(petButton_);
        engine::Vec2 centre(box.getMidX(), box.getMidY());
        // The radius reaches 10 beyond half the button's height: 100 high gives 60.
        petTip_ = TutorialTipLayer::create(centre, static_cast<int>(box.size.height / 2 + 10),
                                           texts->getLocalizedString("tut_pet_4"), -1, false, 80, nullptr, false,
                                           false);
        if (petTip_) addChild(petTip_, 255);
        // The back key stays muted until onPetButtonClick takes the tip down. The flag set next
        // keeps the tip from returning on later maps.
        m_b_Control_BackKey_Map = true;
        settings->setBoolForKey("KEY2020", true, false);
    } else if (stage && autoOpen) {
        // Put off because init is still running and the layer is not on a scene yet.
        EngineUtil::scheduleFunction([this, stage] { onStageClicked(stage); }, 0);
    }
}

// Centres only on the first entry, so coming back to the same layer keeps the player's scroll
// position. If the content fits the view, it stops after the jump to the bottom, which also avoids
// dividing by a zero range.
void MapsLayer::onEnter()
{
    engine::LayerColor::onEnter();
    if (entered_) return;
    entered_ = true;
    scrollView_->jumpToBottom();
    float inner = scrollView_->getInnerContainerSize().height;
    float view = scrollView_->getContentSize().height;
    float range = inner - view;
    if (range <= 0) return;
    // Clamping keeps the view inside the content at both ends. The percentage runs from the top:
    // with 5000 of content, a 1000 view and a target of 2500, centre is 2000, range 4000 and the
    // result 50 percent.
    float centre = std::clamp(targetHeight_ - view / 2, 0.0f, range);
    scrollView_->jumpToPercentVertical((range - centre) / range * 100);
}

void MapsLayer::onExit()
{
    for (int mission = 0; mission < MISSIONS; ++mission) ActionManagerExx::releaseActionsByJsonName(layoutName(mission));
    engine::LayerColor::onExit();
}

// Power is tested before the lock, so a locked stage tapped without power leads to the power shop,
// not to the lock message. KEY5027 opens stages regardless of their lock.
void MapsLayer::onStageClicked(StageData* stage)
{
    if (!stage) return;
    if (firstStageTip_) {
        firstStageTip_->removeFromParent();
        firstStageTip_ = nullptr;
    }
    PowerManager* power = PowerManager::getInstance();
    if (power->power() > 0) {
        if (GameSettings::getInstance()->getBoolForKey("KEY5027") || stage->unlocked)
            FrontEndLinks::openStageStart(*stage);
        else showMessage("stage_locked");
    } else if (power->power() < power->powerMax()) {
        ScreenLinks::openAddPowerDialog(1);
    } else {
        // Reached only when there is no power and yet it is not below the maximum, for example 0
        // of 0.
        showMessage("power_already_full");
    }
}

void MapsLayer::goBack() { FrontEndLinks::openSettingDialog(1); }

void MapsLayer::onPetButtonClick(engine::Ref*)
{
    // The pointer is cleared with the tip, so a second tap does not touch a removed node, and the
    // back key works again.
    if (petTip_) {
        petTip_->removeFromParent();
        petTip_ = nullptr;
        m_b_Control_BackKey_Map = false;
    }
    FrontEndLinks::openPetDialog();
    if (petButton_) petButton_->removeAllChildren();
}

// Once KEY5009 is set only the tap flag is refreshed. Without a server date the hint is tried at
// each poll and stops itself through KEY2019; a date equal to the last recorded one starts
// nothing.
void MapsLayer::myUpdate(float)
{
    _canClick = true;
    std::string serverDate = PurchaseUtil::getInstance()->getSerTime();
    GameSettings* settings = GameSettings::getInstance();
    bool vipShown = settings->getBoolForKey("KEY5009");
    if (vipShown) return;
    if (serverDate.empty()) firstZhiYin();
    else if (serverDate != settings->getLastAutoShowVip()) openDailyDialogs();
}

// Chains VIP dialog, wheel and hint, each starting when the one before is dismissed. A dialog that
// cannot be opened is passed over at once, so the hint is still reached.
void MapsLayer::openDailyDialogs()
{
    // Recorded here as well as by the VIP dialog, so the poll opens it once even when it cannot be made. The date
    // is the VIP dialog's to write, when the day's gift is taken: written here it would take the gift away.
    GameSettings::getInstance()->setBoolForKey("KEY5009", true, false);
    // The dialogs may outlive this map (a screen switch carries them over): the guide keeps it alive.
    engine::RefPtr<MapsLayer> self(this);
    auto afterWheel = [self] { self->firstZhiYin(); };
    auto afterVip = [afterWheel] {
        if (DialogLayer* wheel = FrontEndLinks::openTurnTable(1)) wheel->onDimissed(afterWheel);
        else afterWheel();
    };
    if (DialogLayer* vip = FrontEndLinks::openVipDialog()) vip->onDimissed(afterVip);
    else afterVip();
}

// Does nothing if the first map failed to load. KEY2019 is set only once the tip is up, so a
// failed attempt can be repeated by a later poll.
void MapsLayer::firstZhiYin()
{
    GameSettings* settings = GameSettings::getInstance();
    if (settings->getBoolForKey("KEY2019") || !firstStagePanel_) return;
    // Goes through world space because the panel is scaled and scrolled while the tip sits on the
    // fixed layer.
    engine::Vec2 at = convertToNodeSpace(firstStagePanel_->convertToWorldSpace(firstStagePosition_ + engine::Vec2(0, 3)));
    firstStageTip_ = TutorialTipLayer::create(at, 40, "", -1, false, 80, nullptr, false, true);
    if (!firstStageTip_) return;
    addChild(firstStageTip_, 255);
    if (engine::ui::Widget* hint = engine::ui::LayoutReader::widgetFromJsonFile("ui/tips/kc_zy.json")) {
        // The arrow stands just above the stage's hole and bobs towards it.
        hint->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        hint->setPosition(at + engine::Vec2(0, HINT_ABOVE));
        // As a child of the tip, the arrow disappears with it when a stage is tapped.
        firstStageTip_->addChild(hint);
        // Down 14 and up 14 cancel out, so repeating it forever does not make the arrow drift.
        auto* bob = engine::Sequence::create(engine::MoveBy::create(0.4f, engine::Vec2(0, -14)),
                                             engine::MoveBy::create(0.4f, engine::Vec2(0, 14)));
        hint->runAction(engine::RepeatForever::create(bob));
    }
    settings->setBoolForKey("KEY2019", true, false);
}
