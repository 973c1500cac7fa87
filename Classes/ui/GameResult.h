#pragma once

#include <array>
#include <string>

#include "ui/LayoutDialog.h"

struct LevelData;

/// The result of a won level: its stars and the animals rescued, and the ways on — the next stage, the same
/// again, the map, or the pet dialog to rescue more. Every way out builds a new world map.
class GameResult : public LayoutDialog {
public:
    /// The animals rescued, one count per kind.
    using Animals = std::array<int, 5>;

    /// A result for a level; a text (a win gift's message) floats up over it once.
    static GameResult* create(const LevelData& levelData, const std::string& text);

    /// Shows the stars and the animals, and opens the dialog without the scale animation; the seconds and the
    /// score are kept, not shown.
    void show(int stars, int seconds, int score, const LevelData& levelData, const Animals& animals);
    /// Leaves for the next stage's start dialog on a new map.
    void nextStage();
    /// Leaves for this stage's start dialog on a new map.
    void playAgain();
    /// Leaves for the map.
    void leave();
    /// Leaves for the map with the pet dialog open.
    void rescueMore();
    void backKeyPressed() override;

    /// An animal's picture with its count in the corner.
    static engine::ui::Widget* createDropCard(int kind, int count);
    /// The picture of an animal kind (any other kind shows the first).
    static const char* animalPicture(int kind);

    engine::ui::Widget* getDropContainer() const { return drops_; }
    engine::ui::Widget* getStar(int i) const { return stars_[i]; }
    engine::ui::Widget* getMoreButton() const { return more_; }
    bool isLeaving() const { return leaving_; }

protected:
    GameResult(int map, int stage) : LayoutDialog("ui/game_win.json"), map_(map), stage_(stage) {}
    bool init() override;

private:
    /// Stops the buttons, closes, and once closed builds the map (and whatever opens on it).
    void leaveThen(std::function<void()> afterClosed);
    void floatText(const std::string& text);

    int map_;
    int stage_;
    int starCount_ = 0;
    int seconds_ = 0;
    int score_ = 0;
    bool leaving_ = false;
    engine::ui::Widget* stars_[3] = {};
    engine::ui::Widget* drops_ = nullptr;
    engine::ui::Widget* more_ = nullptr;
    engine::ui::Text* scoreText_ = nullptr;
};

/// A shadowed label of a text in the middle of a node, for an empty list.
void addEmptyText(engine::Node* node, const std::string& text);
