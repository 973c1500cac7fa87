/*
 * Shows the player's power and diamonds in two pressable tabs at the top corners. init builds both
 * tabs and fills them once; from onEnter to onExit, changes in the settings and the power manager
 * call refreshDmdAndPower. That method reads all values afresh, whichever of them changed, and
 * compares them with the last ones shown to decide which number gets a bump. Presses go through
 * the menu items to callbacks stored in this object.
 */
#include "ui/DiamondTopBar.h"

#include <cstdio>

#include "engine/actions/actions.h"
#include "engine/core/core.h"
#include "services/SoundManager.h"
#include "state/GameSettings.h"
#include "state/PowerManager.h"

namespace {
constexpr int kClickSound = 54;
constexpr const char* kDiamondsKey = "KEY1001";
constexpr float kMargin = 20;
constexpr float kTop = 10;
constexpr float kPowerScale = 0.9f;
} // namespace

DiamondTopBar* DiamondTopBar::create() { return engine::createWithInit<DiamondTopBar>(); }

// Builds one tab and returns its menu item. The inner plate and icon are handed back through the
// reference parameters, because init places the labels by them.
engine::MenuItem* DiamondTopBar::makeTab(const char* icon, engine::Node*& inner, engine::Sprite*& iconSprite,
                                          Callback* callback)
{
    engine::Sprite* back = engine::Sprite::create("ui/map/zc-ma-tab-tc.png");
    engine::Size size = back->getContentSize();
    inner = engine::Sprite::create("ui/map/zc-ma-tab-a.png");
    inner->setPosition(size.width / 2, size.height / 2);
    back->addChild(inner);
    iconSprite = engine::Sprite::create(icon);
    // Anchored at the left middle, so the icon's position is its left edge and not its centre.
    iconSprite->setAnchorPoint(engine::Vec2(0, 0.5f));
    iconSprite->setPosition(0, size.height / 2);
    back->addChild(iconSprite, 1);
    engine::Sprite* plus = engine::Sprite::create("ui/map/zc-ma-jia.png");
    plus->setAnchorPoint(engine::Vec2(1, 0.5f));
    plus->setPosition(size.width, size.height / 2);
    back->addChild(plus, 1);
    // The lambda keeps the address of the callback member and reads it at each press, so a
    // callback set after init still works. With none set, a press only plays the sound.
    return engine::MenuItemLabel::create(back, [callback](engine::Ref*) {
        if (*callback) (*callback)();
        SoundManager::getInstance()->playEffect(kClickSound);
    });
}

bool DiamondTopBar::init()
{
    if (!Node::init()) return false;
    engine::Node* powerInner = nullptr;
    engine::Node* diamondInner = nullptr;
    engine::Sprite* powerIcon = nullptr;
    engine::Sprite* diamondIcon = nullptr;
    powerTab_ = makeTab("ui/zc-ma-xue.png", powerInner, powerIcon, &powerCallback_);
    diamondTab_ = makeTab("ui/zc-ma-zuan.png", diamondInner, diamondIcon, &diamondCallback_);
    // The label of each item is the background sprite from makeTab; children added to it move with
    // the tab. The cast holds because makeTab creates a MenuItemLabel.
    engine::Node* powerFace = static_cast<engine::MenuItemLabel*>(powerTab_)->getLabel();
    engine::Node* diamondFace = static_cast<engine::MenuItemLabel*>(diamondTab_)->getLabel();

    powerLabel_ = engine::Label::createWithBMFont("fonts/num_5.fnt", "0");
    powerLabel_->setScale(kPowerScale);
    // Half the icon's width is added to its left edge to centre the number on it: an icon 60 wide
    // at x 0 puts the label at x 30.
    powerLabel_->setPosition(powerIcon->getPosition() +
                             engine::Vec2(powerIcon->getContentSize().width / 2, 0));
    powerFace->addChild(powerLabel_, 2);
    timerLabel_ = engine::Label::createWithBMFont("fonts/num_5.fnt", "");
    timerLabel_->setPosition(powerInner->getPosition());
    powerFace->addChild(timerLabel_, 2);
    fullMarker_ = engine::Sprite::create("ui/manzhi-1.png");
    fullMarker_->setPosition(powerInner->getPosition());
    powerFace->addChild(fullMarker_, 2);
    diamondLabel_ = engine::Label::createWithBMFont("fonts/num_3.fnt", "0");
    diamondLabel_->setPosition(diamondInner->getPosition());
    diamondFace->addChild(diamondLabel_, 2);

    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Size tab = powerTab_->getContentSize();
    // Items are placed by their centre. With a visible height of 1000 and a tab 60 high, y is 1000
    // - 30 - 10 = 960, which leaves a gap of 10 above.
    float y = visible.height - tab.height / 2 - kTop;
    powerTab_->setPosition(tab.width / 2 + kMargin, y);
    diamondTab_->setPosition(visible.width - tab.width / 2 - kMargin, y);
    engine::Menu* menu = engine::Menu::create(powerTab_, diamondTab_);
    // A new menu does not start at the origin; zero makes the tab positions count from this node's
    // corner.
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu);
    refreshDmdAndPower();
    return true;
}

void DiamondTopBar::onEnter()
{
    Node::onEnter();
    // Both registrations use this as the owner, and onExit needs the same owner to take them back
    // before the node leaves the scene.
    GameSettings::getInstance()->gsAttachValueChangedCallback(kDiamondsKey, this, [this] { refreshDmdAndPower(); });
    PowerManager::getInstance()->onPowerChanged(this, [this](int, int, int) { refreshDmdAndPower(); });
}

void DiamondTopBar::onExit()
{
    GameSettings::getInstance()->gsDetachValueChangedCallback(this);
    PowerManager::getInstance()->onPowerChanged(this, nullptr);
    Node::onExit();
}

void DiamondTopBar::pressPowerTab() { powerTab_->activate(); }

void DiamondTopBar::pressDiamondTab() { diamondTab_->activate(); }

void DiamondTopBar::refreshDmdAndPower()
{
    PowerManager* power = PowerManager::getInstance();
    int now = power->power();
    powerLabel_->setString(std::to_string(now));
    // Below the cap the countdown shows, for example 04:07 for 4 minutes and 7 seconds. At the cap
    // or above it, the full marker takes its place.
    if (now < power->powerMax()) {
        char timer[16];
        std::snprintf(timer, sizeof timer, "%02d:%02d", power->min(), power->sec());
        fullMarker_->setVisible(false);
        timerLabel_->setVisible(true);
        timerLabel_->setString(timer);
    } else {
        fullMarker_->setVisible(true);
        timerLabel_->setVisible(false);
        timerLabel_->setString("");
    }
    int diamonds = GameSettings::getInstance()->getDiamondsCount();
    diamondLabel_->setString(std::to_string(diamonds));
    // kNothingShown marks the first fill, which must not animate. After that only a changed number
    // bumps, so a tick of the timer alone leaves both labels still.
    if (now != lastPower_ && lastPower_ != kNothingShown) bump(powerLabel_, kPowerScale);
    if (diamonds != lastDiamonds_ && lastDiamonds_ != kNothingShown) bump(diamondLabel_, 1);
    // Stored after the comparisons, which need the previous values.
    lastPower_ = now;
    lastDiamonds_ = diamonds;
}

void DiamondTopBar::bump(engine::Label* label, float rest)
{
    // Stops a bump still running, so two quick changes do not leave two scales working on one
    // label. The number jumps to 1.5 and settles at rest within a second, 0.9 for power and 1 for
    // diamonds.
    label->stopAllActions();
    label->setScale(1.5f);
    label->runAction(engine::EaseExponentialInOut::create(engine::ScaleTo::create(1, rest)));
}
