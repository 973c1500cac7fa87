#include "app/StartupState.h"

namespace StartupState {

void apply()
{
    // The VIP-shown flag and the music switches land here with the settings store and the sound service.
}

} // namespace StartupState
