/*
 * Bubble symbols follow a stored boolean: apply hands it to Bubble at launch, while set also
 * refreshes the bubbles already on screen.
 */
#include "app/ColourBlindMode.h"

#include "InGame/Bubble.h"
#include "engine/core/core.h"
#include "state/GameSettings.h"

namespace {
void refreshBubbles(engine::Node* node)
{
    if (auto* bubble = dynamic_cast<Bubble*>(node)) bubble->refreshSymbol();
    for (engine::Node* child : node->getChildren()) refreshBubbles(child);
}
} // namespace

namespace ColourBlindMode {

bool isOn() { return GameSettings::getInstance()->getBoolForKey(KEY); }

void set(bool on)
{
    GameSettings::getInstance()->setBoolForKey(KEY, on, true);
    // Switched before the walk over the scene, so refreshed bubbles meet the new state.
    Bubble::setSymbolsShown(on);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) refreshBubbles(scene);
}

void apply() { Bubble::setSymbolsShown(isOn()); }

} // namespace ColourBlindMode
