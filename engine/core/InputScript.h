#pragma once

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
        enum class Kind { DOWN, MOVE, UP, KEY } kind = Kind::DOWN;
        Vec2 point;
        KeyCode key = KeyCode::KEY_NONE;
    };

    /// Reads a script from JSON text; false (with a log line) when it is malformed.
    bool parse(const std::string& json);
    /// Reads a script file; false when it is missing or malformed.
    bool load(const std::string& path);

    /// Dispatches every event due at this frame, in script order.
    void inject(unsigned frame, EventDispatcher* dispatcher) const;
    /// The last frame that has an event.
    unsigned lastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

} // namespace engine
