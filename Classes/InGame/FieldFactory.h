#pragma once

#include <string>

#include "InGame/GameBase.h"

/// Makes the field in the class of a level's mode: "save" and "wheel" have their own, anything else is classic.
namespace FieldFactory {

/// A new field for a mode text, with its launch point and rectangle in the parent's coordinates, or none.
GameBase* create(const std::string& mode, const engine::Vec2& launchPoint, const engine::Rect& fieldRect);

} // namespace FieldFactory
