#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

/// A sprite of a picture file or of a cached sprite frame (a missing one shows the engine's checker). Autoreleased.
Sprite* createPicture(const std::string& name, TextureResType type);

/// Shows another picture file or sprite frame on a sprite.
void changePicture(Sprite* picture, const std::string& name, TextureResType type);

} // namespace engine::ui
