/*
 * Passes the game's questions and reports on to the installed Platform, and turns gift-code
 * results into changes of the player's state. A typed code leaves through sendCDKey; its answer
 * enters at postCdKeyResult, is moved to the main thread and reaches cdKeyResult, which picks
 * grant or set by kind. The state managers are looked up when first needed and then kept in
 * player_, so an instance given its own managers works on those instead.
 */
#include "services/PurchaseUtil.h"

#include <algorithm>

#include "engine/base/base.h"
#include "services/EngineUtil.h"
#include "services/Platform.h"
#include "state/CharactarManager.h"
#include "state/GameSettings.h"
#include "state/PetManager.h"
#include "state/PowerManager.h"
#include "state/PropsManager.h"
#include "state/VipLevels.h"

namespace {
// The player's manager of a kind: the one given, or else the process-wide one from the first use on.
template <class Manager>
Manager* orShared(Manager*& slot)
{
    // slot is a reference into player_, so the manager found here is remembered for later calls.
    if (!slot) slot = Manager::getInstance();
    return slot;
}
} // namespace

PurchaseUtil* PurchaseUtil::getInstance()
{
    // The empty Player puts off every manager look-up until a call needs it.
    static PurchaseUtil* instance = new PurchaseUtil(Player());
    return instance;
}

PurchaseUtil::PurchaseUtil(const Player& player) : player_(player) {}

GameSettings* PurchaseUtil::settings() { return orShared(player_.settings); }
PropsManager* PurchaseUtil::props() { return orShared(player_.props); }
PowerManager* PurchaseUtil::power() { return orShared(player_.power); }
PetManager* PurchaseUtil::pets() { return orShared(player_.pets); }
CharactarManager* PurchaseUtil::charactars() { return orShared(player_.charactars); }

std::string PurchaseUtil::getSerTime() { return Platform::get()->getSerTime(); }
std::string PurchaseUtil::getUid() { return Platform::get()->getUid(); }
bool PurchaseUtil::getMusciState() { return Platform::get()->getMusicState(); }
bool PurchaseUtil::isShowMoreGame() { return Platform::get()->isShowMoreGame(); }
void PurchaseUtil::moreGame() { Platform::get()->moreGame(); }
bool PurchaseUtil::isShowKefu() { return Platform::get()->isShowKefu(); }
void PurchaseUtil::showKeFu() { Platform::get()->showKeFu(); }
bool PurchaseUtil::isChannel_Dianxin() { return Platform::get()->isChannel_Dianxin(); }
void PurchaseUtil::exitGame() { Platform::get()->exitGame(); }

void PurchaseUtil::sendCDKey(const std::string& code)
{
    engine::log("sendCDKey!!!!!: %s", code.c_str());
    Platform::get()->sendCDKey(code);
}

void PurchaseUtil::setCollectLog(int a, int b) { Platform::get()->sendCollect(a, b); }

void PurchaseUtil::setDeadtLog(int a, int b, int c, int d, int e, int f, int g)
{
    Platform::get()->sendDeadLog(a, b, c, d, e, f, g);
}

void PurchaseUtil::setBuyLogParam(int a, int b, int c) { Platform::get()->buyLog(a, b, c, settings()->getDiamondsCount()); }

void PurchaseUtil::postCdKeyResult(int kind, int type, int amount)
{
    engine::log("Java_com_zelk_quillotop_GameActivity_cdKeyResult");
    // The three numbers are captured by value because the caller has returned by the time this
    // runs. getInstance is called inside the callback, so the result goes to the shared instance,
    // not to one built over another Player.
    EngineUtil::scheduleFunction([kind, type, amount] { getInstance()->cdKeyResult(kind, type, amount); }, 0);
}

void PurchaseUtil::cdKeyResult(int kind, int type, int amount)
{
    engine::log("====gift code result %d %d %d", kind, type, amount);
    if (kind == 1) grant(type, amount);
    if (kind == 3) set(type, amount);
}

// Kind 1 results: type selects the goods and amount is their quantity, except where a case ignores
// it or, for type 16, reads it as the VIP level. An unknown type changes nothing.
void PurchaseUtil::grant(int type, int amount)
{
    switch (type) {
    case 1:
        settings()->addDiamonds(amount, true);
        break;
    case 4:
        charactars()->getCharactar(2)->unlock();
        break;
    case 5:
        charactars()->getCharactar(1)->unlock();
        props()->gainProps(Props::props_rainbow, amount);
        break;
    case 6:
    case 7:
    case 8:
        // Types 6, 7 and 8 become prop numbers 0, 1 and 2.
        props()->gainProps(type - 6, amount);
        break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: {
        // Types 11 to 15 become pet indexes 0 to 4; type 13, for example, is pet 2. The amount is
        // not used, and the pet also becomes the one in use.
        PetData* pet = pets()->getPet(type - 11);
        // A pet the player already raised keeps its level.
        if (!pet->unlocked) pet->level = 1;
        pet->unlocked = true;
        pets()->setUsedPet(pet);
        pets()->persist();
        break;
    }
    case 16:
        grantVip(amount);
        break;
    case 17:
        power()->grantPower(amount);
        break;
    case 20:
        // Types 20 and 21 are fixed bundles, so their quantities are written here and amount is
        // ignored.
        settings()->addDiamonds(30, true);
        break;
    case 21:
        settings()->addDiamonds(600, true);
        for (int prop = Props::props_rainbow; prop <= Props::props_tank; ++prop) props()->gainProps(prop, 5);
        break;
    default:
        break;
    }
}

void PurchaseUtil::grantVip(int level)
{
    // Checked before the table is read, so a level outside 1 to MAX_LEVEL has no effect at all.
    if (level < 1 || level > VipLevels::MAX_LEVEL) return;
    const VipLevels::Level& goods = VipLevels::level(level);
    // A code for a level the player already holds (or a lower one) brings its goods and fills the power, but never
    // lowers the level or the cap.
    if (level > settings()->getVipLevel()) {
        settings()->setVipLevel(level);
        power()->setPowerMax(goods.powerMax);
    } else if (power()->power() < settings()->getPowerMax()) {
        // Reached when the level is already held and power is below the cap: a level 1 code for a
        // level 3 player passes the player's own cap again, not the smaller goods of level 1.
        power()->setPowerMax(settings()->getPowerMax());
    }
    if (goods.diamonds > 0) settings()->addDiamonds(goods.diamonds, true);
    props()->gainProps(Props::props_rainbow, goods.rainbow);
    props()->gainProps(Props::props_fireball, goods.fireball);
    props()->gainProps(Props::props_tank, goods.tank);
}

// Kind 3 results: amount is a level or a stored value, not a quantity to add. Types 4 and 5 map to
// charactars 2 and 1, crossed in the same way as in grant.
void PurchaseUtil::set(int type, int amount)
{
    switch (type) {
    case 3:
        charactars()->getCharactar(0)->upgrade(amount);
        break;
    case 4:
        charactars()->getCharactar(2)->upgrade(amount);
        break;
    case 5:
        charactars()->getCharactar(1)->upgrade(amount);
        break;
    case 9:
        settings()->setIntForKey("KEY1023", amount, true);
        break;
    case 10:
        settings()->setIntForKey("KEY1013", amount, true);
        break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: {
        PetData* pet = pets()->getPet(type - 11);
        // Unlike grant, this replaces the level of a pet already raised, and may lower it. An
        // amount of 0 gives level 1 and 7 gives level 3; the pet in use stays as it was.
        pet->level = std::clamp(amount, 1, 3);
        pet->unlocked = true;
        pets()->persist();
        break;
    }
    case -1:
        // The flag is set to true whatever the amount says.
        settings()->setBoolForKey("KEY5027", true, true);
        break;
    default:
        break;
    }
}
