#pragma once

// Actions: changes of a node over time.
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/scene.h"
