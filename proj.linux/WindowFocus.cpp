/*
 * Remembers the window's state and tells SoundManager only when it changes, so a restore followed
 * by a focus gain resumes the sound once.
 */
#include "WindowFocus.h"

#include "engine/base/base.h"
#include "services/SoundManager.h"

bool WindowFocus::set(bool foreground)
{
    if (foreground == foreground_) return false;
    foreground_ = foreground;
    if (foreground) {
        engine::log("window came to the foreground");
        SoundManager::getInstance()->handleForeground();
    } else {
        engine::log("window went to the background");
        SoundManager::getInstance()->handleBackground();
    }
    return true;
}
