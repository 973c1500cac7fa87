/*
 * Turns a level's mode text into a field by exact, case-sensitive comparison, so an empty or
 * misspelt text falls through to the classic field.
 */
#include "InGame/FieldFactory.h"

#include "InGame/GameModeClassic.h"
#include "InGame/GameModeSave.h"
#include "InGame/GameModeWheel.h"

GameBase* FieldFactory::create(const std::string& mode, const engine::Vec2& launchPoint, const engine::Rect& fieldRect)
{
    if (mode == "save") return GameModeSave::create(launchPoint, fieldRect);
    if (mode == "wheel") return GameModeWheel::create(launchPoint, fieldRect);
    return GameModeClassic::create(launchPoint, fieldRect);
}
