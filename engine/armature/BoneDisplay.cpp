/*
 * Makes the sprite for a bone display, with the display's offset, rotation, scale and anchor, and
 * passes sheet loading and unloading on to the shared SpriteFrameCache. A null result means the
 * display names no frame or no sprite could be made.
 */
#include "engine/armature/BoneDisplay.h"

#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace engine {

Node* createBoneDisplay(const DisplayData& display)
{
    if (display.frame.empty()) return nullptr;
    Sprite* node = Sprite::createWithSpriteFrameName(display.frame);
    if (!node) return nullptr;
    node->setPosition(display.x, display.y);
    node->setRotation(display.rotation);
    node->setScale(display.scaleX, display.scaleY);
    node->setAnchorPoint(Vec2(display.anchorX, display.anchorY));
    return node;
}

void loadArmatureSheet(const std::string& plist) { SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist); }

void unloadArmatureSheet(const std::string& plist) { SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist); }

} // namespace engine
