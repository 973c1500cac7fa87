/*
 * Shows a launcher half and an aim-line half and raises their levels in GameSettings, which hold
 * the truth: a button's handler reads the level afresh, gives up at the top, stores the new level
 * and refills its half from the store. Steps that cost diamonds go through takeStepPrice before
 * anything is stored. In modes 0 and 2 the first step is blocked until the opening animation has
 * ended and put up a tip. Closing in mode 0 can leave an overlay on the running scene, which lives
 * on without the dialog.
 */
#include "ui/ShooterUpgradeDialog.h"

#include <algorithm>
#include <cstdio>

#include "InGame/GameBase.h"
#include "engine/core/core.h"
#include "services/ActionManagerExx.h"
#include "services/LanguageUtil.h"
#include "services/PurchaseUtil.h"
#include "services/SoundManager.h"
#include "state/GameSettings.h"
#include "ui/ControlFlags.h"
#include "ui/ScreenLinks.h"
#include "ui/TutorialTipLayer.h"

namespace {
constexpr const char* kLayout = "ui/wuqishengji.json";
constexpr const char* kOverlay = "ui/tips/cq_zy.json";
constexpr const char* kUpgradePicture = "ui/zc-UI-anniu-zi-shengji.png";
constexpr const char* kFreePicture = "ui/zc-UI-anniu-zi-mianfeishengji.png";
constexpr int kSuccessSound = 53;
constexpr int kTipRadius = 40;
constexpr int kTipOrder = 255;
constexpr float kTopShift = 135;
constexpr float kTopDrop = 10;

std::string text(const std::string& key) { return LanguageUtil::getInstance()->getLocalizedString(key.c_str()); }

// The localized text is itself the printf format, so it must take exactly one int. A line longer
// than 127 bytes is cut to fit the buffer.
std::string formatted(const char* key, int level)
{
    char line[128];
    std::snprintf(line, sizeof line, text(key).c_str(), level);
    return line;
}

int stored(const char* key) { return GameSettings::getInstance()->getIntForKey(key); }

// Like the two helpers below, skips a widget the layout does not have, so a missing label never
// stops the dialog.
void setText(engine::ui::Widget* root, const std::string& path, const std::string& value)
{
    if (auto* label = layoutWidget<engine::ui::Text>(root, kLayout, path)) label->setString(value);
}

void showWidget(engine::ui::Widget* root, const std::string& path, bool visible)
{
    if (auto* widget = layoutWidget<engine::ui::Widget>(root, kLayout, path)) widget->setVisible(visible);
}

void moveBy(engine::ui::Widget* root, const std::string& path, float dx, float dy)
{
    if (auto* widget = layoutWidget<engine::ui::Widget>(root, kLayout, path))
        widget->setPosition(widget->getPosition() + engine::Vec2(dx, dy));
}

// One half at the top level: no next level, no buttons, the badge shown; both at the top drop the divider.
void showTopLevel(engine::ui::Widget* root, const std::string& next, const std::string& toTop,
                  const std::string& badge, const std::string& step, const std::string& current,
                  const std::string& link, int otherLevel)
{
    showWidget(root, next, false);
    showWidget(root, toTop, false);
    // The moves are relative, so this must run only once for each half, or the badge would drift
    // another 135 to the right. That holds because the button handlers return at the top level
    // before they refill the texts.
    moveBy(root, badge, kTopShift, 0);
    showWidget(root, badge, true);
    showWidget(root, step, false);
    moveBy(root, current, 0, -kTopDrop);
    moveBy(root, link, 0, -kTopDrop);
    showWidget(root, link, false);
    // Here otherLevel is the raw stored level of the other half, so the test is true from 6 up.
    // Whichever half arrives second hides the divider.
    if (otherLevel > ShooterUpgradeDialog::TOP_LEVEL - 1) {
        showWidget(root, "Image_29/Image_17", false);
        showWidget(root, "Image_29/Image_18", false);
    }
}
} // namespace

ShooterUpgradeDialog* ShooterUpgradeDialog::create(LevelCallback launcherCallback, int mode,
                                                   std::function<void()> dismissHook)
{
    auto* dialog = new ShooterUpgradeDialog(std::move(launcherCallback), mode, std::move(dismissHook));
    // A failed init is deleted directly, since the dialog is not yet in the autorelease pool; the
    // caller then gets null.
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

ShooterUpgradeDialog::ShooterUpgradeDialog(LevelCallback launcherCallback, int mode, std::function<void()> dismissHook)
    : LayoutDialog(kLayout), launcherCallback_(std::move(launcherCallback)), dismissHook_(std::move(dismissHook)),
      mode_(mode)
{
}

// The RefPtr keeps the field alive up to this point, even if its scene has let go of it. Without a
// setField call nothing is restarted.
ShooterUpgradeDialog::~ShooterUpgradeDialog()
{
    // The launcher paused the falling field before opening.
    if (field_) field_->setIsStartDrop(true);
}

// The stored level counts from 0, so a stored 3 is shown as 4. It is not clamped here, unlike in
// setShooterText.
int ShooterUpgradeDialog::getShooterLevel() { return stored("KEY1013") + 1; }

int ShooterUpgradeDialog::getLineLevel() { return stored("KEY1023") + 1; }

// The picture is looked up from the button down, so one relative path serves both the launcher's
// and the aim line's button.
engine::ui::ImageView* ShooterUpgradeDialog::buttonText(engine::ui::Widget* button)
{
    return button ? layoutWidget<engine::ui::ImageView>(button, kLayout, "ButtonText") : nullptr;
}

bool ShooterUpgradeDialog::init()
{
    setDismissOnClickOutbounds(false, true);
    if (!LayoutDialog::init()) return false;
    engine::ui::Widget* root = getLayoutRoot();
    shooterButton_ = widget<engine::ui::Button>("Image_29/Panel_58/UpgradeButton");
    lineButton_ = widget<engine::ui::Button>("Image_29/Panel_58_1/UpgradeButton");
    auto* shooterTop = widget<engine::ui::Button>("Image_29/Panel_58_0/UpgradeButton");
    auto* lineTop = widget<engine::ui::Button>("Image_29/Panel_58_0_0/UpgradeButton");
    auto* close = widget<engine::ui::Button>("Image_29/Panel_11/Button_13");
    // The five buttons are required, as the handlers below are attached to them without further
    // checks; the title may be missing.
    if (!shooterButton_ || !lineButton_ || !shooterTop || !lineTop || !close) return false;
    if (auto* title = widget<engine::ui::Text>("TitleLabel")) title->setString(text("shooter_upgrade_title"));

    // Both calls load the ordinary upgrade picture, so they must come before the choice between
    // the free and the ordinary picture further down.
    setShooterText(false);
    setLineText();
    // The levels at opening are kept apart from the store: they decide the button pictures here
    // and, later, whether onOpeningEnded puts up a tip.
    openingShooterLevel_ = stored("KEY1013");
    openingLineLevel_ = stored("KEY1023");
    const std::string price = "X" + std::to_string(STEP_PRICE);
    setText(root, "Image_29/Panel_58/UpgradePriceLabel/Label_11", price);
    setText(root, "Image_29/Panel_58_1/UpgradePriceLabel/Label_11", price);
    // The two buttons that go straight to the top show no price, as shooterToTop and lineToTop
    // take no diamonds.
    showWidget(root, "Image_29/Panel_58_0/UpgradePriceLabel", false);
    showWidget(root, "Image_29/Panel_58_0_0/UpgradePriceLabel", false);
    onTapped(close, [this] { dismiss(true); });

    if (auto* picture = buttonText(shooterButton_))
        picture->loadTexture(openingShooterLevel_ > 0 ? kUpgradePicture : kFreePicture);
    // The aim line's first step is free in mode 2 only, while the launcher's first step is free in
    // every mode, so its picture above depends on the level alone.
    if (auto* picture = buttonText(lineButton_))
        picture->loadTexture(mode_ == 2 && openingLineLevel_ <= 0 ? kFreePicture : kUpgradePicture);

    onTapped(shooterButton_, [this] { upgradeShooter(); });
    onTapped(shooterTop, [this] { shooterToTop(); });
    onTapped(lineButton_, [this] { upgradeLine(); });
    onTapped(lineTop, [this] { lineToTop(); });
    onDimissed([this] { onClosed(); });
    return true;
}

bool ShooterUpgradeDialog::isWaitingForTip() const
{
    // Reads the store rather than the opening level, so the wait is also over once the free step
    // has been taken. Modes other than 0 and 2 never wait.
    return (mode_ == 0 && stored("KEY1013") == 0 && !shooterTip_) || (mode_ == 2 && stored("KEY1023") == 0 && !lineTip_);
}

void ShooterUpgradeDialog::onOpeningEnded()
{
    // Tips are placed only now, because the buttons' world positions are read at this moment and
    // must be the final ones.
    if (mode_ == 0 && openingShooterLevel_ == 0) shooterTip_ = tipOn(shooterButton_);
    if (mode_ == 2 && openingLineLevel_ == 0) lineTip_ = tipOn(lineButton_);
}

TutorialTipLayer* ShooterUpgradeDialog::tipOn(engine::ui::Widget* button)
{
    // The bounding box is in the space of the button's parent, so it is the parent that converts
    // the centre to world space.
    const engine::Rect box = button->getBoundingBox();
    const engine::Vec2 centre = button->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    TutorialTipLayer* tip = TutorialTipLayer::create(centre, kTipRadius, "", -1, false, 80, nullptr, true, false);
    if (tip) addChild(tip, kTipOrder);
    return tip;
}

void ShooterUpgradeDialog::setShooterText(bool)
{
    engine::ui::Widget* root = getLayoutRoot();
    // Clamping keeps a damaged save within the existing texts: a stored 9 is shown as level 7 with
    // the text of index 6.
    const int level = std::clamp(stored("KEY1013"), 0, TOP_LEVEL);
    setText(root, "Image_29/Panel_21/Label_23", formatted("shooter_curr_level", level + 1));
    setText(root, "Image_29/Panel_21/Label_22", text("shooter_level_" + std::to_string(level)));
    // With a stored 2 the halves read 3 and 4. At the top this line would read 8, but showTopLevel
    // hides the panel it stands in.
    setText(root, "Image_29/Panel_21_0/Label_23", formatted("shooter_next_level", level + 2));
    // The text of the next level is fetched only below the top, since index 7 has none.
    if (level == TOP_LEVEL) {
        showTopLevel(root, "Image_29/Panel_21_0", "Image_29/Panel_58_0", "Image_29/Image_15/Image_11",
                     "Image_29/Panel_58", "Image_29/Panel_21", "Image_29/Panel_72", stored("KEY1023"));
    } else {
        setText(root, "Image_29/Panel_21_0/Label_22", text("shooter_level_" + std::to_string(level + 1)));
    }
    if (auto* picture = buttonText(shooterButton_)) picture->loadTexture(kUpgradePicture);
}

void ShooterUpgradeDialog::setLineText()
{
    engine::ui::Widget* root = getLayoutRoot();
    // A damaged save may hold any number; the texts exist for 0 … 6 only.
    const int level = std::clamp(stored("KEY1023"), 0, TOP_LEVEL);
    setText(root, "Image_29/Panel_21_1/Label_23", formatted("shootLine_cur_level", level + 1));
    setText(root, "Image_29/Panel_21_1/Label_22", text("shootLine_level_" + std::to_string(level)));
    setText(root, "Image_29/Panel_21_0_1/Label_23", formatted("shootLine_next_level", level + 2));
    // The same test as level == TOP_LEVEL, since the level is already clamped to 6.
    if (level + 1 > TOP_LEVEL) {
        showTopLevel(root, "Image_29/Panel_21_0_1", "Image_29/Panel_58_0_0", "Image_29/Image_16/Image_13",
                     "Image_29/Panel_58_1", "Image_29/Panel_21_1", "Image_29/Panel_72_0", stored("KEY1013"));
    } else {
        setText(root, "Image_29/Panel_21_0_1/Label_22", text("shootLine_level_" + std::to_string(level + 1)));
    }
    if (auto* picture = buttonText(lineButton_)) picture->loadTexture(kUpgradePicture);
}

void ShooterUpgradeDialog::upgradeShooter()
{
    GameSettings* settings = GameSettings::getInstance();
    const int level = settings->getIntForKey("KEY1013");
    if (level >= TOP_LEVEL) return;
    // The tutorial's button is dead until its tip is up.
    if (mode_ == 0 && level == 0 && !shooterTip_) return;
    // The first step is free in every mode and returns before any price is asked.
    if (level <= 0) {
        // Stored before the callback runs, so a listener that reads the level finds the new one.
        settings->setIntForKey("KEY1013", level + 1, true);
        // Outside mode 0 the flag is set right away, so a later closing in mode 0 no longer brings
        // up the overlay.
        if (mode_ != 0) settings->setBoolForKey("KEY2012", true, true);
        if (launcherCallback_) launcherCallback_(true);
        if (mode_ == 0) TutorialTipLayer::remove(shooterTip_);
        setShooterText(true);
        flyAndEffect(true);
        return;
    }
    // With too few diamonds this has already opened the shop, and the level stays as it was.
    if (!takeStepPrice(10)) return;
    settings->setIntForKey("KEY1013", level + 1, true);
    if (launcherCallback_) launcherCallback_(true);
    flyAndEffect(true);
    setShooterText(true);
}

void ShooterUpgradeDialog::shooterToTop()
{
    GameSettings* settings = GameSettings::getInstance();
    const int level = settings->getIntForKey("KEY1013");
    // The tutorial's wait applies here too: in mode 0 at level 0 the jump to the top is refused
    // until the tip is up.
    if (level >= TOP_LEVEL || (mode_ == 0 && level == 0 && !shooterTip_)) return;
    settings->setIntForKey("KEY1013", TOP_LEVEL, true);
    if (launcherCallback_) launcherCallback_(true);
    flyAndEffect(true);
    setShooterText(true);
}

void ShooterUpgradeDialog::upgradeLine()
{
    GameSettings* settings = GameSettings::getInstance();
    const int level = settings->getIntForKey("KEY1023");
    if (level >= TOP_LEVEL) return;
    if (mode_ == 2 && level == 0 && !lineTip_) return;
    // From the second step on the price is due in every mode; below that, only mode 2 goes on to
    // the free step.
    if (level > 0) {
        decreseDimod();
        return;
    }
    if (launcherCallback_) launcherCallback_(true);
    if (mode_ != 2) {
        decreseDimod();
        return;
    }
    TutorialTipLayer::remove(lineTip_);
    // The taught free step: the level is stored first, then the aim-line listener hears of it and
    // the texts are refilled from the store.
    settings->setIntForKey("KEY1023", level + 1, true);
    if (aimLineCallback_) aimLineCallback_(true);
    setLineText();
    flyAndEffect(true);
}

// The paid aim-line step. It does not check the top itself, so callers must have done so, as
// upgradeLine does. A stored 2 becomes 3 for 50 diamonds and is shown as 4.
void ShooterUpgradeDialog::decreseDimod()
{
    if (!takeStepPrice(9)) return;
    GameSettings* settings = GameSettings::getInstance();
    settings->setIntForKey("KEY1023", settings->getIntForKey("KEY1023") + 1, true);
    if (aimLineCallback_) aimLineCallback_(true);
    flyAndEffect(true);
    setLineText();
}

void ShooterUpgradeDialog::lineToTop()
{
    GameSettings* settings = GameSettings::getInstance();
    const int level = settings->getIntForKey("KEY1023");
    if (level >= TOP_LEVEL || (mode_ == 2 && level == 0 && !lineTip_)) return;
    // Jumps from any lower level in one write, so the listener is called once and not for each
    // level passed.
    settings->setIntForKey("KEY1023", TOP_LEVEL, true);
    if (aimLineCallback_) aimLineCallback_(true);
    flyAndEffect(true);
    setLineText();
}

// Returns true only when the diamonds are gone, and the caller must then raise the level. With 49
// diamonds the shop opens and nothing is taken; with exactly 50 the step succeeds and leaves 0.
// The logKind goes into the purchase log: 10 for the launcher, 9 for the aim line.
bool ShooterUpgradeDialog::takeStepPrice(int logKind)
{
    GameSettings* settings = GameSettings::getInstance();
    if (settings->getDiamondsCount() < STEP_PRICE) {
        openDiamondShop();
        return false;
    }
    settings->addDiamonds(-STEP_PRICE, true);
    PurchaseUtil::getInstance()->setBuyLogParam(3, logKind, STEP_PRICE);
    return true;
}

void ShooterUpgradeDialog::openDiamondShop()
{
    DialogLayer* shop = ScreenLinks::openDiamondsDialog(1, 5);
    // Without a shop the dialog must stay as it is, since only the shop's closing calls
    // hide(false).
    if (!shop) return;
    hide(true);
    // The reference held by the callback keeps this dialog alive while the shop is open, so self
    // is valid when the shop closes.
    engine::RefPtr<ShooterUpgradeDialog> self(this);
    shop->onDimissed([self] { self->hide(false); });
}

void ShooterUpgradeDialog::flyAndEffect(bool)
{
    flySccuessFont();
    SoundManager::getInstance()->playEffect(kSuccessSound);
}

void ShooterUpgradeDialog::flySccuessFont()
{
    engine::ui::Widget* panel = widget<engine::ui::Widget>("Image_29");
    if (!panel) return;
    const engine::Size size = panel->getContentSize();
    engine::Label* label = engine::Label::createWithSystemFont("升级成功", "Arial", 45);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The panel's size only gives the offset; the label is a child of the dialog, not of the
    // panel.
    label->setPosition(size.width / 2 + 60, size.height / 2 + 200);
    addChild(label);
    // Rises for 2 s, rests for 1 s, snaps to 0.35 and fades while growing for 0.3 s, 3.3 s in all.
    // The closing call may use the bare label pointer because the label itself runs the action.
    label->runAction(engine::Sequence::create(
        {engine::MoveBy::create(2, engine::Vec2(0, 200)), engine::DelayTime::create(1),
         engine::ScaleTo::create(0, 0.35f),
         engine::Spawn::create({engine::FadeOut::create(0.3f), engine::ScaleTo::create(0.3f, 0.7f)}),
         engine::CallFunc::create([label] {
             label->setOpacity(255);
             label->setVisible(false);
         })}));
}

void ShooterUpgradeDialog::onClosed()
{
    ActionManagerExx::releaseActionsByJsonName(kLayout);
    // layerTouch sets the flag it is guarded by, so closing brings the overlay up at most once per
    // save. It comes before the dismiss hook, which has a condition of its own.
    if (!GameSettings::getInstance()->getBoolForKey("KEY2012") && mode_ == 0) layerTouch();
    if (dismissHook_ && mode_ == 0 && GameSettings::getInstance()->getIntForKey("KEY1024") != 3) dismissHook_();
}

engine::Node* ShooterUpgradeDialog::layerTouch()
{
    // Set before the scene is looked up, so the overlay counts as shown even when no scene is
    // running.
    GameSettings::getInstance()->setBoolForKey("KEY2012", true, true);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    auto* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), win.width, win.height);
    shade->setName(OVERLAY_NAME);
    scene->addChild(shade, 30000);
    // Stays raised for as long as the overlay is up; the close function below lowers it again.
    m_id_Control_backKey = true;
    // The overlay outlives this dialog, so closing it touches only the shade.
    auto close = [shade] {
        // Both the button and a touch on the shade can ask for closing. The second request finds
        // the shade without a parent and does nothing, so the flag is lowered and the actions are
        // released once.
        if (!shade->getParent()) return;
        ActionManagerExx::releaseActionsByJsonName(kOverlay);
        m_id_Control_backKey = false;
        shade->removeFromParent();
    };
    // If the page cannot be loaded, the shade still carries the prompt below and still closes on a
    // touch.
    if (engine::ui::Widget* page = engine::ui::LayoutReader::widgetFromJsonFile(kOverlay)) {
        page->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        page->setPosition(engine::Vec2(win.width / 2, win.height / 2));
        shade->addChild(page);
        onTapped(layoutWidget<engine::ui::Button>(page, kOverlay, "Button_5"), close);
        if (auto* message = layoutWidget<engine::ui::Text>(page, kOverlay, "Label_1"))
            message->setString(text("shooter_upgrade_taught"));
    }
    engine::Label* label = engine::Label::createWithSystemFont("点击屏幕任意处继续", "Arial", 24);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(win.width / 2 + 50, win.height / 2 - 130);
    shade->addChild(label);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [shade, close](engine::Touch* touch, engine::Event*) {
        // The shade has the size of the window, so a touch inside it is claimed and, being
        // swallowed, does not reach what lies beneath.
        if (!shade->getBoundingBox().containsPoint(touch->getLocation())) return false;
        // Closing inside the listener's own call: leave the removal to the next frame.
        shade->scheduleOnce([close](float) { close(); }, 0, "ShooterUpgradeDialog::overlay");
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, shade);
    return shade;
}
