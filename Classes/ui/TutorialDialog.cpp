/*
 * Turns a mode number into a page number, from which the layout file name and both text keys are
 * built. init fills in the page and hooks up two steps: the start button starts the field and
 * dismisses the page, and the dismissal callback may then lay a one-time turning tip over the
 * scene. The field has to be set with setBaseMap before the start button is tapped, or the page
 * just closes.
 */
#include "ui/TutorialDialog.h"

#include "InGame/GameBase.h"
#include "services/LanguageUtil.h"
#include "state/GameSettings.h"
#include "ui/TutorialTipLayer.h"

namespace {
constexpr int kContinueCaptionMode = 13;
constexpr int kTurningTipStage = 1;
constexpr int kTipOrder = 255;
} // namespace

// Modes 2 to 15 stand for themselves; 0, 1 and 16 all give page 1.
int TutorialDialog::pageOf(int mode) { return mode < 2 || mode > LAST_MODE ? FIRST_MODE : mode; }

std::string TutorialDialog::layoutFileOf(int mode) { return "ingame/tut_1_" + std::to_string(pageOf(mode)) + ".ExportJson"; }

std::string TutorialDialog::pageKey(const char* prefix) const { return prefix + std::to_string(pageOf(mode_)); }

TutorialDialog* TutorialDialog::create(int mode, const LevelData* levelData)
{
    auto* dialog = new TutorialDialog(mode);
    return engine::autoreleasedIfInit(dialog, dialog->init(levelData));
}

bool TutorialDialog::init(const LevelData* levelData)
{
    if (!LayoutDialog::init()) return false;
    // Kept as a copy because showTurningTip reads it when the page closes, long after this call.
    if (levelData) levelData_ = *levelData;
    setDismissOnClickOutbounds(false, true);
    if (mode_ == kContinueCaptionMode) {
        if (auto* caption = widget<engine::ui::ImageView>("Image_77"))
            caption->loadTexture("ui/zc-UI-anniu-zi-jixuyouxi.png");
    }
    auto* title = widget<engine::ui::Text>("TitleLabel");
    auto* text = widget<engine::ui::Text>("TipText");
    if (title) title->setString(LanguageUtil::getInstance()->getLocalizedString(pageKey("tut_title_")));
    if (text) text->setString(LanguageUtil::getInstance()->getLocalizedString(pageKey("tut_text_")));
    auto* start = widget<engine::ui::Button>("StartGameBtn");
    // A missing title or text is tolerated, but a page without its start button is refused.
    if (!start) return false;
    onTapped(start, [this] { onStart(); });
    onDimissed([this] { showTurningTip(); });
    return true;
}

void TutorialDialog::onStart()
{
    if (game_) game_->setIsStartDrop(true);
    dismiss(true);
}

void TutorialDialog::showTurningTip()
{
    GameSettings* settings = GameSettings::getInstance();
    // Only stage index 1 with KEY2013 still unset gets past here; a page made without level data
    // does not.
    if (!levelData_ || levelData_->stageIndex != kTurningTipStage || settings->getBoolForKey("KEY2013")) return;
    // the scene the page sits in: a screen switch may have carried it on already
    engine::Node* parent = getDialogScene() ? getDialogScene() : getParent();
    if (!parent) return;
    TutorialTipLayer* tip =
        TutorialTipLayer::create(engine::Vec2(329, 199), 100, "", -1, true, 80, nullptr, true, false);
    parent->addChild(tip, kTipOrder);
    settings->setBoolForKey("KEY2013", true, false);
    // the field removes the tip once the player has turned the launcher
    engine::RefPtr<TutorialTipLayer> held(tip);
    // The callback's own reference keeps the tip valid until the field lets go of it, even if the
    // scene has already dropped it.
    if (game_) game_->setFirstSwapCallback([held] { held->getCleanUIInterface(); });
}
