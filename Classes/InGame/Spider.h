#pragma once

#include <array>
#include <string>

#include "engine/armature/armature.h"
#include "engine/scene/scene.h"

/// A creature sitting in a slot above the buckets: falling bubbles bounce off it and score; its look is the
/// map's animal set in one of three colours.
class Spider : public engine::Node {
public:
    /// The map's animal set.
    enum spider_type : int { paopao = 0, qie = 1, xiaoxiong = 2, zhangyu = 3 };
    /// The creature's colour: what a hit scores and whether it throws out an extra bubble.
    enum spider_color : int { blue = 0, yellow = 1, green = 2 };

    /// The skeletal animation of each type and colour, indexed by type x 3 + colour.
    static const char* const SPRITE_FRAME[12];
    /// The animation name of a type and colour (the blue one of the set for values out of range).
    static const char* animationName(spider_type type, spider_color colour);
    /// The skeletal animation files of a set's three colours, to register before creatures are made.
    static std::array<std::string, 3> animationFiles(spider_type type);

    /// A creature of a type and colour playing its idle movement, fading in.
    static Spider* create(spider_type type, spider_color colour);
    bool init(spider_type type, spider_color colour);

    /// Turns it to another colour: the hit count starts over and the animation is replaced.
    void changeSpiderColor(spider_color colour);
    /// A bubble bounced off it: the burst picture and the bump (a green one turns blue on its tenth hit).
    void hit();
    /// Shows what a hit scored: rising over it while the goal is open, flying to the score once it is reached.
    void showHitScore(int points, bool goalReached);
    /// A point of this node's space in its parent's.
    engine::Vec2 convertNodeToParentSpace(const engine::Vec2& point) const;

    spider_type getType() const { return type_; }
    spider_color getColor() const { return colour_; }
    int getHitCount() const { return hitCount_; }
    int getSlot() const { return slot_; }
    void setSlot(int slot) { slot_ = slot; }
    /// The animation node (an empty stand-in when the animation is not loaded).
    engine::Node* getAnimation() const { return animation_; }
    /// The hit-score label, or none before the first hit score.
    engine::Label* getHitScoreLabel() const { return hitLabel_; }

    using engine::Node::init;

private:
    void setUpAnimation();
    void playIdle();
    void resetHitScore();

    spider_type type_ = paopao;
    spider_color colour_ = blue;
    int hitCount_ = 0;
    int slot_ = -1;
    engine::Node* animation_ = nullptr;
    engine::Label* hitLabel_ = nullptr;
};
