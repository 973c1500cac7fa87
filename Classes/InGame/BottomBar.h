#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/scene.h"

namespace engine {
class Armature;
}
class TutorialTipLayer;

/// The bar under the field and the column of round buttons up the left edge: pause menu, rainbow, fireball and
/// energy tank with the player's stock in a badge, and the pet-skill button whose gauge fills with the pet's
/// energy. It owns no rules: the game view feeds it numbers and its buttons call back.
class BottomBar : public engine::Node {
public:
    /// What a button calls, with the pressed button.
    using ButtonCallback = std::function<void(engine::Ref* button)>;

    /// A bar of a height; with a skill icon it carries the pet-skill button for a character kind (0 to 2).
    static BottomBar* create(float height, const std::string& skillIcon, int characterKind);

    /// The pet's energy as a fraction 0 to 1: the gauge fills, and the skill button wakes at 1.
    void setPetEnergyPercent(float fraction);
    /// Shows the stock of a prop type, one less while one is loaded in the launcher (`inUse`).
    void updatePropsNum(int type, bool inUse);
    /// The pet-skill spotlight and hint, once per player, when the skill is ready.
    void showPetSkillTut();
    void setCharacterType(int kind) { characterKind_ = kind; }

    void setMenuCallback(ButtonCallback cb) { onMenu_ = std::move(cb); }
    void setRainbowCallback(ButtonCallback cb) { onRainbow_ = std::move(cb); }
    void setFireballCallback(ButtonCallback cb) { onFireball_ = std::move(cb); }
    void setEnergyTankCallback(ButtonCallback cb) { onTank_ = std::move(cb); }
    void setPetSkillCallback(ButtonCallback cb) { onPetSkill_ = std::move(cb); }

    void onMenuPressed(engine::Ref* button);
    void onButton1Pressed(engine::Ref* button);
    void onButton2Pressed(engine::Ref* button);
    void onButton3Pressed(engine::Ref* button);
    void onButton4Pressed(engine::Ref* button);

    /// The armature, the gauge and the ready marker loaded for the bar; loads what is not loaded yet.
    static void loadContent();

    float getEnergyShown() const { return energy_; }
    engine::ProgressTimer* getGauge() const { return gauge_; }
    engine::Sprite* getReadyMarker() const { return readyMarker_; }
    engine::Armature* getSkillAnimation() const { return skill_; }
    /// The count label of a prop type, or none.
    engine::Label* getPropLabel(int type) const;
    /// The button of a prop type (0 to 2), the menu (3) or the pet skill (4), or none.
    engine::MenuItem* getButton(int which) const;
    TutorialTipLayer* getTutorialTip() const { return tip_; }
    engine::Node* getTipWidget() const { return tipWidget_; }

private:
    BottomBar() = default;
    bool init(float height, const std::string& skillIcon, int characterKind);
    void createButton(int type, const char* icon, const engine::Vec2& position, float scale, ButtonCallback callback);
    void addPetSkillButton();
    void showCount(int type, int count);

    engine::Menu* menu_ = nullptr;
    std::map<int, engine::Label*> propLabels_;
    std::map<int, engine::MenuItem*> buttons_;
    engine::ProgressTimer* gauge_ = nullptr;
    engine::Sprite* readyMarker_ = nullptr;
    engine::Armature* skill_ = nullptr;
    TutorialTipLayer* tip_ = nullptr;
    engine::Node* tipWidget_ = nullptr;
    float energy_ = 0;
    int characterKind_ = 0;
    ButtonCallback onMenu_, onRainbow_, onFireball_, onTank_, onPetSkill_;
};
