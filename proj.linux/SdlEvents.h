#pragma once

namespace engine {
class View;
}

/// Turns the window's SDL events into the engine's touches and keys: the mouse is one finger, Escape and
/// Backspace are the back key, minimising or leaving the window sends it to the background; typed text goes to the focused text field.
class SdlEvents {
public:
    /// Connects the text fields' keyboard to SDL's text input.
    SdlEvents();
    ~SdlEvents();
    SdlEvents(const SdlEvents&) = delete;
    SdlEvents& operator=(const SdlEvents&) = delete;

    /// Handles every waiting event; false once the window was asked to close.
    bool poll(const engine::View& view);

private:
    /// Minimising or leaving the window pauses the sound; coming back resumes it.
    void onWindowEvent(int event);

    bool mouseDown_ = false;
    bool inForeground_ = true;
};
