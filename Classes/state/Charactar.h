#pragma once

#include <array>
#include <string>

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

private:
    int type_;
    GameSettings* settings_;
    std::string name_;
    std::array<std::array<std::string, 2>, 3> descs_;
    std::string animationFile_;
    std::string skeletonName_;
    int level_ = 1;
    bool unlocked_ = false;
};
