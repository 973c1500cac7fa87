/*
 * Offers two cards, each with its own unlock test, padlock and hidden lock text. The padlocks are
 * set once in init, while a tap runs the test again and either shows the lock text or leaves
 * through leaveFor. That hands the next dialog's opener to the dismissal callback, so the new
 * dialog opens after the hub has closed and not on top of it.
 */
#include "ui/dialogs/CQianghuaUpdate.h"

#include "services/LanguageUtil.h"
#include "state/GameSettings.h"
#include "state/StageData.h"
#include "state/StageManager.h"
#include "ui/FrontEndLinks.h"
#include "ui/ShooterUpgradeDialog.h"

namespace {
// The openers are plain functions that capture nothing, so they need no hub when they run.
void openPets() { FrontEndLinks::openPetDialog(); }

void openUpgrade()
{
    if (auto* dialog = ShooterUpgradeDialog::create(nullptr, -1, nullptr)) dialog->show(true);
}
} // namespace

CQianghuaUpdate* CQianghuaUpdate::create() { return make<CQianghuaUpdate>(); }

bool CQianghuaUpdate::petsUnlocked()
{
    StageManager* stages = StageManager::getInstance();
    const StageData* first = stages->getStageData(0, 0);
    const StageData* second = stages->getStageData(0, 1);
    // Stage data that cannot be found counts as locked.
    return first && second && first->unlocked && second->unlocked;
}

bool CQianghuaUpdate::upgradeUnlocked() { return GameSettings::getInstance()->getIntForKey("KEY1013") != 0; }

bool CQianghuaUpdate::init()
{
    if (!LayoutDialog::init()) return false;
    setDismissOnClickOutbounds(false, true);
    auto* pets = widget<engine::ui::Button>("Image_1/Image_6/Button_7");
    auto* upgrade = widget<engine::ui::Button>("Image_1/Image_6/Button_7_0");
    auto* closeButton = widget<engine::ui::Button>("Image_1/Panel_2/Button_4");
    auto* title = widget<engine::ui::Text>("TitleLabel");
    auto* petsCaption = widget<engine::ui::Text>("PetsLabel");
    auto* upgradeCaption = widget<engine::ui::Text>("UpgradeLabel");
    auto* petsPadlock = widget<engine::ui::ImageView>("Button_7_lock");
    auto* upgradePadlock = widget<engine::ui::ImageView>("Button_7_0_lock");
    // Every widget is required, so the code below and the tap handlers need no null checks.
    if (!pets || !upgrade || !closeButton || !title || !petsCaption || !upgradeCaption || !petsPadlock || !upgradePadlock)
        return false;
    LanguageUtil* texts = LanguageUtil::getInstance();
    title->setString(texts->getLocalizedString("hub_title"));
    petsCaption->setString(texts->getLocalizedString("hub_pets"));
    upgradeCaption->setString(texts->getLocalizedString("hub_upgrade"));
    petsPadlock->setVisible(!petsUnlocked());
    upgradePadlock->setVisible(!upgradeUnlocked());
    petsLock_ = lockText(pets, "hub_pets_locked");
    upgradeLock_ = lockText(upgrade, "hub_upgrade_locked");
    onTapped(pets, [this] { onPets(); });
    onTapped(upgrade, [this] { onUpgrade(); });
    onTapped(closeButton, [this] { close(); });
    return true;
}

engine::Label* CQianghuaUpdate::lockText(engine::ui::Button* card, const char* key)
{
    engine::Label* text =
        engine::Label::createWithSystemFont(LanguageUtil::getInstance()->getLocalizedString(key), "Arial", 30);
    text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = card->getContentSize();
    // Both texts sit on the card's lower half, above its caption.
    text->setPosition(engine::Vec2(size.width / 2, size.height / 2 - 65));
    text->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2, -2));
    // Stays hidden until a tap on the locked card, unlike the padlock, which shows from the start.
    text->setVisible(false);
    card->addChild(text, 5);
    return text;
}

void CQianghuaUpdate::onPets()
{
    if (!petsUnlocked()) {
        petsLock_->setVisible(true);
        return;
    }
    // The lock may have opened since an earlier tap, so its text is taken away before leaving.
    petsLock_->setVisible(false);
    leaveFor(openPets);
}

void CQianghuaUpdate::onUpgrade()
{
    if (!upgradeUnlocked()) {
        upgradeLock_->setVisible(true);
        return;
    }
    upgradeLock_->setVisible(false);
    leaveFor(openUpgrade);
}

bool CQianghuaUpdate::leaveFor(void (*open)())
{
    // A second tap while the hub closes must not open a second dialog.
    if (getState() != state_shown) return false;
    // Registered before dismiss so that the opener is already in place when the closing ends.
    onDimissed(open);
    dismiss(true);
    return true;
}

void CQianghuaUpdate::close()
{
    // Both texts are hidden first so that neither lingers on the cards during the closing.
    petsLock_->setVisible(false);
    upgradeLock_->setVisible(false);
    dismiss(true);
}
