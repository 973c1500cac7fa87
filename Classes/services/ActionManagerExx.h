#pragma once

#include <functional>
#include <string>

/// Releases the editor animations that belong to one layout file, so that its dialog loads them afresh.
class ActionManagerExx {
public:
    /// What releases a layout file's animations in the layout reader's table.
    using ReleaseHook = std::function<void(const std::string& fileName)>;

    /// Stops every editor animation loaded from the layout file (e.g. "vip.json") and drops them from the
    /// layout reader's table of loaded animations.
    static void releaseActionsByJsonName(const std::string& fileName);
    /// Installs the layout reader's release (done once at start-up); until then there is nothing to release.
    static void setReleaseHook(ReleaseHook hook);
};
