/*
 * Hands PageDialog a layout file and three pairs of label name and text key, about_body being the
 * body's.
 */
#pragma once

#include "ui/dialogs/PageDialog.h"

/// The about page of every other build.
class AboutDialogDX : public PageDialog {
public:
    static AboutDialogDX* create() { return make<AboutDialogDX>(); }
    AboutDialogDX()
        : PageDialog("ui/guanyu_0.json",
                     {{"TitleLabel", "about_title"}, {"Text_Body", "about_body"}, {"Text_Version", "about_version"}})
    {
    }
};
