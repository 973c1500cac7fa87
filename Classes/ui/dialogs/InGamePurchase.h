#pragma once

#include <functional>

#include "InGame/GameView.h"

namespace InGamePurchase {

/// Opens what a bottom-bar button sells: a prop pack or the pet's energy; done hears whether it was bought
/// (false at once when the dialog cannot open).
void open(GameView::Purchase what, std::function<void(bool bought)> done);

} // namespace InGamePurchase
