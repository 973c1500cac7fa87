/*
 * Maps an in-game purchase to its dialog and shows it. Prop packs differ by the index 0, 1 or 2.
 * done is passed on without being moved, so it can still be called with false when no dialog came
 * back.
 */
#include "ui/dialogs/InGamePurchase.h"

#include "ui/dialogs/BuyPowerDialog.h"
#include "ui/dialogs/PropsBuyDialog.h"

namespace InGamePurchase {

DialogLayer* open(GameView::Purchase what, std::function<void(bool bought)> done)
{
    ShopDialog* dialog = nullptr;
    switch (what) {
    case GameView::Purchase::rainbow: dialog = PropsBuyDialog::create(0, done); break;
    case GameView::Purchase::fireball: dialog = PropsBuyDialog::create(1, done); break;
    case GameView::Purchase::energy_tank: dialog = PropsBuyDialog::create(2, done); break;
    case GameView::Purchase::pet_energy: dialog = BuyPowerDialog::create(done); break;
    }
    if (!dialog) {
        if (done) done(false);
        return nullptr;
    }
    dialog->show(true);
    return dialog;
}

} // namespace InGamePurchase
