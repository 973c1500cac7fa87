/*
 * Runs the settings panel and the pause menu with one class, where mode_ picks the layout, the
 * leave button's look and its target. The three switches share initSwitch() and toggle(); each
 * differs in its panel, its settings key and the function that applies the new value. The pause
 * menu also holds the level's field and starts it again from the destructor, so every way of
 * closing resumes play unless onLeave() has let go of the field first.
 */
#include "ui/dialogs/SettingDialog.h"

#include "app/ColourBlindMode.h"
#include "InGame/GameBase.h"
#include "engine/actions/actions.h"
#include "engine/core/core.h"
#include "services/ActionManagerExx.h"
#include "services/LanguageUtil.h"
#include "services/PurchaseUtil.h"
#include "services/SoundManager.h"
#include "state/GameSettings.h"
#include "ui/ScreenLinks.h"

namespace {
constexpr int kClickSound = 54;
constexpr float kKnobSeconds = 0.3f;
const char* const kRoot = "Image_29/";
const char* const kGrooveOn = "ui/setting/track.png";
const char* const kGrooveOff = "ui/setting/track_off.png";

// The world map and the pause menu share a layout; only the home screen has its own.
const char* layoutFile(int mode)
{
    return mode == SettingDialog::mode_home ? "ui/set-up-fengmian.json" : "ui/set-up-youxiui.json";
}

// The default case serves the pause menu. firstText() has to be kept in step with this choice,
// since picture and text sit on the same button.
const char* firstCaption(int mode)
{
    switch (mode) {
    case SettingDialog::mode_home: return "ui/zc-UI-anniu-zi-tuchuyouxi.png";
    case SettingDialog::mode_map: return "ui/zc-UI-anniu-zi-fanghuishouye.png";
    default: return "ui/ui-fhdtt.png";
    }
}

const char* firstText(int mode)
{
    switch (mode) {
    case SettingDialog::mode_home: return "setting_exit";
    case SettingDialog::mode_map: return "setting_home";
    default: return "setting_map";
    }
}

std::string text(const char* key) { return LanguageUtil::getInstance()->getLocalizedString(key); }
} // namespace

SettingDialog* SettingDialog::create(int mode)
{
    auto* dialog = new SettingDialog(mode);
    return engine::autoreleasedIfInit(dialog, dialog->init());
}

SettingDialog::SettingDialog(int mode)
    : LayoutDialog(layoutFile(mode), "daikai", true), mode_(mode)
{
}

// field_ is a counted reference, so the field is still alive here even if its scene has already
// released it. It is null when none was set or the player left the level.
SettingDialog::~SettingDialog()
{
    if (field_) field_->setIsStartDrop(true);
}

void SettingDialog::setBaseMap(GameBase* field) { field_ = field; }

bool SettingDialog::init()
{
    if (!LayoutDialog::init()) return false;
    setDismissOnClickOutbounds(false, true);
    const std::string root = kRoot;
    auto* close = widget<engine::ui::Widget>(root + "Panel_Title/Button_Close");
    auto* title = widget<engine::ui::Text>(root + "Panel_Title/TitleLabel");
    leave_ = widget<engine::ui::Widget>(root + "Panel_Btn_1st/Button_BG");
    auto* leaveCaption = widget<engine::ui::ImageView>(root + "Panel_Btn_1st/Button_BG/Button_Title");
    auto* leaveText = widget<engine::ui::Text>(root + "Panel_Btn_1st/Button_BG/Text_Caption");
    auto* goOn = widget<engine::ui::Widget>(root + "Panel_Btn_2nd/Button_BG");
    auto* goOnCaption = widget<engine::ui::ImageView>(root + "Panel_Btn_2nd/Button_BG/Button_Title");
    auto* goOnText = widget<engine::ui::Text>(root + "Panel_Btn_2nd/Button_BG/Text_Caption");
    if (!close || !title || !leave_ || !leaveCaption || !leaveText || !goOn || !goOnCaption || !goOnText) return false;

    SoundManager* sound = SoundManager::getInstance();
    // A switch whose widgets are missing makes the whole dialog fail. The functions passed here
    // only apply a value; toggle() stores the keyed ones.
    if (!initSwitch(effects_, [sound](bool on) { sound->setEffectOn(on); }) ||
        !initSwitch(music_, [sound](bool on) { sound->setMusicOn(on); }) ||
        !initSwitch(colourBlind_, [](bool on) { ColourBlindMode::set(on); }))
        return false;

    title->setString(text("setting_title"));
    leaveCaption->loadTexture(firstCaption(mode_));
    leaveText->setString(text(firstText(mode_)));
    goOnCaption->loadTexture("ui/zc-UI-anniu-zi-jixuyouxi.png");
    goOnText->setString(text("setting_continue"));

    onTapped(close, [this] { dismiss(true); });
    onTapped(leave_, [this] { onLeave(); });
    onTapped(goOn, [this] { dismiss(true); });
    // closed_ is read when the dialog goes, not now. A callback set after create() is therefore
    // still heard, and onLeave() can silence it by clearing the member.
    onDimissed([this] {
        if (closed_) closed_();
    });
    return true;
}

// Binds a switch to its panel and shows the stored state. The tap handler keeps a reference to the
// control, so it must be a member of the dialog and not a temporary.
bool SettingDialog::initSwitch(Switch& control, std::function<void(bool)> apply)
{
    const std::string panel = std::string(kRoot) + control.panel + "/";
    control.knob = widget<engine::ui::Widget>(panel + "Button_Bar");
    control.groove = widget<engine::ui::Button>(panel + "Button_BG");
    auto* name = widget<engine::ui::Text>(panel + "Text_Name");
    if (!control.knob || !control.groove || !name) return false;
    // The null test has to come first, as building a std::string from a null pointer is undefined.
    const char* label = control.key == nullptr             ? "setting_colour_blind"
                        : std::string(control.key) == "KEY2000" ? "setting_music"
                                                                : "setting_effects";
    name->setString(text(label));
    bool on = control.key ? GameSettings::getInstance()->getBoolForKey(control.key) : ColourBlindMode::isOn();
    // The layout places the knob at on, so only off needs a shift: a knob laid out at x 200 starts
    // at 62.
    if (!on) control.knob->setPositionX(control.knob->getPositionX() - KNOB_TRAVEL);
    showGroove(control, on);
    onTouchEnded(control.groove, [this, &control, apply] { toggle(control, apply); });
    return true;
}

// Flips the stored value instead of tracking one in the dialog, then moves the knob, changes the
// groove and applies the result. The colour-blind switch has no key, so for it ColourBlindMode is
// both the source and, through apply, the target.
void SettingDialog::toggle(Switch& control, const std::function<void(bool)>& apply)
{
    // A knob still moving ignores the tap, click included.
    if (control.busy) return;
    SoundManager::getInstance()->playEffect(kClickSound);
    GameSettings* settings = GameSettings::getInstance();
    bool wasOn = control.key ? settings->getBoolForKey(control.key) : ColourBlindMode::isOn();
    if (control.key) settings->setBoolForKey(control.key, !wasOn, true);
    // Stays set until the callback at the end of the 0.3 second move, so one tap is finished
    // before the next counts.
    control.busy = true;
    Switch* moving = &control;
    // The move is relative: 138 points left when switching off, the same distance right when
    // switching on, which brings the knob back to its layout place.
    auto* move = engine::EaseExponentialOut::create(
        engine::MoveBy::create(kKnobSeconds, engine::Vec2(wasOn ? -KNOB_TRAVEL : KNOB_TRAVEL, 0)));
    control.knob->runAction(
        engine::Sequence::create(move, engine::CallFunc::create([moving] { moving->busy = false; })));
    showGroove(control, !wasOn);
    apply(!wasOn);
}

void SettingDialog::showGroove(Switch& control, bool on)
{
    const char* groove = on ? kGrooveOn : kGrooveOff;
    control.groove->loadTextures(groove, groove, "");
}

// Starts the closing first, then goes where the mode leads: out of the game, to the home screen or
// to the world map.
void SettingDialog::onLeave()
{
    dismiss(true);
    switch (mode_) {
    case mode_home:
        // The flag has to be set before exitGame(), which may not return.
        GameSettings::getInstance()->setBoolForKey("KEY2011", true, true);
        PurchaseUtil::getInstance()->exitGame();
        break;
    case mode_map: ScreenLinks::showHome(); break;
    default:
        // Leaving the level: the field must not resume and the scene must not hear the menu close.
        leave_->setTouchEnabled(false);
        closed_ = nullptr;
        // Releasing the field here keeps the destructor from starting the drop again in a level
        // being left.
        field_ = nullptr;
        ScreenLinks::showWorldMap(nullptr);
        break;
    }
}
