/*
 * Drains SDL's event queue on each poll and turns mouse, key and window events into steps, handed
 * to take_ one by one in queue order. Typed text takes another path, straight to the TextInput
 * singleton, whose keyboard hooks last as long as this object. The pressed state of the left
 * button is kept between polls, so a drag may span many frames.
 */
#include "SdlEvents.h"

#include <SDL.h>
#include <utility>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace {
using Step = engine::InputScript::Step;

// Several keys share KEY_BACK. A key outside the table gives KEY_NONE, which poll drops without a
// step.
engine::KeyCode keyOf(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return engine::KeyCode::KEY_BACK;
    case SDLK_MENU: return engine::KeyCode::KEY_MENU;
    case SDLK_RETURN: return engine::KeyCode::KEY_ENTER;
    case SDLK_SPACE: return engine::KeyCode::KEY_SPACE;
    case SDLK_TAB: return engine::KeyCode::KEY_TAB;
    case SDLK_LEFT: return engine::KeyCode::KEY_LEFT;
    case SDLK_RIGHT: return engine::KeyCode::KEY_RIGHT;
    case SDLK_UP: return engine::KeyCode::KEY_UP;
    case SDLK_DOWN: return engine::KeyCode::KEY_DOWN;
    default: return engine::KeyCode::KEY_NONE;
    }
}
} // namespace

SdlEvents::SdlEvents(Taker take) : take_(std::move(take))
{
    // Typing is on only while a text field wants it, so plain keys never arrive as text.
    SDL_StopTextInput();
    engine::ui::TextInput::getInstance()->setKeyboardHooks([] { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); });
}

SdlEvents::~SdlEvents() { engine::ui::TextInput::getInstance()->setKeyboardHooks(nullptr, nullptr); }

void SdlEvents::touch(Step::Kind kind, float x, float y, const engine::View& view)
{
    // The mouse plays the one finger of a phone.
    Step step;
    step.kind = kind;
    // The step carries design coordinates, so the taker needs no window size.
    step.point = view.pixelToDesign(engine::Vec2(x, y));
    take_(step);
}

void SdlEvents::key(Step::Kind kind, engine::KeyCode code)
{
    Step step;
    step.kind = kind;
    step.key = code;
    take_(step);
}

// A window coming back can report both a restore and a focus gain, so the taker may get the same
// state twice in a row. Other window events return before a step is sent.
void SdlEvents::onWindowEvent(int event)
{
    Step step;
    step.kind = Step::Kind::WINDOW;
    switch (event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST: step.foreground = false; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED: step.foreground = true; break;
    default: return;
    }
    take_(step);
}

bool SdlEvents::poll(const engine::View& view)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        // Returns at once; events queued behind the close request are not handled by this call.
        case SDL_QUIT: return false;
        case SDL_MOUSEBUTTONDOWN:
            // The right button is a second hand: it presses Tab (the launcher's swap).
            if (e.button.button == SDL_BUTTON_RIGHT) key(Step::Kind::KEY_DOWN, engine::KeyCode::KEY_TAB);
            // The finger belongs to the left button, so the right one leaves a running touch
            // alone.
            if (e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            touch(Step::Kind::DOWN, static_cast<float>(e.button.x), static_cast<float>(e.button.y), view);
            break;
        case SDL_MOUSEMOTION:
            // A phone knows no hovering finger: motion counts only between press and release.
            if (!mouseDown_) break;
            touch(Step::Kind::MOVE, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), view);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_RIGHT) key(Step::Kind::KEY_UP, engine::KeyCode::KEY_TAB);
            // A release without a press seen here is dropped, so an UP step has its DOWN before
            // it.
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            touch(Step::Kind::UP, static_cast<float>(e.button.x), static_cast<float>(e.button.y), view);
            break;
        case SDL_WINDOWEVENT: onWindowEvent(e.window.event); break;
        case SDL_TEXTINPUT: engine::ui::TextInput::getInstance()->insertText(e.text.text); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // While a text field takes typing, Backspace deletes and Return ends a line instead of acting as keys.
            auto* typing = engine::ui::TextInput::getInstance();
            // This comes before the repeat check, so holding Backspace goes on deleting. The
            // release is swallowed as well, or the game would get a key up without its key down.
            if (typing->isAttached() && (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_RETURN)) {
                if (e.type == SDL_KEYDOWN) {
                    if (e.key.keysym.sym == SDLK_BACKSPACE) typing->deleteBackward();
                    else typing->insertText("\n");
                }
                break;
            }
            // SDL repeats the key down event while a key is held; the game gets one step per
            // press.
            if (e.key.repeat) break;
            engine::KeyCode code = keyOf(e.key.keysym.sym);
            if (code != engine::KeyCode::KEY_NONE)
                key(e.type == SDL_KEYDOWN ? Step::Kind::KEY_DOWN : Step::Kind::KEY_UP, code);
            break;
        }
        default: break;
        }
    }
    return true;
}
