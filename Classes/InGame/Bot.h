#pragma once

#include <string>
#include <vector>

#include "InGame/ShotPredictor.h"
#include "engine/base/base.h"

class GameBase;
class Shooter;

/// A player without hands, for the scene's autoplay, the stage checker and the whole-level tool. The careful
/// bot tries fine steps of direction over the launcher's window, foresees each shot with the field's own
/// geometry (ShotPredictor) and fires the best; it swaps when the next bubble would score better, loads a
/// rainbow or fireball when no plain shot is worth much (or an energy tank to charge the pet), and the skill
/// bubble as soon as the pet is charged. The random
/// bot fires anywhere in the window. Both draw only from the game's random generator, so a seed replays.
class Bot {
public:
    enum class Style { careful, random };
    enum class Action { none, fire, swap, loadRainbow, loadFireball, loadSkill, useTank };

    /// What the bot would do now; direction is for fire.
    struct Move {
        Action action = Action::none;
        engine::Vec2 direction;
        float value = 0;
    };
    /// What the bot may use besides the loaded bubbles.
    struct Means {
        int rainbows = 0;
        int fireballs = 0;
        int tanks = 0;
        /// The pet is charged and a character can fire its skill.
        bool skillReady = false;
        /// A character is there to fire a skill once the pet is charged.
        bool skillPossible = false;
    };

    /// The lowest and highest angle the launcher fires at (radians), both excluded.
    static constexpr float LOWEST_ANGLE = 0.3490656f;
    static constexpr float HIGHEST_ANGLE = 2.7925244f;
    /// Candidate directions are this far apart (radians; half a degree).
    static constexpr float STEP = 0.008726646f;

    explicit Bot(Style style = Style::careful) : style_(style) {}
    /// The style of a name ("careful", "random"); false for an unknown name.
    static bool styleNamed(const std::string& name, Style& style);

    /// The move for a launcher that is ready on a field that is ready; none when either is not.
    Move choose(Shooter& shooter, GameBase& field, const Means& means);
    /// The best direction for a bubble of a kind and colour on the field as it stands.
    Move bestShot(ShotPredictor& predictor, GameBase& field, int kind, int colour);
    /// How much a foreseen shot is worth to the careful bot.
    static float value(const ShotPredictor::Outcome& outcome);
    /// Every candidate direction, unit vectors from the lowest angle up.
    static const std::vector<engine::Vec2>& candidates();

private:
    /// The worth of a straight fireball line: the bubbles it would burn through.
    float fireballValue(GameBase& field, const engine::Vec2& direction);
    /// Where each candidate of a plain path rests (column, row; -1 when it flies out), once per predictor.
    const std::vector<std::pair<int, int>>& landings(ShotPredictor& predictor);

    Style style_;
    // The shot number at which the bot last swapped: one swap per shot, never back and forth.
    int swappedAt_ = -1;
    std::vector<engine::Vec2> path_;
    unsigned long landingsOf_ = 0;
    std::vector<std::pair<int, int>> landings_;
};
