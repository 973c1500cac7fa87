/*
 * Builds the picture of a bubble group from a small table by shape: a base with an animated animal
 * on it and a cover over both. init also resets the cell, members and push values, so a group
 * starts empty and off the field.
 */
#include "InGame/BubbleGroup.h"

#include "InGame/Bubble.h"
#include "InGame/BubblePictures.h"

using namespace engine;

namespace {
struct ShapeLook {
    const char* base;
    const char* animal;
    float animalScale;
    const char* cover;
};

// The shape's number is the row in the table, so the rows must keep the enum's order. A number
// outside 0 to 2 gives null.
const ShapeLook* lookOf(BubbleGroup::group_type shape)
{
    static const ShapeLook looks[] = {
        {"yuanpaopao_01.png", "cangshu", 0.6f, "yuanpaopao_02.png"},
        {"sanjiaopaopao_01.png", "songshu", 1.0f, "sanjiaopaopao_02.png"},
        {"liujiaopaopao_01.png", "tuzi", 0.6f, "liujiaopaopao_02.png"},
    };
    int i = static_cast<int>(shape);
    return i >= 0 && i < 3 ? &looks[i] : nullptr;
}
} // namespace

BubbleGroup* BubbleGroup::create(group_type shape) { return createWithInit<BubbleGroup>(shape); }

bool BubbleGroup::init(group_type shape)
{
    if (!Node::init()) return false;
    shape_ = shape;
    base_ = nullptr;
    cover_ = nullptr;
    column_ = row_ = -1;
    members_.clear();
    pushVector_ = Vec2::ZERO;
    effectDelay_ = 0;

    const ShapeLook* look = lookOf(shape);
    // An unknown shape still makes a valid group, just without pictures or size.
    if (!look) return true;
    base_ = BubblePictures::frame(look->base);
    if (Node* animal = BubblePictures::skeleton(look->animal, "happy")) {
        animal->setScale(look->animalScale);
        // As a child of the base, the animal is also scaled by RES_SCALE: 0.6 becomes about 0.62.
        BubblePictures::centreOn(base_, animal);
    }
    cover_ = BubblePictures::frame(look->cover);

    Size size = (cover_ ? cover_->getContentSize() : base_->getContentSize()) * Bubble::RES_SCALE;
    setContentSize(size);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    for (Node* picture : {base_, cover_}) {
        picture->setScale(Bubble::RES_SCALE);
        picture->setPosition(size.width / 2, size.height / 2);
        addChild(picture);
    }
    return true;
}
