// The desktop's gift codes: one use each, and a broken file knows no codes.
#include <gtest/gtest.h>

#include "proj.linux/DesktopPlatform.h"
#include "proj.linux/GiftCodeBook.h"
#include "engine/core/core.h"
#include "settings/SettingsTestSupport.h"
#include "state/GameSettings.h"

namespace {

using settings_test::LogCapture;

// Gift codes written to a temporary folder and redeemed through the book. No book object is kept
// between calls, so whatever a test sees remembered has come from the file.
class GiftCodeBookTest : public settings_test::SettingsFolderTest {
protected:
    // Builds a new book on each call. A code reported as used was therefore saved to disk by the
    // earlier redeem(), not just held in memory.
    GiftCodeBook book() const { return GiftCodeBook(path(GiftCodeBook::FILE_NAME)); }
    void writeCodes(const std::string& text) const { writeRaw(GiftCodeBook::FILE_NAME, text); }
};

TEST_F(GiftCodeBookTest, AKnownCodeGivesItsResultOnce)
{
    // The second code checks a key outside ASCII and a negative type, both of which have to come
    // through the file unchanged.
    writeCodes(R"({"codes": {"WELCOME": [1, 1, 50], "礼包😀": [3, -1, 0]}})");
    GiftCodeBook::Grant grant;
    EXPECT_EQ(book().redeem("WELCOME", grant), GiftCodeBook::granted);
    EXPECT_EQ(grant.kind, 1);
    EXPECT_EQ(grant.type, 1);
    EXPECT_EQ(grant.amount, 50);
    EXPECT_EQ(book().redeem("WELCOME", grant), GiftCodeBook::used);
    EXPECT_EQ(book().redeem("礼包😀", grant), GiftCodeBook::granted);
    EXPECT_EQ(grant.type, -1);
    EXPECT_EQ(book().redeem("礼包😀", grant), GiftCodeBook::used);
}

TEST_F(GiftCodeBookTest, CodesMatchExactlyAsTyped)
{
    writeCodes(R"({"codes": {"WELCOME": [1, 1, 50]}})");
    GiftCodeBook::Grant grant;
    // Neither case nor blanks are adjusted: " WELCOME" and "WELCOME " are different codes from
    // "WELCOME".
    for (const char* typed : {"welcome", " WELCOME", "WELCOME ", "", "NOPE"})
        EXPECT_EQ(book().redeem(typed, grant), GiftCodeBook::unknown) << typed;
    // The failed attempts must not have marked the real code as used.
    EXPECT_EQ(book().redeem("WELCOME", grant), GiftCodeBook::granted) << "still unused";
}

TEST_F(GiftCodeBookTest, AMissingOrBrokenFileKnowsNoCodesAndIsLeftAsItIs)
{
    LogCapture log;
    GiftCodeBook::Grant grant;
    EXPECT_EQ(book().redeem("WELCOME", grant), GiftCodeBook::unknown);
    // Looking up a code does not create the missing file.
    EXPECT_FALSE(exists(GiftCodeBook::FILE_NAME));
    // Text that ends too early, an array at the top level, and codes given as an array. Only the
    // first fails to parse; the other two are valid JSON of the wrong shape.
    for (const char* broken : {R"({"codes": {"WELCOME": [1, 1, 50])", "[]", R"({"codes": [1, 1, 50]})"}) {
        writeCodes(broken);
        EXPECT_EQ(book().redeem("WELCOME", grant), GiftCodeBook::unknown) << broken;
        EXPECT_EQ(readRaw(GiftCodeBook::FILE_NAME), broken);
    }
    EXPECT_TRUE(log.contains("does not parse"));
}

TEST_F(GiftCodeBookTest, AMalformedEntryIsUnknownAndTheOthersStillWork)
{
    // A is too short, B has a string among its numbers and C is an object instead of an array. The
    // "used" entry has the wrong type as well, yet D must still be granted and then remembered as
    // used.
    writeCodes(R"({"codes": {"A": [1, 1], "B": [1, "1", 5], "C": {"kind": 1}, "D": [1, 6, 2]}, "used": "x"})");
    GiftCodeBook::Grant grant;
    for (const char* code : {"A", "B", "C"}) EXPECT_EQ(book().redeem(code, grant), GiftCodeBook::unknown) << code;
    EXPECT_EQ(book().redeem("D", grant), GiftCodeBook::granted);
    EXPECT_EQ(book().redeem("D", grant), GiftCodeBook::used);
}

// The desktop answers a typed code the way the device shell does: through the gift-code result, on the main thread.
TEST_F(GiftCodeBookTest, ATypedCodeIsGrantedThroughTheGiftCodeResult)
{
    LogCapture log;
    writeRaw(GiftCodeBook::FILE_NAME, R"({"codes": {"DIAMONDS": [1, 1, 50]}})");
    auto desktop = DesktopPlatform::load(folder_);
    GameSettings* game = GameSettings::getInstance();
    int before = game->getDiamondsCount();
    // All three are sent before the scheduler runs. The second is already refused as used, so a
    // code is spent when it is accepted and not when its goods arrive.
    desktop->sendCDKey("DIAMONDS");
    desktop->sendCDKey("DIAMONDS");
    desktop->sendCDKey("OTHER");
    EXPECT_TRUE(log.has("Java_com_zelk_quillotop_GameActivity_cdKeyResult"));
    EXPECT_TRUE(log.has("desktop: gift code DIAMONDS was used already"));
    EXPECT_TRUE(log.has("desktop: gift code OTHER is unknown"));
    EXPECT_EQ(game->getDiamondsCount(), before);
    // One update applies the waiting result. The gain is 50 and not 100, so the repeated code
    // queued nothing.
    engine::Director::getInstance()->getScheduler()->update(1.0f / 24);
    EXPECT_EQ(game->getDiamondsCount(), before + 50);
}

} // namespace
