/*
 * Runs a prize wheel: onSpin settles the price, getTurnResult draws the sector before anything
 * moves, and doTurn turns the wheel to match. When the wheel stops, the prize is saved first and
 * shown after: setPause puts up a shade and a burst animation, and update waits for the burst to
 * end before it shows the prize's name. The spinning_ and showing_ flags keep the spin and close
 * buttons dead in between. Closing early still saves a drawn prize, through grantOnce.
 */
#include "ui/TurnTable.h"

#include <string>

#include "engine/armature/armature.h"
#include "engine/core/core.h"
#include "services/GameRandom.h"
#include "services/LanguageUtil.h"
#include "services/PurchaseUtil.h"
#include "services/SoundManager.h"
#include "state/GameSettings.h"
#include "state/Props.h"
#include "state/PropsManager.h"
#include "ui/ScreenLinks.h"

namespace {
constexpr const char* kBurstFile = "ui/get_guang/get_guang.ExportJson";
constexpr int kClickSound = 54;
constexpr int kPrizeSound = 83;
constexpr float kShownScale = 1.1f;
constexpr float kSector = 45;
// Seconds per degree of the slow turns into and out of the spin.
constexpr float kSlowTurn = 0.1f / 30;

// One sector's prize: diamonds of 0 and props of -1 mean none of that sort. saveGift pays out the
// first two numbers, while showGift only reports the log pair.
struct Prize {
    const char* textKey; // its name after "turntable_won"
    int diamonds;
    int props;  // a props type, or -1
    int logKind, logAmount;
};
// Sector k of the wheel lies at k x 45 degrees; index 0 is never drawn.
constexpr Prize kPrizes[] = {
    {"turntable_prize_0", 0, -1, 0, 1},
    {"turntable_prize_1", 50, -1, 1, 50},
    {"turntable_prize_2", 0, Props::props_tank, 2, 1},
    {"turntable_prize_3", 10, -1, 1, 10},
    {"turntable_prize_4", 0, Props::props_rainbow, 3, 1},
    {"turntable_prize_5", 1, -1, 1, 1},
    {"turntable_prize_6", 0, Props::props_fireball, 4, 1},
    {"turntable_prize_7", 5, -1, 1, 5},
};
constexpr int kPrizeCount = sizeof kPrizes / sizeof kPrizes[0];

std::string text(const char* key) { return LanguageUtil::getInstance()->getLocalizedString(key); }
} // namespace

TurnTable* TurnTable::create(bool)
{
    auto* dialog = new TurnTable();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

std::string TurnTable::prizeText(int index) { return index >= 0 && index < kPrizeCount ? text(kPrizes[index].textKey) : ""; }

engine::Node* TurnTable::dialogContentNode()
{
    engine::Node* root = LayoutDialog::dialogContentNode();
    // Sets an absolute scale, so asking for the node again does not enlarge it further.
    if (root) root->setScale(kShownScale);
    return root;
}

bool TurnTable::init()
{
    setDismissOnClickOutbounds(false, true);
    if (!LayoutDialog::init()) return false;
    random_ = [](int n) { return GameRandom::pick(n); };
    close_ = widget<engine::ui::Button>("Image_29/Panel_35/Button_39");
    spin_ = widget<engine::ui::Button>("Image_29/Image_108/Button_197");
    price_ = widget<engine::ui::Text>("Image_29/Image_108/Label_198");
    wheel_ = widget<engine::ui::ImageView>("Image_29/Image_108/Image_194");
    if (!close_ || !spin_ || !price_ || !wheel_) return false;
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kBurstFile);

    const std::string today = PurchaseUtil::getInstance()->getSerTime();
    // The spin is free when the stored date differs from the server's. An empty server date means
    // a paid spin, since the day cannot be told.
    freeSpin_ = !today.empty() && GameSettings::getInstance()->getStringForKey("KEY5007") != today;
    price_->setString(text(freeSpin_ ? "turntable_free" : "turntable_paid"));
    if (auto* title = widget<engine::ui::Text>("TitleLabel"))
        title->setString(LanguageUtil::getInstance()->getLocalizedString("turntable_title"));
    onTapped(close_, [this] {
        if (!spinning_ && !showing_) dismiss(true);
    });
    // The click is played by onSpin itself.
    onTouchEnded(spin_, [this] { onSpin(); });
    // Closed while the wheel turns (a screen switch): the paid or free spin still brings its prize.
    onDimissed([this] {
        // Saves a prize still owed when the dialog goes; after a finished spin granted_ is already
        // set and nothing is paid twice.
        grantOnce();
        spinning_ = false;
    });
    scheduleUpdate();
    return true;
}

void TurnTable::onSpin()
{
    if (spinning_ || showing_) return;
    SoundManager::getInstance()->playEffect(kClickSound);
    GameSettings* settings = GameSettings::getInstance();
    if (!freeSpin_) {
        if (settings->getDiamondsCount() < SPIN_PRICE) {
            openDiamondShop();
            return;
        }
        // The price is taken before the draw. A free spin is not marked as used here but in
        // saveGift, together with its prize.
        settings->addDiamonds(-SPIN_PRICE, true);
        PurchaseUtil::getInstance()->setBuyLogParam(1, 18, SPIN_PRICE);
    }
    getTurnResult();
    doTurn();
}

void TurnTable::openDiamondShop()
{
    DialogLayer* shop = ScreenLinks::openDiamondsDialog(1, 0);
    if (!shop) return;
    hide(true);
    // Keeps the dialog alive until the shop's callback has brought it back.
    engine::RefPtr<TurnTable> self(this);
    shop->onDimissed([self] { self->hide(false); });
}

// Draws b from 0 … 99. Out of 100 values sector 2 has 25, sector 3 has 16, sectors 4 and 6 have 15
// each, sector 5 has 7 (0 and 58 … 63) and sector 7 has 21. The value 1 is shared by sectors 7 and
// 1 through a second draw, the only way to reach sector 1.
void TurnTable::getTurnResult()
{
    const int b = random_(100);
    if (b == 0) result_ = 5;
    else if (b == 1) result_ = random_(2) == 1 ? 7 : 1;
    else if (b < 27) result_ = 2;
    else if (b < 43) result_ = 3;
    else if (b < 58) result_ = 4;
    else if (b < 64) result_ = 5;
    else if (b < 79) result_ = 6;
    else result_ = 7;
    // Where the wheel rests now; doTurn needs it to undo the last spin.
    previousAngle_ = targetAngle_;
    // The offset is at most 19 degrees, less than half a sector (22.5), so the wheel stops inside
    // the drawn one. Sector 3 with -12 gives 135 - 12 = 123.
    const int c = random_(20);
    targetAngle_ = result_ * kSector + (random_(2) == 1 ? -c : c);
}

void TurnTable::doTurn()
{
    spinning_ = true;
    granted_ = false;
    setButtonsEnabled(false);
    // The last spin ended 360 - previousAngle_ past upright, so turning by previousAngle_
    // completes the circle. The fixed turns add 1080 degrees, three full rounds in 1.5 s, and the
    // last turn stops short of upright by the target: for 123 it is 237 degrees in 0.79 s.
    const float back = previousAngle_;
    const float last = 360 - targetAngle_;
    std::vector<engine::FiniteTimeAction*> turns = {
        engine::RotateBy::create(back * kSlowTurn, back),
        engine::RotateBy::create(0.3f, 120), engine::RotateBy::create(0.2f, 120), engine::RotateBy::create(0.1f, 120),
        engine::RotateBy::create(0.3f, 360), engine::RotateBy::create(0.1f, 120), engine::RotateBy::create(0.2f, 120),
        engine::RotateBy::create(0.3f, 120), engine::RotateBy::create(last * kSlowTurn, last),
        engine::CallFunc::create([this] {
            // The prize is saved before the burst starts, so closing during the show loses
            // nothing.
            spinning_ = false;
            grantOnce();
            setPause(true);
        })};
    wheel_->runAction(engine::Sequence::create(turns));
}

void TurnTable::grantOnce()
{
    if (granted_) return;
    // Set before saving; doTurn clears it for the next spin.
    granted_ = true;
    saveGift(result_);
}

void TurnTable::saveGift(int index)
{
    if (index < 0 || index >= kPrizeCount) return;
    const Prize& prize = kPrizes[index];
    if (prize.diamonds > 0) GameSettings::getInstance()->addDiamonds(prize.diamonds, true);
    if (prize.props >= 0) PropsManager::getInstance()->gainProps(prize.props, 1);
    // A paid spin ends here, leaving the stored date alone. A free one switches the label to the
    // paid text and stores the server's date, which uses up that day's free spin.
    if (!freeSpin_) return;
    freeSpin_ = false;
    price_->setString(text("turntable_paid"));
    GameSettings::getInstance()->setStringForKey("KEY5007", PurchaseUtil::getInstance()->getSerTime(), true);
}

void TurnTable::setButtonsEnabled(bool enabled)
{
    close_->setTouchEnabled(enabled);
    spin_->setTouchEnabled(enabled);
}

void TurnTable::setPause(bool pause)
{
    setButtonsEnabled(!pause);
    if (!pause) {
        // The pointers are cleared along with the nodes, so a repeated call does not touch removed
        // ones.
        if (burst_) burst_->removeFromParent();
        if (shade_) shade_->removeFromParent();
        burst_ = nullptr;
        shade_ = nullptr;
        showing_ = false;
        return;
    }
    SoundManager::getInstance()->playEffect(kPrizeSound);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    shade_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 160), win.width, win.height);
    addChild(shade_, 10);
    burst_ = engine::Armature::create("get_guang");
    if (burst_) {
        burst_->setPosition(320, 550);
        addChild(burst_, 11);
        // The animation is picked by sector number, so a drawn 3 plays cj_3.
        burst_->getAnimation()->play("cj_" + std::to_string(result_));
    }
    showing_ = true;
}

void TurnTable::update(float dt)
{
    LayoutDialog::update(dt);
    if (!showing_) return;
    // Without a burst there is nothing to wait for, and the name follows at the next update.
    if (burst_ && !burst_->getAnimation()->isComplete()) return;
    if (burst_) burst_->getAnimation()->stop();
    // Clears the shade and the burst and enables the buttons first, so the name rises over a wheel
    // that can be spun again.
    setPause(false);
    showGift(result_);
}

void TurnTable::showGift(int index)
{
    if (index < 0 || index >= kPrizeCount) return;
    PurchaseUtil::getInstance()->setCollectLog(kPrizes[index].logKind, kPrizes[index].logAmount);
    engine::Label* label = engine::Label::createWithSystemFont(text("turntable_won") + prizeText(index), "Arial", 45);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setColor(engine::Color3B(255, 210, 58));
    label->enableShadow(engine::Color4B::BLACK, engine::Size(3, -3)); // readable over the wheel's colours
    label->setPosition(320, 500);
    addChild(label, 12);
    // The label removes itself after 3.3 s, so names from quick successive spins do not pile up.
    label->runAction(engine::Sequence::create(
        {engine::MoveBy::create(2, engine::Vec2(0, 320)), engine::DelayTime::create(1), engine::ScaleTo::create(0, 0.35f),
         engine::Spawn::create({engine::FadeOut::create(0.3f), engine::ScaleTo::create(0.3f, 0.7f)}),
         engine::RemoveSelf::create()}));
}

float TurnTable::getWheelRotation() const { return wheel_->getRotation(); }
