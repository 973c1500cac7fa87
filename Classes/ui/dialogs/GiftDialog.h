#pragma once

#include <functional>

#include "ui/dialogs/ShopDialog.h"

/// The gift packs of the world map: kind 1 is the big pack (600 diamonds and 5 of each prop, granted by its take
/// button), kind 0 a pack shown without one. Its closed callback hears whether the pack was taken.
class GiftDialog : public ShopDialog {
public:
    /// What the big pack holds.
    static constexpr int DIAMONDS = 600;
    static constexpr int PROPS_EACH = 5;

    /// A pack of kind 0 or 1; with lowPowerNote a note says power ran out; closed runs once it has gone.
    static GiftDialog* create(int kind, bool lowPowerNote, ResultCallback closed);

    /// The take button of the big pack: grants it once and closes.
    void take();

protected:
    GiftDialog(int kind, bool lowPowerNote, ResultCallback closed);
    bool init() override;
    friend class LayoutDialog;

private:
    int kind_;
    bool lowNote_;
    ResultCallback closed_;
    bool bought_ = false;
};
