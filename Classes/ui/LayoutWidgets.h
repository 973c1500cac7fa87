#pragma once

#include <string>

#include "engine/base/Log.h"
#include "engine/ui/ui.h"

/// Widgets of a layout file found by name or path ("Image_29/btnClose"), of the kind the code expects: none, and
/// a log line naming the file, when the layout lacks it or holds another kind there.
template <class W>
W* layoutWidget(engine::Node* root, const std::string& file, const std::string& path)
{
    engine::ui::Widget* found = path.find('/') == std::string::npos ? engine::ui::Helper::seekWidgetByName(root, path)
                                                                   : engine::ui::Helper::seekWidgetByPath(root, path);
    if (!found) {
        engine::log("Layout: %s has no widget %s", file.c_str(), path.c_str());
        return nullptr;
    }
    auto* typed = dynamic_cast<W*>(found);
    if (!typed) engine::log("Layout: %s has %s of another kind than the code expects", file.c_str(), path.c_str());
    return typed;
}
