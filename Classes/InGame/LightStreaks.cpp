// The finger's blade trail in the cutting bonus: its points, the slash events and the pointed streak.
#include "InGame/LightStreaks.h"

#include <algorithm>

#include "InGame/CutTheMoon.h"
#include "engine/core/core.h"

using namespace engine;

namespace {
constexpr const char* SPARKS_FILE = "ingame/Particle.plist";
constexpr int SPARKS_ORDER = 10;
// In squared pixels: a finger move that ends less than 5 pixels from the newest trail point is
// ignored.
constexpr float MIN_STEP_SQUARED = 25;
constexpr float TIP_LENGTH = 10;
// One point goes every 0.05 seconds, so a full trail of 16 is down to two points after 14 ticks,
// about 0.7 seconds.
constexpr float REMOVE_SECONDS = 0.05f;
const Color4F CENTRE(1, 1, 1, 1);
const Color4F EDGE(1, 200 / 255.0f, 0, 1);

float contentScale() { return Director::getInstance()->getContentScaleFactor(); }
} // namespace

LightStreaks* LightStreaks::create() { return createWithInit<LightStreaks>(); }

bool LightStreaks::init()
{
    if (!Layer::init()) return false;
    streak_ = DrawNode::create();
    // The points are kept in pixels; the drawing scales them back to design points.
    streak_->setScale(1 / contentScale());
    addChild(streak_);
    sparks_ = ParticleSystem::create(SPARKS_FILE);
    if (sparks_) {
        // The emitter is stopped and hidden until a finger moves, so no sparks show at the layer's
        // origin.
        sparks_->stopSystem();
        sparks_->setVisible(false);
        addChild(sparks_, SPARKS_ORDER);
    } else {
        log("LightStreaks: no spark particles %s", SPARKS_FILE);
    }

    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touches->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touches->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    schedule([this](float dt) { removeNail(dt); }, REMOVE_SECONDS, "removeNail");
    // An interval of 0 runs the drawing every frame, so the trail follows both new and dropped
    // points.
    schedule([this](float dt) { onDraw(dt); }, 0, "onDraw");
    return true;
}

bool LightStreaks::onTouchBegan(Touch* touch, Event*)
{
    current_ = previous_ = convertToNodeSpace(touch->getLocation());
    // Starting again from a single point keeps a new stroke from being joined to what is left of
    // the last one.
    points_.assign(1, current_ * contentScale());
    if (sparks_) {
        sparks_->setPosition(current_);
        sparks_->resetSystem();
    }
    // Claiming the touch is what makes its later move and end events arrive here.
    return true;
}

void LightStreaks::onTouchMoved(Touch* touch, Event*)
{
    current_ = convertToNodeSpace(touch->getLocation());
    previous_ = convertToNodeSpace(touch->getPreviousLocation());
    const Vec2 p = current_ * contentScale();
    // The distance is taken from the last stored point, not the last event, so slow moves add up:
    // two of 3 pixels in one direction give 36, which passes 25.
    if (!points_.empty() && (p - points_.back()).lengthSquared() < MIN_STEP_SQUARED) return;
    addPoint(p);
    if (sparks_) {
        sparks_->setVisible(true);
        sparks_->setPosition(current_);
    }
    // The segment is in this layer's design points, unlike the trail's pixels. The array is local,
    // so a listener must not keep the pointer after the dispatch.
    Vec2 segment[2] = {current_, previous_};
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(CutTheMoon::CHECK_COLLISION_EVENT, segment);
}

void LightStreaks::onTouchEnded(Touch* touch, Event*)
{
    previous_ = convertToNodeSpace(touch->getLocation());
    if (sparks_) sparks_->stopSystem();
}

void LightStreaks::onTouchCancelled(Touch*, Event*) {}

void LightStreaks::addPoint(const Vec2& pixels)
{
    if (points_.size() >= MAX_POINTS) points_.erase(points_.begin());
    points_.push_back(pixels);
}

void LightStreaks::removeNail(float)
{
    // The two points that stay are too few for onDraw, so an idle trail disappears from view.
    if (points_.size() >= 3) points_.erase(points_.begin());
}

void LightStreaks::onDraw(float)
{
    // Clearing comes before the size check; otherwise the last streak would stay on screen once
    // the trail has shrunk to two points.
    streak_->clear();
    const size_t n = points_.size();
    if (n < 3) return;
    std::vector<Vec2> centre = points_;
    // A pointed tip: the newest point reaches a little further along the last step.
    const Vec2 last = (centre[n - 1] - centre[n - 2]).getNormalized();
    // Only the copy is lengthened; the stored point must stay where the finger was, as later steps
    // are measured from it.
    centre[n - 1] += last * (TIP_LENGTH * contentScale());
    // Both outlines start at the oldest point and end at the tip; inner points widen towards the finger.
    std::vector<Vec2> left(n), right(n);
    left[0] = right[0] = centre[0];
    left[n - 1] = right[n - 1] = centre[n - 1];
    for (size_t i = 1; i + 1 < n; ++i) {
        const Vec2 towardsOlder = (centre[i - 1] - centre[i]).getNormalized();
        const Vec2 side(-towardsOlder.y, towardsOlder.x);
        // Half the width at this point, in pixels: points 1 to 6 get 3, point 10 gets 5, and point
        // 14, the last inner one of a full trail, gets 7.
        const float w = std::clamp(static_cast<float>(i) * 0.5f, 3.0f, 8.0f);
        left[i] = centre[i] + side * w;
        right[i] = centre[i] - side * w;
    }
    for (const std::vector<Vec2>* outline : {&left, &right}) {
        for (size_t i = 0; i + 1 < n; ++i) {
            const Vec2 &a = centre[i], &b = centre[i + 1], &oa = (*outline)[i], &ob = (*outline)[i + 1];
            // Each step of each side is a quad split in two, fading from the white centre to the
            // orange edge. At the two ends the outline meets the centre, so one of the pair has no
            // area.
            streak_->drawColoredTriangle(a, CENTRE, oa, EDGE, ob, EDGE);
            streak_->drawColoredTriangle(a, CENTRE, ob, EDGE, b, CENTRE);
        }
    }
}
