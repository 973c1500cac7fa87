#pragma once

#include "ui/LayoutDialog.h"

namespace engine {
class Label;
}

/// The strengthening hub of the world map: one card to the pet dialog, open from the second stage of the first
/// map on, and one to the launcher upgrade, open once the launcher has been upgraded (the first stage teaches
/// it). A locked card says when it opens; an open one closes the hub and opens its dialog once the hub is gone.
class CQianghuaUpdate : public LayoutDialog {
public:
    static CQianghuaUpdate* create();

    /// Whether stages 1 and 2 of the first map are both open.
    static bool petsUnlocked();
    /// Whether the launcher has been upgraded at least once ("KEY1013").
    static bool upgradeUnlocked();

    /// The cards' work: leave for the dialog, or show the lock text.
    void onPets();
    void onUpgrade();

    engine::Label* getPetsLock() const { return petsLock_; }
    engine::Label* getUpgradeLock() const { return upgradeLock_; }

protected:
    CQianghuaUpdate() : LayoutDialog("ui/qianghuasj.json") {}
    bool init() override;
    friend class LayoutDialog;

private:
    engine::Label* lockText(engine::ui::Button* card, const char* key);
    /// Closes the hub and runs open once it has closed; false when the hub is already on its way out.
    bool leaveFor(void (*open)());
    void close();

    engine::Label* petsLock_ = nullptr;
    engine::Label* upgradeLock_ = nullptr;
};
