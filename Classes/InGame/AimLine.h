#pragma once

#include <vector>

#include "engine/scene/scene.h"

/// The predicted path of the loaded bubble: dots every 50 units flowing outward along the path, and two star
/// effects at the launcher pointing along its first segment, all in the loaded bubble's colour.
/// A child of the launcher at its launch point; the launcher hands it the path points.
class AimLine : public engine::Node {
public:
    /// The dot pictures by colour index 0 to 4 (blue, green, pink, red, yellow).
    static const char* const AIM_DOT_FRAME[5];
    /// Start and end colours of the little stars by colour index 0 to 5 (5 is white, for the rainbow).
    static const engine::Color4F AIM_LITTLE_STAR_PARTICLE_COLOR[6][2];
    /// Start and end colours of the big stars by colour index 0 to 5.
    static const engine::Color4F AIM_BIG_STAR_PARTICLE_COLOR[6][2];
    /// Distance between two dots.
    static constexpr float DOT_SPACING = 50;
    /// Units per second the dots flow outward.
    static constexpr float FLOW_SPEED = 75;

    /// A hidden-until-shown aim line with its two star effects stopped.
    static AimLine* create();
    bool init() override;

    /// Draws the path (points in this node's coordinates, the first the start) in a colour index;
    /// no points hide it.
    void showLine(int colourIndex, const std::vector<engine::Vec2>& points);
    /// Stops the stars and hides the line.
    void hideLine();
    /// Lets the dots flow, then draws.
    void update(float dt) override;

    /// The dot picture for a colour index: red when negative, else index modulo 5 (white uses blue).
    static const char* dotFrameFor(int colourIndex);
    int getColorIndex() const { return colourIndex_; }
    float getPhase() const { return phase_; }
    /// Every dot sprite made so far; those beyond the path's need are hidden.
    const std::vector<engine::Sprite*>& getDots() const { return dots_; }
    engine::ParticleSystem* getLittleStars() const { return littleStars_; }
    engine::ParticleSystem* getBigStars() const { return bigStars_; }

private:
    void updateLine();
    void putDot(size_t k, const engine::Vec2& p, const char* frame);

    bool colourChanged_ = true;
    std::vector<engine::Vec2> points_;
    std::vector<engine::Sprite*> dots_;
    int colourIndex_ = -1;
    float phase_ = 0;
    engine::ParticleSystem* littleStars_ = nullptr;
    engine::ParticleSystem* bigStars_ = nullptr;
};
