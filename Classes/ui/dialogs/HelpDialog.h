#pragma once

#include "ui/dialogs/PageDialog.h"

/// The help page: how to play, in the player's language.
class HelpDialog : public PageDialog {
public:
    static HelpDialog* create() { return make<HelpDialog>(); }
    HelpDialog() : PageDialog("ui/bangzhu.json", {{"TitleLabel", "help_title"}, {"Text_Body", "help_body"}}) {}
};
