/*
 * Turns a stage description into a playable level. toLevelData copies the rules, draws one colour
 * rotation and sends each filled grid cell through convertBubble2Color, which sets its kind and
 * colour and calls randomBubble for codes without a fixed colour. The rotation and the topped-up
 * colour list are stored in the stage itself, so converting changes the stage: the rotation is
 * replaced each time, while the list keeps its additions.
 */
#include "state/StageData.h"

#include "InGame/Bubble.h"
#include "services/GameRandom.h"
#include "state/StageManager.h"

namespace {
// Where the stage grid sits on a wheel's 21-wide field.
constexpr int WHEEL_COLUMN_OFFSET = 5;
constexpr int WHEEL_ROW_OFFSET = 6;
constexpr int CODE_PIVOT = 301;
constexpr int FIRST_COLOUR_CODE = 10;
constexpr int COLOUR_CODES = 5;
} // namespace

// The whole campaign is saved, through the manager that made this stage or else the game's own.
void StageData::persist() { (manager ? manager : StageManager::getInstance())->persistStageData(this); }

std::unique_ptr<LevelData> StageData::toLevelData()
{
    auto level = std::make_unique<LevelData>();
    level->missionIndex = missionIndex;
    level->stageIndex = stageIndex;
    level->rewardList = rewardList;
    level->queue = bubbleCount;
    level->goal = goal;
    for (int i = 0; i < 3; ++i) level->starLevel[i] = starScores[i];
    // A classic stage, or an unknown type, keeps the mode and movement LevelData starts with.
    switch (gameType) {
    case type_save: level->mode = "save"; break;
    case type_wheel: level->mode = "wheel"; break;
    case type_moving_classic:
        level->moving = true;
        level->moveSpeed = moveSpeed;
        break;
    case type_moving_save:
        level->mode = "save";
        level->moving = true;
        level->moveSpeed = moveSpeed;
        break;
    default: break;
    }
    const bool wheel = level->mode == "wheel";
    // Drawn once, before any cell is converted: cells with the same code from 10 to 14 must get
    // the same colour within a level.
    colourRotation = GameRandom::pick(COLOUR_CODES);
    for (size_t r = 0; r < grid.size(); ++r) {
        for (size_t c = 0; c < grid[r].size(); ++c) {
            int code = grid[r][c];
            if (code == 0) continue;
            GraphData g;
            // On a wheel, grid cell (0, 0) lands at column 5, row 6.
            g.column = static_cast<int>(c) + (wheel ? WHEEL_COLUMN_OFFSET : 0);
            g.row = static_cast<int>(r) + (wheel ? WHEEL_ROW_OFFSET : 0);
            // The pivot's cell is noted for the level and still goes into the graph as a bubble.
            if (wheel && code == CODE_PIVOT) {
                level->pivotColumn = g.column;
                level->pivotRow = g.row;
            }
            convertBubble2Color(code, g);
            level->graph.push_back(g);
        }
    }
    for (const Animal& a : animals) level->groups.push_back(GroupData{a.x, a.y, a.type});
    if (!wheel) {
        level->pivotColumn = 5;
        level->pivotRow = 0;
    }
    return level;
}

void StageData::convertBubble2Color(int code, GraphData& out)
{
    const int a = colourRotation;
    int kind = Bubble::bubble_normal;
    int colour;
    // With rotation 3, code 10 gives (3 - 2 + 5) % 5 = 1 and code 14 gives (3 + 2 + 5) % 5 = 0.
    // Adding COLOUR_CODES keeps the value from going negative, as rotation 0 with code 10 would.
    if (code >= 10 && code <= 14) {
        // 12 is the rotation itself; the others follow round the wheel of five.
        colour = (a + code - 12 + COLOUR_CODES) % COLOUR_CODES;
    } else if (code >= 110 && code <= 114) {
        kind = Bubble::bubble_cloud;
        // Clouds ignore the rotation: 110 gives 3, 112 gives 0 and 114 gives 2 in every level.
        colour = (code - 110 + 3) % COLOUR_CODES;
    } else if (code >= 700 && code <= 704) {
        kind = Bubble::bubble_card;
        // Cards ignore the rotation too; 700 to 704 are colours 0 to 4 directly.
        colour = code - 700;
    } else {
        switch (code) {
        case 15: kind = Bubble::bubble_black; colour = -1; break;
        case 115: kind = Bubble::bubble_cloud; colour = -3; break;
        case 116: kind = Bubble::bubble_cloud; colour = randomBubble(); break;
        case 300: kind = Bubble::bubble_frobble; colour = randomBubble(); break;
        case 301: kind = Bubble::bubble_pivot; colour = -1; break;
        case 302: kind = Bubble::bubble_arcane; colour = -1; break;
        case 303: kind = Bubble::bubble_lineblast; colour = -1; break;
        case 304: kind = Bubble::bubble_blackhole; colour = randomBubble(); break;
        case 400:
        case 500:
        case 501:
        case 600:
        case 601: kind = Bubble::bubble_save; colour = randomBubble(); break;
        // The kind stays normal, so an unknown code still fills its cell.
        default: colour = randomBubble(); break; // 16 and any code the table does not know
        }
    }
    out.kind = kind;
    out.color = colour;
}

int StageData::randomBubble()
{
    // Tops the list up on the first draw that finds it short. With 10 and 12 listed and 4
    // required, two of 11, 13 and 14 are added; later draws find it long enough.
    if (static_cast<int>(colourList.size()) < requiredColours) {
        std::vector<int> missing;
        for (int code = FIRST_COLOUR_CODE; code < FIRST_COLOUR_CODE + COLOUR_CODES; ++code) {
            bool listed = false;
            for (int have : colourList) listed = listed || have == code;
            if (!listed) missing.push_back(code);
        }
        // Running out of missing codes ends the loop even if more than five colours are required.
        while (static_cast<int>(colourList.size()) < requiredColours && !missing.empty()) {
            size_t i = static_cast<size_t>(GameRandom::pick(static_cast<int>(missing.size())));
            colourList.push_back(missing[i]);
            // Removing the drawn code keeps it from being listed twice.
            missing.erase(missing.begin() + static_cast<long>(i));
        }
    }
    // Reached only when no colours are listed and none are required; the pick below needs at least
    // one entry.
    if (colourList.empty()) return GameRandom::pick(COLOUR_CODES);
    int picked = colourList[static_cast<size_t>(GameRandom::pick(static_cast<int>(colourList.size())))];
    int order[COLOUR_CODES] = {0, 1, 2, 3, 4};
    for (int i = 1; i < COLOUR_CODES; ++i) std::swap(order[i], order[GameRandom::pick(i + 1)]);
    int at = picked - FIRST_COLOUR_CODE;
    // A listed code outside 10..14 (bad data) still yields a colour.
    return at >= 0 && at < COLOUR_CODES ? order[at] : GameRandom::pick(COLOUR_CODES);
}
