#pragma once

#include "ui/LayoutDialog.h"

class TutorialTipLayer;

/// Confirms and performs a pet's unlock (always one card) or its next level (its cards, the missing ones paid in
/// diamonds at the pet's card price). Spends nothing the player lacks: too few cards to unlock says so, too few
/// diamonds for the missing cards opens the diamond shop.
class PetQueryDialog : public LayoutDialog {
public:
    /// The question for a pet index; onOk and onDone run after a success, onCancel on close, cancel or the back
    /// key; with tip a spotlight points at OK.
    static PetQueryDialog* create(int petIndex, Callback onOk, Callback onCancel, bool tip, Callback onDone);
    void backKeyPressed() override;

    /// Cards the action takes and the price of one missing card, as of now.
    struct Cost {
        int need = 0;
        int price = 0;
    };
    /// What unlocking or upgrading a pet takes now: a locked pet one card at no diamond price, a full one nothing.
    static Cost costOf(int petIndex);

    /// The OK button's work; also reached by its tap.
    void confirm();
    TutorialTipLayer* getTip() const { return tip_; }

protected:
    PetQueryDialog(int petIndex, Callback onOk, Callback onCancel, bool tip, Callback onDone)
        : LayoutDialog("ui/jiemian-shuomin.json"), petIndex_(petIndex), onOk_(std::move(onOk)),
          onCancel_(std::move(onCancel)), onDone_(std::move(onDone)), withTip_(tip)
    {
    }
    bool init() override;
    void onOpeningEnded() override;
    friend class LayoutDialog;

private:
    int petIndex_;
    Callback onOk_;
    Callback onCancel_;
    Callback onDone_;
    bool withTip_;
    bool done_ = false;
    engine::ui::Button* ok_ = nullptr;
    TutorialTipLayer* tip_ = nullptr;
};
