#pragma once

#include <functional>

#include "InGame/GameView.h"

class DialogLayer;

namespace InGamePurchase {

/// Opens what a bottom-bar button sells: a prop pack or the pet's energy, and answers it; done hears whether it
/// was bought (false at once, answering none, when the dialog cannot open).
DialogLayer* open(GameView::Purchase what, std::function<void(bool bought)> done);

} // namespace InGamePurchase
