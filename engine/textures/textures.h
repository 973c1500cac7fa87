#pragma once

// Pictures: decoding, the texture and sprite-frame caches, frame animations and the action that plays them.
#include "engine/render/Texture.h"
#include "engine/textures/Animate.h"
#include "engine/textures/Animation.h"
#include "engine/textures/AnimationCache.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
