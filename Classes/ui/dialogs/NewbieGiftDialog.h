#pragma once

#include "ui/dialogs/ShopDialog.h"

/// The new-player gift of the world map: 30 diamonds, taken once in the player's life ("KEY2010").
class NewbieGiftDialog : public ShopDialog {
public:
    /// The diamonds the gift holds.
    static constexpr int DIAMONDS = 30;

    static NewbieGiftDialog* create();

    /// The take button: grants the gift unless it was taken before, and closes.
    void take();

protected:
    NewbieGiftDialog() : ShopDialog("ui/new-libao.json") {}
    bool init() override;
    friend class LayoutDialog;
};
