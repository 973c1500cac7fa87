#pragma once

#include "ui/dialogs/ShopDialog.h"

/// Fills the pet's skill energy for 10 diamonds, from the in-game pet-skill button.
class BuyPowerDialog : public ShopDialog {
public:
    /// Diamonds a fill costs.
    static constexpr int PRICE = 10;

    /// The callback hears true when the energy was bought, false when the dialog was closed.
    static BuyPowerDialog* create(ResultCallback resultCallback);

    /// Buys the fill, or opens the diamond offer, whose pack completes the purchase, when diamonds are short.
    void buy();
    /// Closes without buying.
    void close() override;

protected:
    explicit BuyPowerDialog(ResultCallback callback) : ShopDialog("ui/nuqi-buchong.json"), result_(std::move(callback)) {}
    bool init() override;
    friend class LayoutDialog;

private:
    ResultCallback result_;
};
