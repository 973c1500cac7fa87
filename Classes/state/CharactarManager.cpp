/*
 * Finds or makes the character of a type; the settings are fetched on the first request, so
 * getting the manager alone loads nothing.
 */
#include "state/CharactarManager.h"

#include "state/GameSettings.h"

CharactarManager* CharactarManager::getInstance()
{
    static CharactarManager* instance = new CharactarManager(nullptr);
    return instance;
}

CharactarManager::CharactarManager(GameSettings* settings) : settings_(settings) {}

Charactar* CharactarManager::getCharactar(int type)
{
    if (type < 0 || type > 2) return nullptr;
    for (const auto& charactar : charactars_)
        if (charactar->getType() == type) return charactar.get();
    if (!settings_) settings_ = GameSettings::getInstance();
    // Held by unique_ptr, so pointers handed out survive vector growth.
    charactars_.push_back(std::make_unique<Charactar>(type, settings_));
    return charactars_.back().get();
}
