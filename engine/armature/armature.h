#pragma once

// Skeletal animation: armature files, armatures made by name, their movements and events.
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
