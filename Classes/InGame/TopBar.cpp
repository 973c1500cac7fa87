/*
 * Builds the strip with the score, the progress bar, the level's kind and the task, then animates
 * it as new numbers arrive. init lays out the fixed pieces, and addProgress turns the three
 * thresholds into mark positions and the score that fills the bar. After that showScore moves the
 * counter, the fill and the shine, and hands a gain in stars to showStar, which starts one flyStar
 * per new star. shownScore_ and shownStars_ hold what is displayed, so calling showScore again
 * with the same numbers changes nothing. loadContent has to run before create, because the shine
 * looks its animation up once, while the bar is built.
 */
#include "InGame/TopBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "InGame/ContentCache.h"
#include "engine/actions/actions.h"
#include "engine/core/core.h"
#include "engine/textures/textures.h"
#include "services/SoundManager.h"
#include "ui/ScrollingNumber.h"

namespace {
constexpr float kBarStart = 218;   // where the bar and the star marks start
constexpr float kBarLength = 231;  // the shine's travel along the bar
constexpr int kStarSounds[3] = {40, 41, 42};
constexpr int kStarLitSound = 43;

std::string format(const char* pattern, int a, int b)
{
    // Two ints in "%d/%d" need at most 23 characters, and snprintf cuts a longer text at the
    // buffer's end.
    char text[48];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

engine::Sprite* frame(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

// A sprite that plays a cached frame animation once and goes.
engine::Sprite* oneShot(const char* animation, float delay)
{
    auto* sprite = engine::Sprite::create();
    engine::Animation* frames = engine::AnimationCache::getInstance()->getAnimation(animation);
    // Without the animation the caller still gets an empty sprite, so it can place and add it
    // without a null check.
    if (!frames) {
        engine::log("TopBar: the animation %s is not loaded", animation);
        return sprite;
    }
    sprite->setVisible(delay <= 0);
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                               engine::Animate::create(frames), engine::RemoveSelf::create()));
    return sprite;
}
} // namespace

void TopBar::loadContent()
{
    // One animation stands for the whole set: when it is cached, the sheet and the other two are
    // taken as loaded too. The sheet comes first below because the animations are put together
    // from sprite frame names.
    if (engine::AnimationCache::getInstance()->getAnimation("progress_shinning")) return;
    cachePlist("ingame/ingame_ui.plist");
    cacheAnimationWithSpriteFrameNames("progress_shinning", "shang-tab-d-t%d.png", 1, 5, 0.1f);
    cacheAnimationWithSpriteFrameNames("xingxingdedao", "xingxingdedao_%02d.png", 1, 7, 0.1f);
    cacheAnimationWithSpriteFrameNames("xingxingdedao2", "xingxingdedao2_%02d.png", 1, 4, 0.1f);
}

TopBar* TopBar::create(float height, int threshold1, int threshold2, int threshold3, const std::string& mode,
                       int goalTotal, int goalCurrent)
{
    const int thresholds[3] = {threshold1, threshold2, threshold3};
    auto* bar = new TopBar();
    return engine::autoreleasedIfInit(bar, bar->init(height, thresholds, mode, goalTotal, goalCurrent));
}

bool TopBar::init(float height, const int thresholds[3], const std::string& mode, int goalTotal, int goalCurrent)
{
    if (!Node::init()) return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(engine::Size(visible.width, height));
    goalTotal_ = goalTotal;
    float y = height / 2;

    engine::Sprite* background = frame("shang-tab.png");
    background->setAnchorPoint(engine::Vec2(0, 1));
    background->setPosition(0, height);
    engine::Size picture = background->getContentSize();
    if (picture.width > 0 && picture.height > 0)
        background->setScale(visible.width / picture.width, height / picture.height);
    addChild(background);

    addScore(y);
    modeIcon_ = frame(mode == "wheel" ? "zc-ui-ty-3.png" : mode == "save" ? "zc-ui-ty-2.png" : "zc-ui-ty-1.png");
    modeIcon_->setPosition(473, y);
    addChild(modeIcon_, 1);

    engine::Sprite* taskPlate = frame("shang-tab-b.png");
    taskPlate->setPosition(558, y);
    addChild(taskPlate);
    taskLabel_ = engine::Label::createWithBMFont("fonts/num_3.fnt", format("%d/%d", goalCurrent, goalTotal),
                                                 engine::TextHAlignment::CENTER);
    taskLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    taskLabel_->setPosition(taskPlate->getContentSize().width / 2, taskPlate->getContentSize().height / 2);
    taskPlate->addChild(taskLabel_);

    addProgress(y, thresholds);
    return true;
}

void TopBar::addScore(float y)
{
    engine::Sprite* plate = frame("shang-tab-a.png");
    plate->setPosition(100, y);
    addChild(plate);
    engine::Label* digits = engine::Label::createWithBMFont("fonts/num_5.fnt", "0", engine::TextHAlignment::CENTER);
    digits->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    counter_ = ScrollingNumber::create(digits, "%d", 0.5f, 0);
    counter_->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(counter_);
}

void TopBar::addProgress(float y, const int thresholds[3])
{
    engine::Sprite* frameSprite = frame("shang-tab-c.png");
    frameSprite->setAnchorPoint(engine::Vec2(0, 0.5f));
    frameSprite->setPosition(213, y);
    addChild(frameSprite);
    float width = frameSprite->getContentSize().width;
    // The marks spread over the frame's width less 20. With a frame 251 wide and thresholds 300,
    // 600 and 1000, length is 231, the marks sit at 218 + 69.3, 218 + 138.6 and 218 + 231, and the
    // full-bar score is 1000 * 251 / 231 = 1086.
    float length = width - 20;
    // a level without a third threshold still gets a bar that can fill
    float third = static_cast<float>(std::max(thresholds[2], 1));
    for (int i = 0; i < 2; ++i) starX_[i] = kBarStart + length * static_cast<float>(thresholds[i]) / third;
    starX_[2] = kBarStart + length;
    // Kept at 1 or more because showScore divides by it; length has its own floor of 1 for a very
    // narrow frame.
    fullBarScore_ = std::max(1, static_cast<int>(third * width / std::max(length, 1.0f)));

    progress_ = engine::ProgressTimer::create(frame("shang-tab-d.png"));
    progress_->setType(engine::ProgressTimer::Type::BAR);
    progress_->setMidpoint(engine::Vec2(0, 0.5f));
    progress_->setBarChangeRate(engine::Vec2(1, 0));
    progress_->setAnchorPoint(engine::Vec2(0, 0.5f));
    progress_->setPosition(kBarStart, y + 1);
    progress_->setPercentage(0);
    addChild(progress_, 1);

    shine_ = engine::Sprite::create();
    shine_->setAnchorPoint(engine::Vec2(0.36f, 0.5f));
    shine_->setPosition(kBarStart, y);
    shine_->setVisible(false);
    if (engine::Animation* glint = engine::AnimationCache::getInstance()->getAnimation("progress_shinning"))
        shine_->runAction(engine::RepeatForever::create(engine::Animate::create(glint)));
    else engine::log("TopBar: the animation progress_shinning is not loaded");
    addChild(shine_, 2);

    for (int i = 0; i < 2; ++i) {
        engine::Sprite* divider = frame("shang-tab-d-3.png");
        divider->setPosition(starX_[i] + 3, y);
        addChild(divider, 2);
    }
    // Lit and unlit marks share a position and the lit one lies one layer higher, so lighting a
    // star only means making it visible. Above them come the bursts at 5 and the flying star at 6.
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* unlit = frame("shang-tab-d-1.png");
        unlit->setPosition(starX_[i], y);
        addChild(unlit, 3);
        litStars_[i] = frame("shang-tab-d-2.png");
        litStars_[i]->setPosition(starX_[i], y);
        litStars_[i]->setVisible(false);
        addChild(litStars_[i], 4);
    }
}

void TopBar::showScore(int score, int stars)
{
    if (score != shownScore_) {
        counter_->setValue(score);
        // Scores below zero or past the full bar stop at its ends. With fullBarScore_ 1086, a
        // score of 543 gives f = 0.5, a fill of 50 percent and the shine at 218 + 115.5.
        float f = std::clamp(static_cast<float>(score) / static_cast<float>(fullBarScore_), 0.0f, 1.0f);
        progress_->setPercentage(f * 100);
        float x = f * kBarLength;
        // The shine is hidden within 5 units of either end; 226 is kBarLength less 5.
        shine_->setVisible(x >= 5 && x <= 226);
        if (shine_->isVisible()) shine_->setPosition(kBarStart + x, shine_->getPositionY());
        shownScore_ = score;
    }
    if (stars > shownStars_) showStar(stars);
}

void TopBar::showStar(int n)
{
    n = std::clamp(n, 0, 3);
    // Going from 1 shown star to n = 3 flies indices 1 and 2 together. The count moves on at once,
    // before the flights land, so a second call in the meantime launches no star twice.
    for (int i = shownStars_; i < n; ++i) flyStar(i);
    shownStars_ = std::max(shownStars_, n);
}

void TopBar::flyStar(int index)
{
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // Positions are in the bar's own space, where y = 0 is its lower edge, so the flight starts
    // well below the bar.
    engine::Vec2 from(win.width / 2, -0.4f * win.height);
    engine::Vec2 to = litStars_[index]->getPosition();
    // Flight time at 1000 units per second.
    float t = (to - from).length() / 1000;

    engine::Sprite* leaving = oneShot("xingxingdedao", 0);
    leaving->setPosition(from);
    addChild(leaving, 5);
    // The burst waits for 0.2 s of growing, t of flight and 0.2 s of shrinking, which is the
    // moment the star's own sequence lights the mark.
    engine::Sprite* arriving = oneShot("xingxingdedao2", t + 0.4f);
    arriving->setPosition(to);
    addChild(arriving, 5);

    engine::Sprite* star = frame("Star-1.png");
    star->setPosition(from);
    star->setScale(0.5f);
    engine::Sprite* lit = litStars_[index];
    int sound = kStarSounds[index];
    star->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 2.0f),
        engine::CallFunc::create([sound] { SoundManager::getInstance()->playEffect(sound); }),
        engine::Spawn::create(engine::MoveTo::create(t, to), engine::RotateBy::create(t, 720 * t),
                              engine::ScaleTo::create(t, 1.0f)),
        engine::ScaleTo::create(0.2f, 0.2f), engine::CallFunc::create([lit] {
            lit->setVisible(true);
            SoundManager::getInstance()->playEffect(kStarLitSound);
        }),
        engine::RemoveSelf::create()));
    addChild(star, 6);
}

void TopBar::showTaskProgress(int current) { taskLabel_->setString(format("%d/%d", current, goalTotal_)); }
