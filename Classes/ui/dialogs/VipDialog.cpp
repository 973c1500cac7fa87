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
std::string text(const char* key, int number) { return LanguageUtil::getInstance()->getLocalizedString(key, number); }

// A level's three privilege lines: gift diamonds, extra shots, power cap.
void showPrivileges(int level, engine::ui::Text* diamonds, engine::ui::Text* shots, engine::ui::Text* power)
{
    const VipLevels::Level& l = VipLevels::level(level);
    diamonds->setString(level == 0 ? text("vip_diamonds_none") : text("vip_diamonds", l.giftDiamonds));
    shots->setString(level == 0 ? text("vip_shots_none") : text("vip_shots", l.extraShots));
    power->setString(text("vip_power", l.powerMax));
}
} // namespace

const VipDialog::DailyGift& VipDialog::dailyGift(int counter)
{
    return counter >= 0 && counter < kDays ? kGifts[counter] : kGifts[0];
}

VipDialog* VipDialog::create() { return make<VipDialog>(); }

bool VipDialog::init()
{
    if (!ShopDialog::init() || !findWidgets()) return false;
    serverDate_ = PurchaseUtil::getInstance()->getSerTime();
    GameSettings::getInstance()->setBoolForKey(kShownKey, true, true);
    onDimissed([this] {
        if (guide_ && !GameSettings::getInstance()->getBoolForKey(kGuideDoneKey)) guide_();
    });
    onTapped(close_, [this] { dismiss(true); });
    const std::pair<const char*, const char*> captions[] = {
        {"TitleLabel", "vip_title"}, {"Image_108/CurrentHeadLabel", "vip_current"},
        {"Image_108/NextHeadLabel", "vip_next"}, {"Image_108/ToGoLabel", "vip_to_go"},
        {"Image_108/DailyHeadLabel", "vip_daily"}};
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

bool VipDialog::findWidgets()
{
    close_ = widget<engine::ui::Button>("Image_29/Panel_35/Button_39");
    collect_ = widget<engine::ui::Button>("Image_108/Panel_133/Button_14");
    levelUp_ = widget<engine::ui::Button>("Image_108/Button_43");
    claimed_ = widget<engine::ui::ImageView>("Image_108/Image_44");
    giftIcon_ = widget<engine::ui::ImageView>("Image_108/Image_132");
    giftCount_ = widget<engine::ui::Text>("Image_108/Label_15");
    rays_ = widget<engine::ui::ImageView>("Image_108/Image_16");
    return close_ && collect_ && levelUp_ && claimed_ && giftIcon_ && giftCount_ && rays_;
}

bool VipDialog::isTakenToday() const
{
    return serverDate_.empty() || GameSettings::getInstance()->getStringForKey(kGiftDateKey) == serverDate_;
}

void VipDialog::initGift()
{
    const int counter = GameSettings::getInstance()->getContinueCheckinTimes();
    // Once taken the counter has moved on: show the gift just taken (day 7's when it wrapped round).
    int day = counter >= 0 && counter < kDays ? counter : 0;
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
        collect_->loadTextures(kTakenButton, kTakenButton, kTakenButton);
        collect_->setTouchEnabled(false);
        claimed_->loadTexture(kClaimedPicture);
        claimed_->setVisible(true);
    } else {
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
    const DailyGift& gift = dailyGift(counter);
    // The date first: a crash between the two writes loses a gift rather than granting it twice.
    settings->setStringForKey(kGiftDateKey, serverDate_, true);
    if (gift.prop < 0) settings->addDiamonds(gift.amount, true);
    else PropsManager::getInstance()->gainProps(gift.prop, gift.amount);
    const int next = counter >= 0 && counter + 1 < kDays ? counter + 1 : 0;
    settings->setContinueCheckinTimes(next);
    // The map's red dot goes with the device's day.
    settings->setLastGetCheckRewardTime(DeviceUtil::currentUtcDateString());
    reSetReceiveBtn();
    showText(text(gift.message, gift.amount));
}

void VipDialog::reSetVip()
{
    const int level = std::clamp(GameSettings::getInstance()->getVipLevel(), 0, VipLevels::MAX_LEVEL);
    const TierLook& tier = kTiers[level];
    auto* name = widget<engine::ui::ImageView>("Image_108/Image_24");
    auto* emblem = widget<engine::ui::ImageView>("Image_108/Image_17");
    auto* plate = widget<engine::ui::ImageView>("Image_108/Image_45");
    auto* gem = widget<engine::ui::ImageView>("Image_108/Image_46");
    auto* toGo = widget<engine::ui::Text>("Image_108/Label_47");
    auto* tierName = widget<engine::ui::Text>("Image_108/TierNameLabel");
    auto* price = widget<engine::ui::Text>("Image_108/PriceLabel");
    engine::ui::Text* current[3] = {widget<engine::ui::Text>("Image_108/Label_32_0"),
                                    widget<engine::ui::Text>("Image_108/Label_32"),
                                    widget<engine::ui::Text>("Image_108/Label_32_2")};
    engine::ui::Text* next[3] = {widget<engine::ui::Text>("Image_108/Label_32_0_1"),
                                 widget<engine::ui::Text>("Image_108/Label_32_1"),
                                 widget<engine::ui::Text>("Image_108/Label_32_1_0")};
    engine::ui::ImageView* steps[3] = {widget<engine::ui::ImageView>("Image_108/Image_51"),
                                       widget<engine::ui::ImageView>("Image_108/Image_51_0"),
                                       widget<engine::ui::ImageView>("Image_108/Image_51_1")};
    engine::ui::ImageView* nextIcons[3] = {widget<engine::ui::ImageView>("Image_108/Image_44_0"),
                                           widget<engine::ui::ImageView>("Image_108/Image_44_1"),
                                           widget<engine::ui::ImageView>("Image_108/Image_44_4")};
    for (engine::Node* n : {static_cast<engine::Node*>(name), static_cast<engine::Node*>(emblem),
                            static_cast<engine::Node*>(plate), static_cast<engine::Node*>(gem),
                            static_cast<engine::Node*>(toGo), static_cast<engine::Node*>(tierName),
                            static_cast<engine::Node*>(price)})
        if (!n) return;
    for (int i = 0; i < 3; ++i)
        if (!current[i] || !next[i] || !steps[i] || !nextIcons[i]) return;

    name->loadTexture(tier.name);
    emblem->loadTexture(tier.emblem);
    tierName->setString(text(tier.title));
    showPrivileges(level, current[0], current[1], current[2]);
    const bool maxed = level == VipLevels::MAX_LEVEL;
    toGo->setString(maxed ? "" : std::to_string(VipLevels::MAX_LEVEL - level));
    for (int i = 0; i < 3; ++i) {
        next[i]->setVisible(!maxed);
        nextIcons[i]->setVisible(!maxed);
        steps[i]->setVisible(!maxed);
        if (!maxed) steps[i]->loadTexture("ui/UI-S" + std::to_string(level + 1 + i) + ".png");
    }
    if (!maxed) showPrivileges(level + 1, next[0], next[1], next[2]);
    // The ladder and the next level's box have nothing to show at the top.
    for (const char* ahead : {"Image_108/NextPlate", "Image_108/NextArrow", "Image_108/ToGoLabel", "Image_108/Image_22"})
        if (auto* part = widget<engine::ui::Widget>(ahead)) part->setVisible(!maxed);
    const int cost = VipLevels::level(level + 1).price;
    gem->setVisible(!maxed && cost > 0);
    if (maxed) {
        plate->loadTexture(kMaxedPlate);
        price->setString(text("vip_maxed"));
        levelUp_->loadTextures(kMaxedButton, kMaxedButton, kMaxedButton);
        levelUp_->setVisible(false);
        levelUp_->setTouchEnabled(false);
    } else {
        price->setString(cost > 0 ? text("vip_price", cost) : text("vip_price_free"));
        levelUp_->setTitleText(text("vip_upgrade"));
        levelUp_->setTitleFontSize(30);
    }
}

void VipDialog::doLevelUp()
{
    if (getState() != state_shown || levelUpShowing_) return;
    GameSettings* settings = GameSettings::getInstance();
    const int level = settings->getVipLevel();
    if (level < 0 || level >= VipLevels::MAX_LEVEL) return;
    const VipLevels::Level& next = VipLevels::level(level + 1);
    if (settings->getDiamondsCount() < next.price) {
        offerDiamonds(kOfferForLevel[level + 1]);
        return;
    }
    // The level's gift diamonds are paid back at once: the balance only falls by the difference.
    const int charge = next.price - next.giftDiamonds;
    if (charge > 0) {
        settings->addDiamonds(-charge, true);
        PurchaseUtil::getInstance()->setBuyLogParam(1, 16, charge);
    }
    reachLevel(level + 1);
}

void VipDialog::reachLevel(int level)
{
    PurchaseUtil::getInstance()->grantVip(level);
    reSetVip();
    showText(text(("vip_reached_" + std::to_string(level)).c_str()));
    levelUpShowing_ = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(kTextSeconds),
                                       engine::CallFunc::create([this] { levelUpShowing_ = false; })));
}

void VipDialog::showText(const std::string& message) { floatingNote(message, 45); }
