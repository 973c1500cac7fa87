/*
 * Turns the end of a level into stored progress: pet cards, stars, best score, the next stage
 * unlocked and the win gift to offer. It works on the managers held in a Player, which game()
 * fills with the running game's own. recordWin compares the result with what is stored, writes
 * only improvements, then unlocks the next stage and looks up the gift by map x 20 + stage.
 * Whether a gift was already offered is only read here, not recorded.
 */
#include "InGame/LevelOutcome.h"

#include <algorithm>

#include "engine/base/base.h"
#include "state/GameSettings.h"
#include "state/PetManager.h"
#include "state/PowerManager.h"
#include "state/StageManager.h"

namespace {
constexpr int STAGES_PER_MAP = 20;
constexpr int GIFT_STAGES = 4 * STAGES_PER_MAP;

// The kinds of win gift by map index x 20 + stage index.
constexpr std::array<int, GIFT_STAGES> winGifts()
{
    std::array<int, GIFT_STAGES> gifts{};
    // Each run gives four stages the kinds 1 to 4: from 2 these are indexes 2 to 5. The line after
    // the loop does the same for 27 to 30, so map 1 stage 7 has kind 1. Entries left at 0 have no
    // gift.
    for (int first : {2, 8, 16})
        for (int k = 0; k < 4; ++k) gifts[static_cast<size_t>(first + k)] = k + 1;
    for (int k = 0; k < 4; ++k) gifts[static_cast<size_t>(STAGES_PER_MAP + 7 + k)] = k + 1;
    return gifts;
}
constexpr std::array<int, GIFT_STAGES> WIN_GIFTS = winGifts();

// The flag remembering that a stage's win gift was offered; none for the gifts offered after every win.
const char* flagOfIndex(int index)
{
    // The last stage of each run of four (5, 11, 19 and 30) has no flag.
    switch (index) {
    case 2: return "KEY5022";
    case 3: return "KEY5023";
    case 4: return "KEY5024";
    case 8: return "KEY5010";
    case 9: return "KEY5011";
    case 10: return "KEY5012";
    case 16: return "KEY5014";
    case 17: return "KEY5015";
    case 18: return "KEY5016";
    case 27: return "KEY5018";
    case 28: return "KEY5019";
    case 29: return "KEY5020";
    default: return nullptr;
    }
}

// The pet type each card counts for, in the order of the level's cards.
constexpr int CARD_PET_TYPES[5] = {0, 3, 2, 1, 4};
} // namespace

LevelOutcome::Player LevelOutcome::game()
{
    return Player{GameSettings::getInstance(), StageManager::getInstance(), PowerManager::getInstance(),
                  PetManager::getInstance()};
}

void LevelOutcome::addCards(const Cards& cards)
{
    engine::log("gain card ( houzi:%d, dishu:%d, tuzi:%d, xiong:%d, manyu:%d)", cards[0], cards[1], cards[2], cards[3],
                cards[4]);
    for (size_t i = 0; i < cards.size(); ++i) {
        // A count of zero or less is skipped, so the stored number is never lowered.
        if (cards[i] <= 0) continue;
        const int type = CARD_PET_TYPES[i];
        player_.settings->setNumbersOfPetCard(type, player_.settings->getNumbersOfPetCard(type) + cards[i]);
    }
}

bool LevelOutcome::recordWin(int map, int stage, int stars, int score, Win& win)
{
    StageData* data = player_.stages->getStageData(map, stage);
    if (!data) return false;
    const int storedStars = data->stars;
    // The power the first win cost comes back.
    if (storedStars == 0) player_.power->increasePower(1);
    win.stars = std::max(stars, 1);
    bool changed = false;
    // Stars and score improve separately: with 2 stars stored, a win with 1 star and a higher
    // score raises only the score.
    if (storedStars < win.stars) {
        data->stars = win.stars;
        changed = true;
    }
    if (static_cast<int>(data->score) < score) {
        data->score = score;
        changed = true;
    }
    if (changed) data->persist();

    StageData* next = player_.stages->getNextStageDataById(map, stage);
    win.lastStage = next == nullptr;
    // Without a next stage the gift lookup is skipped, even if the table has one for this stage.
    if (win.lastStage) return true;
    // Only the first unlocking sets these flags; replaying an earlier stage passes by.
    if (!next->unlocked) {
        if (next->missionIndex == 0 && next->stageIndex == 2) player_.settings->setBoolForKey("KEY2005", true, false);
        PetData* firstPet = player_.pets->getPet(0);
        if (next->missionIndex == 0 && next->stageIndex == 7 && firstPet && firstPet->level == 1)
            player_.settings->setBoolForKey("KEY2006", true, false);
        player_.stages->unlockStage(next);
    }
    win.giftKind = winGiftKind(map, stage);
    if (win.giftKind && isWinGiftShown(map, stage)) win.giftKind = 0;
    return true;
}

int LevelOutcome::winGiftKind(int map, int stage)
{
    // The stage is checked by itself, as map 0 stage 25 would otherwise be read as index 25, which
    // belongs to map 1 stage 5.
    if (map < 0 || stage < 0 || stage >= STAGES_PER_MAP || map * STAGES_PER_MAP + stage >= GIFT_STAGES) return 0;
    return WIN_GIFTS[static_cast<size_t>(map * STAGES_PER_MAP + stage)];
}

const char* LevelOutcome::winGiftFlag(int map, int stage)
{
    if (map < 0 || stage < 0 || stage >= STAGES_PER_MAP) return nullptr;
    return flagOfIndex(map * STAGES_PER_MAP + stage);
}

bool LevelOutcome::isWinGiftShown(int map, int stage)
{
    const char* flag = winGiftFlag(map, stage);
    // A stage without a flag answers false, so recordWin leaves its gift in place on each win.
    return flag && player_.settings->getBoolForKey(flag);
}
