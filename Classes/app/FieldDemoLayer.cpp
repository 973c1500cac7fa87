/*
 * Plays a level's field by itself: init builds the stage, starts the field and loads the first
 * bubble, after which touches drive everything. Both aim and fire turn a touch into a launch
 * direction through directionTo, where a zero vector means that the touch cannot fire. A shot that
 * the field accepts empties loaded_, and load() at once puts a new bubble at the launch point. The
 * aim line and the bubble are children of the stage's view, since launchPoint() is given in that
 * view's coordinates.
 */
#include "app/FieldDemoLayer.h"

#include <cmath>

#include "InGame/LevelLoader.h"

using namespace engine;

namespace {
// The launcher only fires between 20 and 160 degrees from the horizontal.
constexpr float LOWEST_ANGLE = 0.3490656f;
constexpr float HIGHEST_ANGLE = 2.7925244f;
constexpr int LAUNCHER_ORDER = 3;

// The aim line's colour index for a loaded bubble: its colour, white for the rainbow.
int aimColourOf(const Bubble* b) { return b->getType() == Bubble::bubble_rainbow ? 5 : b->getColor(); }
} // namespace

FieldDemoLayer* FieldDemoLayer::create(int levelNumber) { return createWithInit<FieldDemoLayer>(levelNumber); }

bool FieldDemoLayer::init(int levelNumber)
{
    if (!Layer::init()) return false;
    FieldStage::loadContent();
    addChild(LayerGradient::create(Color4B(92, 150, 214, 255), Color4B(28, 46, 98, 255)), -1);
    std::unique_ptr<LevelData> level = LevelLoader::load(levelNumber);
    stage_ = FieldStage::build(this, 0, *level);
    // Where the bottom bar and the buckets will stand, under the view.
    LayerColor* bar = LayerColor::create(Color4B(20, 28, 60, 170), FieldStage::VIEW_WIDTH, FieldStage::VIEW_Y);
    stage_.view->addChild(bar, 1);
    // The bar is a child of the view, which starts at y = 122, so -122 puts it on the screen's
    // bottom edge, filling 0 to 122.
    bar->setPosition(0, -FieldStage::VIEW_Y);

    aimLine_ = AimLine::create();
    aimLine_->setPosition(FieldStage::launchPoint());
    aimLine_->hideLine();
    stage_.view->addChild(aimLine_, LAUNCHER_ORDER);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) {
        aim(t->getLocation());
        // Returning true even for a touch that cannot fire keeps the later moves and the release
        // coming here, so a drag may start outside the allowed angles and still end in a shot.
        return true;
    };
    listener->onTouchMoved = [this](Touch* t, Event*) { aim(t->getLocation()); };
    listener->onTouchEnded = [this](Touch* t, Event*) { fire(t->getLocation()); };
    listener->onTouchCancelled = [this](Touch*, Event*) { aimLine_->hideLine(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    stage_.field->startGame();
    load();
    return true;
}

void FieldDemoLayer::load()
{
    loaded_ = Bubble::create(Bubble::bubble_normal, stage_.field->randColorInMap());
    loaded_->setPosition(FieldStage::launchPoint());
    loaded_->setScale(0);
    loaded_->runAction(ScaleTo::create(0.3f, 1.0f));
    // This makes order 7, over the bucket area at 5 and the field at 6, while the aim line at 3
    // stays under both.
    stage_.view->addChild(loaded_.get(), LAUNCHER_ORDER + 4);
}

Vec2 FieldDemoLayer::directionTo(const Vec2& world) const
{
    Vec2 p = stage_.view->convertToNodeSpace(world);
    if (p.y <= 0 || p.y >= FieldStage::VIEW_HEIGHT) return Vec2::ZERO;
    // A touch 100 right of and 100 below the launch point gives (0.707, -0.707), which is turned
    // round to (-0.707, 0.707) and fires up and to the left at 135 degrees.
    Vec2 d = (p - FieldStage::launchPoint()).getNormalized();
    // A touch below the launcher aims as its mirror.
    if (d.y < 0) d = -d;
    float a = std::atan2(d.y, d.x);
    // Both limits are exclusive. A touch level with the launch point has the angle 0 or pi, so it
    // gives zero too.
    return a > LOWEST_ANGLE && a < HIGHEST_ANGLE ? d : Vec2::ZERO;
}

void FieldDemoLayer::aim(const Vec2& world)
{
    Vec2 d = directionTo(world);
    if (!loaded_ || !stage_.field->isReady() || d == Vec2::ZERO) {
        aimLine_->hideLine();
        return;
    }
    aimLine_->showLine(aimColourOf(loaded_.get()), stage_.field->get_aim_line(loaded_->getType(), d));
}

void FieldDemoLayer::fire(const Vec2& world)
{
    // Hidden before the checks, so that a refused shot leaves no line behind.
    aimLine_->hideLine();
    Vec2 d = directionTo(world);
    if (!loaded_ || !stage_.field->isReady() || d == Vec2::ZERO) return;
    // When the field refuses the shot, loaded_ stays as it is and the same bubble can be fired
    // again.
    if (!stage_.field->shoot_bubble(loaded_.get(), d)) return;
    log("FieldDemo: colour %d fired along (%.3f, %.3f)", loaded_->getColor(), d.x, d.y);
    loaded_ = nullptr;
    load();
}
