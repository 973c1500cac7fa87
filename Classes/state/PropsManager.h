#pragma once

#include <vector>

#include "engine/base/base.h"
#include "state/Props.h"

class GameSettings;

/// The player's props: one record per type, counts kept in the settings store.
class PropsManager : public engine::Ref {
public:
    /// The game's props, made on first use and never destroyed.
    static PropsManager* getInstance();

    /// Props over these settings (none: the game's); the game uses getInstance.
    explicit PropsManager(GameSettings* settings);

    /// The stored count of a type (0 for an unknown type).
    int getOnePropsNumber(int type);
    /// The record of a type with its count refreshed, or none for an unknown type.
    Props* getPropsByType(int type);
    /// Uses one prop: lowers a count above 0 by one (saved at once); the new count.
    int consumeOneProps(int type);
    /// Adds n props (saved at once, never below 0); source says where they came from. The new count.
    int gainProps(int type, int n, int source = 0);

private:
    GameSettings* settings();

    GameSettings* settings_;
    std::vector<Props> props_;
};
