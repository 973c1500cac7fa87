/*
 * Decides the next move by scoring a fixed fan of directions. choose is the entry: it builds one
 * predictor for the current field, has bestShot rate the loaded bubble, and then weighs the skill,
 * a swap and the props against that score. bestShot takes resting cells from landings, which are
 * computed once per predictor and shared by all kinds except the fireball, and turns each foreseen
 * outcome into a number with value. Candidates and landings are matched by index, so both must
 * keep the same order and length.
 */
#include "InGame/Bot.h"

#include <cmath>

#include "InGame/GameBase.h"
#include "InGame/Shooter.h"
#include "services/GameRandom.h"

using namespace engine;

namespace {
// A swap must gain at least this much, so near-equal bubbles do not cost a turn.
constexpr float SWAP_MARGIN = 0.5f;
// A plain shot below this is poor enough to spend a rainbow on, if the rainbow does at least RAINBOW_WORTH.
constexpr float POOR_SHOT = 2.0f;
// Also the least a fireball must score before it is loaded.
constexpr float RAINBOW_WORTH = 5.0f;

// The kind the field is asked about for a loaded bubble: critical colours fly as their special.
int flyingKind(const Bubble* b)
{
    if (b->getType() == Bubble::bubble_normal && b->getColor() == Bubble::COLOR_RAINBOW) return Bubble::bubble_rainbow;
    if (b->getType() == Bubble::bubble_normal && b->getColor() == Bubble::COLOR_FIREBALL) return Bubble::bubble_fireball;
    return b->getType();
}
} // namespace

bool Bot::styleNamed(const std::string& name, Style& style)
{
    if (name == "careful") style = Style::careful;
    else if (name == "random") style = Style::random;
    else return false;
    return true;
}

const std::vector<Vec2>& Bot::candidates()
{
    static const std::vector<Vec2> directions = [] {
        std::vector<Vec2> out;
        // Starting half a step in keeps both limits excluded: the angles run from about 20.25 to
        // 159.75 degrees, 280 in all, and none is exactly vertical.
        for (float a = LOWEST_ANGLE + STEP / 2; a < HIGHEST_ANGLE; a += STEP) out.emplace_back(std::cos(a), std::sin(a));
        return out;
    }();
    return directions;
}

float Bot::value(const ShotPredictor::Outcome& o)
{
    if (!o.lands) return -1;
    // Two neighbours of the same colour in row 6 give 0.8 - 0.3 = 0.5, so such a shot ranks by
    // small fractions below one that bursts a group.
    if (o.burst == 0 && o.triggered == 0) {
        // Nothing goes: build on the same colour, and keep the pile high.
        return 0.4f * static_cast<float>(o.sameNeighbours) - 0.05f * static_cast<float>(o.row);
    }
    // Dropped bubbles weigh more than burst ones: 3 burst and 4 dropped give 3 + 6 = 9.
    return static_cast<float>(o.burst) + 1.5f * static_cast<float>(o.dropped) + 2.0f * static_cast<float>(o.triggered) +
           3.0f * static_cast<float>(o.roofCleared) + 4.0f * static_cast<float>(o.freed);
}

float Bot::fireballValue(GameBase& field, const Vec2& direction)
{
    BubbleMap* map = field.getMap();
    // No path scores -1, the same as a shot that does not land.
    if (!map || !field.get_line_sections(false, Bubble::bubble_fireball, direction, path_)) return -1;
    std::vector<BubbleMap::CellOnLine> cells;
    map->get_cells_on_line(path_, Bubble::COLLISON_RADIO, cells);
    return static_cast<float>(cells.size());
}

const std::vector<std::pair<int, int>>& Bot::landings(ShotPredictor& predictor)
{
    if (landingsOf_ == predictor.serial()) return landings_;
    landingsOf_ = predictor.serial();
    landings_.clear();
    for (const Vec2& d : candidates()) {
        int column = -1, row = -1;
        // A direction without a landing still gets an entry, or later indices would no longer
        // match candidates(). bestShot recognises it by the negative column.
        if (!predictor.land(Bubble::bubble_normal, d, column, row)) column = row = -1;
        landings_.emplace_back(column, row);
    }
    return landings_;
}

Bot::Move Bot::bestShot(ShotPredictor& predictor, GameBase& field, int kind, int colour)
{
    Move best;
    best.action = Action::fire;
    // Low enough that the first candidate replaces it, so the direction is always set.
    best.value = -1e9f;
    const std::vector<Vec2>& directions = candidates();
    // The skill bubble sets off what lies around it, like a rainbow without its colours.
    const int asked = kind == Bubble::bubble_petskill ? Bubble::bubble_rainbow : kind;
    const std::vector<std::pair<int, int>>* rests = asked == Bubble::bubble_fireball ? nullptr : &landings(predictor);
    for (size_t i = 0; i < directions.size(); ++i) {
        float v = 0;
        if (!rests) v = fireballValue(field, directions[i]);
        else if ((*rests)[i].first < 0) v = value(ShotPredictor::Outcome());
        else v = value(predictor.outcomeAt(asked, colour, (*rests)[i].first, (*rests)[i].second));
        // The strict comparison keeps the first of equal shots, the one at the lowest angle.
        if (v > best.value) {
            best.value = v;
            best.direction = directions[i];
        }
    }
    return best;
}

Bot::Move Bot::choose(Shooter& shooter, GameBase& field, const Means& means)
{
    if (!shooter.isReady() || !field.isReady()) return {};
    Bubble* current = shooter.getCurrentBubble();
    const std::vector<Vec2>& directions = candidates();
    if (style_ == Style::random)
        return {Action::fire, directions[static_cast<size_t>(GameRandom::pick(static_cast<int>(directions.size())))], 0};

    ShotPredictor predictor(field);
    // Rated before any alternative, because the swap and the props are measured against this value
    // and it is the fallback at the end.
    Move shot = bestShot(predictor, field, flyingKind(current), current->getColor());
    const bool plain = current->getType() == Bubble::bubble_normal;
    // Loading and swapping all require a normal bubble, so with any other type loaded the careful
    // bot goes straight to firing it.
    if (plain && means.skillReady) return {Action::loadSkill, {}, 0};

    Bubble* next = shooter.getNextBubble();
    if (plain && next && swappedAt_ != shooter.getShotsAttempted()) {
        Move other = bestShot(predictor, field, flyingKind(next), next->getColor());
        // With the loaded bubble at 3, a next bubble at 3.5 is not enough, but one at 4 is.
        if (other.value > shot.value + SWAP_MARGIN) {
            swappedAt_ = shooter.getShotsAttempted();
            return {Action::swap, {}, other.value};
        }
    }
    // Tried in order: rainbow, fireball, tank. If none qualifies, the poor shot is fired anyway.
    if (plain && shot.value < POOR_SHOT) {
        if (means.rainbows > 0) {
            Move rainbow = bestShot(predictor, field, Bubble::bubble_rainbow, -1);
            if (rainbow.value >= RAINBOW_WORTH) return {Action::loadRainbow, {}, rainbow.value};
        }
        if (means.fireballs > 0) {
            Move fireball = bestShot(predictor, field, Bubble::bubble_fireball, -1);
            if (fireball.value >= RAINBOW_WORTH) return {Action::loadFireball, {}, fireball.value};
        }
        if (means.tanks > 0 && means.skillPossible) return {Action::useTank, {}, 0};
    }
    return shot;
}
