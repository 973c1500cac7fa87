// Text fields: a tap attaches them to the typing, typed text and deletions arrive through TextInput.
#include <gtest/gtest.h>

#include "ui/UiTestScene.h"

using namespace engine;
using namespace engine::ui;

namespace {
// One 200 x 40 field centred at (320, 480). The hooks count how often the keyboard is asked to
// open and close, and events keeps what the field reported, in order.
class TextFieldTest : public ui_test::UiTestScene {
protected:
    void SetUp() override
    {
        UiTestScene::SetUp();
        // TextInput is a singleton and these hooks capture the fixture, so TearDown has to clear
        // them before the fixture is destroyed.
        TextInput::getInstance()->setKeyboardHooks([this] { ++opened; }, [this] { ++closed; });
        field = TextField::create("code", "Arial", 24);
        field->setContentSize(Size(200, 40));
        field->setPosition(320, 480);
        field->addEventListener([this](Ref*, TextField::EventType e) { events.push_back(e); });
        scene->addChild(field);
    }
    void TearDown() override
    {
        TextInput::getInstance()->setKeyboardHooks(nullptr, nullptr);
        UiTestScene::TearDown();
    }

    TextField* field = nullptr;
    int opened = 0, closed = 0;
    std::vector<TextField::EventType> events;
};
using E = TextField::EventType;
} // namespace

TEST_F(TextFieldTest, TapAttachesAndTypingArrives)
{
    TextInput::getInstance()->insertText("lost");
    EXPECT_EQ(field->getString(), "") << "nothing takes typing before the tap";
    tap(320, 480);
    EXPECT_TRUE(field->isAttachedWithIME());
    EXPECT_TRUE(TextInput::getInstance()->isAttached());
    EXPECT_EQ(opened, 1);
    TextInput::getInstance()->insertText("AB");
    // One character but two bytes in UTF-8, so the deletion below must remove both to leave "AB".
    TextInput::getInstance()->insertText("\xC3\xA9");  // é
    EXPECT_EQ(field->getString(), "AB\xC3\xA9");
    TextInput::getInstance()->deleteBackward();
    EXPECT_EQ(field->getString(), "AB") << "a whole character goes, not a byte";
    TextInput::getInstance()->insertText("\n");
    EXPECT_FALSE(TextInput::getInstance()->isAttached()) << "Return ends the typing";
    EXPECT_EQ(closed, 1);
    // The text typed before the tap leaves no event, and Return shows up only as the detach, not
    // as inserted text.
    EXPECT_EQ(events, (std::vector<E>{E::ATTACH_WITH_IME, E::INSERT_TEXT, E::INSERT_TEXT, E::DELETE_BACKWARD,
                                      E::DETACH_WITH_IME}));
}

TEST_F(TextFieldTest, MaxLengthCountsCharacters)
{
    // The limit counts characters, not bytes: the two CJK characters take six bytes yet leave room
    // for one more, so only the "a" of "abc" fits. setString is cut the same way.
    field->setMaxLength(3);
    field->insertText("\xE4\xBD\xA0\xE5\xA5\xBD");  // two CJK characters
    field->insertText("abc");
    // The literal is split before "a" because a hex escape takes in every hex digit that follows
    // it, and "a" is one.
    EXPECT_EQ(field->getString(), "\xE4\xBD\xA0\xE5\xA5\xBD" "a");
    field->setString("abcdef");
    EXPECT_EQ(field->getString(), "abc");
}

TEST_F(TextFieldTest, LeavingTheSceneGivesTheTypingBack)
{
    field->attachWithIME();
    TextField* other = TextField::create();
    scene->addChild(other);
    other->attachWithIME();
    EXPECT_FALSE(field->isAttachedWithIME()) << "one field types at a time";
    EXPECT_EQ(opened, 1) << "the keyboard stays open while the typing moves";
    // Taking the attached field out of the scene has to end the typing and close the keyboard, or
    // TextInput would go on pointing at a field that is gone.
    other->removeFromParent();
    EXPECT_FALSE(TextInput::getInstance()->isAttached());
    EXPECT_EQ(closed, 1);
}

TEST_F(TextFieldTest, EmptyFieldShowsItsPlaceholder)
{
    EXPECT_EQ(field->getVirtualRenderer()->getString(), "code");
    field->setString("x1");
    field->setPasswordEnabled(true);
    // The drawn text has one star per character. The placeholder appears only in the drawn text
    // too; getString stays empty for an empty field.
    EXPECT_EQ(field->getVirtualRenderer()->getString(), "**");
}
