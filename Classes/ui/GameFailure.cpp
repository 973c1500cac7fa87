/*
 * Runs the offer after a lost level: a one-second timer counts down on the continue button and
 * takes the offer itself when it runs out. Both the timer and the button end in continuePlay,
 * which pays with diamonds or hides the dialog behind a shop. Once an exit is chosen, leaving_
 * blocks the others, so a late tap or tick can't pay or leave twice.
 */
#include "ui/GameFailure.h"

#include <cmath>
#include <cstdio>

#include "engine/core/core.h"
#include "services/LanguageUtil.h"
#include "services/PurchaseUtil.h"
#include "state/GameSettings.h"
#include "ui/ScreenLinks.h"

namespace {
constexpr float kCountdown = 9;
constexpr int kExtraShotsFirst = 15;
constexpr int kExtraShotsLater = 30;
constexpr const char* kTick = "GameFailure::tick";

std::string text(const char* key) { return LanguageUtil::getInstance()->getLocalizedString(key); }
} // namespace

GameFailure* GameFailure::create(const LevelData&, int failureCount)
{
    return make<GameFailure>("ui/5-3.json", failureCount);
}

bool GameFailure::init()
{
    if (!LayoutDialog::init()) return false;
    setDismissOnClickOutbounds(false, true);
    auto* giveUpButton = widget<engine::ui::Button>("Image_29/Panel_35/Button_39");
    auto* go = widget<engine::ui::Button>("Image_29/Panel_58_0/Button_59");
    countdown_ = widget<engine::ui::Text>("Image_29/Panel_58_0/Button_59/Label_23");
    message_ = widget<engine::ui::Text>("Image_29/Label_24_0");
    auto* title = widget<engine::ui::Text>("TitleLabel");
    if (!giveUpButton || !go || !countdown_ || !message_ || !title) return false;
    title->setString(text("lost_title"));
    giveUpButton->setTitleText(text("lost_give_up"));
    go->setTitleText(text("lost_continue"));
    for (auto* button : {giveUpButton, go}) button->setTitleFontSize(30);
    // The offer names the extra shots a continue brings.
    char message[256];
    // The localized text is itself the format, so each language must hold exactly one integer
    // conversion. A first failure fills in 15, a second or later one 30; text beyond 255 bytes is
    // cut off.
    std::snprintf(message, sizeof message, text("game_lost_desc").c_str(),
                  failures_ <= 1 ? kExtraShotsFirst : kExtraShotsLater);
    message_->setString(message);
    countdown_->setString("");
    // The countdown stops before continuePlay runs, so if a shop opens, the timer can't take the
    // offer behind it. Nothing restarts it afterwards; the player has to press the button again.
    onTapped(go, [this] {
        if (leaving_) return;
        countdown_->setString("");
        stopTicking();
        continuePlay();
    });
    onTapped(giveUpButton, [this] { giveUp(); });
    // However it goes, a closed offer is never taken up later.
    onDimissed([this] { stopTicking(); });
    return true;
}

void GameFailure::show()
{
    DialogLayer::show(false);
    ticking_ = true;
    showCountdown();
    schedule([this](float dt) { tick(dt); }, 1, kTick);
}

void GameFailure::tick(float dt)
{
    if (!ticking_) return;
    // The measured interval is rounded to whole seconds, so 1.02 counts as 1 and small timer drift
    // never builds up. After eight such ticks elapsed_ is 8 and the button shows 1; the ninth
    // reaches 9 and continues.
    elapsed_ += std::round(dt);
    if (elapsed_ >= kCountdown) {
        stopTicking();
        countdown_->setString("");
        continuePlay();
        return;
    }
    showCountdown();
}

void GameFailure::showCountdown()
{
    char shown[32];
    std::snprintf(shown, sizeof shown, "%d%s", static_cast<int>(kCountdown - elapsed_), text("lost_seconds").c_str());
    countdown_->setString(shown);
}

void GameFailure::stopTicking()
{
    ticking_ = false;
    unschedule(kTick);
}

void GameFailure::stopAnimations()
{
    auto* actions = engine::ui::ActionManagerEx::getInstance();
    actions->stopActionByName(getLayoutFile(), "dakai");
    actions->stopActionByName(getLayoutFile(), "daiji");
}

void GameFailure::showContentAgainWhenClosed(DialogLayer* shop)
{
    if (!shop) return;
    hide(true);
    // The shop's callback holds a counted reference, so this dialog stays alive until it can be
    // shown again.
    engine::RefPtr<GameFailure> self(this);
    shop->onDimissed([self] { self->hide(false); });
}

void GameFailure::continuePlay()
{
    if (leaving_) return;
    GameSettings* settings = GameSettings::getInstance();
    // With 9 diamonds the shop opens; with 10 the continue is paid and none are left. Both shop
    // branches return before leaving_ is set, so the offer still works afterwards.
    if (settings->getDiamondsCount() < CONTINUE_PRICE) {
        showContentAgainWhenClosed(ScreenLinks::openDiamondsDialog(1, 6));
        return;
    }
    if (settings->getPower() < 0) {
        showContentAgainWhenClosed(ScreenLinks::openAddPowerDialog(1));
        return;
    }
    // Set before paying, so a second call returns early and the price is taken once.
    leaving_ = true;
    settings->addDiamonds(-CONTINUE_PRICE, true);
    if (continue_) continue_();
    onDimissed([this] {
        stopTicking();
        stopAnimations();
    });
    dismiss(true);
}

void GameFailure::giveUp()
{
    if (leaving_) return;
    leaving_ = true;
    dismiss(true);
    stopTicking();
    stopAnimations();
    // The six numbers go out in the order setLog received them, or as zeros if it was never
    // called.
    PurchaseUtil::getInstance()->setDeadtLog(log_[0], log_[1], log_[2], log_[3], log_[4], log_[5], 0);
    ScreenLinks::showWorldMap(nullptr);
}

void GameFailure::backKeyPressed()
{
    if (leaving_) return;
    leaving_ = true;
    stopTicking();
    dismiss(true);
    ScreenLinks::showWorldMap(nullptr);
}
