#pragma once

#include <string>

#include "engine/actions/actions.h"
#include "engine/scene/scene.h"
#include "engine/textures/textures.h"

/// The small picture makers the bubble nodes are built from.
namespace BubblePictures {

/// A sprite of a cached frame (the engine's visible fallback when the frame is missing).
engine::Sprite* frame(const std::string& name);
/// The frame of a playable colour; outside 0 to 4 the plain glass bubble.
engine::Sprite* colourFrame(int colour);
/// The card animal frame for a card's animal index.
const char* cardAnimalFrame(int animal);
/// An empty sprite of a size, to hold centred pictures.
engine::Sprite* emptyOfSize(const engine::Size& size);
/// Adds a child at the centre of its holder's content.
void centreOn(engine::Node* holder, engine::Node* child);
/// The fireball: an empty sprite running "fireball_bubble" for ever.
engine::Sprite* fireball();
/// A one-shot action playing a cached frame animation, or none (logged) when it is not cached.
engine::Animate* frameAnimation(const std::string& name);
/// A skeletal figure playing a movement in a loop, or none (logged) when its file is not loaded.
engine::Node* skeleton(const std::string& name, const std::string& movement);

} // namespace BubblePictures
