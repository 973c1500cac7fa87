#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "InGame/Bubble.h"
#include "InGame/BubbleGroup.h"
#include "InGame/BubbleMap.h"
#include "InGame/BubbleSet.h"
#include "InGame/LevelData.h"
#include "engine/actions/actions.h"
#include "engine/armature/armature.h"
#include "engine/scene/scene.h"

class Scoring;

/// The bubble field: holds the level's bubbles in a grid, resolves each shot the launcher hands it, scrolls so the
/// lowest rows stay in reach, deals the launcher's colours and reports its states and task progress.
/// The game modes derive from it.
class GameBase : public engine::Node {
public:
    /// The field's states.
    enum map_state {
        map_state_not_init = 0,
        map_state_starting = 1,
        map_state_ready = 2,
        map_state_shooting = 3,
        map_state_preparing = 4,
        map_state_waiting_rotate = 5,
        map_state_task_complete = 6,
        map_state_finish = 7,
    };

    /// What drives the state machine; each is logged by name.
    enum game_event {
        event_shoot_bubble_launch = 0,
        event_shoot_bubble_stop_on_map = 1,
        event_shoot_bubble_fly_out_map = 2,
        event_shoot_bubble_actived = 3,
        event_map_scroll_start = 4,
        event_map_scroll_done = 5,
        event_map_rotate_start = 6,
        event_map_rotate_done = 7,
        event_shoot_bubble_empty = 8,
        event_shoot_bubble_resume = 9,
        event_map_checked = 10,
        event_task_complete = 11,
        event_map_cleard = 12,
    };

    /// The character voices, by occasion.
    enum STYLE_TYPE {
        style_none = 0,
        style_pet_skill = 1,
        style_fireball = 2,
        style_big_burst = 3,
        style_big_drop = 4,
        style_fail = 5,
    };

    /// The six neighbour offsets (column, row) per row parity, as in BeehiveMap::ROUND_OFFSET.
    static const engine::Vec2 ROUND_OFFSET[2][6];
    /// How many rows below the top of the field rectangle the lowest row rests: 9, or 5 in the moving field.
    static int VISIBLE_LINES;
    /// At most this many sections make an aim line.
    static constexpr int AIM_SECTIONS = 10;

    /// The walls a path of a kind bounces on: none for a fireball, the top too in a wheel field.
    static int pathWalls(int kind, bool wheel);
    /// The rectangle a path keeps to: the field rectangle one radius in at the sides, from two diameters under the
    /// launch point up to top.
    static engine::Rect pathRect(const engine::Rect& fieldRect, const engine::Vec2& launchPoint, float top);
    /// Where a standard field's node rests with this many rows: the lowest row VISIBLE_LINES rows under the top.
    static float restY(const engine::Rect& fieldRect, int rows);

    /// What one shot did, for tools and tests: its flight, where it rested, what it touched and classified.
    struct ShotReport {
        /// A bubble as [column, row, kind, colour] when it was classified.
        using Entry = std::array<int, 4>;
        std::vector<engine::Vec2> track;
        int column = -1, row = -1;
        int hitColumn = -1, hitRow = -1;
        bool rested = false;
        std::vector<Entry> burst, fall, triggered;
    };

    using StateChangedCallback = std::function<void(map_state oldState, map_state newState)>;
    using ShowOnTopCallback = std::function<void(engine::Node* node, int order)>;

    /// Lets go of the grid's hold on its bubbles.
    ~GameBase() override;

    // The operations a mode may replace, in this order.
    /// Sets the field up with the launch point and the field rectangle, both in the parent's coordinates.
    virtual bool init(const engine::Vec2& launchPoint, const engine::Rect& fieldRect);
    /// The start's delayed step: the first preparation.
    virtual void onStartGame(float dt);
    /// Enters a state, telling the state-changed callback and the log.
    virtual void changeState(map_state newState);
    /// Takes a bubble off the grid (its node stays where it is); nothing for a bubble that is not on it.
    virtual void removeFromMap(Bubble* bubble);
    /// How many cells a row has.
    virtual int getLineWidth(int row);
    /// The centre of a cell in the field's coordinates.
    virtual engine::Vec2 getBubblePos(int column, int row);
    /// The bubbles everything else hangs from: those of row 0.
    virtual std::vector<Bubble*> getPivots();
    /// The check after a change of the field that may need a scroll.
    virtual void checkMap();
    /// The landing shake around a shot that came to rest at point, flying along direction.
    virtual void onBubbleHit(Bubble* shot, const engine::Vec2& point, const engine::Vec2& direction);
    /// Builds the grid of a level (the field keeps its own copy).
    virtual void setLevelData(const LevelData& level);
    /// Gets the field ready for the next shot.
    virtual void prepare_map_for_shoot();
    void update(float dt) override;

    // Life cycle and shots.
    /// Shows the level and starts its first preparation after 0.2 s.
    void startGame();
    /// Fires a bubble along a direction; false (the launcher keeps it) when it is none or has no path.
    bool shoot_bubble(Bubble* bubble, const engine::Vec2& direction);
    /// The aim line's points for a kind and direction, relative to the launch point.
    std::vector<engine::Vec2> get_aim_line(int kind, const engine::Vec2& direction);
    /// A colour still on the grid for a new launcher bubble, never three times in a row while others remain.
    int randColorInMap();
    /// True when a shot may be fired.
    bool isReady() const { return state_ == map_state_ready && !rotating_; }
    /// Reacts to an event (values above 12 are ignored).
    void handleEvent(game_event event);
    /// The game-over voice, for the game view to call when the level is lost.
    std::function<void()> failCallBack();

    // Grid bookkeeping, used by the special bubbles, pet skills and modes too.
    /// Puts a bubble in its cell; false outside the row's width or when the cell holds another bubble.
    bool addToMap(Bubble* bubble);
    /// addToMap, then the bubble's place, rotation and draw order on the field.
    void addBubble(Bubble* bubble);
    /// Covers its cells with a group picture.
    void addBubbleGroup(BubbleGroup* group);
    /// The bubbles in the six cells around a cell.
    BubbleSet getRoundBubbles(int column, int row);
    /// Empties the grid and forgets the map.
    void clearData();
    /// Remembers where the current shot first scored, in the bucket area's coordinates.
    void mark_scored(const engine::Vec2& point);
    /// Plays a character's voice of a style (0 plays nothing).
    void playEffect(int character, int style);
    /// Sweeps the top row and ends the field once the task is reached.
    void onTaskComplete();

    // Shot resolution, used by the special bubbles and pet skills.
    /// Takes a removed bubble into the shot's sets by kind, with effect delay d.
    void check_removed_bubble(Bubble* bubble, float delay, BubbleSet& specials, BubbleSet& plain, GroupSet& groups);
    /// check_removed_bubble for a blast: plain bubbles burst.
    void check_explode_bubble(Bubble* bubble, float delay, BubbleSet& specials, BubbleSet& burst, GroupSet& groups);
    /// check_removed_bubble for a fall: plain bubbles drop.
    void check_dropped_bubble(Bubble* bubble, float delay, BubbleSet& specials, BubbleSet& fall, GroupSet& groups);
    /// Drops everything no longer hanging from a pivot, with effect delay d.
    void check_drop(float delay, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall);
    /// Bursts bubbles where they are, each after its effect delay.
    void do_explode_bubbles(const BubbleSet& bubbles, bool perBubbleSound);
    /// Hands bubbles to the bucket area; answers the largest effect delay among them.
    float do_drop_bubbles(const BubbleSet& bubbles);
    /// Runs the triggered specials and whatever they set off, then closes the shot.
    void do_active_bubbles(const BubbleSet& trigger, float delay);
    /// Reveals a cloud as the plain bubble of its colour after its effect delay.
    void do_active_cloud(Bubble* cloud);
    /// Frees a group's animal: its members fall and the task advances.
    void do_active_group(BubbleGroup* group, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall);

    // Geometry.
    /// The shot's path with its wall bounces in the field's coordinates; false without a map or path.
    bool get_line_sections(bool aimOnly, int kind, const engine::Vec2& direction, std::vector<engine::Vec2>& out);
    /// The bubbles along the segment a-b (field coordinates), in order.
    std::vector<Bubble*> get_bubbles_on_line_section(const engine::Vec2& a, const engine::Vec2& b);
    /// A point of the parent's space in the field's.
    engine::Vec2 convertParentToNodeSpace(const engine::Vec2& point) const;
    /// A point of the field's space in the parent's.
    engine::Vec2 convertNodeToParentSpace(const engine::Vec2& point) const;

    // Moving field.
    /// Switches the moving field on or off (5 or 9 visible rows for every field).
    void setDropMode(bool on);
    bool getDropMode() const { return movingField_; }
    /// Frames per bubble diameter of the descent (below 1: 48).
    void setMoveSpeed(int framesPerDiameter);
    /// Starts or pauses the descent.
    void setIsStartDrop(bool on) { movingStarted_ = on; }
    bool getIsOver() const { return over_; }
    void setIsOver(bool on) { over_ = on; }
    bool getIsStartDrop() const { return movingStarted_; }
    /// The danger indicator the descent switches between "anquan_2" and "weixian"; none to show nothing.
    void setDangerousLineAnim(engine::Armature* line) { dangerLine_ = line; }
    /// The danger line's height in the parent's coordinates.
    void setDangerousLinePosY(float y) { dangerLineY_ = y; }
    bool isDangerShown() const { return dangerShown_; }
    /// Points the descent sinks per frame.
    float getFallStep() const { return fallStep_; }
    float getDescentSpeed() const { return descentSpeed_; }

    // Tutorial queries.
    /// The colour of the leftmost bubble of the last row; false when the grid is empty.
    bool getColor(int& colour);
    /// A bubble at one end of row (rows - k - 1) and the cell beside it; false when that row has no bubble.
    bool getBesideBall(engine::Vec2& point, int& colour, int& column, int& row, bool fromRight, int k);
    /// Stores the world position of a field point as tutorial point i (0 or 1).
    void getPos(const engine::Vec2& point, int i);
    const engine::Vec2& getTutorialPoint(int i) const { return tutorialPoints_[i == 1 ? 1 : 0]; }

    // Wiring, set by the game view.
    void setScoring(Scoring* scoring) { scoring_ = scoring; }
    Scoring* getScoring() const { return scoring_; }
    void setCharacterId(int id) { characterId_ = id; }
    int getCharacterId() const { return characterId_; }
    void setStateChangedCallback(StateChangedCallback cb) { stateChanged_ = std::move(cb); }
    void setAnimalArrivedCallback(std::function<void()> cb) { animalArrived_ = std::move(cb); }
    void setStarCollectedCallback(std::function<void()> cb) { starCollected_ = std::move(cb); }
    void setMonkeyArrivedCallback(std::function<void()> cb) { monkeyArrived_ = std::move(cb); }
    void setShowOnTopFunc(ShowOnTopCallback cb) { showOnTop_ = std::move(cb); }
    void setColorClearedCallback(std::function<void(int)> cb) { colourCleared_ = std::move(cb); }
    /// The game view's celebrations 1 and 2, played on skill shots, fireballs and big results.
    void setCelebrationCallback(std::function<void(int)> cb) { celebrate_ = std::move(cb); }
    /// Held for the launcher, which calls and clears it on the first swap.
    void setFirstSwapCallback(std::function<void()> cb) { firstSwap_ = std::move(cb); }
    std::function<void()> takeFirstSwapCallback();
    /// Sees every sound effect id the field plays; empty to stop.
    void setEffectObserver(std::function<void(int)> cb) { effectObserver_ = std::move(cb); }

    // State.
    map_state getState() const { return state_; }
    /// The text of a state ("ready").
    static const char* stateToString(map_state state);
    /// The name of an event ("event_map_scroll_start").
    static const char* eventToString(game_event event);
    const LevelData& getLevelData() const { return level_; }
    int getTaskTarget() const { return taskTarget_; }
    int getTaskDone() const { return taskDone_; }
    const std::array<int, 5>& getCardCounts() const { return cardCounts_; }
    int getShots() const { return shots_; }
    int getLineWidthValue() const { return lineWidth_; }
    const std::vector<std::vector<Bubble*>>& getRows() const { return rows_; }
    /// The bubble in a cell of the grid, or none.
    Bubble* getGridBubble(int column, int row) const;
    const std::array<int, 5>& getColorCounts() const { return colourCounts_; }
    BubbleMap* getMap() const { return map_.get(); }
    const engine::Rect& getFieldRect() const { return fieldRect_; }
    const engine::Vec2& getLaunchPoint() const { return launchPoint_; }
    bool isScored() const { return scored_; }
    const engine::Vec2& getScoredPoint() const { return scoredPoint_; }
    bool isRotating() const { return rotating_; }
    bool isScrolling() const { return scrolling_; }
    int getVoiceStyle() const { return voiceStyle_; }
    bool isVoicePlaying() const { return voicePlaying_; }
    const ShotReport& getShotReport() const { return report_; }

    using engine::Node::init;

protected:
    GameBase() = default;

    /// Plays a sound effect by id, now.
    void playSound(int effectId);
    /// Plays a sound effect by id after a delay.
    void playSoundAfter(int effectId, float delay);
    /// Calls fn after delay seconds, as long as the field lives.
    void runAfter(float delay, std::function<void()> fn);
    /// A one-shot effect sprite on the field: wait, play a frame animation, remove.
    engine::Sprite* addEffectSprite(const engine::Vec2& position, float scale, float wait, const char* animation,
                                    int order, bool hiddenUntilPlayed);
    /// Where the task's stars, animals and monkey fly to: near the window's top right corner.
    static engine::Vec2 taskCounterPoint();
    /// The celebration of the game view (1 or 2).
    void celebrate(int which);
    /// A point of the field in the bucket area's coordinates.
    engine::Vec2 toScoringSpace(const engine::Vec2& fieldPoint) const;
    /// Whether a cell is on the grid: 0 <= row < rows and 0 <= column < getLineWidth(row).
    bool isGridCell(int column, int row);
    /// Calls fn(column, row) for each of a cell's six neighbours in table order.
    template <class Fn>
    void forEachNeighbourCell(int column, int row, Fn fn) const
    {
        for (const BeehiveMap::CellPos& o : BeehiveMap::ROUND_OFFSET[BeehiveMap::rowParity(row)])
            fn(column + o.column, row + o.row);
    }

    // Shot resolution steps.
    void flyShot(Bubble* shot, const BubbleMap::ShootTrack& track);
    void onShotStopped(Bubble* shot, Bubble* hit, const engine::Vec2& point);
    void resolveHit(Bubble* shot);
    void check_hit_explode(Bubble* shot, BubbleSet& burst);
    void check_inhale_result(Bubble* shot);
    void handle_hit_result(const BubbleSet& burst, const BubbleSet& fall);
    void bubbleOnForce(const BubbleSet& front, float factor, BubbleSet& reached);
    void finishShotAfter(float delay);
    void recordEntries(const BubbleSet& bubbles, std::vector<ShotReport::Entry>& into) const;
    /// A triggered special whose own reaction comes with its artwork: it leaves after its delay.
    void vanishAfterDelay(Bubble* bubble);

    // Special bubbles met by the resolution.
    Bubble* onBlackholeHit(Bubble* shot, Bubble* blackhole, const engine::Vec2& contact);
    void do_active_blackhole(Bubble* blackhole);
    void do_active_frobble();
    /// A line blast: a flash, lightning across its row, and every bubble of the row blasted a second later.
    void do_active_lineblast(Bubble* b, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall);
    /// A bomb: it explodes and blasts its six neighbours.
    void do_active_arcane(Bubble* b, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall);
    /// A card: counted for its animal, shown on top with the animal's movement, then gone.
    void do_active_card(Bubble* b);
    /// The fireball's flight: straight to the first wall, burning through everything but the monkey.
    bool process_fireball(Bubble* b, const engine::Vec2& direction);
    void flyFireball(Bubble* b, const engine::Vec2& start, const engine::Vec2& end);
    /// Blasts the bubbles still on the grid (the monkey spared when asked) and frees the groups met.
    void blastBubbles(const std::vector<Bubble*>& bubbles, float delay, BubbleSet& trigger, BubbleSet& burst,
                      BubbleSet& fall, bool spareMonkey);
    /// Hands an effect to the layer above the field (nothing without the show-on-top callback).
    void showOnTop(engine::Node* node, int order);
    /// A transparent one-shot effect shown on top at a world point: wait, show, play, remove.
    engine::Sprite* topEffect(const engine::Vec2& world, float scale, float wait, const char* animation, int order);

    // Pet skills.
    /// Runs the skill of a pet-skill bubble where it landed.
    void do_active_petskill(Bubble* b, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall);
    /// Blasts the bubbles around a cell ring by ring, each ring taken from the grid as it is then.
    void blastRings(int column, int row, int rings, float delay, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall);
    void petSkillBurst(Bubble* b, float scale, int rings, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall);
    void petSkillLaser(Bubble* b, int level, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall);
    void petSkillBounce(Bubble* b, int level, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall);
    void petSkillLightning(Bubble* b, int level, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall);

    // Scroll.
    void doMapScroll();
    void doBubblesRise();
    /// Pulls the moving field down so that only its three lowest rows show.
    void bubbleDown();
    /// The moving field's step of one frame: pull down, or sink and test for danger and the end.
    void updateMovingField();
    /// Whether some plain bubble is near enough to the bottom that the field need not be pulled down.
    bool checkIsNeedDown() const;
    /// Moves the field by dy over seconds, between the scroll's two events; replaces a running scroll.
    void runScroll(float dy, float seconds);
    /// Places a level's bubbles; a later bubble in a cell replaces an earlier one.
    void placeBubbles(const std::vector<GraphData>& graph);
    void trimEmptyRows();
    void effectUpate(float dt);

    // Data, in the order of the field table.
    LevelData level_;
    int taskTarget_ = 1;
    int taskDone_ = 0;
    std::array<int, 5> cardCounts_{};
    float fallStep_ = 1.2121212f;
    bool over_ = false;
    engine::RefPtr<Bubble> currentShot_;
    int lineWidth_ = 11;
    float shotSpeed_ = 1500;
    bool rotating_ = false;
    bool scrolling_ = false;
    bool movingField_ = false;
    bool movingStarted_ = false;
    std::vector<std::vector<Bubble*>> rows_;
    std::array<int, 5> colourCounts_{};
    int lastDealtColour_ = -1;
    int repeatCount_ = 0;
    map_state state_ = map_state_not_init;
    engine::Rect fieldRect_;
    engine::Vec2 launchPoint_;
    int shots_ = 0;
    Scoring* scoring_ = nullptr;
    StateChangedCallback stateChanged_;
    std::function<void()> animalArrived_;
    std::function<void()> starCollected_;
    std::function<void()> monkeyArrived_;
    engine::Vec2 lastDirection_;
    int lastShotKind_ = 0;
    ShowOnTopCallback showOnTop_;
    std::function<void(int)> colourCleared_;
    std::unique_ptr<BubbleMap> map_;
    engine::Rect aimRect_;
    bool scored_ = false;
    engine::Vec2 scoredPoint_;
    engine::RefPtr<engine::Armature> dangerLine_;
    float dangerLineY_ = 0;
    bool dangerShown_ = false;
    bool risePending_ = false;
    float descentSpeed_ = 48;
    int characterId_ = 0;
    int voiceStyle_ = 0;
    std::array<engine::Vec2, 2> tutorialPoints_{};
    bool voicePlaying_ = false;
    float voiceTimer_ = 0;
    std::function<void()> firstSwap_;

    // Not in the table: what the game view binds and tools watch.
    std::function<void(int)> celebrate_;
    std::function<void(int)> effectObserver_;
    int lastVoiceDraw_ = -1;
    ShotReport report_;
    // Reused by the support check: each row's width, one mark per cell (row * W + column) and the walk's queue.
    std::vector<int> rowWidths_;
    std::vector<unsigned char> reachedCells_;
    std::vector<int> walk_;
};
