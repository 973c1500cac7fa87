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
    std::vector<FiniteTimeAction*> steps{DelayTime::create(delay), FadeTo::create(0, 255)};
    if (Animate* shine = BubblePictures::frameAnimation("shanliang")) steps.push_back(shine);
    steps.push_back(RemoveSelf::create());
    beams->runAction(Sequence::create(steps));
    return beams;
}

Sprite* createEnergyTrail()
{
    Sprite* trail = Sprite::create();
    std::vector<FiniteTimeAction*> steps;
    if (Animate* gather = BubblePictures::frameAnimation("paotaixuli")) steps.push_back(gather);
    steps.push_back(RemoveSelf::create());
    trail->runAction(Sequence::create(steps));
    return trail;
}

} // namespace InGameEffects
