#pragma once

#include <memory>

#include "InGame/InGameLayout.h"
#include "InGame/LevelData.h"
#include "engine/scene/scene.h"

class BottomBar;
class Charactar;
class DialogLayer;
class GameView;
class TopBar;
class TutorialDialog;

/// The screen of one level: the game view between the top and the bottom bar, the level started (power spent,
/// the stage's tutorial page or the time-mode overlay), the pause menu and the back key, and the end of the level
/// turned into stored progress and the result or the failure dialog.
class InGameScene : public engine::Layer {
public:
    /// A scene with the physics world the buckets need, holding a new in-game layer; the caller shows it.
    static engine::Scene* createScene(std::unique_ptr<LevelData> levelData, const Charactar* charactar);
    /// The layer alone; it owns the level data.
    static InGameScene* create(std::unique_ptr<LevelData> levelData, const Charactar* charactar);
    /// The sheets, frame animations and skeletons every level shows.
    static void loadContent();

    /// Shows a node above everything at an order of the top node.
    void showOnTop(engine::Node* node, int order);
    void onScoreChanged(int score, int stars);
    void onTaskProgressChanged(int current);
    void onPetEnergyChanged(float fraction);
    /// Stores what the level earned and opens the result or the failure dialog.
    void onGameEnd(bool won, int stars, int score);
    /// Opens the pause menu.
    void onBtnMenu(engine::Ref* sender);
    /// Plays a lost level on with extra shots.
    void resumeFailedGame(int extra);
    /// Whether a stage's win gift has already been offered.
    static bool IsWinGiftShow(int map, int stage);
    /// Spends the power and opens the stage's tutorial page, or starts the field.
    void onGameStart();
    /// The first time-mode stage's overlay, which starts the field when tapped.
    void setTimeYaPoMode();

    /// Keeps the moving field still while a tutorial page or the time-mode overlay waits for the player.
    void update(float dt) override;

    GameView* getGameView() const { return view_; }
    TopBar* getTopBar() const { return topBar_; }
    BottomBar* getBottomBar() const { return bottomBar_; }
    const LevelData& getLevelData() const { return *levelData_; }
    const InGameLayout& getLayout() const { return layout_; }
    int getFailureCount() const { return failures_; }
    /// The tutorial page open over the field, or none.
    TutorialDialog* getTutorialPage() const;
    /// The time-mode overlay while it is shown, or none.
    engine::LayerColor* getTimeModeOverlay() const { return timeOverlay_; }
    /// How the level last ended in this scene.
    struct End {
        bool won = false;
        /// The stars reported: at least one on a win, none on a loss.
        int stars = 0;
        int score = 0;
    };
    /// How many times the level has ended in this scene (a lost level continued ends again).
    int getEndCount() const { return ends_; }
    const End& getLastEnd() const { return lastEnd_; }

    using engine::Layer::init;

private:
    InGameScene() = default;
    bool init(std::unique_ptr<LevelData> levelData, const Charactar* charactar);
    void addBackground(const engine::Size& visible);
    void addGameView(const engine::Size& visible);
    void addBars(const engine::Size& visible);
    void listenForBackKey();
    void showTaskTutorial();
    void showTutorialPage(int mode, const LevelData* level);
    void dismissTimeModeOverlay();
    void dismissOpenDialogs();
    void onLost(int score);

    std::unique_ptr<LevelData> levelData_;
    const Charactar* charactar_ = nullptr;
    InGameLayout layout_;
    engine::Node* topNode_ = nullptr;
    GameView* view_ = nullptr;
    TopBar* topBar_ = nullptr;
    BottomBar* bottomBar_ = nullptr;
    engine::RefPtr<DialogLayer> openDialog_;
    engine::RefPtr<DialogLayer> tutorialPage_;
    engine::LayerColor* timeOverlay_ = nullptr;
    int failures_ = 0;
    int ends_ = 0;
    End lastEnd_;
};
