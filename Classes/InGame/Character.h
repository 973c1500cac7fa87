#pragma once

#include "InGame/FigureNode.h"

/// The player's character beside the launcher: it idles and cheers; no game rules of its own.
class Character : public FigureNode {
public:
    /// A character of a kind (2 Apron Mom, 3 Little Head Dad, any other Big Head) at a level; the energy is not
    /// used (the maximum is 100) and the fourth value is only kept.
    static Character* create(int kind, int level, int energy, int fourth);
    /// The look of the kind, mirrored to face the launcher, idling.
    bool init(int kind, int level, int energy, int fourth);

    /// A random one of the two cheers, back to idle when it ends (the launcher fires a pet-skill bubble).
    void doShoot();
    /// The first cheer, back to idle when it ends.
    void playAnimQingZhu1();
    /// The second cheer, back to idle when it ends.
    void playAnimQingZhu2();

    int getKind() const { return kind_; }
    int getLevel() const { return level_; }
    int getMaxEnergy() const { return maxEnergy_; }
    float getEnergy() const { return energy_; }
    int getFourth() const { return fourth_; }

    using FigureNode::init;

private:
    void cheer(const char* movement);

    int kind_ = 1;
    int level_ = 1;
    int maxEnergy_ = 100;
    float energy_ = 0;
    int fourth_ = 0;
};
