#pragma once

#include <string>

#include "engine/scene/scene.h"

class ScrollingNumber;

/// The bar over the field: the score counting up with a progress bar whose three star marks light (with a star
/// flying in) as the score passes the level's thresholds, the level's kind and the task as current/total. It
/// owns no rules: the scene feeds it the numbers.
class TopBar : public engine::Node {
public:
    /// A bar of a height for a level's three star thresholds, its mode text ("wheel", "save", else roof stars)
    /// and its task.
    static TopBar* create(float height, int threshold1, int threshold2, int threshold3, const std::string& mode,
                          int goalTotal, int goalCurrent);

    /// A new score and the stars it earns; the counter and the bar follow, new stars fly in.
    void showScore(int score, int stars);
    /// Lights the stars up to n (0 to 3) that are not lit yet, each with its flight.
    void showStar(int n);
    /// The task label shows current over total.
    void showTaskProgress(int current);

    /// The sheet and frame animations the bar shows; loads what is not loaded yet.
    static void loadContent();

    int getShownScore() const { return shownScore_; }
    int getShownStars() const { return shownStars_; }
    /// The score at which the bar is full (a little past the third star).
    int getFullBarScore() const { return fullBarScore_; }
    /// The x of star mark i (0 to 2) in the bar's space.
    float getStarX(int i) const { return starX_[i]; }
    engine::Sprite* getLitStar(int i) const { return litStars_[i]; }
    engine::ProgressTimer* getProgressBar() const { return progress_; }
    engine::Sprite* getShine() const { return shine_; }
    ScrollingNumber* getScoreCounter() const { return counter_; }
    engine::Label* getTaskLabel() const { return taskLabel_; }
    engine::Sprite* getModeIcon() const { return modeIcon_; }

private:
    TopBar() = default;
    bool init(float height, const int thresholds[3], const std::string& mode, int goalTotal, int goalCurrent);
    void addScore(float y);
    void addProgress(float y, const int thresholds[3]);
    void flyStar(int index);

    int shownScore_ = 0;
    int shownStars_ = 0;
    int goalTotal_ = 0;
    int fullBarScore_ = 1;
    float starX_[3] = {0, 0, 0};
    engine::Sprite* litStars_[3] = {nullptr, nullptr, nullptr};
    ScrollingNumber* counter_ = nullptr;
    engine::ProgressTimer* progress_ = nullptr;
    engine::Sprite* shine_ = nullptr;
    engine::Label* taskLabel_ = nullptr;
    engine::Sprite* modeIcon_ = nullptr;
};
