/*
 * Makes the small sprites, animations and figures that bubble nodes are assembled from. Still
 * pictures come from cached sprite frames, while moving ones look up an animation or a skeleton by
 * name, so the content has to be loaded beforehand. frameAnimation and skeleton can answer null,
 * which callers must check.
 */
#include "InGame/BubblePictures.h"

#include "InGame/Bubble.h"
#include "engine/armature/armature.h"

using namespace engine;

namespace BubblePictures {

Sprite* frame(const std::string& name) { return Sprite::createWithSpriteFrameName(name); }

Sprite* colourFrame(int colour)
{
    // Stage data may reveal a cloud of a colour that has no frame: show the bare glass.
    if (colour < 0 || colour > 4) return frame("bubble_transparent.png");
    return frame(Bubble::BUBBLE_FRAME[colour]);
}

const char* cardAnimalFrame(int animal)
{
    switch (animal) {
    case 1: return "bubble_kapian_dishu.png";
    case 2: return "bubble_kapian_tuzi.png";
    case 3: return "bubble_kapian_xiong.png";
    case 4: return "bubble_kapian_manyu.png";
    default: return "bubble_kapian_houzi.png";
    }
}

Sprite* emptyOfSize(const Size& size)
{
    Sprite* holder = Sprite::create();
    holder->setContentSize(size);
    return holder;
}

void centreOn(Node* holder, Node* child)
{
    // The holder needs its size before this call; resizing it later does not move the child.
    const Size& s = holder->getContentSize();
    child->setPosition(s.width / 2, s.height / 2);
    holder->addChild(child);
}

Sprite* fireball()
{
    Sprite* fire = Sprite::create();
    fire->setAnchorPoint(Vec2(0.5f, 0.3076923f));
    fire->setScale(1.4f);
    // Without the cached animation the sprite is still returned, only empty, so callers need no
    // null check here.
    if (Animate* burn = frameAnimation("fireball_bubble")) fire->runAction(RepeatForever::create(burn));
    return fire;
}

Animate* frameAnimation(const std::string& name)
{
    Animation* animation = AnimationCache::getInstance()->getAnimation(name);
    if (!animation) {
        log("Bubble: no frame animation \"%s\"", name.c_str());
        return nullptr;
    }
    return Animate::create(animation);
}

Node* skeleton(const std::string& name, const std::string& movement)
{
    Armature* figure = Armature::create(name);
    if (!figure) return nullptr;
    figure->getAnimation()->play(movement, -1, 1);
    return figure;
}

} // namespace BubblePictures
