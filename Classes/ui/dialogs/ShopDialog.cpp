/*
 * Gives the shop dialogs their common purchase flow and pack layout. purchase() either pays and
 * grants through settle(), or hides the dialog behind a diamond offer whose success may call it
 * again. settled_ is the shared latch: once an answer has been given, further purchases, offers
 * and closings are ignored.
 */
#include "ui/dialogs/ShopDialog.h"

#include "engine/actions/actions.h"
#include "services/LanguageUtil.h"
#include "state/GameSettings.h"
#include "ui/dialogs/DiamondsDialog.h"

bool ShopDialog::init()
{
    if (!LayoutDialog::init()) return false;
    setDismissOnClickOutbounds(false, true);
    return true;
}

bool ShopDialog::settle(const std::function<void()>& what)
{
    // A second tap, a tap during the closing animation or a late offer callback must not grant twice.
    if (settled_ || getState() == state_closing || getState() == state_idle) return false;
    // Set before the work runs, so a nested call from inside it is refused.
    settled_ = true;
    if (what) what();
    dismiss(true);
    return true;
}

void ShopDialog::purchase(int price, int offer, std::function<void()> grant, bool completeAfterOffer)
{
    if (settled_) return;
    GameSettings* settings = GameSettings::getInstance();
    if (settings->getDiamondsCount() < price) {
        std::function<void()> complete;
        // The retry passes false, so it can happen once: if the balance is still short afterwards,
        // the next offer carries no completion.
        if (completeAfterOffer) complete = [this, price, offer, grant] { purchase(price, offer, grant, false); };
        offerDiamonds(offer, std::move(complete));
        return;
    }
    // Capturing grant by reference is fine because settle() runs the function before it returns.
    // The price is taken only when settle() accepts the answer, for example 50 of 70 diamonds,
    // leaving 20.
    settle([settings, price, &grant] {
        settings->addDiamonds(-price, true);
        if (grant) grant();
    });
}

void ShopDialog::offerDiamonds(int offer, std::function<void()> completePurchase)
{
    if (settled_) return;
    DiamondsDialog* shop = DiamondsDialog::create(true, offer);
    // Checked before hiding, so the dialog stays visible when no offer can be made.
    if (!shop) return;
    hide(true);
    // The dismissal callback holds this reference, which keeps the hidden dialog alive for the
    // purchase retry and for being shown again.
    engine::RefPtr<ShopDialog> self(this);
    if (completePurchase) shop->setSuccessCallback(std::move(completePurchase));
    shop->onDimissed([self] { self->hide(false); });
    shop->show(true);
}

void ShopDialog::floatingNote(const std::string& text, float size)
{
    engine::Label* note = engine::Label::createWithSystemFont(text, "Arial", size);
    note->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    note->setPosition(engine::Vec2(320, 500));
    addChild(note, 10);
    // Rises from y 500 to 810 in 2 seconds, rests for 1, jumps to scale 0.35 and then grows to 0.7
    // while fading for 0.3 seconds. Opacity is restored only after hiding, so the note does not
    // flash up.
    note->runAction(engine::Sequence::create(
        engine::MoveBy::create(2, engine::Vec2(0, 310)), engine::DelayTime::create(1), engine::ScaleTo::create(0, 0.35f),
        engine::Spawn::create(engine::FadeOut::create(0.3f), engine::ScaleTo::create(0.3f, 0.7f)),
        engine::Hide::create(), engine::CallFunc::create([note] { note->setOpacity(255); })));
}

void ShopDialog::spinForever(engine::Node* node)
{
    if (node) node->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, 360)));
}

// Relies on the pack layouts using the same widget paths. It returns false before changing
// anything if one is missing, so the caller's init() can fail.
bool ShopDialog::setUpPack(const char* titleKey, const char* descKey, std::function<void()> onClose,
                           std::function<void()> onBuy)
{
    auto* close = widget<engine::ui::Button>("Image_29/Panel_35/Button_39");
    auto* buy = widget<engine::ui::Button>("Image_29/Panel_58/Button_59");
    auto* glow = widget<engine::ui::ImageView>("Image_29/Image_27/Image_18");
    auto* title = widget<engine::ui::Text>("TitleLabel");
    auto* desc = widget<engine::ui::Text>("Image_29/DescLabel");
    if (!close || !buy || !glow || !title || !desc) return false;
    LanguageUtil* texts = LanguageUtil::getInstance();
    title->setString(texts->getLocalizedString(titleKey));
    desc->setString(texts->getLocalizedString(descKey));
    buy->setTitleText(texts->getLocalizedString("shop_buy"));
    buy->setTitleFontSize(30);
    spinForever(glow);
    onTapped(close, std::move(onClose));
    onTapped(buy, std::move(onBuy));
    return true;
}
