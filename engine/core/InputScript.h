#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/base.h"
#include "engine/core/Event.h"

namespace engine {

class EventDispatcher;

/// Timed input events (touches and keys in design points) replayed at their frames.
class InputScript {
public:
    /// One low-level event at a frame.
    struct Step {
        unsigned frame = 0;
        enum class Kind { DOWN, MOVE, UP, KEY, KEY_DOWN, KEY_UP, WINDOW } kind = Kind::DOWN;
        Vec2 point;
        KeyCode key = KeyCode::KEY_NONE;
        bool foreground = true; ///< for WINDOW: whether the window came back (true) or went away
    };

    /// The script name of a key ("back", "tab", ...), empty for none.
    static const char* keyName(KeyCode key);
    /// One step as one script event: a JSON object on one line, points written so they read back exactly.
    static std::string eventText(const Step& step);

    /// Reads a script from JSON text; false (with a log line) when it is malformed.
    bool parse(const std::string& json);
    /// Reads a script file; false when it is missing or malformed.
    bool load(const std::string& path);

    /// Dispatches every touch and key due at this frame, in script order (window steps are the caller's: see `each`).
    void inject(unsigned frame, EventDispatcher* dispatcher) const;
    /// Hands every step due at this frame to `take`, in script order.
    void each(unsigned frame, const std::function<void(const Step&)>& take) const;
    /// Dispatches one touch or key step (a window step is the caller's).
    static void deliver(const Step& step, EventDispatcher* dispatcher);
    /// The last frame that has an event.
    unsigned lastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

} // namespace engine
