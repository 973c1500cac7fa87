#pragma once

#include <memory>
#include <vector>

#include "state/Charactar.h"

/// The playable characters, each made and loaded on first request.
class CharactarManager {
public:
    /// The game's characters, made on first use and never destroyed.
    static CharactarManager* getInstance();

    /// Characters over these settings (none: the game's); the game uses getInstance.
    explicit CharactarManager(GameSettings* settings);
    CharactarManager(const CharactarManager&) = delete;
    CharactarManager& operator=(const CharactarManager&) = delete;

    /// The character of type 0 to 2, made on first request; none for any other type.
    Charactar* getCharactar(int type);

private:
    GameSettings* settings_;
    // In the order they were first asked for.
    std::vector<std::unique_ptr<Charactar>> charactars_;
};
