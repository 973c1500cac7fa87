#pragma once

#include "ui/dialogs/PageDialog.h"

/// The about page of the telecom channel's build.
class AboutDialog : public PageDialog {
public:
    static AboutDialog* create() { return make<AboutDialog>(); }
    AboutDialog()
        : PageDialog("ui/guanyu.json",
                     {{"TitleLabel", "about_title"}, {"Text_Body", "about_body_dx"}, {"Text_Version", "about_version"}})
    {
    }
};
