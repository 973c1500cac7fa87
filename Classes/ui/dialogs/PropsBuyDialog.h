#pragma once

#include "ui/dialogs/ShopDialog.h"

/// A pack of 5 of one prop for 50 diamonds, from the in-game prop buttons when that prop is out.
class PropsBuyDialog : public ShopDialog {
public:
    /// Diamonds a pack costs.
    static constexpr int PRICE = 50;
    /// Props in a pack.
    static constexpr int PACK = 5;

    /// A pack of the prop (0 rainbow, 1 fireball, 2 energy tank); the callback hears true when it was bought.
    static PropsBuyDialog* create(int prop, ResultCallback resultCallback);

    /// Buys the pack, or opens the diamond offer, whose pack completes the purchase, when diamonds are short.
    void buy();
    /// Closes without buying.
    void close() override;
    /// The prop on sale.
    int getProp() const { return prop_; }

protected:
    PropsBuyDialog(int prop, ResultCallback callback)
        : ShopDialog("ui/daoju-libao.json"), prop_(prop), result_(std::move(callback))
    {
    }
    bool init() override;
    friend class LayoutDialog;

private:
    int prop_;
    ResultCallback result_;
};
