/*
 * Fills one static screen from top to bottom with sample nodes, all made in init. A running y is
 * lowered after each row; addRow centres the rows of single bubbles and skills, while the groups
 * and pets are placed by hand because they need more room. On a screen 1138 high the rows stand at
 * 1018, 922, 826, 730, 634 and 538, the groups at about 375 and the pets at 154.
 */
#include "app/GalleryLayer.h"

#include <string>
#include <vector>

#include "InGame/Bubble.h"
#include "InGame/BubbleGroup.h"
#include "InGame/BubblePetSkill.h"
#include "InGame/BubblePictures.h"
#include "app/FieldStage.h"
#include "engine/armature/armature.h"

using namespace engine;

namespace {
// Makes one bubble of the given kind for each colour value, in the order given. The nodes have no
// parent yet; addRow attaches them.
std::vector<Node*> bubbles(Bubble::bubble_type kind, std::initializer_list<int> colours)
{
    std::vector<Node*> out;
    for (int c : colours) out.push_back(Bubble::create(kind, c));
    return out;
}
} // namespace

GalleryLayer* GalleryLayer::create() { return createWithInit<GalleryLayer>(); }

bool GalleryLayer::init()
{
    if (!Layer::init()) return false;
    // Comes before the first bubble is made, since the bubbles draw from this content.
    FieldStage::loadContent();
    const Size win = Director::getInstance()->getWinSize();
    addChild(LayerGradient::create(Color4B(44, 62, 104, 255), Color4B(22, 30, 54, 255)), -1);
    Label* title = Label::createWithSystemFont("Bubble gallery", "Arial", 34);
    title->setPosition(win.width / 2, win.height - 40);
    addChild(title);

    float y = win.height - 120;
    const float step = 96;
    addRow(y, "colours", bubbles(Bubble::bubble_normal, {0, 1, 2, 3, 4, 10, 11}));
    y -= step;
    // Seven kinds with one bubble each are gathered into a single list, so that addRow centres
    // them as one row.
    std::vector<Node*> specials = bubbles(Bubble::bubble_save, {0});
    for (Node* n : bubbles(Bubble::bubble_black, {-1})) specials.push_back(n);
    for (Node* n : bubbles(Bubble::bubble_lineblast, {-1})) specials.push_back(n);
    for (Node* n : bubbles(Bubble::bubble_arcane, {-1})) specials.push_back(n);
    for (Node* n : bubbles(Bubble::bubble_rainbow, {-1})) specials.push_back(n);
    for (Node* n : bubbles(Bubble::bubble_fireball, {-1})) specials.push_back(n);
    for (Node* n : bubbles(Bubble::bubble_pivot, {-1})) specials.push_back(n);
    addRow(y, "specials", specials);
    y -= step;
    addRow(y, "clouds", bubbles(Bubble::bubble_cloud, {0, 1, 2, 3, 4}));
    y -= step;
    std::vector<Node*> counters = bubbles(Bubble::bubble_blackhole, {-3, -2, -1});
    for (Node* n : bubbles(Bubble::bubble_frobble, {-2, -1, 0})) counters.push_back(n);
    addRow(y, "counters", counters);
    y -= step;
    addRow(y, "cards", bubbles(Bubble::bubble_card, {0, 1, 2, 3, 4}));
    y -= step;
    std::vector<Node*> skills;
    for (int id = 1; id <= 5; ++id) skills.push_back(BubblePetSkill::create(id, 1, 3));
    addRow(y, "skills", skills);
    // A larger drop than one step, as the groups reach beyond a single cell; their caption goes 95
    // over the anchors instead of the usual 38.
    y -= step * 1.7f;

    // The groups take several cells: lay them out by hand, each over its anchor cell.
    addCaption(y + 95, "groups");
    // Anchors at 120, 320 and 520 are centred on a screen 640 wide.
    float x = 120;
    for (auto shape : {BubbleGroup::group_circle, BubbleGroup::group_triangle, BubbleGroup::group_hexagon}) {
        BubbleGroup* group = BubbleGroup::create(shape);
        group->setPosition(x, y);
        addChild(group);
        x += 200;
    }

    // The five pets idling, as their files draw them (the game shifts each by its own offset).
    y -= step * 2.3f;
    addCaption(y + 95, "pets");
    // Five places 112 apart run from 96 to 544, again centred on 320.
    x = 96;
    for (const char* pet : {"zhadanhou", "dishu", "tuzijun", "beijixiong", "dianman"}) {
        ArmatureDataManager::getInstance()->addArmatureFileInfo(std::string("ingame/pets/") + pet + ".json");
        // The pet's file is registered just before its skeleton is asked for by name. A pet
        // without a skeleton leaves its place empty, because x moves on either way and the others
        // keep their positions.
        if (Node* figure = BubblePictures::skeleton(pet, "daiji")) {
            figure->setPosition(x, y);
            addChild(figure);
        }
        x += 112;
    }
    return true;
}

void GalleryLayer::addCaption(float y, const char* caption)
{
    Label* label = Label::createWithSystemFont(caption, "Arial", 18);
    // The left-middle anchor makes every caption start at x = 16, however long its text is.
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(16, y);
    label->setColor(Color3B(190, 205, 235));
    addChild(label);
}

void GalleryLayer::addRow(float y, const char* caption, const std::vector<Node*>& items)
{
    addCaption(y + 38, caption);
    const float spacing = 76;
    // The gaps, not the items, make up the width: seven items take 6 * 76 = 456, so on a screen
    // 640 wide they run from 92 to 548.
    float x = (Director::getInstance()->getWinSize().width - spacing * (items.size() - 1)) / 2;
    for (Node* item : items) {
        // A null item takes no place and the next one moves up into it, though the width above
        // still counted it.
        if (!item) continue;
        item->setPosition(x, y);
        addChild(item);
        x += spacing;
    }
}
