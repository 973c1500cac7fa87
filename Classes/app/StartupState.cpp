#include "app/StartupState.h"

#include "app/ColourBlindMode.h"
#include "services/PurchaseUtil.h"
#include "services/SoundManager.h"
#include "state/GameSettings.h"

namespace StartupState {

void apply()
{
    // The first use of the settings loads the save file.
    GameSettings::getInstance()->setBoolForKey("KEY5009", false, true);
    // One answer from the platform switches both music and effects.
    bool soundOn = PurchaseUtil::getInstance()->getMusciState();
    SoundManager* sound = SoundManager::getInstance();
    sound->setMusicOn(soundOn);
    sound->setEffectOn(soundOn);
    ColourBlindMode::apply();
}

} // namespace StartupState
