#pragma once

#include <string>

/// One reward a stage may grant: what (type), how many (count), its chance or weight (value) and its icon.
struct Reward {
    std::string name;
    int type = 0;
    int count = 0;
    float value = 0;
    std::string icon;

    /// The icon of a reward type: 0 fireball, 1 rainbow, 2/3/4 diamonds 10/20/50; empty for any other type.
    static std::string iconOfType(int type);
    /// A reward of a type with its icon.
    static Reward make(int type, float value, int count);
};
