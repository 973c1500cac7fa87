#pragma once

/// Whether the window is in front: going away pauses the music and effects, coming back resumes them, as a
/// phone's window changes do.
class WindowFocus {
public:
    /// Moves the window to the foreground or background; false when it was there already.
    bool set(bool foreground);

private:
    bool foreground_ = true;
};
