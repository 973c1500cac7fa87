#pragma once

#include <functional>
#include <string>

#include "ui/LayoutDialog.h"

namespace engine {
class Armature;
class LayerColor;
} // namespace engine

/// The lottery wheel: eight 45° sectors, one free spin each server day and 10 diamonds a spin after; the prize
/// under the pointer is granted, and saved, once when the wheel stops — or when the dialog goes away first.
class TurnTable : public LayoutDialog {
public:
    /// Diamonds a spin costs once the day's free spin is used.
    static constexpr int SPIN_PRICE = 10;
    /// Draws a number in [0, n).
    using Random = std::function<int(int)>;

    /// The wheel; the flag has no effect.
    static TurnTable* create(bool unused);

    /// The spin button: pays when there is no free spin (or opens the diamond shop), then turns the wheel.
    void onSpin();
    /// Draws the prize and the wheel's stopping angle.
    void getTurnResult();
    /// Turns the wheel back to zero, round and round, then to the prize; grants it when it stops.
    void doTurn();
    /// Grants a prize (saved at once) and uses up the day's free spin.
    void saveGift(int index);
    /// Announces a prize.
    void showGift(int index);
    /// The prize burst over a shade with the buttons dead (true), or back to idle (false).
    void setPause(bool pause);
    void update(float dt) override;

    /// Replaces the random source (tests).
    void setRandom(Random random) { random_ = std::move(random); }
    bool isSpinning() const { return spinning_; }
    bool hasFreeSpin() const { return freeSpin_; }
    bool isShowingPrize() const { return showing_; }
    int getResult() const { return result_; }
    float getTargetAngle() const { return targetAngle_; }
    /// The wheel's rotation in degrees.
    float getWheelRotation() const;

    /// The prize's name in the current language, by index.
    static std::string prizeText(int index);

protected:
    TurnTable() : LayoutDialog("ui/zhuanpan.json") {}
    bool init() override;
    engine::Node* dialogContentNode() override;

private:
    void setButtonsEnabled(bool enabled);
    void grantOnce();
    void openDiamondShop();

    bool spinning_ = false;
    bool freeSpin_ = false;
    bool granted_ = true;
    bool showing_ = false;
    int result_ = 0;
    float targetAngle_ = 0;
    float previousAngle_ = 0;
    Random random_;
    engine::ui::Button* close_ = nullptr;
    engine::ui::Button* spin_ = nullptr;
    engine::ui::Text* price_ = nullptr;
    engine::ui::ImageView* wheel_ = nullptr;
    engine::Armature* burst_ = nullptr;
    engine::LayerColor* shade_ = nullptr;
};
