#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/ActionObject.h"

namespace engine::ui {

/// The named animations of the loaded layout files, by file name (the name without its folder:
/// "commondlg.json" for "ui/commondlg.json"; either form is accepted).
class ActionManagerEx {
public:
    /// The process-wide table.
    static ActionManagerEx* getInstance();

    /// Registers a freshly read layout's animations over its tree; a file read again replaces (and stops) the
    /// animations of its earlier tree, so they always drive the newest one.
    void registerLayoutAnimations(const std::string& file, Widget* root, const std::vector<LayoutAnimationData>& list);

    /// The animation of a file by name, or none.
    ActionObject* getActionByName(const std::string& file, const std::string& name) const;
    /// Plays it from the start; none (and a log line) when missing.
    ActionObject* playActionByName(const std::string& file, const std::string& name);
    /// Plays it from the start; `onEnd` runs when it reaches its end (never for a missing or looping one).
    ActionObject* playActionByName(const std::string& file, const std::string& name, std::function<void()> onEnd);
    /// Sets its unit time (seconds per frame), then plays it as above.
    ActionObject* playActionByName(const std::string& file, const std::string& name, float unitTime,
                                   std::function<void()> onEnd);
    /// Stops it where it stands; none when missing.
    ActionObject* stopActionByName(const std::string& file, const std::string& name);

    /// Stops and forgets every animation of a file, and lets go of its tree.
    void releaseActions(const std::string& file);
    /// The same for every file (tests, shutdown).
    void releaseAllActions();
    /// Whether a file has registered animations.
    bool hasActions(const std::string& file) const;

private:
    ActionManagerEx() = default;
    static std::string keyOf(const std::string& file);

    std::map<std::string, std::vector<RefPtr<ActionObject>>> byFile_;
};

} // namespace engine::ui
