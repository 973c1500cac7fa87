#pragma once

#include <map>
#include <string>

#include "engine/armature/armature.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

/// The title screen: the cover art (an opening sequence the very first time, an idle loop after), rising bubbles,
/// the player's id, the start area, settings, exit, redeem code and a toggle unfolding help, customer service,
/// more games and about.
class HomeLayer : public engine::Layer {
public:
    /// Button tags, as the touch handlers tell them apart.
    enum ButtonTag { tag_setting = 1, tag_help = 2, tag_more = 3, tag_exit = 4, tag_about = 5, tag_kefu = 6,
                     tag_toggle = 7, tag_redeem = 8 };
    /// List kinds, in the order the list unfolds.
    enum ListKind { kind_help = 1, kind_kefu = 2, kind_more = 3, kind_about = 4 };

    /// The home screen, or none when it cannot be set up; the caller shows it on a new scene.
    static HomeLayer* create();
    ~HomeLayer() override;
    bool init() override;

    /// The opening sequence; only until the first start is done.
    void KaiChangVideo();
    /// The idle cover, then the start area and the buttons; only once the first start is done.
    void DaiJiVideo();
    /// The start area: an invisible item over the cover's "ready" picture that leaves for the world map.
    void showStartButton_xor();
    /// The buttons, fading in, and the list's buttons, transparent.
    void ShowIcon();
    /// Unfolds the list above its toggle.
    void ButtonRep();
    /// Folds the list: its buttons fade out where they stand.
    void buttonHide();
    /// Whether the list is shown.
    bool JugeOpacity() const;
    /// Whether a list kind belongs to the unfolding list.
    bool cmpStr(int kind) const;

    /// The button list by kind (filled by ShowIcon).
    const std::map<int, engine::ui::Button*>& getButtonList() const { return buttonList_; }
    /// A button by its tag, or none.
    engine::ui::Button* getButton(int tag) const;
    /// The start area's item, or none before it shows.
    engine::MenuItem* getStartItem() const { return startItem_; }

private:
    engine::Armature* makeCover(const std::string& movement, const engine::Vec2& anchor,
                                          const engine::Vec2& position);
    engine::ui::Button* makeButton(int tag, const std::string& picture, float scale);
    void onButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onListButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    std::string listKinds_;
    std::map<int, engine::ui::Button*> buttonList_;
    std::map<int, engine::ui::Button*> buttons_;
    engine::ui::Button* toggle_ = nullptr;
    engine::MenuItem* startItem_ = nullptr;
    engine::Armature* openingLogo_ = nullptr;
};

/// Springs a node up from below into (target): waits, fades in, overshoots its place and settles.
engine::Action* createShowAction(float delay, const engine::Vec2& target);
