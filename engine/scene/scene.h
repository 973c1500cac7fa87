#pragma once

// The scene graph.
#include "engine/core/core.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
