/*
 * Builds a pet from a fixed table row and the localized texts found under the row's prefix. The
 * saved fields keep their defaults, so a loader has to apply the player's state afterwards.
 */
#include "state/PetData.h"

#include <algorithm>

#include "services/LanguageUtil.h"

namespace {
struct PetRow {
    const char* prefix;
    PetData::PetType type;
    std::array<int, 3> cardsPerLevel;
    int cardPrice;
    std::array<int, 3> skillValues;
    std::array<int, 3> huntTime;
    int instantHuntCards;
};

// Row order is the pet index, and it differs from the enum values: index 1 is pet_dishu, whose
// value is 3. Don't use one for the other.
const PetRow PETS[] = {
    {"p1", PetData::pet_zhadanhou, {1, 10, 20}, 2, {6, 8, 30}, {14400, 12600, 10800}, 5},
    {"p2", PetData::pet_dishu, {3, 15, 30}, 3, {1, 2, 3}, {14400, 10800, 7200}, 5},
    {"p3", PetData::pet_tuzijun, {5, 30, 40}, 4, {1, 2, 3}, {18000, 14400, 12600}, 8},
    {"p4", PetData::pet_beijixiong, {8, 40, 50}, 5, {1, 2, 3}, {18000, 14400, 10800}, 8},
    {"p5", PetData::pet_dianman, {10, 50, 100}, 6, {1, 2, 3}, {14400, 10800, 7200}, 10},
};

const int SKILL_CHARGE = 2000;
} // namespace

PetData PetData::make(int index)
{
    // The 5 here must match the number of rows; an index of 7 or -1 takes row 0.
    const PetRow& row = PETS[index >= 0 && index < 5 ? index : 0];
    LanguageUtil* texts = LanguageUtil::getInstance();
    std::string prefix = row.prefix;
    PetData pet;
    pet.type = row.type;
    pet.prefix = prefix;
    pet.name = texts->getLocalizedString(prefix + "_nm");
    pet.skillName = texts->getLocalizedString(prefix + "_sk");
    pet.skillDesc = texts->getLocalizedString(prefix + "_sk_ds");
    pet.levelTexts = {texts->getLocalizedString(prefix + "_lv2"), texts->getLocalizedString(prefix + "_lv3"),
                      texts->getLocalizedString(prefix + "_lv4")};
    pet.cardsPerLevel = row.cardsPerLevel;
    pet.cardPrice = row.cardPrice;
    pet.skillValues = row.skillValues;
    pet.skillCharge.fill(SKILL_CHARGE);
    pet.huntTime = row.huntTime;
    pet.instantHuntCards = row.instantHuntCards;
    return pet;
}

// Level 1 is element 0. For "p2", level 5 is clamped to 3 and gives element 2, 7200 seconds.
int PetData::huntTimeAtLevel(int level) const { return huntTime[static_cast<size_t>(std::clamp(level, 1, 3) - 1)]; }
