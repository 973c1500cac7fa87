#pragma once

#include "ui/dialogs/ShopDialog.h"

/// Refills power to the cap for 10 diamonds a unit. Opened by the top bars, and by the map and the failure
/// dialog (with the low-power note) when power is out.
class AddPowerDialog : public ShopDialog {
public:
    /// Diamonds one unit of power costs.
    static constexpr int PRICE_PER_UNIT = 10;

    static AddPowerDialog* create(bool lowPowerNote);

    /// Units a refill adds now.
    static int missingPower();
    /// Buys the refill, or opens the diamond offer when diamonds are short.
    void buy();

protected:
    explicit AddPowerDialog(bool lowPowerNote) : ShopDialog("ui/addpower.json"), lowNote_(lowPowerNote) {}
    bool init() override;
    friend class LayoutDialog;

private:
    void showNumber(const char* path, int value);

    bool lowNote_;
};
