#pragma once

#include "InGame/BubbleConstants.h"
#include "engine/actions/actions.h"
#include "engine/scene/scene.h"

class BubbleGroup;

/// One bubble on the field, in the launcher, flying, falling into the buckets or in the cutting phase:
/// an icon picture and a highlight cover for its kind and colour.
class Bubble : public engine::Node {
public:
    /// Every kind of bubble; only these values exist.
    // A fixed underlying type: kinds read from files may lie outside the named ones.
    enum bubble_type : int {
        bubble_normal = 1,
        bubble_save = 3,
        bubble_pivot = 4,
        bubble_black = 6,
        bubble_cloud = 9,
        bubble_blackhole = 10,
        bubble_frobble = 14,
        bubble_lineblast = 15,
        bubble_arcane = 17,
        bubble_rainbow = 100,
        bubble_fireball = 101,
        bubble_petskill = 102,
        bubble_card = 103,
    };

    static constexpr float RES_DIAMETER = BubbleConstants::RES_DIAMETER;
    static constexpr float BUBBLE_DIAMETER = BubbleConstants::BUBBLE_DIAMETER;
    static constexpr float BUBBLE_RADIO = BubbleConstants::BUBBLE_RADIO;
    static constexpr float COLLISON_RADIO = BubbleConstants::COLLISON_RADIO;
    static constexpr float LINE_HEIGHT = BubbleConstants::LINE_HEIGHT;
    static constexpr float RES_SCALE = BubbleConstants::RES_SCALE;
    /// The sprite frame of each playable colour 0 to 4.
    static const char* const BUBBLE_FRAME[5];
    /// The critical colour drawn as a rainbow.
    static constexpr int COLOR_RAINBOW = 10;
    /// The critical colour drawn as a fireball.
    static constexpr int COLOR_FIREBALL = 11;

    /// A new bubble of a kind and colour (or counter), or none when it cannot be made.
    static Bubble* create(bubble_type kind, int colour);
    /// Whether a kind counts in the field's colour statistics.
    static bool isColoredKind(int kind) { return kind == bubble_normal || kind == bubble_cloud; }

    /// Node set-up, then the pictures of the kind and colour.
    virtual bool init(bubble_type kind, int colour);
    /// The picture for the current kind and colour, or none.
    virtual engine::Node* createIcon(const engine::Size& size);
    /// The highlight for the current kind and colour, or none.
    virtual engine::Node* createCover(const engine::Size& size);
    /// Rotates the bubble and keeps the highlight fixed on screen.
    void setRotation(float degrees) override;

    /// Turns the bubble into another kind or colour in place, replacing its pictures.
    void setTo(bubble_type kind, int colour);
    /// Whether new bubbles of a plain colour show that colour's symbol (the colour-blind mode).
    static void setSymbolsShown(bool shown) { symbolsShown_ = shown; }
    static bool areSymbolsShown() { return symbolsShown_; }
    /// Shows or hides the colour's symbol to follow setSymbolsShown.
    void refreshSymbol();
    /// The symbol over the colour, or none.
    engine::Node* getSymbol() const { return symbol_; }
    /// Plays the shine over the bubble after a delay in seconds.
    void shinning(float delay);

    bubble_type getType() const { return kind_; }
    int getColor() const { return colour_; }
    /// Sets the colour (or counter) without re-making the pictures.
    void setColor(int colour) { colour_ = colour; }
    engine::Node* getIcon() const { return icon_; }
    engine::Node* getCover() const { return cover_; }
    BubbleGroup* getGroup() const { return group_; }
    void setGroup(BubbleGroup* group) { group_ = group; }
    int getColumn() const { return column_; }
    int getRow() const { return row_; }
    /// Places the bubble on a field cell (-1, -1 when off the field).
    void setCell(int column, int row)
    {
        column_ = column;
        row_ = row;
    }
    float getEffectDelay() const { return effectDelay_; }
    void setEffectDelay(float seconds) { effectDelay_ = seconds; }
    const engine::Vec2& getPushVector() const { return pushVector_; }
    void setPushVector(const engine::Vec2& v) { pushVector_ = v; }
    bool isFree() const { return free_; }
    void setFree(bool free) { free_ = free; }

    using engine::Node::init;

protected:
    /// The size every bubble picture is laid out in.
    static engine::Size pictureSize() { return {BUBBLE_DIAMETER * RES_SCALE, BUBBLE_DIAMETER * RES_SCALE}; }

    engine::Node* icon_ = nullptr;
    engine::Node* cover_ = nullptr;
    engine::Node* symbol_ = nullptr;
    bubble_type kind_ = bubble_normal;
    int colour_ = 0;
    BubbleGroup* group_ = nullptr;
    int column_ = -1, row_ = -1;
    float effectDelay_ = 0;
    engine::Vec2 pushVector_;
    bool free_ = false;

private:
    static bool symbolsShown_;
};
