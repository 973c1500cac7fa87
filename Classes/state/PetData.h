#pragma once

#include <array>
#include <string>

/// One pet: what the player owns of it (saved) and its fixed table values and texts.
struct PetData {
    /// Selects the pet's card key and its look.
    enum PetType {
        pet_zhadanhou = 0,
        pet_beijixiong = 1,
        pet_tuzijun = 2,
        pet_dishu = 3,
        pet_dianman = 4,
    };

    /// The pet of a table index 0 to 4 with its texts in the current language; index 0 for any other.
    static PetData make(int index);

    /// Hunt duration in seconds at a level (levels outside 1 to 3 count as the nearest).
    int huntTimeAtLevel(int level) const;

    // Saved with the pets.
    bool unlocked = false;
    int level = 1;
    int huntStart = 0; ///< seconds since the epoch
    bool hunting = false;

    // From the pet table.
    PetType type = pet_zhadanhou;
    std::string prefix; ///< text-key prefix, "p1" … "p5"
    std::string name;
    std::string skillName;
    std::string skillDesc;
    std::array<std::string, 3> levelTexts; ///< the texts of levels 2, 3 and 4
    std::array<int, 3> cardsPerLevel{};    ///< [1] from level 1 to 2, [2] from 2 to 3; [0] unused
    int cardPrice = 0;                     ///< diamonds for one missing card
    std::array<int, 3> skillValues{};
    std::array<int, 4> skillCharge{}; ///< by level
    std::array<int, 3> huntTime{};    ///< seconds at levels 1, 2, 3
    int instantHuntCards = 0;
};
