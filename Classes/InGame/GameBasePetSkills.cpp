// The five pet skills a pet-skill bubble sets off where it lands.
#include <algorithm>

#include "InGame/BubblePetSkill.h"
#include "InGame/GameBase.h"

using namespace engine;

namespace {
constexpr int EFFECT_ORDER = 7;
constexpr float PI = 3.14159265358979f;
// Picture widths the skills' sprites are stretched by: the laser beam, the bouncing bomb's trail, the lightning.
constexpr float BEAM_WIDTH = 80;
constexpr float BOUNCE_WIDTH = 64;
constexpr float LIGHTNING_WIDTH = 320;
} // namespace

// Picks the skill by id and lets it fill the trigger, burst and fall sets for the caller to act
// on. The skill bubble stays visible until 0.1 s after its delay, and one that is not a
// BubblePetSkill just leaves the field.
void GameBase::do_active_petskill(Bubble* b, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall)
{
    auto* skill = dynamic_cast<BubblePetSkill*>(b);
    const float d = b->getEffectDelay();
    b->runAction(Sequence::create(DelayTime::create(std::max(0.0f, d + 0.1f)), RemoveSelf::create()));
    if (!skill) return;
    const int level = skill->getLevel();
    switch (skill->getSkillId()) {
    // Level 1 blasts two rings, level 2 three, and level 3 or higher four with a larger picture.
    case 1: petSkillBurst(b, level < 3 ? 2 : 3, level > 2 ? 4 : level > 1 ? 3 : 2, trigger, burst, fall); break;
    case 2: petSkillBurst(b, level < 3 ? 2 : 3, level > 2 ? 2 : 1, trigger, burst, fall); break;
    case 3: petSkillLaser(b, level, trigger, burst, fall); break;
    case 4: petSkillBounce(b, level, trigger, burst, fall); break;
    case 5: petSkillLightning(b, level, trigger, burst, fall); break;
    default: break;
    }
}

// The blast spreads from bubble to bubble, so an empty cell passes nothing on. All rings share one
// delay, and pivots are not spared.
void GameBase::blastRings(int column, int row, int rings, float delay, BubbleSet& trigger, BubbleSet& burst,
                          BubbleSet& fall)
{
    if (rings <= 0) return;
    // Ring by ring from the cell: each bubble goes, then the ring beyond it, taken from the grid as it is then.
    for (Bubble* n : getRoundBubbles(column, row)) {
        // An earlier branch of the recursion may have taken this bubble already. It is not blasted
        // again, but its cell still serves as a centre for the remaining rings.
        if (getGridBubble(n->getColumn(), n->getRow()) == n) blastBubbles({n}, delay, trigger, burst, fall, false);
        blastRings(n->getColumn(), n->getRow(), rings - 1, delay, trigger, burst, fall);
    }
}

// The picture starts 0.2 s ahead of the blast.
void GameBase::petSkillBurst(Bubble* b, float scale, int rings, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall)
{
    const float d = b->getEffectDelay();
    addEffectSprite(getBubblePos(b->getColumn(), b->getRow()), scale, d + 0.1f, "pet01_baozha", EFFECT_ORDER, false);
    blastRings(b->getColumn(), b->getRow(), rings, d + 0.3f, trigger, burst, fall);
}

void GameBase::petSkillLaser(Bubble* b, int level, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall)
{
    const float d = b->getEffectDelay();
    // lastDirection_ is the final leg of the flight, so after a bounce the skill follows the
    // bounced direction. Angles grow counter-clockwise but node rotation grows clockwise, hence
    // the minus below: straight up is 90 degrees and gives a rotation of -90.
    const float theta = lastDirection_.getAngle() * 180 / PI;
    const Vec2 cell = getBubblePos(b->getColumn(), b->getRow());
    Sprite* muzzle = addEffectSprite(cell, 2, d + 0.1f, "pet03_danzhaodian", EFFECT_ORDER, false);
    muzzle->setRotation(-theta);
    const float length = (level < 2 ? 3 : level == 2 ? 5 : 7) * Bubble::LINE_HEIGHT;
    Sprite* beam = addEffectSprite(cell, 1, d + 0.3f, "pet03_jiguang", EFFECT_ORDER, false);
    // Anchored near its left end, the beam turns and stretches away from the landing cell instead
    // of around its own middle.
    beam->setAnchorPoint(Vec2(0.1780822f, 0.5f));
    beam->setRotation(-theta);
    // The stretch along the beam makes the picture match the reach of the hit test: a length of
    // 240 gives a scale of 3.
    beam->setScale(length / BEAM_WIDTH, 2);
    const Vec2 reach = cell + lastDirection_.getNormalized() * length;
    std::vector<Bubble*> hit = get_bubbles_on_line_section(cell, reach);
    blastBubbles(hit, d + 0.6f, trigger, burst, fall, true);
}

// The bomb strikes a point three lines away along the flight direction, or four from level 3, and
// ignores what lies between.
void GameBase::petSkillBounce(Bubble* b, int level, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall)
{
    const float d = b->getEffectDelay();
    const float length = (level < 3 ? 3 : 4) * Bubble::LINE_HEIGHT;
    const float theta = lastDirection_.getAngle() * 180 / PI;
    const Vec2 cell = getBubblePos(b->getColumn(), b->getRow());
    addEffectSprite(cell, 2, d + 0.1f, "pet04_zhuangji", EFFECT_ORDER, false);
    Sprite* trail = addEffectSprite(cell, 1, d + 0.3f, "pet04_tiaodan", EFFECT_ORDER, false);
    trail->setAnchorPoint(Vec2(0.0705882f, 0.3442623f));
    trail->setRotation(-theta);
    trail->setScale(length / BOUNCE_WIDTH, 2);
    const Vec2 target = cell + lastDirection_.getNormalized() * length;
    addEffectSprite(target, level < 3 ? 2 : 3.5f, d + 0.5f, "pet04_baozha", EFFECT_ORDER, false);
    if (!map_) return;
    const BeehiveMap::CellPos at = map_->getCellOnPoint(target);
    // The target cell may lie outside the grid; its neighbours on the grid are blasted all the same.
    if (isGridCell(at.column, at.row))
        if (Bubble* struck = rows_[at.row][at.column]) blastBubbles({struck}, d + 0.6f, trigger, burst, fall, false);
    // The rings start from the target cell even if it is empty: one ring below level 3, two from
    // there on.
    blastRings(at.column, at.row, level > 2 ? 2 : 1, d + 0.6f, trigger, burst, fall);
}

// Blasts one, two or three whole rows by level. The rows are level in the parent's coordinates, so
// both ends of each are converted into the field, which may be turned.
void GameBase::petSkillLightning(Bubble* b, int level, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall)
{
    const float d = b->getEffectDelay();
    const int lines = level < 2 ? 1 : level == 2 ? 2 : 3;
    const Vec2 cell = getBubblePos(b->getColumn(), b->getRow());
    // Rows are laid out across the field rectangle, which is in the parent's coordinates.
    const float y0 = convertNodeToParentSpace(cell).y;
    auto rowLine = [this](float y, Vec2& left, Vec2& right) {
        left = convertParentToNodeSpace(Vec2(fieldRect_.getMinX(), y));
        right = convertParentToNodeSpace(Vec2(fieldRect_.getMaxX(), y));
    };
    Vec2 left, right;
    // The skill's own row is tried first. If no bubble lies on it, the bolts start one row higher,
    // so none is spent on an empty row.
    rowLine(y0, left, right);
    // The skill bubble has left the grid already: any bubble met here is another one.
    const int startUp = get_bubbles_on_line_section(left, right).empty() ? 1 : 0;
    for (int k = 0; k < lines; ++k) {
        // At level 2 the row offsets are 0 and 1 when the own row holds a bubble, and 1 and 2 when
        // it does not.
        rowLine(y0 + (k + startUp) * Bubble::LINE_HEIGHT, left, right);
        Sprite* lightning = addEffectSprite(left, fieldRect_.size.width / LIGHTNING_WIDTH, d + 0.1f, "pet05_shandian",
                                            EFFECT_ORDER, false);
        lightning->setAnchorPoint(Vec2(0, 0.5f));
        // In an unturned field this angle is zero; in a turned one it cancels the turn, so the
        // bolt stays level.
        lightning->setRotation(-(right - left).getAngle() * 180 / PI);
        std::vector<Bubble*> hit = get_bubbles_on_line_section(left, right);
        // A bubble close to two rows is blasted once, because blastBubbles skips what has left the
        // grid.
        blastBubbles(hit, d + 0.4f, trigger, burst, fall, true);
    }
    addEffectSprite(cell, static_cast<float>(lines + 2), d + 0.1f, "pet05_paopaobaozha", EFFECT_ORDER, false);
}
