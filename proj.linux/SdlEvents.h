#pragma once

#include <functional>

#include "engine/core/InputScript.h"

namespace engine {
class View;
}

/// Turns the window's SDL events into input steps for `take` (the mouse is one finger, Escape and Backspace are the
/// back key, minimising or leaving the window sends it to the background); typed text goes to the focused text field.
class SdlEvents {
public:
    /// What receives each touch, key and window step (its frame is the taker's to set).
    using Taker = std::function<void(const engine::InputScript::Step&)>;

    /// Connects the text fields' keyboard to SDL's text input.
    explicit SdlEvents(Taker take);
    ~SdlEvents();
    SdlEvents(const SdlEvents&) = delete;
    SdlEvents& operator=(const SdlEvents&) = delete;

    /// Handles every waiting event; false once the window was asked to close.
    bool poll(const engine::View& view);

private:
    void touch(engine::InputScript::Step::Kind kind, float x, float y, const engine::View& view);
    void key(engine::InputScript::Step::Kind kind, engine::KeyCode code);
    /// Minimising or leaving the window sends it to the background; restoring or focusing brings it back.
    void onWindowEvent(int event);

    Taker take_;
    bool mouseDown_ = false;
};
