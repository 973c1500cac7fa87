#include "SdlEvents.h"

#include <SDL.h>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "services/SoundManager.h"

namespace {
// The mouse plays the one finger of a phone.
constexpr int MOUSE_TOUCH_ID = 0;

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

SdlEvents::SdlEvents()
{
    // Typing is on only while a text field wants it, so plain keys never arrive as text.
    SDL_StopTextInput();
    engine::ui::TextInput::getInstance()->setKeyboardHooks([] { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); });
}

SdlEvents::~SdlEvents() { engine::ui::TextInput::getInstance()->setKeyboardHooks(nullptr, nullptr); }

void SdlEvents::onWindowEvent(int event)
{
    // The same as the phone's window changes: away pauses the music and effects, back resumes them.
    switch (event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (inForeground_) {
            inForeground_ = false;
            engine::log("window went to the background");
            SoundManager::getInstance()->handleBackground();
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!inForeground_) {
            inForeground_ = true;
            engine::log("window came to the foreground");
            SoundManager::getInstance()->handleForeground();
        }
        break;
    default: break;
    }
}

bool SdlEvents::poll(const engine::View& view)
{
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_MOUSEBUTTONDOWN:
            // The right button is a second hand: it presses Tab (the launcher's swap).
            if (e.button.button == SDL_BUTTON_RIGHT) dispatcher->dispatchKey(engine::KeyCode::KEY_TAB, true);
            if (e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            dispatcher->dispatchTouch(engine::EventTouch::Phase::BEGAN, MOUSE_TOUCH_ID,
                                      view.pixelToDesign(engine::Vec2(e.button.x, e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (!mouseDown_) break;
            dispatcher->dispatchTouch(engine::EventTouch::Phase::MOVED, MOUSE_TOUCH_ID,
                                      view.pixelToDesign(engine::Vec2(e.motion.x, e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_RIGHT) dispatcher->dispatchKey(engine::KeyCode::KEY_TAB, false);
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            dispatcher->dispatchTouch(engine::EventTouch::Phase::ENDED, MOUSE_TOUCH_ID,
                                      view.pixelToDesign(engine::Vec2(e.button.x, e.button.y)));
            break;
        case SDL_WINDOWEVENT: onWindowEvent(e.window.event); break;
        case SDL_TEXTINPUT: engine::ui::TextInput::getInstance()->insertText(e.text.text); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // While a text field takes typing, Backspace deletes and Return ends a line instead of acting as keys.
            auto* typing = engine::ui::TextInput::getInstance();
            if (typing->isAttached() && (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_RETURN)) {
                if (e.type == SDL_KEYDOWN) {
                    if (e.key.keysym.sym == SDLK_BACKSPACE) typing->deleteBackward();
                    else typing->insertText("\n");
                }
                break;
            }
            if (e.key.repeat) break;
            engine::KeyCode code = keyOf(e.key.keysym.sym);
            if (code != engine::KeyCode::KEY_NONE) dispatcher->dispatchKey(code, e.type == SDL_KEYDOWN);
            break;
        }
        default: break;
        }
    }
    return true;
}
