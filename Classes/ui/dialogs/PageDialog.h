#pragma once

#include "ui/LayoutDialog.h"

/// A static page of the home screen's list (help, about): its texts, and a close button "Button_5" as the only
/// way out besides the back key. Opens with "dakai" and stays still after it.
class PageDialog : public LayoutDialog {
protected:
    /// A page from a layout file and the language keys of its texts, by text widget name.
    PageDialog(std::string file, std::vector<std::pair<std::string, std::string>> texts);
    bool init() override;

    template <class D>
    static D* make()
    {
        auto* dialog = new D();
        return engine::autoreleasedIfInit(dialog, dialog->init());
    }

private:
    std::vector<std::pair<std::string, std::string>> texts_;
};
