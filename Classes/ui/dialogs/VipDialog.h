#pragma once

#include <functional>
#include <string>

#include "ui/dialogs/ShopDialog.h"

/// The VIP page: the three VIP levels one after the other (each a higher power cap, filled at once, and extra
/// shots in every game) and the daily gift that cycles through seven days on the server's date. Opened by the
/// world map once a server day and by its button.
class VipDialog : public ShopDialog {
public:
    /// One day's gift of the seven-day cycle: props of a type, or diamonds when prop is -1.
    struct DailyGift {
        int prop;
        int amount;
        const char* icon;
        /// The text key of the message, formatted with the amount.
        const char* message;
    };
    /// The gift of a day counter 0 to 6 (any other counter reads as day 0).
    static const DailyGift& dailyGift(int counter);

    static VipDialog* create();

    /// The world map's first guide, run when the dialog closes while that guide is still to come.
    void startZhiYin(std::function<void()> callback) { guide_ = std::move(callback); }
    /// Shows the gift on offer today, or the one just taken.
    void initGift();
    /// The collect button reacts, or shows that today's gift is taken.
    void reSetReceiveBtn();
    /// Grants today's gift (once a server day), moves the day counter on and says what came.
    void receiveBtnOnClick();
    /// Shows the current and the next level's privileges and the price of the next level.
    void reSetVip();
    /// Raises the VIP level by one: level 1 is free, the others cost diamonds (the diamond offer when short).
    void doLevelUp();
    /// A text that rises from the middle of the screen and fades away.
    void showText(const std::string& text);

    /// Whether today's gift is taken (always so without a server date).
    bool isTakenToday() const;

protected:
    VipDialog() : ShopDialog("ui/vip.json") {}
    bool init() override;
    friend class LayoutDialog;

private:
    bool findWidgets();
    void reachLevel(int level);

    std::string serverDate_;
    std::function<void()> guide_;
    // Set while the congratulations of a new level float, so a double tap cannot buy the next one too.
    bool levelUpShowing_ = false;

    engine::ui::Button* close_ = nullptr;
    engine::ui::Button* collect_ = nullptr;
    engine::ui::Button* levelUp_ = nullptr;
    engine::ui::ImageView* claimed_ = nullptr;
    engine::ui::ImageView* giftIcon_ = nullptr;
    engine::ui::Text* giftCount_ = nullptr;
    engine::ui::ImageView* rays_ = nullptr;
    // The tier display: this level's privileges and the next one's with the way there.
    struct Tier {
        engine::ui::ImageView* name = nullptr;
        engine::ui::ImageView* emblem = nullptr;
        engine::ui::ImageView* plate = nullptr;
        engine::ui::ImageView* gem = nullptr;
        engine::ui::Text* toGo = nullptr;
        engine::ui::Text* title = nullptr;
        engine::ui::Text* price = nullptr;
        // Each: gift diamonds, extra shots, power cap.
        engine::ui::Text* current[3] = {};
        engine::ui::Text* next[3] = {};
        engine::ui::ImageView* steps[3] = {};
        engine::ui::ImageView* nextIcons[3] = {};
    } tier_;
};
