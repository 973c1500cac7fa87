#pragma once

#include <string>

#include "ui/LayoutDialog.h"

/// The shared frame of the three short-text dialogs: the layout "ui/commondlg.json" with its close button, OK
/// button and message text under "Panel_1". None of them closes on a touch outside.
class CommonDialog : public LayoutDialog {
public:
    /// The layout file of the short-text dialogs.
    static constexpr const char* LAYOUT = "ui/commondlg.json";

protected:
    CommonDialog() : LayoutDialog(LAYOUT) {}
    /// Reads the layout and finds the three widgets; false when one is missing.
    bool init() override;
    /// Shows a text in the message widget: size 24 with a black shadow.
    void showMessage(const std::string& text);

    engine::ui::Button* closeButton_ = nullptr;
    engine::ui::Button* okButton_ = nullptr;
    engine::ui::Text* msgLabel_ = nullptr;
};
