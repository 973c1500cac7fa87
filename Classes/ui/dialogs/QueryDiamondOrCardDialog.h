#pragma once

#include <string>

#include "ui/LayoutDialog.h"

/// Asks the player to confirm a price in diamonds (missing pet cards paid for): a description, the price, OK and
/// cancel. OK runs its callback once; close, cancel and the back key run the cancel callback.
class QueryDiamondOrCardDialog : public LayoutDialog {
public:
    /// The layout, shared with the pet query.
    static constexpr const char* LAYOUT = "ui/jiemian-shuomin.json";

    /// The question; either callback may be empty.
    static QueryDiamondOrCardDialog* create(const std::string& description, Callback onOk, Callback onCancel,
                                            const std::string& priceText);
    void backKeyPressed() override;

    /// Lays the black veil (alpha 80) of the layout's dialogs behind a dialog's content.
    static void addBackShade(DialogLayer* dialog);

protected:
    QueryDiamondOrCardDialog(std::string description, Callback onOk, Callback onCancel, std::string priceText)
        : LayoutDialog(LAYOUT), description_(std::move(description)), priceText_(std::move(priceText)),
          onOk_(std::move(onOk)), onCancel_(std::move(onCancel))
    {
    }
    bool init() override;
    friend class LayoutDialog;

private:
    std::string description_;
    std::string priceText_;
    Callback onOk_;
    Callback onCancel_;
};
