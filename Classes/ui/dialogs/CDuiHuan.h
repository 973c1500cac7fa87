#pragma once

#include <string>

#include "ui/LayoutDialog.h"

/// The gift-code dialog: the player types a code and OK hands it to the platform shell, which checks it and
/// reports the reward later (PurchaseUtil::cdKeyResult). A touch outside closes it.
class CDuiHuan : public LayoutDialog {
public:
    static CDuiHuan* create() { return engine::createWithInit<CDuiHuan>(); }
    CDuiHuan() : LayoutDialog("ui/duihuanma.json", "daikai", true) {}

    /// The code as last read from the field.
    const std::string& getCode() const { return code_; }
    /// The field the code is typed into.
    engine::ui::TextField* getField() const { return field_; }

    bool init() override;

private:
    void closeKeyboard();

    engine::ui::TextField* field_ = nullptr;
    std::string code_;
};
