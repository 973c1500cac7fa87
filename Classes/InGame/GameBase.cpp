// The field's life cycle, state machine, voices, sounds and tutorial queries.
#include "InGame/GameBase.h"

#include "InGame/BubblePictures.h"
#include "InGame/Scoring.h"
#include "services/GameRandom.h"
#include "services/SoundManager.h"

using namespace engine;

// First index is the row's parity, since neighbouring rows are shifted by half a cell. With parity
// 0, column 4 touches columns 3 and 4 in the rows above and below; with parity 1 it touches
// columns 4 and 5. The two side neighbours are the same for both.
const Vec2 GameBase::ROUND_OFFSET[2][6] = {
    {{-1, -1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}},
    {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}, {1, 1}},
};

// One value shared by all fields, which init leaves alone: a later field starts with what the last
// setDropMode call left here.
int GameBase::VISIBLE_LINES = 9;

namespace {
// A character voice keeps the other effects down this long.
constexpr float VOICE_SECONDS = 2.0f;
// The delay before the first preparation of a level.
constexpr float START_DELAY = 0.2f;

// Voice effect ids by character (1 to 3) and style (1 to 5); style 3 has three takes.
struct VoiceTable {
    int style1, style2, style3[3], style4, style5;
};
const VoiceTable VOICES[3] = {
    {76, 77, {78, 79, 80}, 81, 82},
    {62, 63, {64, 65, 66}, 67, 68},
    {69, 70, {71, 72, 73}, 74, 75},
};
} // namespace

// Clears the scoring link and most of the callbacks, so the game view has to bind those after this
// call or they are lost. The state and the moving field's switch are not touched here.
bool GameBase::init(const Vec2& launchPoint, const Rect& fieldRect)
{
    if (!Node::init()) return false;
    rotating_ = scrolling_ = scored_ = false;
    taskTarget_ = 1;
    taskDone_ = 0;
    cardCounts_.fill(0);
    map_.reset();
    scoring_ = nullptr;
    stateChanged_ = nullptr;
    animalArrived_ = nullptr;
    starCollected_ = nullptr;
    monkeyArrived_ = nullptr;
    colourCleared_ = nullptr;
    currentShot_ = nullptr;
    shots_ = 0;
    shotSpeed_ = 1500;
    colourCounts_.fill(0);

    fieldRect_ = fieldRect;
    launchPoint_ = launchPoint;
    setAnchorPoint(Vec2(0.5f, 1));
    // Places the node at the middle of the rectangle's top edge: a rectangle from x 0 to 640 with
    // its top at 960 puts it at (320, 960).
    setPosition(fieldRect.getMidX(), fieldRect.getMaxY());
    scheduleUpdate();

    descentSpeed_ = 48;
    movingStarted_ = dangerShown_ = over_ = risePending_ = false;
    voiceStyle_ = 0;
    voicePlaying_ = false;
    voiceTimer_ = 0;
    return true;
}

const char* GameBase::stateToString(map_state state)
{
    switch (state) {
    case map_state_not_init: return "not_init";
    case map_state_starting: return "starting";
    case map_state_ready: return "ready";
    case map_state_shooting: return "shooting";
    case map_state_preparing: return "preparing";
    case map_state_waiting_rotate: return "waiting_rotate";
    case map_state_task_complete: return "task_complete";
    case map_state_finish: return "finish";
    }
    return "unknown";
}

const char* GameBase::eventToString(game_event event)
{
    switch (event) {
    case event_shoot_bubble_launch: return "event_shoot_bubble_launch";
    case event_shoot_bubble_stop_on_map: return "event_shoot_bubble_stop_on_map";
    case event_shoot_bubble_fly_out_map: return "event_shoot_bubble_fly_out_map";
    case event_shoot_bubble_actived: return "event_shoot_bubble_actived";
    case event_map_scroll_start: return "event_map_scroll_start";
    case event_map_scroll_done: return "event_map_scroll_done";
    case event_map_rotate_start: return "event_map_rotate_start";
    case event_map_rotate_done: return "event_map_rotate_done";
    case event_shoot_bubble_empty: return "event_shoot_bubble_empty";
    case event_shoot_bubble_resume: return "event_shoot_bubble_resume";
    case event_map_checked: return "event_map_checked";
    case event_task_complete: return "event_task_complete";
    case event_map_cleard: return "event_map_cleard";
    }
    return "unknown";
}

// The new state is stored before the callback runs, so a callback that asks getState sees it. If
// the callback changes the state again, the inner change is logged before the outer one.
void GameBase::changeState(map_state newState)
{
    map_state old = state_;
    state_ = newState;
    if (stateChanged_) stateChanged_(old, newState);
    log("GameBase::changeState( %s -> %s )", stateToString(old), stateToString(newState));
}

// A shot's round goes ready, shooting, preparing and back to ready. Landing or flying out starts
// the preparing; a finished check, scroll or rotation ends it. Events that come in a state they
// don't fit are mostly dropped, or only update their flag.
void GameBase::handleEvent(game_event event)
{
    if (event < event_shoot_bubble_launch || event > event_map_cleard) return;
    log("GameBase::handleEvent( %s )", eventToString(event));
    switch (event) {
    case event_shoot_bubble_launch: changeState(map_state_shooting); break;
    case event_shoot_bubble_fly_out_map:
        // Only a shot still in flight can be closed, so a second report for the same shot changes
        // nothing.
        if (state_ != map_state_shooting) break;
        changeState(map_state_preparing);
        // Special bubbles that leave the field don't count as a lost shot.
        if (lastShotKind_ == Bubble::bubble_normal && scoring_) scoring_->onShootLost();
        do_active_frobble();
        // The moving field doesn't wait for a scroll after a lost shot: this nested event takes
        // preparing to ready at once, before the map is prepared.
        if (movingField_) handleEvent(event_map_scroll_done);
        prepare_map_for_shoot();
        break;
    case event_shoot_bubble_actived:
        if (state_ != map_state_shooting) break;
        changeState(map_state_preparing);
        do_active_frobble();
        if (movingField_) {
            if (risePending_) {
                // Cleared before the call, so one request gives one rise.
                risePending_ = false;
                doBubblesRise();
            } else {
                handleEvent(event_map_scroll_done);
            }
        } else {
            prepare_map_for_shoot();
        }
        break;
    case event_map_scroll_start: scrolling_ = true; break;
    case event_map_scroll_done:
        scrolling_ = false;
        // In other states only the flag drops; a scroll that ends while a shot flies must not make
        // the field ready.
        if (state_ == map_state_starting || state_ == map_state_preparing) changeState(map_state_ready);
        break;
    case event_map_rotate_start: rotating_ = true; break;
    case event_map_rotate_done:
        rotating_ = false;
        if (state_ == map_state_preparing || state_ == map_state_waiting_rotate) changeState(map_state_ready);
        break;
    case event_map_checked:
        if (state_ == map_state_starting) changeState(map_state_ready);
        else if (state_ == map_state_preparing) changeState(rotating_ ? map_state_waiting_rotate : map_state_ready);
        break;
    case event_task_complete: changeState(map_state_task_complete); break;
    case event_map_cleard: changeState(map_state_finish); break;
    // These three are logged but change no state.
    case event_shoot_bubble_stop_on_map:
    case event_shoot_bubble_empty:
    case event_shoot_bubble_resume: break;
    }
}

void GameBase::startGame()
{
    // The state must be starting before the delayed step runs, because event_map_checked and
    // event_map_scroll_done lead to ready only from starting or preparing.
    changeState(map_state_starting);
    scheduleOnce([this](float dt) { onStartGame(dt); }, START_DELAY, "GameBase::onStartGame");
}

void GameBase::onStartGame(float) { prepare_map_for_shoot(); }

void GameBase::update(float dt)
{
    effectUpate(dt);
    updateMovingField();
}

void GameBase::effectUpate(float dt)
{
    if (!voicePlaying_) return;
    voiceTimer_ += dt;
    // Lifts the damping set by playEffect; the timer goes back to zero so that the next voice
    // counts its full time.
    if (voiceTimer_ > VOICE_SECONDS) {
        SoundManager::getInstance()->effectCountFlag(false);
        voicePlaying_ = false;
        voiceTimer_ = 0;
    }
}

void GameBase::playEffect(int character, int style)
{
    if (style < style_pet_skill || style > style_fail) return;
    log("================== charatar_id = %d  style_type = %d ====================", character, style);
    int take = 0;
    if (style == style_big_burst) {
        // A different take from the last one. The shared generator is not re-seeded from the clock here, so a run
        // with a fixed seed plays the same voices.
        do {
            take = GameRandom::pick(3);
        } while (take == lastVoiceDraw_);
        lastVoiceDraw_ = take;
        log("rand num is %d", take);
    }
    if (character >= 1 && character <= 3) {
        const VoiceTable& v = VOICES[character - 1];
        // Styles count from 1 and the array from 0. Character 2 with style 3 and take 1 plays 65;
        // character 3 with style 4 plays 74.
        const int ids[5] = {v.style1, v.style2, v.style3[take], v.style4, v.style5};
        playSound(ids[style - 1]);
    }
    voicePlaying_ = true;
    SoundManager::getInstance()->effectCountFlag(true);
}

// The returned function holds a reference to the field, which lives at least as long as the
// function does; storing it in the field itself would form a cycle. The recorded style makes the
// voice sound once, however often the function is called.
std::function<void()> GameBase::failCallBack()
{
    RefPtr<GameBase> self(this);
    return [self] {
        if (self->voiceStyle_ != style_none) return;
        self->voiceStyle_ = style_fail;
        self->playEffect(self->characterId_, style_fail);
    };
}

std::function<void()> GameBase::takeFirstSwapCallback()
{
    std::function<void()> cb = std::move(firstSwap_);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly. A second
    // call then returns an empty function, which the caller must test before calling.
    firstSwap_ = nullptr;
    return cb;
}

void GameBase::setDropMode(bool on)
{
    movingField_ = on;
    VISIBLE_LINES = on ? 5 : 9;
}

// The step is one bubble diameter, 640 / 11 points, divided by the frames it takes. 48 frames give
// 640 / 528 = 1.2121 points, the same as the default; 24 frames give 2.4242. Values below 1 take
// the default, which also avoids a division by zero.
void GameBase::setMoveSpeed(int framesPerDiameter)
{
    if (framesPerDiameter < 1) {
        descentSpeed_ = 48;
        fallStep_ = 1.2121212f;
    } else {
        descentSpeed_ = static_cast<float>(framesPerDiameter);
        fallStep_ = 640.0f / (framesPerDiameter * 11.0f);
    }
}

// Searches from the last row upwards, so empty rows at the end are skipped. On false, colour keeps
// its old value.
bool GameBase::getColor(int& colour)
{
    for (auto row = rows_.rbegin(); row != rows_.rend(); ++row) {
        for (Bubble* b : *row) {
            if (!b) continue;
            colour = b->getColor();
            return true;
        }
    }
    return false;
}

// k counts rows up from the last: with 6 rows, k = 1 looks at row 4. The cell reported lies one
// row below the bubble found and one column further in the scan's direction, so column 3 from the
// left gives column 4 of row 5. The outputs are written only on success.
bool GameBase::getBesideBall(Vec2& point, int& colour, int& column, int& row, bool fromRight, int k)
{
    int r = static_cast<int>(rows_.size()) - k - 1;
    if (r < 0 || r >= static_cast<int>(rows_.size())) return false;
    const std::vector<Bubble*>& cells = rows_[r];
    Bubble* found = nullptr;
    if (fromRight) {
        for (auto it = cells.rbegin(); it != cells.rend() && !found; ++it) found = *it;
    } else {
        for (auto it = cells.begin(); it != cells.end() && !found; ++it) found = *it;
    }
    if (!found) return false;
    const Size& size = found->getContentSize();
    const Vec2& p = found->getPosition();
    colour = found->getColor();
    // The point is the lower corner of the bubble's box on the side of that cell: centre (100,
    // -200) with a size of 58 gives (129, -229) from the left.
    point = Vec2(fromRight ? p.x - size.width / 2 : p.x + size.width / 2, p.y - size.height / 2);
    column = found->getColumn() + (fromRight ? -1 : 1);
    row = found->getRow() + 1;
    return true;
}

// The conversion happens now, so the stored point does not follow the field when it moves later.
void GameBase::getPos(const Vec2& point, int i)
{
    if (i < 0 || i > 1) return;
    tutorialPoints_[i] = convertToWorldSpace(point);
}

void GameBase::playSound(int effectId)
{
    if (effectObserver_) effectObserver_(effectId);
    SoundManager::getInstance()->playEffect(effectId, false);
}

void GameBase::playSoundAfter(int effectId, float delay)
{
    // Without a delay the sound plays within this call, not through an action.
    if (delay <= 0) {
        playSound(effectId);
        return;
    }
    runAfter(delay, [this, effectId] { playSound(effectId); });
}

void GameBase::runAfter(float delay, std::function<void()> fn)
{
    // The wait is an action of the field node, so stopping the node's actions also drops fn. That
    // tie is what lets callers capture this.
    runAction(Sequence::create(DelayTime::create(std::max(0.0f, delay)), CallFunc::create(std::move(fn))));
}

// The sprite removes itself as the last step, so a caller that keeps the pointer longer needs its
// own reference. If the animation is missing, it goes right after the wait.
Sprite* GameBase::addEffectSprite(const Vec2& position, float scale, float wait, const char* animation, int order,
                                  bool hiddenUntilPlayed)
{
    Sprite* sprite = Sprite::create();
    sprite->setPosition(position);
    sprite->setScale(scale);
    if (hiddenUntilPlayed) sprite->setOpacity(0);
    std::vector<FiniteTimeAction*> steps{DelayTime::create(std::max(0.0f, wait))};
    // A fade of zero length serves as a switch: the sprite turns opaque just as its animation
    // starts.
    if (hiddenUntilPlayed) steps.push_back(FadeTo::create(0, 255));
    if (Animate* play = BubblePictures::frameAnimation(animation)) steps.push_back(play);
    steps.push_back(RemoveSelf::create());
    sprite->runAction(Sequence::create(steps));
    addChild(sprite, order);
    return sprite;
}

Vec2 GameBase::taskCounterPoint()
{
    const Size win = Director::getInstance()->getWinSize();
    // In a window of 640 by 960 this is (540, 930).
    return Vec2(win.width - 100, win.height - 30);
}

void GameBase::celebrate(int which)
{
    if (celebrate_) celebrate_(which);
}

Vec2 GameBase::toScoringSpace(const Vec2& fieldPoint) const
{
    Vec2 world = convertToWorldSpace(fieldPoint);
    // Without a bucket area the world point is returned unchanged.
    return scoring_ ? scoring_->convertToNodeSpace(world) : world;
}
