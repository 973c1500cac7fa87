#pragma once

#include <functional>

#include "engine/base/base.h"
#include "ui/LayoutDialog.h"

class GameBase;

/// The settings panel of the home screen and the world map, and the pause menu of a level: music and sound
/// effects switches, the colour-blind switch, a leave button whose target depends on the mode, and continue.
class SettingDialog : public LayoutDialog {
public:
    /// Where the dialog was opened.
    enum setting_mode { mode_home = 0, mode_map = 1, mode_ingame = 2 };

    /// A settings dialog for a mode; none when its layout fails to load.
    static SettingDialog* create(int mode);
    explicit SettingDialog(int mode);
    /// Resumes the level's field, when it is the pause menu still holding it.
    ~SettingDialog() override;

    /// The level's field the pause menu resumes when it goes.
    void setBaseMap(GameBase* field);
    /// Runs when the dialog has been dismissed (not when the player leaves the level).
    void setClosedCallback(std::function<void()> callback) { closed_ = std::move(callback); }

    /// How far a switch's knob moves left from on (its place in the layout) to off, in points.
    static constexpr float KNOB_TRAVEL = 138;

private:
    struct Switch {
        const char* panel;
        const char* key;
        bool busy = false;
        engine::ui::Widget* knob = nullptr;
        engine::ui::Button* groove = nullptr;
    };

    bool init() override;
    bool initSwitch(Switch& control, std::function<void(bool)> apply);
    void toggle(Switch& control, const std::function<void(bool)>& apply);
    // Green with the tick when on, grey with the cross when off.
    void showGroove(Switch& control, bool on);
    void onLeave();

    int mode_;
    std::function<void()> closed_;
    engine::RefPtr<GameBase> field_;
    engine::ui::Widget* leave_ = nullptr;
    Switch effects_{"Panel_SFX", "KEY2001"};
    Switch music_{"Panel_Music", "KEY2000"};
    Switch colourBlind_{"Panel_ColourBlind", nullptr};
};
