#pragma once

#include <array>

#include "ui/LayoutDialog.h"

/// The diamond shop of the world map: six packs of diamonds, each granted by its card, and the player's count.
/// It stays open for more purchases; only its close button or the back key closes it, never a touch outside.
class ShopMall : public LayoutDialog {
public:
    /// The diamonds of packs 0 to 5.
    static constexpr std::array<int, 6> PACKS = {20, 60, 120, 240, 360, 600};
    /// What each pack costs in the shell's currency, as shown on its card.
    static constexpr std::array<int, 6> PRICES = {2, 6, 10, 20, 30, 50};
    /// Seconds after a purchase during which the cards take no further tap (the count is still popping).
    static constexpr float PAY_PAUSE = 0.4f;

    static ShopMall* create();

    /// Adds the pack's diamonds, saved at once, and shows the new count; false (granting nothing) for an unknown
    /// pack, while the shop is not shown, or within PAY_PAUSE of the last purchase.
    bool onPay(int pack);

protected:
    ShopMall() : LayoutDialog("ui/shop.json") {}
    bool init() override;
    friend class LayoutDialog;

private:
    void showCount(bool pop);

    engine::ui::Text* count_ = nullptr;
    bool paying_ = false;
};
