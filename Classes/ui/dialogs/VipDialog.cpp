/*
 * Runs a page with two independent halves, a daily gift and a ladder of VIP levels, both kept in
 * GameSettings. init finds the widgets, reads the server date once, and then draws each half from
 * the stored values. A tap changes the stored values first and redraws its half afterwards,
 * because reSetReceiveBtn and reSetVip read everything back from there. The date held in
 * serverDate_ is both compared and written, so it stays the same for as long as the dialog lives.
 */
#include "ui/dialogs/VipDialog.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "services/DeviceUtil.h"
#include "services/LanguageUtil.h"
#include "services/PurchaseUtil.h"
#include "state/GameSettings.h"
#include "state/Props.h"
#include "state/PropsManager.h"
#include "state/VipLevels.h"

namespace {
constexpr const char* kShownKey = "KEY5009";
constexpr const char* kGuideDoneKey = "KEY2019";
constexpr const char* kGiftDateKey = "KEY5006";
constexpr const char* kClaimedPicture = "ui/yilingqu.png";
constexpr const char* kTakenButton = "ui/anniuan.png";
constexpr const char* kMaxedButton = "ui/ui-anniuse-an.png";
constexpr const char* kMaxedPlate = "ui/yishengman.png";
constexpr int kDays = 7;
// The diamond offer shown when the next level is out of reach: a pack that covers its price.
constexpr int kOfferForLevel[VipLevels::MAX_LEVEL + 1] = {0, 0, 2, 3};
// How long the congratulations of a new level float (see ShopDialog::floatingNote).
constexpr float kTextSeconds = 3.3f;

// Indexed by the day counter: counter 2, for example, gives 5 diamonds. The message's text key has
// to suit the kind of gift, since it is formatted with the amount alone.
constexpr VipDialog::DailyGift kGifts[kDays] = {
    {Props::props_rainbow, 1, "ui/zc-daoju-1.png", "vip_got_rainbow"},
    {Props::props_fireball, 1, "ui/zc-daoju-2.png", "vip_got_fireball"},
    {-1, 5, "ui/ZC-UI-shuijing.png", "vip_got_diamonds"},
    {Props::props_rainbow, 2, "ui/zc-daoju-1.png", "vip_got_rainbow"},
    {Props::props_fireball, 2, "ui/zc-daoju-2.png", "vip_got_fireball"},
    {-1, 8, "ui/ZC-UI-shuijing.png", "vip_got_diamonds"},
    {-1, 10, "ui/ZC-UI-shuijing.png", "vip_got_diamonds"},
};

struct TierLook {
    const char* name;     // the tier's name picture
    const char* emblem;   // its emblem
    const char* title;    // the text key of its name
};
// The look of the tier a level leads to (level 3 keeps showing its own).
constexpr TierLook kTiers[VipLevels::MAX_LEVEL + 1] = {
    {"ui/zi_baiyin.png", "ui/baiyin.png", "vip_tier_1"},
    {"ui/zi_huangjin.png", "ui/huangjin.png", "vip_tier_2"},
    {"ui/zi_zuanshi.png", "ui/zuanshi.png", "vip_tier_3"},
    {"ui/zi_zuanshi.png", "ui/zuanshi.png", "vip_tier_3"},
};

std::string text(const char* key) { return LanguageUtil::getInstance()->getLocalizedString(key); }
// Formats the number into the localized text, so the text behind the key needs a place for it.
std::string text(const char* key, int number) { return LanguageUtil::getInstance()->getLocalizedString(key, number); }

// A level's three privilege lines: gift diamonds, extra shots, power cap.
void showPrivileges(int level, engine::ui::Text* const (&lines)[3])
{
    // Level 0 has its own wording for diamonds and shots, but its power cap is still read from the
    // level table.
    const VipLevels::Level& l = VipLevels::level(level);
    lines[0]->setString(level == 0 ? text("vip_diamonds_none") : text("vip_diamonds", l.giftDiamonds));
    lines[1]->setString(level == 0 ? text("vip_shots_none") : text("vip_shots", l.extraShots));
    lines[2]->setString(text("vip_power", l.powerMax));
}
} // namespace

// receiveBtnOnClick grants from here while initGift works out the day itself. Both treat a counter
// outside 0 to 6 as day 0 and have to keep agreeing, or the picture would promise a different gift
// from the one granted.
const VipDialog::DailyGift& VipDialog::dailyGift(int counter)
{
    return counter >= 0 && counter < kDays ? kGifts[counter] : kGifts[0];
}

VipDialog* VipDialog::create() { return make<VipDialog>(); }

bool VipDialog::init()
{
    // The widgets must be found before anything below, since the later steps use the pointers
    // without checking them.
    if (!ShopDialog::init() || !findWidgets()) return false;
    // Has to be set before initGift and reSetReceiveBtn, which both ask isTakenToday; an empty
    // date reads as taken.
    serverDate_ = PurchaseUtil::getInstance()->getSerTime();
    GameSettings::getInstance()->setBoolForKey(kShownKey, true, true);
    // guide_ is looked at only when the dialog closes, so startZhiYin can still be called after
    // create has returned.
    onDimissed([this] {
        if (guide_ && !GameSettings::getInstance()->getBoolForKey(kGuideDoneKey)) guide_();
    });
    onTapped(close_, [this] { dismiss(true); });
    const std::pair<const char*, const char*> captions[] = {
        {"TitleLabel", "vip_title"}, {"Image_108/CurrentHeadLabel", "vip_current"},
        {"Image_108/NextHeadLabel", "vip_next"}, {"Image_108/ToGoLabel", "vip_to_go"},
        {"Image_108/DailyHeadLabel", "vip_daily"}};
    // A caption missing from the layout is just left out, whereas a widget missing in findWidgets
    // fails the whole dialog.
    for (const auto& [name, key] : captions)
        if (auto* caption = widget<engine::ui::Text>(name)) caption->setString(text(key));
    initGift();
    onTapped(collect_, [this] { receiveBtnOnClick(); });
    reSetReceiveBtn();
    onTouchEnded(levelUp_, [this] { doLevelUp(); });
    reSetVip();
    rays_->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, 360)));
    return true;
}

// Resolves the widgets the other methods rely on and fails at the first gap, so initGift,
// reSetReceiveBtn and reSetVip need no null checks of their own.
bool VipDialog::findWidgets()
{
    close_ = widget<engine::ui::Button>("Image_29/Panel_35/Button_39");
    collect_ = widget<engine::ui::Button>("Image_108/Panel_133/Button_14");
    levelUp_ = widget<engine::ui::Button>("Image_108/Button_43");
    claimed_ = widget<engine::ui::ImageView>("Image_108/Image_44");
    giftIcon_ = widget<engine::ui::ImageView>("Image_108/Image_132");
    giftCount_ = widget<engine::ui::Text>("Image_108/Label_15");
    rays_ = widget<engine::ui::ImageView>("Image_108/Image_16");
    if (!close_ || !collect_ || !levelUp_ || !claimed_ || !giftIcon_ || !giftCount_ || !rays_) return false;
    auto image = [this](const char* name) { return widget<engine::ui::ImageView>(std::string("Image_108/") + name); };
    auto label = [this](const char* name) { return widget<engine::ui::Text>(std::string("Image_108/") + name); };
    Tier& t = tier_;
    t.name = image("Image_24");
    t.emblem = image("Image_17");
    t.plate = image("Image_45");
    t.gem = image("Image_46");
    t.toGo = label("Label_47");
    t.title = label("TierNameLabel");
    t.price = label("PriceLabel");
    if (!t.name || !t.emblem || !t.plate || !t.gem || !t.toGo || !t.title || !t.price) return false;
    // Columns are the current label, the next label, the ladder step and the next level's icon.
    // For the labels, the rows follow the order showPrivileges writes: gift diamonds, extra shots,
    // power cap.
    const char* const names[3][4] = {{"Label_32_0", "Label_32_0_1", "Image_51", "Image_44_0"},
                                     {"Label_32", "Label_32_1", "Image_51_0", "Image_44_1"},
                                     {"Label_32_2", "Label_32_1_0", "Image_51_1", "Image_44_4"}};
    for (int i = 0; i < 3; ++i) {
        t.current[i] = label(names[i][0]);
        t.next[i] = label(names[i][1]);
        t.steps[i] = image(names[i][2]);
        t.nextIcons[i] = image(names[i][3]);
        if (!t.current[i] || !t.next[i] || !t.steps[i] || !t.nextIcons[i]) return false;
    }
    return true;
}

// Without a server date there would be nothing to record the gift under, so it counts as taken and
// cannot be collected.
bool VipDialog::isTakenToday() const
{
    return serverDate_.empty() || GameSettings::getInstance()->getStringForKey(kGiftDateKey) == serverDate_;
}

void VipDialog::initGift()
{
    const int counter = GameSettings::getInstance()->getContinueCheckinTimes();
    // Once taken the counter has moved on: show the gift just taken (day 7's when it wrapped round).
    int day = counter >= 0 && counter < kDays ? counter : 0;
    // Steps back one day round the cycle: counter 3 shows day index 2, and counter 0 gives (0 + 6)
    // % 7 = 6, the 10 diamonds. This also applies when the server date is empty.
    if (isTakenToday()) day = (day + kDays - 1) % kDays;
    const DailyGift& gift = kGifts[day];
    giftIcon_->loadTexture(gift.icon);
    giftCount_->setString("X" + std::to_string(gift.amount));
}

void VipDialog::reSetReceiveBtn()
{
    collect_->setTitleText(text("vip_collect"));
    collect_->setTitleFontSize(30);
    if (isTakenToday()) {
        // The same picture serves all three button states, so the taken button looks alike whether
        // touched or disabled.
        collect_->loadTextures(kTakenButton, kTakenButton, kTakenButton);
        collect_->setTouchEnabled(false);
        claimed_->loadTexture(kClaimedPicture);
        claimed_->setVisible(true);
    } else {
        // The button keeps the layout's pictures here. That is enough because within one dialog
        // the gift only goes from open to taken, never back.
        collect_->setTouchEnabled(true);
        claimed_->setVisible(false);
    }
}

void VipDialog::receiveBtnOnClick()
{
    // A second tap, or one while the dialog closes, finds nothing to take.
    if (isTakenToday() || getState() == state_closing) return;
    GameSettings* settings = GameSettings::getInstance();
    const int counter = settings->getContinueCheckinTimes();
    // The counter is read before it moves on, and the gift refers to the constant table, so it is
    // still valid for the message at the end.
    const DailyGift& gift = dailyGift(counter);
    // The date first: a crash between the two writes loses a gift rather than granting it twice.
    settings->setStringForKey(kGiftDateKey, serverDate_, true);
    if (gift.prop < 0) settings->addDiamonds(gift.amount, true);
    else PropsManager::getInstance()->gainProps(gift.prop, gift.amount);
    // Counter 2 moves on to 3, and 6 wraps to 0; a counter outside the range restarts at 0.
    const int next = counter >= 0 && counter + 1 < kDays ? counter + 1 : 0;
    settings->setContinueCheckinTimes(next);
    // The map's red dot goes with the device's day.
    settings->setLastGetCheckRewardTime(DeviceUtil::currentUtcDateString());
    // Works only after the date is stored, since that is what makes isTakenToday true. The gift's
    // picture needs no redraw, as it already shows the gift just taken.
    reSetReceiveBtn();
    showText(text(gift.message, gift.amount));
}

void VipDialog::reSetVip()
{
    // The stored level indexes kTiers, so it is brought into range first: -2 reads as 0 and 9 as
    // 3.
    const int level = std::clamp(GameSettings::getInstance()->getVipLevel(), 0, VipLevels::MAX_LEVEL);
    const TierLook& look = kTiers[level];
    Tier& t = tier_;
    t.name->loadTexture(look.name);
    t.emblem->loadTexture(look.emblem);
    t.title->setString(text(look.title));
    showPrivileges(level, t.current);
    const bool maxed = level == VipLevels::MAX_LEVEL;
    // Levels still to go: at level 1 of 3 the label shows 2.
    t.toGo->setString(maxed ? "" : std::to_string(VipLevels::MAX_LEVEL - level));
    for (int i = 0; i < 3; ++i) {
        t.next[i]->setVisible(!maxed);
        t.nextIcons[i]->setVisible(!maxed);
        t.steps[i]->setVisible(!maxed);
        // The ladder's pictures slide along with the level: level 0 shows S1, S2 and S3, level 2
        // shows S3, S4 and S5.
        if (!maxed) t.steps[i]->loadTexture("ui/UI-S" + std::to_string(level + 1 + i) + ".png");
    }
    if (!maxed) showPrivileges(level + 1, t.next);
    // The ladder and the next level's box have nothing to show at the top.
    for (const char* ahead : {"Image_108/NextPlate", "Image_108/NextArrow", "Image_108/ToGoLabel", "Image_108/Image_22"})
        if (auto* part = widget<engine::ui::Widget>(ahead)) part->setVisible(!maxed);
    const int cost = VipLevels::level(level + 1).price;
    // A free level shows its wording without the gem beside it.
    t.gem->setVisible(!maxed && cost > 0);
    if (maxed) {
        t.plate->loadTexture(kMaxedPlate);
        t.price->setString(text("vip_maxed"));
        levelUp_->loadTextures(kMaxedButton, kMaxedButton, kMaxedButton);
        levelUp_->setVisible(false);
        levelUp_->setTouchEnabled(false);
    } else {
        t.price->setString(cost > 0 ? text("vip_price", cost) : text("vip_price_free"));
        levelUp_->setTitleText(text("vip_upgrade"));
        levelUp_->setTitleFontSize(30);
    }
}

void VipDialog::doLevelUp()
{
    // Stricter than the gift, which is refused only while closing: a level can be bought only once
    // the dialog is fully shown.
    if (getState() != state_shown || levelUpShowing_) return;
    GameSettings* settings = GameSettings::getInstance();
    // A damaged level reads as the nearest one, as the page shows it.
    const int level = std::clamp(settings->getVipLevel(), 0, VipLevels::MAX_LEVEL);
    if (level == VipLevels::MAX_LEVEL) return;
    const VipLevels::Level& next = VipLevels::level(level + 1);
    // The whole price must be in hand, although less may be taken. With a price of 100 and a gift
    // of 30, a balance of 80 is refused even though the charge would be 70.
    if (settings->getDiamondsCount() < next.price) {
        // No completion callback is passed, so after buying diamonds the player has to tap the
        // upgrade button again.
        offerDiamonds(kOfferForLevel[level + 1]);
        return;
    }
    // The level's gift diamonds are paid back at once: the balance only falls by the difference.
    const int charge = next.price - next.giftDiamonds;
    // A free level has nothing to take, so neither the balance nor the purchase log is touched.
    if (charge > 0) {
        settings->addDiamonds(-charge, true);
        PurchaseUtil::getInstance()->setBuyLogParam(1, 16, charge);
    }
    reachLevel(level + 1);
}

// The grant comes first because reSetVip reads the level back from GameSettings; redrawn earlier,
// the page would still show the old level.
void VipDialog::reachLevel(int level)
{
    PurchaseUtil::getInstance()->grantVip(level);
    reSetVip();
    // The text key is built from the level, so each level that can be reached needs its own: level
    // 2 uses vip_reached_2.
    showText(text(("vip_reached_" + std::to_string(level)).c_str()));
    levelUpShowing_ = true;
    // doLevelUp refuses while the flag is set, so one timer has run out before another can start.
    runAction(engine::Sequence::create(engine::DelayTime::create(kTextSeconds),
                                       engine::CallFunc::create([this] { levelUpShowing_ = false; })));
}

void VipDialog::showText(const std::string& message) { floatingNote(message, 45); }
