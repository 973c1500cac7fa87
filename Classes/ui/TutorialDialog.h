#pragma once

#include <optional>
#include <string>

#include "InGame/LevelData.h"
#include "ui/LayoutDialog.h"

class GameBase;

/// The picture page shown before a level that brings something new, chosen by a mode number (2 to 15; any other
/// number shows the first page). Its start button starts the field and closes the page.
class TutorialDialog : public LayoutDialog {
public:
    /// The page of a mode for a level (none: not tied to a level). None when the page cannot be read.
    static TutorialDialog* create(int mode, const LevelData* levelData);
    /// The layout file of a mode's page: "ingame/tut_1_<mode>.ExportJson".
    static std::string layoutFileOf(int mode);
    /// The page a mode shows: itself from 2 to 15, else the first.
    static int pageOf(int mode);
    /// The first and last modes with a page of their own.
    static constexpr int FIRST_MODE = 1, LAST_MODE = 15;

    /// The field the start button starts.
    void setBaseMap(GameBase* game) { game_ = game; }
    int getMode() const { return mode_; }

private:
    explicit TutorialDialog(int mode) : LayoutDialog(layoutFileOf(mode)), mode_(mode) {}
    bool init(const LevelData* levelData);
    void onStart();
    void showTurningTip();
    std::string pageKey(const char* prefix) const;

    int mode_;
    std::optional<LevelData> levelData_;
    GameBase* game_ = nullptr;
};
