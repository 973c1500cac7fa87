#pragma once

// Drawing: the renderer interface, its window, offscreen and null backends, and textures.
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowRenderer.h"
