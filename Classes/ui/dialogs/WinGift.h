#pragma once

#include <string>

#include "ui/dialogs/ShopDialog.h"

/// The gift after a won stage of the win-gift table: kinds 1 to 3 are free props taken once per stage (their
/// flag remembers it), kind 4 a pack of diamonds offered after every win. Granted by the take button; closing
/// it grants nothing, so a free gift comes back after the next win. Its message goes on to the result dialog.
class WinGift : public ShopDialog {
public:
    /// The gift of a kind (1 to 4) for a stage (indices from 0); none for another kind.
    static WinGift* create(int type, int map, int stage);

    /// The take button: grants the goods, marks a free gift taken, and closes; once only.
    void take();
    /// The close button and the back key: nothing granted, no message.
    void close() override;

    /// What the result dialog says about the gift: empty unless it was taken.
    const std::string& getMessage() const { return message_; }
    int getType() const { return type_; }
    /// The diamonds of a kind-4 gift.
    int getDiamonds() const { return diamonds_; }

protected:
    WinGift(int type, int map, int stage);
    bool init() override;
    friend class LayoutDialog;

private:
    int type_;
    int map_;
    int stage_;
    int diamonds_;
    std::string message_;
};
