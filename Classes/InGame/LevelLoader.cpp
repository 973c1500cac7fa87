/*
 * Turns the JSON text of a level file into a LevelData. load fetches the text, fromText parses it,
 * and readLevel fills the level from one entry of the "levels" array. The palette count and the
 * mode are read before the cells, because random and indexed colours depend on the first and the
 * offset added to each cell on the second. Numbers out of range are clamped, cells too far right
 * or down are skipped and counted, and a failed read gives a default level, not null.
 */
#include "InGame/LevelLoader.h"

#include <json/json.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "InGame/Bubble.h"
#include "InGame/BubbleGroup.h"
#include "engine/base/base.h"
#include "engine/core/core.h"
#include "services/JsonText.h"

namespace {
// The level-file code of a plain bubble in a random colour, and the counter blackholes and frobbles start at.
constexpr int CODE_RANDOM_NORMAL = 8;
constexpr int COUNTER_START = -3;

int clampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// Numbers are texts taken by their leading decimal digits, as the C library reads them.
int numberOf(const Json::Value& v)
{
    std::string text = JsonText::textOf(v);
    // "12abc" gives 12, and a text without leading digits gives 0. A number too long for long
    // stops at its limit, and the clamp then brings it into int.
    long n = std::strtol(text.c_str(), nullptr, 10);
    return clampToInt(n);
}

int truncated(const Json::Value& v)
{
    // Unlike numberOf this takes real numbers only: 199.9 becomes 199, while the text "200"
    // becomes 0.
    if (!v.isNumeric() && !v.isBool()) return 0;
    double d = v.asDouble();
    // Both tests are written as negations because comparisons with NaN are false: NaN leaves here
    // instead of reaching the cast, which is undefined for values int cannot hold.
    if (!(d > INT_MIN)) return INT_MIN;
    if (!(d < INT_MAX)) return INT_MAX;
    return static_cast<int>(d);
}

bool beyondBounds(int column, int row) { return column >= LevelData::MAX_COLUMNS || row >= LevelData::MAX_ROWS; }

// False (nothing placed) for a cell beyond the bounds a level may use.
bool placeBubble(LevelData& level, const Json::Value& object, int xOffset, int yOffset)
{
    GraphData g;
    // Added in 64 bits, since a coordinate already at INT_MAX plus an offset of 5 would overflow
    // int; clamped, it is then refused by the bounds check.
    g.column = clampToInt(int64_t(numberOf(JsonText::member(object, "x"))) + xOffset);
    g.row = clampToInt(int64_t(numberOf(JsonText::member(object, "y"))) + yOffset);
    if (beyondBounds(g.column, g.row)) return false;
    int code = numberOf(JsonText::member(object, "type"));
    switch (code) {
    case Bubble::bubble_pivot:
    case Bubble::bubble_black:
    case Bubble::bubble_lineblast:
    case Bubble::bubble_arcane:
        g.kind = code;
        g.color = -1;
        break;
    case Bubble::bubble_blackhole:
    case Bubble::bubble_frobble:
        g.kind = code;
        // These two kinds carry their counter in the colour field, so no palette lookup is made.
        g.color = COUNTER_START;
        break;
    case CODE_RANDOM_NORMAL:
        g.kind = Bubble::bubble_normal;
        // Drawn among the entries in use, so two loads of the same level can differ. With
        // randomColors 3 only palette[0] to palette[2] can come up.
        g.color = level.getRandomColor();
        break;
    case Bubble::bubble_save:
    case Bubble::bubble_cloud:
        g.kind = code;
        g.color = level.getColor(numberOf(JsonText::member(object, "color")));
        break;
    // An unknown code is not an error: the cell becomes a plain bubble. With 3 colours in use,
    // colour index 7 takes palette[1], as 7 % 3 is 1, and a negative index takes a random one.
    default:
        g.kind = Bubble::bubble_normal;
        g.color = level.getColor(numberOf(JsonText::member(object, "color")));
        break;
    }
    level.graph.push_back(g);
    return true;
}

bool placeGroup(LevelData& level, const Json::Value& object, int xOffset, int yOffset)
{
    GroupData g;
    g.column = clampToInt(int64_t(numberOf(JsonText::member(object, "x"))) + xOffset);
    g.row = clampToInt(int64_t(numberOf(JsonText::member(object, "y"))) + yOffset);
    if (beyondBounds(g.column, g.row)) return false;
    int code = numberOf(JsonText::member(object, "type"));
    // Codes other than triangle and hexagon become a circle, so an unknown shape still places a
    // group.
    g.shape = code == BubbleGroup::group_triangle  ? BubbleGroup::group_triangle
              : code == BubbleGroup::group_hexagon ? BubbleGroup::group_hexagon
                                                   : BubbleGroup::group_circle;
    level.groups.push_back(g);
    return true;
}

void readLevel(const Json::Value& root, int n, LevelData& level)
{
    const Json::Value& levels = JsonText::member(root, "levels");
    // The test for n below 1 comes first, so the cast to an unsigned index never sees a negative
    // number. On this return the level keeps its defaults.
    if (n < 1 || !levels.isArray() || levels.size() < static_cast<Json::ArrayIndex>(n)) {
        engine::log("LevelLoader: no level %d", n);
        return;
    }
    const Json::Value& l = JsonText::member(levels[static_cast<Json::ArrayIndex>(n - 1)], "level");

    const Json::Value& stars = JsonText::member(l, "starlevel");
    // All three thresholds are taken or none; a shorter list leaves the defaults 100, 200 and 0.
    if (stars.isArray() && stars.size() > 2)
        for (Json::ArrayIndex k = 0; k < 3; ++k) level.starLevel[k] = truncated(stars[k]);
    level.queue = numberOf(JsonText::member(l, "queue"));
    level.randomColors = numberOf(JsonText::member(l, "randomColors"));
    // A count of 0 or 9 differs from usedColors, which answers 5, and is replaced by it before any
    // cell draws a colour.
    if (level.randomColors != level.usedColors()) {
        engine::log("LevelLoader: level %d uses %d colours, not 1 to %d; taking %d", n, level.randomColors,
                    LevelData::PALETTE_SIZE, level.usedColors());
        level.randomColors = level.usedColors();
    }
    level.goal = numberOf(JsonText::member(l, "gaps"));
    level.mode = JsonText::textOf(JsonText::member(l, "mode"));

    const Json::Value& graph = JsonText::member(l, "graph");
    const Json::Value& groups = JsonText::member(l, "groups");
    int xOffset, yOffset;
    if (level.mode == "wheel") {
        const Json::Value& pivot = JsonText::member(l, "graphPivot");
        // The pivot moves by the same 5 columns and 4 rows as the wheel's cells, so it keeps its
        // place among them: a pivot written as (1, 1) lands at column 6, row 5.
        level.pivotColumn = clampToInt(int64_t(numberOf(JsonText::member(pivot, "x"))) + 5);
        level.pivotRow = clampToInt(int64_t(numberOf(JsonText::member(pivot, "y"))) + 4);
        // Replaces the goal read from "gaps" above.
        level.goal = 1;
        xOffset = 5;
        yOffset = 4;
    } else {
        // The highest graph row becomes row 0; the search starts from the object count, so it never
        // lifts rows beyond that many.
        int64_t top = graph.isArray() ? graph.size() : 0;
        if (graph.isArray())
            for (const Json::Value& object : graph) top = std::min<int64_t>(top, numberOf(JsonText::member(object, "y")));
        xOffset = 0;
        // Three bubbles in rows -7, -3 and 0 give top -7 and offset 7, so they land in rows 0, 4
        // and 7. Two bubbles in rows 10 and 11 start from top 2 and land in rows 8 and 9. Groups
        // are not searched but move by the same offset.
        yOffset = clampToInt(-top);
        // Read in this branch only, so a wheel keeps the defaults: not moving, speed 0.
        level.moving = numberOf(JsonText::member(l, "moving")) != 0;
        level.moveSpeed = numberOf(JsonText::member(l, "moveSpeed"));
        level.pivotColumn = 5;
        level.pivotRow = 0;
    }
    int left = 0;
    if (graph.isArray())
        for (const Json::Value& object : graph) left += !placeBubble(level, object, xOffset, yOffset);
    if (groups.isArray())
        for (const Json::Value& object : groups) left += !placeGroup(level, object, xOffset, yOffset);
    if (left > 0)
        engine::log("LevelLoader: level %d: %d cells beyond row %d or column %d left out", n, left,
                    LevelData::MAX_ROWS - 1, LevelData::MAX_COLUMNS - 1);
}
} // namespace

std::unique_ptr<LevelData> LevelLoader::load(int n, const std::string& fileName)
{
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(fileName);
    // A missing file and an empty one are treated alike here.
    if (text.empty()) {
        engine::log("LevelLoader: cannot read %s", fileName.c_str());
        return std::make_unique<LevelData>();
    }
    return fromText(text, n);
}

std::unique_ptr<LevelData> LevelLoader::fromText(const std::string& text, int n)
{
    auto level = std::make_unique<LevelData>();
    try {
        Json::Value root;
        std::string errors;
        if (!JsonText::parse(text, root, errors)) {
            engine::log("LevelLoader: the level file does not parse: %s", errors.c_str());
            return level;
        }
        readLevel(root, n, *level);
    } catch (const std::exception& e) {
        // Only a fault of ours can get here; the level falls back to the default rather than half-read.
        engine::log("LevelLoader: cannot read level %d: %s", n, e.what());
        level = std::make_unique<LevelData>();
    }
    return level;
}
