// Props and characters: counts and levels kept in the settings store.
#include <gtest/gtest.h>

#include "bridge/BridgeTestSupport.h"
#include "services/LanguageUtil.h"

namespace {

// Runs the prop and character managers against a real settings store. restart() stands for closing
// and opening the game, so what is read after it comes from the save. The managers are looked up
// on each call instead of being kept, and a character pointer fetched before a restart has to be
// fetched again.
class InventoryTest : public bridge_test::PlayerTest {
protected:
    PropsManager& props() { return *player->props; }
    CharactarManager& charactars() { return *player->charactars; }
};

TEST(PropsKeys, EachTypeHasItsCountKeyAndOthersNone)
{
    // The values -1 and 3 lie just outside the range on either side.
    const std::pair<int, const char*> cases[] = {{0, "KEY1007"}, {1, "KEY1008"}, {2, "KEY1009"},
                                                 {-1, ""},       {3, ""},        {100, ""}};
    for (const auto& [type, key] : cases) EXPECT_EQ(props_type_cv2_key_str(type), key) << type;
}

TEST_F(InventoryTest, ConsumingANonePropLeavesZeroAndWritesNothing)
{
    // The result is the number left. With none to take it stays 0, and the store must not be
    // marked as changed.
    EXPECT_EQ(props().consumeOneProps(Props::props_fireball), 0);
    EXPECT_EQ(props().getOnePropsNumber(Props::props_fireball), 0);
    EXPECT_FALSE(player->store->isDirty());
    // The result is the new count, 0 + 2 = 2. The third argument does not enter it.
    EXPECT_EQ(props().gainProps(Props::props_fireball, 2, 3), 2);
    EXPECT_EQ(props().consumeOneProps(Props::props_fireball), 1);
    restart();
    EXPECT_EQ(props().getOnePropsNumber(Props::props_fireball), 1) << "saved at once";
    EXPECT_EQ(props().consumeOneProps(7), 0);
}

TEST_F(InventoryTest, GainedPropsAddUpAndNeverGoBelowZero)
{
    EXPECT_EQ(props().gainProps(Props::props_tank, 5), 5);
    EXPECT_EQ(props().gainProps(Props::props_tank, 2, 3), 7);
    // 7 - 9 would be -2 and is held at 0.
    EXPECT_EQ(props().gainProps(Props::props_tank, -9), 0);
    EXPECT_EQ(props().gainProps(3, 5), 0) << "no such type";
    // Reads the tank's own key, so the zero is checked as stored and not only as returned.
    EXPECT_EQ(player->settings->getIntForKey("KEY1009"), 0);
}

TEST_F(InventoryTest, ThePropRecordsCarryTheirTextsAndAFreshCount)
{
    props().gainProps(Props::props_rainbow, 4);
    // Asked for after the gain, so the record has to carry the count of 4.
    Props* rainbow = props().getPropsByType(Props::props_rainbow);
    ASSERT_NE(rainbow, nullptr);
    EXPECT_EQ(rainbow->type, Props::props_rainbow);
    EXPECT_EQ(rainbow->name, LanguageUtil::getInstance()->getLocalizedString("props_rainbow"));
    EXPECT_FALSE(rainbow->name.empty());
    EXPECT_EQ(rainbow->icon, "props_rainbow.png");
    EXPECT_EQ(rainbow->count, 4);
    EXPECT_EQ(props().getPropsByType(Props::props_tank)->icon, "props_tank.png");
    EXPECT_EQ(props().getPropsByType(Props::props_fireball)->icon, "props_fireball.png");
    EXPECT_EQ(props().getPropsByType(3), nullptr);
    EXPECT_EQ(props().getPropsByType(-1), nullptr);
}

TEST_F(InventoryTest, CharactersReadTheirKeysAndAStoredZeroIsLevelOne)
{
    // Character types 0, 1, 2 keep their levels in "KEY1012", "KEY1010", "KEY1011".
    player->settings->setIntForKey("KEY1012", 0, false);
    player->settings->setIntForKey("KEY1010", 2, false);
    player->settings->setIntForKey("KEY1011", 3, false);
    // Unlocks character 1 only. Just this last write passes true, yet the levels set before it are
    // there after the restart too.
    player->settings->setIntForKey("KEY1014", 1, true);
    restart();
    // The stored level was 0, but the lowest level a character shows is 1.
    EXPECT_EQ(charactars().getCharactar(0)->getLevel(), 1);
    EXPECT_EQ(charactars().getCharactar(1)->getLevel(), 2);
    EXPECT_EQ(charactars().getCharactar(2)->getLevel(), 3);
    EXPECT_TRUE(charactars().getCharactar(0)->isLocked());
    EXPECT_FALSE(charactars().getCharactar(1)->isLocked());
    EXPECT_EQ(charactars().getCharactar(3), nullptr);
    EXPECT_EQ(charactars().getCharactar(-1), nullptr);
    EXPECT_EQ(charactars().getCharactar(1), charactars().getCharactar(1)) << "made once";
}

TEST_F(InventoryTest, UpgradingStopsAtThreeAndIsSavedAtOnce)
{
    Charactar* c = charactars().getCharactar(2);
    c->upgrade();
    c->upgrade();
    // Levels go 1, 2, 3, and this third call finds the top level and leaves it there.
    c->upgrade();
    EXPECT_EQ(c->getLevel(), 3);
    // Nothing is waiting to be written, so the upgrades were saved without help from the test.
    EXPECT_FALSE(player->store->isDirty());
    c->unlock();
    restart();
    // Fetched again because the restart replaced the characters.
    c = charactars().getCharactar(2);
    EXPECT_EQ(c->getLevel(), 3);
    EXPECT_FALSE(c->isLocked());
}

TEST_F(InventoryTest, ARunOnlyUpgradeRaisesToTwoOrThreeAndIsNotStored)
{
    Charactar* c = charactars().getCharactar(0);
    // The calls run in order on one character, so each result depends on those before. 1, 4 and 0
    // leave level 1 alone, 3 raises it to 3, and 2 afterwards does not lower it.
    const std::pair<int, int> cases[] = {{1, 1}, {4, 1}, {0, 1}, {3, 3}, {2, 3}};
    for (const auto& [asked, level] : cases) {
        c->upgrade(asked);
        EXPECT_EQ(c->getLevel(), level) << asked;
    }
    restart();
    // The run's level 3 was never written, so the restart brings back level 1.
    EXPECT_EQ(charactars().getCharactar(0)->getLevel(), 1);
}

TEST_F(InventoryTest, CharactersCarryTheirTextsAndAnimation)
{
    LanguageUtil* texts = LanguageUtil::getInstance();
    // The prefix starts the text keys and the skeleton names the file and its folder. They differ
    // for types 0 and 2, so one cannot be built from the other.
    const struct {
        int type;
        const char* name;
        const char* prefix;
        const char* file;
        const char* skeleton;
    } cases[] = {
        {0, "weiqun", "weiqun", "ingame/characters/weiqunmamayo/weiqunmamayo.ExportJson", "weiqunmamayo"},
        {1, "datou", "datou", "ingame/characters/datou/datou.ExportJson", "datou"},
        {2, "xiaotou", "xiaotou", "ingame/characters/xiaotoubaba/xiaotoubaba.ExportJson", "xiaotoubaba"},
    };
    for (const auto& k : cases) {
        Charactar* c = charactars().getCharactar(k.type);
        EXPECT_EQ(c->getType(), k.type);
        EXPECT_EQ(c->getName(), texts->getLocalizedString(k.name));
        EXPECT_FALSE(c->getName().empty());
        EXPECT_EQ(c->getAnimationFileName(), k.file);
        EXPECT_EQ(c->getAmatureName(), k.skeleton);
        for (int level = 1; level <= 3; ++level)
            for (int line = 0; line < 2; ++line)
                EXPECT_EQ(c->getDesc(level, line), texts->getLocalizedString(std::string(k.prefix) + "_" +
                                                                             std::to_string(level) + "_" +
                                                                             std::to_string(line)));
        // Levels run from 1 to 3 and lines from 0 to 1. Just outside either range the text is
        // empty.
        EXPECT_EQ(c->getDesc(0, 0), "");
        EXPECT_EQ(c->getDesc(4, 0), "");
        EXPECT_EQ(c->getDesc(1, 2), "");
    }
}

} // namespace
