#pragma once

#include <array>
#include <string>

#include "engine/armature/armature.h"

class GameSettings;

/// The three playable characters.
enum CharactarType {
    charactar_weiqun = 0,
    charactar_datou = 1,
    charactar_xiaotou = 2,
};

/// One playable character: its texts and animation, its level 1 to 3 and whether it is unlocked, kept in the
/// settings store.
class Charactar {
public:
    /// The character of a type with its texts in the current language and its stored level and lock.
    Charactar(int type, GameSettings* settings);
    ~Charactar();
    Charactar(const Charactar&) = delete;
    Charactar& operator=(const Charactar&) = delete;

    /// 0, 1 or 2.
    int getType() const { return type_; }
    /// The localized name.
    const std::string& getName() const { return name_; }
    /// Line 0 or 1 of the description of level 1 to 3; empty for any other.
    std::string getDesc(int level, int line) const;
    /// The skeletal animation file.
    const std::string& getAnimationFileName() const { return animationFile_; }
    /// The skeleton's name in that file.
    const std::string& getAmatureName() const { return skeletonName_; }
    /// The level, 1 to 3.
    int getLevel() const { return level_; }
    /// Whether the player still has to unlock it.
    bool isLocked() const { return !unlocked_; }

    /// Unlocks it, saved at once.
    void unlock();
    /// One level up, saved at once; nothing at level 3.
    void upgrade();
    /// Raises the level to 2 or 3 for this run when that is higher; not saved.
    void upgrade(int level);
    /// Saves the level at once.
    void persist();

    /// Loads the animation file and makes a new skeletal node, which the play methods drive from then on; none
    /// (logged) when the file or skeleton is missing. The caller adds it to a scene.
    engine::Armature* armature();
    /// Idles: "daiji", looping.
    void playAwaitAnim();
    /// Cheers once ("qingzhu1"); with backToIdle, idles again when the cheer ends.
    void playKaiJiAnim(bool backToIdle);
    /// Cheers in a loop ("qingzhu2"); with backToIdle, idles again when one round ends.
    void playAnim2(bool backToIdle);
    /// The celebrations' movement callback: the reporting figure idles again when a cheer completes or finishes a
    /// round.
    void playActionAnim(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
    /// Stops the animation where it stands.
    void stopAnim();

private:
    void playCheer(const char* movement, int loop, bool backToIdle);

    int type_;
    GameSettings* settings_;
    std::string name_;
    std::array<std::array<std::string, 2>, 3> descs_;
    std::string animationFile_;
    std::string skeletonName_;
    int level_ = 1;
    bool unlocked_ = false;
    engine::RefPtr<engine::Armature> armature_;
};
