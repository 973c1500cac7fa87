/*
 * Prices, confirms and carries out a pet's unlock or next level. costOf() gives the cards needed
 * and the diamond price of a missing one; init() uses it to word the question, and confirm() asks
 * it again before spending. The pet, the diamond balance and the card counts live in the
 * PetManager and GameSettings singletons, so they are changed there and the dialog keeps only the
 * pet's index. done_ marks a completed purchase: from then on neither another confirm() nor the
 * back key does anything, so a success is never followed by the cancel callback.
 */
#include "ui/dialogs/PetQueryDialog.h"

#include "services/EngineUtil.h"
#include "services/PurchaseUtil.h"
#include "state/GameSettings.h"
#include "state/PetManager.h"
#include "ui/ControlFlags.h"
#include "ui/MsgDialog.h"
#include "ui/ScreenLinks.h"
#include "ui/TutorialTipLayer.h"
#include "ui/dialogs/PetTexts.h"
#include "ui/dialogs/QueryDiamondOrCardDialog.h"

namespace {
constexpr float kTextSize = 30;
constexpr int kTipOrder = 255;
constexpr int kTopLevel = 3;
constexpr int kShortOffer = 2;
} // namespace

PetQueryDialog* PetQueryDialog::create(int petIndex, Callback onOk, Callback onCancel, bool tip, Callback onDone)
{
    return make<PetQueryDialog>(petIndex, std::move(onOk), std::move(onCancel), tip, std::move(onDone));
}

// The current level is the index of the next level's card count: a pet at level 1 reads entry 1,
// at level 2 entry 2. Level 3 and levels below 1 cost nothing, which keeps the index at 1 or 2. A
// missing pet also yields zero need, so callers have to check the pet itself.
PetQueryDialog::Cost PetQueryDialog::costOf(int petIndex)
{
    const PetData* pet = PetManager::getInstance()->getPet(petIndex);
    if (!pet) return Cost();
    if (!pet->unlocked) return Cost{1, 0};
    if (pet->level >= kTopLevel || pet->level < 1) return Cost();
    return Cost{pet->cardsPerLevel[static_cast<size_t>(pet->level)], pet->cardPrice};
}

bool PetQueryDialog::init()
{
    setDismissOnClickOutbounds(false, true);
    if (!LayoutDialog::init()) return false;
    const PetData* pet = PetManager::getInstance()->getPet(petIndex_);
    auto* desc = widget<engine::ui::Text>("Panel_1/DescLabel");
    auto* price = widget<engine::ui::Text>("Panel_1/PriceLabel");
    auto* diamond = widget<engine::ui::Widget>("Panel_1/Diamond");
    auto* plate = widget<engine::ui::Widget>("Panel_1/PricePlate");
    auto* close = widget<engine::ui::Button>("CloseButton");
    auto* cancel = widget<engine::ui::Button>("CancelButton");
    ok_ = widget<engine::ui::Button>("OkButton");
    if (!pet || !desc || !price || !diamond || !plate || !close || !cancel || !ok_) return false;
    QueryDiamondOrCardDialog::addBackShade(this);

    const Cost cost = costOf(petIndex_);
    const int owned = GameSettings::getInstance()->getNumbersOfPetCard(pet->type);
    const std::string need = std::to_string(cost.need);
    std::string text = pet->unlocked ? PetTexts::format("upgrade_query", {need, pet->name, pet->name})
                                     : PetTexts::format("unlock_query", {pet->name, need, pet->name});
    // The extra sentence appears only when diamonds can fill the gap, that is with cards missing
    // and a price of at least 1.
    if (pet->unlocked && owned < cost.need && cost.price >= 1) text += PetTexts::text("upgrade_query_card_not_enough");
    for (engine::ui::Text* label : {desc, price}) {
        label->setFontSize(kTextSize);
        label->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2));
    }
    desc->setString(text);
    price->setString(PetTexts::format("card_price", {pet->name, std::to_string(cost.price)}));
    price->setVisible(cost.price >= 1);
    diamond->setVisible(cost.price >= 1);
    plate->setVisible(cost.price >= 1); // an empty plate would look like a missing price

    onTouchEnded(close, [this] { backKeyPressed(); });
    onTouchEnded(cancel, [this] { backKeyPressed(); });
    onTouchEnded(ok_, [this] { confirm(); });
    return true;
}

// Waits for the end of the opening, then centres the spotlight on OK. The button's box is in world
// coordinates and is converted to the dialog's own space, because the tip becomes its child. The
// radius is half the button's height plus 20, so a height of 80 gives 60.
void PetQueryDialog::onOpeningEnded()
{
    if (!withTip_ || getState() == state_closing) return;
    const engine::Rect box = EngineUtil::boundingBoxInWorld(ok_);
    const int radius = static_cast<int>(box.size.height * 0.5f + 20);
    tip_ = TutorialTipLayer::create(convertToNodeSpace(engine::Vec2(box.getMidX(), box.getMidY())), radius, "", -1,
                                    false, 80, nullptr, false, false);
    if (!tip_) return;
    addChild(tip_, kTipOrder);
    m_id_Control_backKey = true;
}

// Checks everything first and changes state only once done_ is set. The early exits therefore
// spend nothing; the one for missing cards without a diamond price leaves the question open.
void PetQueryDialog::confirm()
{
    if (done_ || getState() == state_closing) return;
    TutorialTipLayer::remove(tip_);
    PetManager* pets = PetManager::getInstance();
    PetData* pet = pets->getPet(petIndex_);
    if (!pet) return;
    // Read again now: what the player owns may have changed since the question was put.
    GameSettings* settings = GameSettings::getInstance();
    const Cost cost = costOf(petIndex_);
    if (pet->unlocked && cost.need == 0) {
        backKeyPressed();  // already at the top: nothing to buy
        return;
    }
    const int owned = settings->getNumbersOfPetCard(pet->type);
    int diamonds = 0;
    int cardsUsed = cost.need;
    if (owned < cost.need) {
        if (cost.price <= 0) {
            if (MsgDialog* message = MsgDialog::create(PetTexts::text(
                    pet->unlocked ? "upgrade_fail_card_not_enough" : "unlock_fail_card_not_enough")))
                message->show(true);
            return;
        }
        // Only the missing cards are paid for: with 5 needed, 3 owned and a price of 10 this is 20
        // diamonds, and the 3 owned cards are used up as well.
        diamonds = cost.price * (cost.need - owned);
        if (settings->getDiamondsCount() < diamonds) {
            ScreenLinks::openDiamondsDialog(1, kShortOffer);
            // Closes through the cancel path, so onCancel_ runs; done_ is still false here and
            // lets it through.
            backKeyPressed();
            return;
        }
        cardsUsed = owned;
    }
    // Set before the callbacks, so that a call back into confirm() or backKeyPressed() from one of
    // them does nothing.
    done_ = true;
    if (pet->unlocked) {
        ++pet->level;
    } else {
        // A newly unlocked pet starts at level 1 and is put into play at once.
        pet->unlocked = true;
        pet->level = 1;
        pets->setUsedPet(pet);
    }
    settings->addDiamonds(-diamonds, true);
    // The setter takes the new total, not a difference, hence the subtraction from the count read
    // above.
    settings->setNumbersOfPetCard(pet->type, owned - cardsUsed);
    PurchaseUtil::getInstance()->setBuyLogParam(2, petIndex_ + 11, diamonds);
    pets->persist();
    // The callbacks come after the payment and persist(), so they find the new level, balance and
    // card count.
    if (onOk_) onOk_();
    if (onDone_) onDone_();
    ok_->setTouchEnabled(false);
    dismiss(true);
}

void PetQueryDialog::backKeyPressed()
{
    if (done_ || getState() == state_closing) return;
    if (onCancel_) onCancel_();
    dismiss(true);
}
