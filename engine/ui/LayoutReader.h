#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

/// Reads layout files (docs/layout-format.md) into widget trees and registers their named animations with
/// ActionManagerEx under the file's name.
class LayoutReader {
public:
    /// The root widget of a layout file (autoreleased), or none with a log line when the file is missing or damaged.
    static Widget* widgetFromJsonFile(const std::string& file);
    /// The same for layout text; `fileName` names it in log lines and keys its animations.
    static Widget* widgetFromJsonString(const std::string& text, const std::string& fileName);
};

} // namespace engine::ui
