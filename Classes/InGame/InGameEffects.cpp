/*
 * Builds the launcher's small effects as sprites that run one action sequence and then remove
 * themselves, so the caller only has to add them to a parent.
 */
#include "InGame/InGameEffects.h"

#include "InGame/BubblePictures.h"

using namespace engine;

namespace InGameEffects {

Node* createShooterSwitchHint()
{
    Node* area = Node::create();
    area->setContentSize(Size(162, 162));
    return area;
}

Sprite* createLightBeams(float delay)
{
    Sprite* beams = Sprite::create();
    beams->setOpacity(0);
    // The zero-length fade acts as a switch, making the sprite fully opaque the moment the delay
    // ends.
    std::vector<FiniteTimeAction*> steps{DelayTime::create(delay), FadeTo::create(0, 255)};
    if (Animate* shine = BubblePictures::frameAnimation("shanliang")) steps.push_back(shine);
    steps.push_back(RemoveSelf::create());
    beams->runAction(Sequence::create(steps));
    return beams;
}

Sprite* createOneShot(const char* animation, float wait)
{
    Sprite* sprite = Sprite::create();
    std::vector<FiniteTimeAction*> steps;
    if (wait > 0) steps.push_back(DelayTime::create(wait));
    // RemoveSelf is added even without the animation, so the sequence is not empty and the sprite
    // still goes away.
    if (Animate* play = BubblePictures::frameAnimation(animation)) steps.push_back(play);
    steps.push_back(RemoveSelf::create());
    sprite->runAction(Sequence::create(steps));
    return sprite;
}

Sprite* createEnergyTrail() { return createOneShot("paotaixuli"); }

} // namespace InGameEffects
