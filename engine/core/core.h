#pragma once

// The engine's core: the director, time, events and files.
#include "engine/base/base.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/FileUtils.h"
#include "engine/core/InputRecorder.h"
#include "engine/core/InputScript.h"
#include "engine/core/Scheduler.h"
#include "engine/core/View.h"
