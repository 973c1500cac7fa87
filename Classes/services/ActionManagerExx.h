#pragma once

#include <string>

/// Releases the editor animations that belong to one layout file, so that its dialog loads them afresh.
class ActionManagerExx {
public:
    /// Stops every editor animation loaded from the layout file (e.g. "vip.json") and drops them from the
    /// layout reader's table of loaded animations.
    static void releaseActionsByJsonName(const std::string& fileName);
};
