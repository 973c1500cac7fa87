#pragma once

#include <string>

#include "ui/CommonDialog.h"

/// A message the player cannot close (no buttons, back key ignored); whoever opened it dismisses it.
class WaitingDialog : public CommonDialog {
public:
    /// A waiting dialog; none when its layout cannot be read.
    static WaitingDialog* create(const std::string& text);
    /// The back key does nothing.
    void backKeyPressed() override {}

private:
    bool init(const std::string& text);
};
