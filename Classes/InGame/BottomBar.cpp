/*
 * Builds the pause, prop and pet-skill buttons and keeps their badges, gauge and animation in step
 * with the numbers passed in. init makes the controls once and files them in two maps by number;
 * later updates look them up there and do nothing for one that was not made. Energy is compared
 * with the fraction kept from the last call, so sound and animation change just on crossing into
 * or out of full. A press clicks and runs the owner's callback, but while the skill tutorial is up
 * the prop buttons are ignored, and pressing the skill button ends it.
 */
#include "InGame/BottomBar.h"

#include <algorithm>
#include <cstdio>

#include "engine/armature/armature.h"
#include "engine/core/core.h"
#include "engine/textures/textures.h"
#include "engine/ui/ui.h"
#include "services/LanguageUtil.h"
#include "services/SoundManager.h"
#include "state/GameSettings.h"
#include "state/PropsManager.h"
#include "ui/LayoutWidgets.h"
#include "ui/ShakingMenuItemLabel.h"
#include "ui/TutorialTipLayer.h"

namespace {
constexpr float kColumnX = 53.5f;
constexpr float kSkillY = 450;
// The bar height from which prop buttons are drawn at full size. A lower bar shrinks them in
// proportion: 68 gives 68 / 85 = 0.8.
constexpr float kFullHeight = 85;
constexpr int kSkillReadySound = 16;
constexpr int kClickSound = 54;
constexpr int kTopOrder = 255;
const char* const kSkillFile = "ingame/nuqi/nuqi.ExportJson";
const char* const kHintFile = "ui/tips/nq_zy.json";
// Prop types 0 to 2 are themselves the keys of their buttons, so these two carry on from 3 in the
// same map.
enum { kMenuButton = 3, kSkillButton = 4 };

// The idle wobbles of the prop buttons are staggered across the whole run, not per bar.
float staggerStep = 0.8f;
float staggerStart = 0;

engine::Sprite* frame(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

// A button that acts clicks, and then calls back when it has a callback.
void act(const BottomBar::ButtonCallback& callback, engine::Ref* button)
{
    SoundManager::getInstance()->playEffect(kClickSound);
    if (callback) callback(button);
}

// Movement names count from 1 but kinds from 0: "zhadan" with kind 0 gives "zhadan1".
std::string skillMovement(const char* prefix, int kind)
{
    char name[16];
    std::snprintf(name, sizeof name, "%s%d", prefix, kind + 1);
    return name;
}
} // namespace

// The armature data must be registered before addPetSkillButton asks for the armature by name.
void BottomBar::loadContent()
{
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ingame/daoju/daoju.plist");
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kSkillFile);
}

BottomBar* BottomBar::create(float height, const std::string& skillIcon, int characterKind)
{
    auto* bar = new BottomBar();
    return engine::autoreleasedIfInit(bar, bar->init(height, skillIcon, characterKind));
}

bool BottomBar::init(float height, const std::string& skillIcon, int characterKind)
{
    if (!Node::init()) return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(engine::Size(visible.width, height));
    // Set before addPetSkillButton runs, which picks the first movement by it.
    characterKind_ = characterKind;
    float k = height < kFullHeight ? height / kFullHeight : 1;

    menu_ = engine::Menu::create();
    menu_->setPosition(0, 0);
    addChild(menu_);

    engine::Sprite* menuPicture = frame("shang-tab1-a.png");
    engine::Sprite* pause = frame("shang-tab1-a1.png");
    engine::Size picture = menuPicture->getContentSize();
    pause->setPosition(picture.width / 2, picture.height / 2);
    menuPicture->addChild(pause);
    auto* menuButton = engine::MenuItemSprite::create(menuPicture, nullptr, [this](engine::Ref* b) { onMenuPressed(b); });
    // Keeps the picture's lower edge from dropping below the bar: in a bar 60 high, a picture 80
    // high is centred at 40, not 30.
    menuButton->setPosition(kColumnX, std::max(height / 2, picture.height / 2));
    menu_->addChild(menuButton);
    buttons_[kMenuButton] = menuButton;

    createButton(0, "props_rainbow.png", engine::Vec2(kColumnX, 150), k, [this](engine::Ref* b) { onButton1Pressed(b); });
    createButton(1, "props_fireball.png", engine::Vec2(kColumnX, 250), k, [this](engine::Ref* b) { onButton2Pressed(b); });
    createButton(2, "props_tank.png", engine::Vec2(kColumnX, 350), k, [this](engine::Ref* b) { onButton3Pressed(b); });
    // The icon name only decides whether the button exists. Without it gauge_ stays null, so
    // setPetEnergyPercent returns at once and energy_ remains 0.
    if (!skillIcon.empty()) addPetSkillButton();
    return true;
}

void BottomBar::createButton(int type, const char* icon, const engine::Vec2& position, float scale,
                             ButtonCallback callback)
{
    // Both values stay under 3.4, so one subtraction is enough to wrap them. From the initial
    // values the first three buttons get 0.8, 2.4 and 1.4 (4.8 wrapped). This runs before the prop
    // is looked up, so a missing prop still uses up its turn.
    staggerStart += staggerStep;
    staggerStep += 0.8f;
    if (staggerStart >= 3.4f) staggerStart -= 3.4f;
    if (staggerStep >= 3.4f) staggerStep -= 3.4f;
    Props* props = PropsManager::getInstance()->getPropsByType(type);
    // A prop the manager does not know gets neither button nor label; getButton and getPropLabel
    // then return null for its type.
    if (!props) return;

    engine::Sprite* picture = frame("shang-tab1-2b.png");
    engine::Size size = picture->getContentSize();
    engine::Sprite* iconSprite = frame(props->icon.empty() ? icon : props->icon.c_str());
    iconSprite->setPosition(size.width / 2, size.height / 2 + 1);
    picture->addChild(iconSprite);
    engine::Sprite* badge = frame("zc-5-1tishi.png");
    badge->setPosition(20, size.height - 25);
    picture->addChild(badge, 1);
    engine::Label* count = engine::Label::createWithBMFont("fonts/num_5.fnt", "", engine::TextHAlignment::CENTER);
    count->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    count->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
    badge->addChild(count);
    // Stored before showCount, which finds the label through this map.
    propLabels_[type] = count;
    showCount(type, props->count);

    ShakingMenuItemLabel* button = ShakingMenuItemLabel::create(picture, callback, staggerStart);
    button->setScale(scale);
    button->setPosition(position);
    menu_->addChild(button);
    buttons_[type] = button;
}

void BottomBar::addPetSkillButton()
{
    engine::Vec2 place(kColumnX, kSkillY);
    skill_ = engine::Armature::create("nuqi");
    if (skill_) {
        skill_->setPosition(place);
        skill_->getAnimation()->play(skillMovement("zhadan", characterKind_));
        addChild(skill_);
    } else {
        // The button still works without its animation, which is why skill_ is tested before each
        // use.
        engine::log("BottomBar: no skill animation %s", kSkillFile);
    }
    gauge_ = engine::ProgressTimer::create(frame("shang-tab1-c5.png"));
    gauge_->setType(engine::ProgressTimer::Type::RADIAL);
    gauge_->setPosition(place);
    gauge_->setPercentage(0);
    addChild(gauge_, 1);
    // The gauge takes no touches, so a fully transparent copy of its picture sits in the menu as
    // the button, giving a touch area of the same size in the same place.
    engine::Sprite* face = frame("shang-tab1-c5.png");
    face->setOpacity(0);
    auto* button = engine::MenuItemSprite::create(face, nullptr, [this](engine::Ref* b) { onButton4Pressed(b); });
    button->setPosition(place);
    menu_->addChild(button);
    buttons_[kSkillButton] = button;
    // Has no picture of its own here: its visibility records that the skill is ready, and its
    // position tells the tutorial where to point.
    readyMarker_ = engine::Sprite::create();
    readyMarker_->setPosition(place);
    readyMarker_->setVisible(false);
    addChild(readyMarker_, kTopOrder);
}

engine::Label* BottomBar::getPropLabel(int type) const
{
    auto it = propLabels_.find(type);
    return it == propLabels_.end() ? nullptr : it->second;
}

engine::MenuItem* BottomBar::getButton(int which) const
{
    auto it = buttons_.find(which);
    return it == buttons_.end() ? nullptr : it->second;
}

// Needs the label to be a child of its badge, since the parent is what gets hidden at zero. The
// text shrinks as it grows: 7 at full size, 42 at 0.9, and 120 becomes "99+" at 0.7.
void BottomBar::showCount(int type, int count)
{
    engine::Label* label = getPropLabel(type);
    if (!label) return;
    count = std::max(count, 0);
    if (count > 99) {
        label->setString("99+");
        label->setScale(0.7f);
    } else {
        label->setString(std::to_string(count));
        label->setScale(count < 10 ? 1.0f : 0.9f);
    }
    label->getParent()->setVisible(count > 0);
}

void BottomBar::updatePropsNum(int type, bool inUse)
{
    if (!getPropLabel(type)) return;
    // The stored number still includes the prop loaded in the launcher: 3 in stock with one loaded
    // shows 2. Should this reach -1, showCount treats it as 0.
    showCount(type, PropsManager::getInstance()->getOnePropsNumber(type) - (inUse ? 1 : 0));
}

// Reacts to the crossing rather than the level. Going from 0.5 to 1.2 clamps to 1, plays the ready
// sound once, swaps the gauge for the marker and starts the "jnsf" movement; another 1 returns
// early, so the animation is not restarted every time the view reports.
void BottomBar::setPetEnergyPercent(float fraction)
{
    if (!gauge_) return;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction == energy_) return;
    gauge_->setPercentage(fraction * 100);
    if (energy_ >= 1 && fraction < 1) {
        readyMarker_->setVisible(false);
        gauge_->setVisible(true);
        if (skill_) skill_->getAnimation()->play(skillMovement("zhadan", characterKind_));
    } else if (energy_ < 1 && fraction >= 1) {
        if (!readyMarker_->isVisible()) SoundManager::getInstance()->playEffect(kSkillReadySound);
        gauge_->setVisible(false);
        readyMarker_->setVisible(true);
        if (skill_) skill_->getAnimation()->play(skillMovement("jnsf", characterKind_));
    }
    // Written last, because the tests above need the previous fraction.
    energy_ = fraction;
}

void BottomBar::showPetSkillTut()
{
    // The marker exists only with the skill button. The flag is stored when the skill button is
    // pressed with the hint up, not when the hint appears, so a player who leaves without pressing
    // can see it again.
    if (tipWidget_ || !readyMarker_ || energy_ < 1 || GameSettings::getInstance()->getBoolForKey("KEY2007")) return;
    tip_ = TutorialTipLayer::create(readyMarker_->getPosition(), 40, "", -1, false, 80, nullptr, true, false);
    addChild(tip_, kTopOrder);
    engine::ui::Widget* hint = engine::ui::LayoutReader::widgetFromJsonFile(kHintFile);
    if (!hint) return;
    if (auto* text = layoutWidget<engine::ui::Text>(hint, kHintFile, "TipText"))
        text->setString(LanguageUtil::getInstance()->getLocalizedString("tut_petskill"));
    engine::Size win = engine::Director::getInstance()->getWinSize();
    hint->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The hint is a child of the bar, so the window's centre has to be converted into the bar's
    // own coordinates.
    hint->setPosition(convertToNodeSpace(engine::Vec2(win.width / 2, win.height / 2)));
    addChild(hint, kTopOrder);
    tipWidget_ = hint;
}

void BottomBar::onMenuPressed(engine::Ref* button)
{
    act(onMenu_, button);
}

void BottomBar::onButton1Pressed(engine::Ref* button)
{
    // A tip on screen swallows the press, click sound included; the other two prop buttons do the
    // same, while the pause menu stays usable.
    if (!tip_) act(onRainbow_, button);
}

void BottomBar::onButton2Pressed(engine::Ref* button)
{
    if (!tip_) act(onFireball_, button);
}

void BottomBar::onButton3Pressed(engine::Ref* button)
{
    if (!tip_) act(onTank_, button);
}

// Takes the tutorial down before calling back, so the callback already finds tip_ and tipWidget_
// null and the prop buttons usable again. Without a tutorial it simply clicks and calls back.
void BottomBar::onButton4Pressed(engine::Ref* button)
{
    if (tip_) {
        tip_->getCleanUIInterface();
        tip_ = nullptr;
    }
    if (tipWidget_) {
        tipWidget_->removeFromParent();
        tipWidget_ = nullptr;
        GameSettings::getInstance()->setBoolForKey("KEY2007", true, false);
    }
    act(onPetSkill_, button);
}
