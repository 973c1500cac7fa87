#pragma once

#include <functional>
#include <string>

#include "ui/CommonDialog.h"

class TutorialTipLayer;

/// A question with an OK button (with its own caption) and a close button; close and the back key cancel.
class QueryDialog : public CommonDialog {
public:
    /// A question; with `tip` a tutorial spotlight points at the OK button. None when its layout cannot be read.
    static QueryDialog* create(const std::string& message, const std::string& okCaption, Callback onOk,
                               Callback onCancel, bool tip = false);
    /// Runs the cancel callback, then closes.
    void backKeyPressed() override;

    /// The spotlight on the OK button, while it is up.
    TutorialTipLayer* getTip() const { return tip_; }

private:
    bool init(const std::string& message, const std::string& okCaption, Callback onOk, Callback onCancel, bool tip);
    void onOkTapped();
    void addTip();

    Callback onOk_, onCancel_;
    TutorialTipLayer* tip_ = nullptr;
};
