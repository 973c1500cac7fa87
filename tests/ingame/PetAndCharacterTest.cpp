// The character and the pet beside the launcher: their looks, cheers, fever dance and shooting pose.
#include <gtest/gtest.h>

#include <cstdlib>

#include "InGame/Character.h"
#include "InGame/Pet.h"
#include "support/SceneTest.h"

namespace {
using scene_test::SceneTest;

// The tests add a real figure to a running scene and judge it by the name of the movement it
// plays, so time passes only where they step frames.
class PetAndCharacter : public SceneTest {
protected:
    template <class Figure>
    Figure* stand(Figure* figure)
    {
        scene->addChild(figure);
        return figure;
    }
    // Steps until the figure plays the movement (at most ten seconds); whether it did.
    static bool reaches(const FigureNode* figure, const std::string& movement)
    {
        // The movement is checked before each frame, so a figure already playing it passes without
        // a step. 240 frames are the ten seconds, at 24 frames a second.
        for (int i = 0; i < 240 && figure->currentMovement() != movement; ++i) frames(1);
        return figure->currentMovement() == movement;
    }
};
} // namespace

TEST_F(PetAndCharacter, CharactersTakeTheLookOfTheirKindMirroredAndIdle)
{
    struct Case {
        int kind;
        const char* skeleton;
        float offsetY;
    };
    // Kind 7 is expected to look like kind 1: the same datou skeleton with no vertical offset.
    for (const Case& c : {Case{1, "datou", 0}, Case{2, "weiqunmamayo", -115}, Case{3, "xiaotoubaba", -165},
                          Case{7, "datou", 0}}) {
        Character* character = stand(Character::create(c.kind, 2, 2000, 1));
        ASSERT_NE(character->getFigure(), nullptr) << c.kind;
        EXPECT_EQ(character->getFigure()->getName(), c.skeleton);
        // A horizontal scale of -1 is the mirroring; the size stays the same.
        EXPECT_EQ(character->getFigure()->getScaleX(), -1);
        EXPECT_EQ(character->getFigure()->getPositionY(), c.offsetY);
        EXPECT_EQ(character->currentMovement(), "daiji");
        EXPECT_EQ(character->getMaxEnergy(), 100);
        EXPECT_EQ(character->getEnergy(), 0);
    }
}

TEST_F(PetAndCharacter, ASkillShotMakesTheCharacterCheerEitherWayAndIdleAfter)
{
    Character* character = stand(Character::create(1, 1, 2000, 1));
    ::srand48(5);
    int second = 0;
    const int shots = 200;
    for (int i = 0; i < shots; ++i) {
        // No frame passes between the shots, so a cheer has to start within the call itself, even
        // over one still playing.
        character->doShoot();
        const std::string cheer = character->currentMovement();
        ASSERT_TRUE(cheer == "qingzhu1" || cheer == "qingzhu2") << cheer;
        second += cheer == "qingzhu2";
    }
    // Both cheers must come up regularly. For 200 shots the integer bounds are 66 and 133, so 67
    // to 132 of them may be qingzhu2.
    EXPECT_GT(second, shots / 3);
    EXPECT_LT(second, shots * 2 / 3);
    EXPECT_TRUE(reaches(character, "daiji"));
    // Each cheer is also called directly through a member pointer, so both are checked for leaving
    // idle at once and returning to it, whatever doShoot picks.
    for (auto cheer : {&Character::playAnimQingZhu1, &Character::playAnimQingZhu2}) {
        (character->*cheer)();
        EXPECT_NE(character->currentMovement(), "daiji");
        EXPECT_TRUE(reaches(character, "daiji"));
    }
}

TEST_F(PetAndCharacter, PetsTakeTheLookOfTheirKind)
{
    struct Case {
        int kind;
        const char* skeleton;
        float scale;
    };
    // Kind 0 is expected to take the look of kind 1, zhadanhou at the same scale.
    for (const Case& c : {Case{1, "zhadanhou", 1.429f}, Case{2, "dishu", 1.489f}, Case{3, "tuzijun", 0.916f},
                          Case{4, "beijixiong", 1.347f}, Case{5, "dianman", 1.0f}, Case{0, "zhadanhou", 1.429f}}) {
        Pet* pet = stand(Pet::create(c.kind, 1, 2000, 1));
        ASSERT_NE(pet->getFigure(), nullptr) << c.kind;
        EXPECT_EQ(pet->getFigure()->getName(), c.skeleton);
        EXPECT_FLOAT_EQ(pet->getFigure()->getScaleX(), c.scale);
        EXPECT_EQ(pet->currentMovement(), "daiji");
        EXPECT_FALSE(pet->isShooting());
    }
}

TEST_F(PetAndCharacter, APetShootsOnlyInItsPoseAndNeverIdlesPlainlyAfter)
{
    Pet* pet = stand(Pet::create(3, 2, 2000, 1));
    pet->doShoot();
    EXPECT_EQ(pet->currentMovement(), "daiji") << "no shot out of the pose";
    pet->doFever();
    EXPECT_EQ(pet->currentMovement(), "daiji2");
    EXPECT_TRUE(reaches(pet, "daiji")) << "the dance ends in idle";

    pet->enterShoot();
    EXPECT_EQ(pet->currentMovement(), "shejizhunbei");
    EXPECT_TRUE(reaches(pet, "shejidaiji"));
    pet->doFever();
    EXPECT_EQ(pet->currentMovement(), "shejidaiji") << "no dance in the pose";
    pet->doShoot();
    EXPECT_EQ(pet->currentMovement(), "sheji");
    EXPECT_TRUE(reaches(pet, "shejidaiji"));
    // enterIdle leaves the pet in the idle of its pose and does not bring back daiji. That is why
    // the enterShoot after it must not replay shejizhunbei.
    pet->enterIdle();
    EXPECT_EQ(pet->currentMovement(), "shejidaiji");
    pet->enterShoot();
    EXPECT_EQ(pet->currentMovement(), "shejidaiji") << "already in the pose";
}

TEST_F(PetAndCharacter, AFeverDanceCutShortByThePoseStaysInThePose)
{
    Pet* pet = stand(Pet::create(1, 1, 2000, 2));
    pet->doFever();
    pet->enterShoot();
    // Five seconds at 24 frames a second give the interrupted dance time to run out. If its end
    // still led to daiji, the pet would have dropped out of the pose by then.
    frames(24 * 5);
    EXPECT_EQ(pet->currentMovement(), "shejidaiji");
}
