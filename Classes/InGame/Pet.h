#pragma once

#include "InGame/FigureNode.h"

/// The player's pet beside the launcher: it idles, dances in the fever and shoots during the cutting phase; no
/// game rules of its own.
class Pet : public FigureNode {
public:
    /// A pet of a kind (1 bomb monkey, 2 mole, 3 rabbit, 4 polar bear, 5 eel; any other the bomb monkey) at a
    /// level; the skill charge and the fourth value are only kept.
    static Pet* create(int kind, int level, int skillCharge, int fourth);
    /// The look of the kind, idling.
    bool init(int kind, int level, int skillCharge, int fourth);

    /// Plain idle, or the shooting idle once in the shooting pose.
    void enterIdle();
    /// Takes the shooting pose for the rest of the level (the cutting phase begins).
    void enterShoot();
    /// One shot in the shooting pose (a bubble was cut); nothing otherwise.
    void doShoot();
    /// The fever dance, back to idle when it ends; nothing in the shooting pose.
    void doFever();

    int getKind() const { return kind_; }
    int getLevel() const { return level_; }
    int getSkillCharge() const { return skillCharge_; }
    int getFourth() const { return fourth_; }
    bool isShooting() const { return shooting_ == 1; }

    using FigureNode::init;

private:
    int kind_ = 1;
    int level_ = 1;
    int skillCharge_ = 0;
    int fourth_ = 0;
    int shooting_ = 0;
};
