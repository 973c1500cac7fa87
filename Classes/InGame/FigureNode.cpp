#include "InGame/FigureNode.h"

using namespace engine;

std::string FigureNode::currentMovement() const
{
    return figure_ ? figure_->getAnimation()->getCurrentMovementID() : std::string();
}

bool FigureNode::addFigure(const std::string& file, const std::string& skeleton, const Vec2& offset, float scaleX,
                           float scaleY)
{
    if (!ArmatureDataManager::getInstance()->addArmatureFileInfo(file)) {
        log("FigureNode: no animation file \"%s\"", file.c_str());
        return false;
    }
    Armature* figure = Armature::create(skeleton);
    if (!figure) {
        log("FigureNode: no skeleton \"%s\" in \"%s\"", skeleton.c_str(), file.c_str());
        return false;
    }
    figure->setPosition(offset);
    figure->setScale(scaleX, scaleY);
    addChild(figure);
    figure_ = figure;
    return true;
}

void FigureNode::playMovement(const std::string& movement, std::function<void()> then)
{
    stopActionByTag(MOVEMENT_ACTION_TAG);
    if (!figure_) return;
    ArmatureAnimation* animation = figure_->getAnimation();
    animation->setMovementEventCallFunc(nullptr);
    animation->stop();
    if (then) {
        // A file may mark the movement once (a plain end) or looping (a finished round): either ends it here.
        animation->setMovementEventCallFunc([this, then](Armature*, MovementEventType type, const std::string& name) {
            if (type == MovementEventType::START || name != currentMovement()) return;
            // The engine calls a copy of the listener, so clearing it here leaves this call intact.
            figure_->getAnimation()->setMovementEventCallFunc(nullptr);
            figure_->getAnimation()->stop();
            then();
        });
    }
    animation->play(movement);
}
