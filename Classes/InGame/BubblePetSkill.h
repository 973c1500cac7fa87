#pragma once

#include "InGame/Bubble.h"

/// A launcher shot carrying a character skill: always of kind bubble_petskill and colour -1.
class BubblePetSkill : public Bubble {
public:
    /// A new skill bubble of a skill id (1 to 5), a level and a number of shots.
    static BubblePetSkill* create(int skillId, int level, int shots);

    /// Stores the three values, then sets up the bubble.
    virtual bool init(int skillId, int level, int shots);
    /// The skill picture: "bubble_petskill_01.png" to "_05.png"; none for other ids.
    engine::Node* createIcon(const engine::Size& size) override;
    /// Skill bubbles have no highlight.
    engine::Node* createCover(const engine::Size& size) override;

    int getSkillId() const { return skillId_; }
    int getLevel() const { return level_; }
    int getShotsTotal() const { return shotsTotal_; }
    int getShotsLeft() const { return shotsLeft_; }
    void setShotsLeft(int shots) { shotsLeft_ = shots; }

    using Bubble::init;

private:
    int skillId_ = 0;
    int level_ = 0;
    int shotsTotal_ = 0;
    int shotsLeft_ = 0;
};
