/*
 * Turns a picture name into a sprite or swaps the one shown; PLIST reads the name as a sprite
 * frame's, other types as a texture file's.
 */
#include "engine/ui/Pictures.h"

namespace engine::ui {

Sprite* createPicture(const std::string& name, TextureResType type)
{
    return type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
}

void changePicture(Sprite* picture, const std::string& name, TextureResType type)
{
    if (type == TextureResType::PLIST) picture->setSpriteFrame(name);
    else picture->setTexture(name);
}

} // namespace engine::ui
