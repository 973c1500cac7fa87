/*
 * Composes a bubble from up to three layers, an icon, a colour symbol and a highlight, chosen by
 * its kind and colour. create and any later change of look both go through setTo, which drops the
 * old layers, asks createIcon and createCover for new ones and lets refreshSymbol add the symbol.
 * setRotation turns the whole node and turns the highlight back, so the light seems to come from a
 * fixed side. The flag for symbols is shared by all bubbles, but each one reads it only when its
 * symbol is refreshed.
 */
#include "InGame/Bubble.h"

#include "InGame/BubblePictures.h"
#include "services/GameRandom.h"

using namespace engine;

const char* const Bubble::BUBBLE_FRAME[5] = {"bubble_blue.png", "bubble_green.png", "bubble_pink.png",
                                             "bubble_red.png", "bubble_orange.png"};

namespace {
const char* const kSymbolFrame[5] = {"bubble_symbol_blue.png", "bubble_symbol_green.png", "bubble_symbol_pink.png",
                                      "bubble_symbol_red.png", "bubble_symbol_orange.png"};
} // namespace

// Changing this does not touch bubbles that already exist; each needs a refreshSymbol call to
// follow it.
bool Bubble::symbolsShown_ = false;

// The bubble is autoreleased, so the caller must add it to a parent or retain it to keep it.
Bubble* Bubble::create(bubble_type kind, int colour)
{
    Bubble* bubble = new Bubble();
    bubble->group_ = nullptr;
    bubble->column_ = -1;
    bubble->row_ = -1;
    bubble->effectDelay_ = 0;
    bubble->pushVector_ = Vec2::ZERO;
    if (!bubble->init(kind, colour)) {
        delete bubble;
        return nullptr;
    }
    bubble->autorelease();
    return bubble;
}

// The picture pointers are cleared before setTo, which takes a non-null one for a child to remove.
bool Bubble::init(bubble_type kind, int colour)
{
    if (!Node::init()) return false;
    icon_ = nullptr;
    cover_ = nullptr;
    symbol_ = nullptr;
    group_ = nullptr;
    free_ = false;
    setTo(kind, colour);
    return true;
}

void Bubble::setTo(bubble_type kind, int colour)
{
    kind_ = kind;
    colour_ = colour;
    if (icon_) {
        icon_->removeFromParent();
        icon_ = nullptr;
    }
    if (cover_) {
        cover_->removeFromParent();
        cover_ = nullptr;
    }
    // The symbol has to go here because refreshSymbol keeps one that is already up; otherwise a
    // blue bubble turned red would still carry the blue symbol.
    if (symbol_) {
        symbol_->removeFromParent();
        symbol_ = nullptr;
    }
    const Size size = pictureSize();
    icon_ = createIcon(size);
    cover_ = createCover(size);
    // With neither picture the bubble keeps its former size and gets no symbol.
    if (!icon_ && !cover_) return;
    setContentSize(size);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    const Vec2 centre(size.width / 2, size.height / 2);
    if (icon_) {
        icon_->setScale(RES_SCALE);
        icon_->setPosition(centre);
        addChild(icon_, 1);
    }
    if (cover_) {
        cover_->setScale(RES_SCALE);
        cover_->setPosition(centre);
        addChild(cover_, 2);
        // A new highlight starts unturned, so the present angle is applied again to set its
        // counter-rotation. It must already be a child, as setRotation climbs from its parent.
        setRotation(getRotation());
    }
    refreshSymbol();
}

void Bubble::refreshSymbol()
{
    // Only plain colours have a symbol: a cloud hides its colour on purpose.
    bool wanted = symbolsShown_ && kind_ == bubble_normal && colour_ >= 0 && colour_ < 5;
    if (symbol_ && !wanted) {
        symbol_->removeFromParent();
        symbol_ = nullptr;
    }
    // A symbol already shown is left alone, so after setColor it still belongs to the old colour;
    // setTo replaces it.
    if (!wanted || symbol_) return;
    symbol_ = BubblePictures::frame(kSymbolFrame[colour_]);
    if (!symbol_) return;
    const Size size = pictureSize();
    symbol_->setScale(RES_SCALE);
    symbol_->setPosition(size.width / 2, size.height / 2);
    // Over the colour, under the highlight, turning with the bubble.
    addChild(symbol_, 1);
}

// Builds the picture without attaching it; setTo scales, centres and adds it. For some kinds the
// colour is no colour but picks a variant, and it is read only here, so setColor alone does not
// change what is drawn.
Node* Bubble::createIcon(const Size& size)
{
    using namespace BubblePictures;
    switch (kind_) {
    case bubble_normal:
        if (colour_ == COLOR_RAINBOW) return frame("bubble_rainbow.png");
        if (colour_ == COLOR_FIREBALL) return fireball();
        return colourFrame(colour_);
    case bubble_save: return frame("bubble_save.png");
    case bubble_pivot: {
        // The holder keeps the normal bubble size while the glass inside is drawn 1.3 times as
        // large. If the skeleton cannot be made, the glass stands alone.
        Node* holder = emptyOfSize(size);
        Node* glass = frame("bubble_transparent.png");
        glass->setScale(1.3f);
        centreOn(holder, glass);
        if (Node* monkey = skeleton("houzipaopao", "idle")) centreOn(holder, monkey);
        return holder;
    }
    case bubble_black: return frame("bubble_black.png");
    case bubble_cloud: {
        Node* glass = frame("bubble_transparent.png");
        Sprite* cloud = frame("yunwu_09.png");
        // The wait is drawn once, so clouds on one field drift out of step.
        float wait = static_cast<float>(2 + 3 * GameRandom::unit());
        if (Animate* change = frameAnimation("cloud_changing"))
            cloud->runAction(RepeatForever::create(Sequence::create(DelayTime::create(wait), change)));
        centreOn(glass, cloud);
        return glass;
    }
    case bubble_blackhole: {
        Sprite* swirl = frame("xuanfeng.png");
        // Seconds for one full turn: -1 spins fastest at 360 degrees a second, -2 at 180, and
        // other values at 60.
        float turn = colour_ == -2 ? 2.0f : colour_ == -1 ? 1.0f : 6.0f;
        swirl->runAction(RepeatForever::create(RotateBy::create(turn, 360)));
        return swirl;
    }
    case bubble_frobble: {
        Node* holder = emptyOfSize(size);
        const char* movement = colour_ == -2 ? "zhengyizhiyan" : colour_ == -1 ? "zhengliangzhiyan" : "tupaopao";
        if (Node* spitter = skeleton("xiaohuaizhu", movement)) centreOn(holder, spitter);
        return holder;
    }
    case bubble_lineblast: {
        Sprite* base = frame("bubble_black.png");
        Sprite* blast = frame("bubble_lineblast.png");
        // Shrinks to 0.65 over 0.2 seconds, then jumps back to full size at once, which reads as a
        // pulse.
        blast->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 0.65f), ScaleTo::create(0, 1))));
        centreOn(base, blast);
        return base;
    }
    case bubble_arcane: return frame("bubble_bomb.png");
    case bubble_rainbow: return frame("bubble_rainbow.png");
    case bubble_fireball: return fireball();
    case bubble_card: {
        Sprite* card = frame("bubble_kapian_bg.png");
        centreOn(card, frame(cardAnimalFrame(colour_)));
        return card;
    }
    // Also catches kinds read from files that have no case here; they are drawn by their colour.
    default: return colourFrame(colour_);
    }
}

Node* Bubble::createCover(const Size& size)
{
    using namespace BubblePictures;
    switch (kind_) {
    case bubble_normal:
        if (colour_ == COLOR_RAINBOW || colour_ == COLOR_FIREBALL) return nullptr;
        return frame("bubble_Highlight.png");
    case bubble_cloud:
    case bubble_blackhole:
    case bubble_frobble:
    case bubble_rainbow:
    case bubble_fireball: return nullptr;
    // Enlarged by the same 1.3 as the glass in createIcon, so the two must change together.
    case bubble_pivot: {
        Node* holder = emptyOfSize(size);
        Node* shine = frame("bubble_Highlight.png");
        shine->setScale(1.3f);
        centreOn(holder, shine);
        return holder;
    }
    case bubble_card: return frame("bubble_kapian_guangze.png");
    default: return frame("bubble_Highlight.png");
    }
}

// Adds up the rotation of the bubble and all its ancestors and gives the highlight the opposite. A
// bubble at 30 degrees in a parent at 10 gives 40, so the highlight is set to -40 and ends
// upright. An ancestor turned later is not noticed until this is called again.
void Bubble::setRotation(float degrees)
{
    Node::setRotation(degrees);
    if (!cover_) return;
    float sum = 0;
    for (Node* n = cover_->getParent(); n; n = n->getParent()) sum += n->getRotation();
    cover_->setRotation(-sum);
}

// The sprite is empty until the delay is over, so nothing shows before then, and it removes itself
// after playing. It is not kept in a field, so setTo leaves a running shine in place and repeated
// calls overlap.
void Bubble::shinning(float delay)
{
    Sprite* shine = Sprite::create();
    const Size size = pictureSize();
    shine->setPosition(size.width / 2, size.height / 2);
    shine->setScale(RES_SCALE);
    addChild(shine, 3);
    Animate* play = BubblePictures::frameAnimation("shinny_bubble");
    if (!play) {
        shine->removeFromParent();
        return;
    }
    shine->runAction(Sequence::create(DelayTime::create(delay), play, RemoveSelf::create()));
}
