#pragma once

#include <string>

#include "ui/CommonDialog.h"

/// A short message with a close button.
class MsgDialog : public CommonDialog {
public:
    /// A message dialog; none when its layout cannot be read.
    static MsgDialog* create(const std::string& text);

private:
    bool init(const std::string& text);
};

/// Opens a message dialog at once, without the opening animation.
void showMsgDialog(const std::string& text);
