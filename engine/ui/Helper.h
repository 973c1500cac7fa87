#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

/// Finding widgets in a layout tree.
class Helper {
public:
    /// The widget of a name at or below `root`, nearest to it first (breadth first); none when absent.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    /// The widget of a tag at or below `root`, nearest first; none when absent.
    static Widget* seekWidgetByTag(Node* root, int tag);
    /// The widget of an animation key at or below `root`; none when absent or for key 0.
    static Widget* seekActionWidgetByActionTag(Node* root, int actionTag);
    /// Follows a path of names separated by '/' ("Image_29/Panel_35/btnClose"): each name is looked up below the
    /// widget found for the one before, as seekWidgetByName does. None when a step is missing.
    static Widget* seekWidgetByPath(Node* root, const std::string& path);
};

} // namespace engine::ui
