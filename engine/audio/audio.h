#pragma once

// The engine's audio: background music and sound effects over SDL2_mixer, silent when headless.
#include "engine/audio/AudioEngine.h"
