#pragma once

// Actions: changes of a node over time.
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/BezierActions.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/EasingCurves.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Speed.h"
#include "engine/actions/TintActions.h"
#include "engine/scene/scene.h"
