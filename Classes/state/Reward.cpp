/*
 * Builds rewards from a type number, taking the icon from a fixed table and leaving the name
 * empty.
 */
#include "state/Reward.h"

std::string Reward::iconOfType(int type)
{
    static const char* const ICONS[] = {"props_fireball.png", "props_rainbow.png", "diamond_10.png", "diamond_20.png",
                                        "diamond_50.png"};
    // The bound 5 is the length of ICONS and must grow with it.
    return type >= 0 && type < 5 ? ICONS[type] : "";
}

Reward Reward::make(int type, float value, int count)
{
    Reward reward;
    reward.type = type;
    reward.count = count;
    reward.value = value;
    reward.icon = iconOfType(type);
    return reward;
}
