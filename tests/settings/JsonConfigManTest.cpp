/*
 * Tests JsonConfigMan against real files: loading, typed reads with defaults, saving, and recovery
 * from damaged or blocked files. A test arranges settings.json, settings.temp or settings.damaged
 * in its folder and calls start(), which loads the document and returns the result reported to the
 * observer. The same observer then supplies the default for a key that is missing or does not
 * convert. Setters return whether the stored value changed, which is separate from whether it
 * reached the disk; the dirty flag tells the latter.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "SettingsTestSupport.h"
#include "state/SaveFileCipher.h"

namespace {

using settings_test::LogCapture;
using settings_test::RecordingObserver;

class JsonConfigManTest : public settings_test::SettingsFolderTest {
protected:
    // init() reports through the observer, and exactly one report is expected. EXPECT_EQ does not
    // stop the function, so the empty check keeps front() from being called on an empty list.
    JsonConfigObserver::InitResult start()
    {
        store.init(&observer);
        EXPECT_EQ(observer.results.size(), 1u);
        return observer.results.empty() ? JsonConfigObserver::result_loaded : observer.results.front();
    }
    // The smallest useful document, used both as a file to load and as the content expected after
    // a save.
    Json::Value withDiamonds(int n)
    {
        Json::Value document(Json::objectValue);
        document["KEY1001"] = n;
        return document;
    }

    // Declared before the store so that it is destroyed after it: the store goes on asking the
    // observer for defaults long after init().
    RecordingObserver observer;
    JsonConfigMan store;
};

TEST_F(JsonConfigManTest, NoFileStartsEmptyWithDefaults)
{
    EXPECT_EQ(start(), JsonConfigObserver::result_no_file);
    // The observer answers with a different default for each number type (-7, -7.5, -7.25), so the
    // result shows which of its methods was asked.
    EXPECT_EQ(store.getIntForKey("KEY1001"), -7);
    EXPECT_EQ(store.getFloatForKey("KEY1001"), -7.5f);
    EXPECT_EQ(store.getDoubleForKey("KEY1001"), -7.25);
    EXPECT_TRUE(store.getBoolForKey("KEY1001"));
    EXPECT_EQ(store.getStringForKey("KEY1001"), "default");
    // Reading defaults is no change, so nothing is marked and no file appears.
    EXPECT_FALSE(store.isDirty());
    EXPECT_FALSE(exists("settings.json"));
}

TEST_F(JsonConfigManTest, OnlyTheFirstInitLoads)
{
    start();
    RecordingObserver other;
    // The second call neither loads nor reports, and it does not replace the observer either.
    store.init(&other);
    EXPECT_TRUE(other.results.empty());
    EXPECT_EQ(store.getIntForKey("KEY1001"), -7) << "still the first observer's defaults";
}

TEST_F(JsonConfigManTest, SavedValuesComeBackEnciphered)
{
    start();
    EXPECT_TRUE(store.setIntForKey("KEY1001", 42, false));
    EXPECT_TRUE(store.setBoolForKey("KEY2000", false, false));
    // JSON inside a string, with quotes and a multi-byte UTF-8 character, so both escaping and raw
    // bytes have to survive the round trip.
    EXPECT_TRUE(store.setStringForKey("KEY5003", "{\"a\":\"\xe6\x98\x9f\"}", false));
    EXPECT_TRUE(store.setDoubleForKey("KEY9000", 0.1, false));
    EXPECT_TRUE(store.setFloatForKey("KEY9001", 0.1f, false));
    // The one call with the save flag set; it writes the five values set before it as well.
    EXPECT_TRUE(store.setIntForKey("KEY9002", -3, true));
    EXPECT_FALSE(store.isDirty());
    // The key name would be readable in plain JSON, so its absence shows that the raw file is
    // enciphered.
    EXPECT_EQ(readRaw("settings.json").find("KEY1001"), std::string::npos);
    EXPECT_FALSE(exists("settings.temp"));

    // A second store on the same folder has to take its values from the file, not from the first
    // one's memory.
    RecordingObserver again;
    JsonConfigMan reloaded;
    reloaded.init(&again);
    ASSERT_EQ(again.results, std::vector<JsonConfigObserver::InitResult>{JsonConfigObserver::result_loaded});
    EXPECT_EQ(reloaded.getIntForKey("KEY1001"), 42);
    EXPECT_FALSE(reloaded.getBoolForKey("KEY2000"));
    EXPECT_EQ(reloaded.getStringForKey("KEY5003"), "{\"a\":\"\xe6\x98\x9f\"}");
    // Compared exactly: the number must be written with enough digits to read back as the same
    // double.
    EXPECT_EQ(reloaded.getDoubleForKey("KEY9000"), 0.1);
    EXPECT_EQ(reloaded.getFloatForKey("KEY9001"), 0.1f);
    EXPECT_EQ(reloaded.getIntForKey("KEY9002"), -3);
}

TEST_F(JsonConfigManTest, SettingTheSameValueChangesNothing)
{
    start();
    ASSERT_TRUE(store.setIntForKey("KEY1001", 5, true));
    ASSERT_TRUE(store.setBoolForKey("KEY2000", true, true));
    ASSERT_TRUE(store.setStringForKey("KEY5001", "abc", true));
    ASSERT_TRUE(store.setFloatForKey("KEY9001", 0.3f, true));
    ASSERT_TRUE(store.setDoubleForKey("KEY9000", 0.3, true));
    // A save would bring the file back.
    engine::FileUtils::getInstance()->removeFile(path("settings.json"));
    // The value matches the stored one, so the save flag in the same call is not acted on; the
    // removed file staying away proves it.
    EXPECT_FALSE(store.setIntForKey("KEY1001", 5, true));
    EXPECT_FALSE(store.setBoolForKey("KEY2000", true, true));
    EXPECT_FALSE(store.setStringForKey("KEY5001", "abc", true));
    EXPECT_FALSE(store.setFloatForKey("KEY9001", 0.3f, true));
    EXPECT_FALSE(store.setDoubleForKey("KEY9000", 0.3, true));
    EXPECT_FALSE(store.isDirty());
    EXPECT_FALSE(exists("settings.json"));
}

TEST_F(JsonConfigManTest, SettingTheDefaultOfAMissingKeyStoresIt)
{
    start();
    EXPECT_TRUE(store.setIntForKey("KEY1001", -7, false)) << "missing is not the default";
    EXPECT_TRUE(store.isDirty());
}

TEST_F(JsonConfigManTest, LaterChangesWaitForASave)
{
    start();
    EXPECT_TRUE(store.setIntForKey("KEY1001", 5, false));
    EXPECT_TRUE(store.isDirty());
    EXPECT_FALSE(exists("settings.json"));
    // Returns true when it wrote something. The second call finds a clean store and returns false.
    EXPECT_TRUE(store.saveIfDirty());
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(readDocument("settings.json")["KEY1001"], 5);
    EXPECT_FALSE(store.saveIfDirty());
}

TEST_F(JsonConfigManTest, ReadingAMissingKeyLeavesANullMemberThatReadsAsDefault)
{
    Json::Value document = withDiamonds(3);
    // An explicit null, as opposed to a missing member, to show that the two read alike.
    document["KEY2000"] = Json::Value();
    writeDocument("settings.json", document);
    start();
    EXPECT_TRUE(store.getBoolForKey("KEY2000")) << "null reads as the default";
    // The read itself leaves a null member behind, which the save below carries into the file.
    EXPECT_EQ(store.getIntForKey("KEY1002"), -7);
    // Setting true over null counts as a change, although the getter was already answering true
    // from the default.
    EXPECT_TRUE(store.setBoolForKey("KEY2000", true, false)) << "null does not hold the default";
    store.save();
    Json::Value saved = readDocument("settings.json");
    EXPECT_TRUE(saved.isMember("KEY1002"));
    EXPECT_TRUE(saved["KEY1002"].isNull());
    EXPECT_EQ(saved["KEY2000"], true);
}

// One stored value and what the three getters make of it. A real loses its fraction (3.75 reads as
// 3), while 1e30 does not fit an int and gives the default -7, as does the text "12", which is not
// parsed as a number.
struct Conversion {
    const char* name;
    Json::Value stored;
    int asInt;
    bool asBool;
    std::string asString;
};
// Test names already say the case; keep the log free of raw bytes.
void PrintTo(const Conversion& c, std::ostream* os) { *os << c.name; }

class JsonConfigManConversion : public JsonConfigManTest, public ::testing::WithParamInterface<Conversion> {};

TEST_P(JsonConfigManConversion, ReadsThroughTheLibrarysConversions)
{
    Json::Value document(Json::objectValue);
    document["KEY"] = GetParam().stored;
    writeDocument("settings.json", document);
    start();
    EXPECT_EQ(store.getIntForKey("KEY"), GetParam().asInt);
    EXPECT_EQ(store.getBoolForKey("KEY"), GetParam().asBool);
    EXPECT_EQ(store.getStringForKey("KEY"), GetParam().asString);
}

// -7 and true are the observer's defaults: the value does not convert. Text is a string's own, a boolean's name,
// and empty for anything else (the library would print numbers).
INSTANTIATE_TEST_SUITE_P(Types, JsonConfigManConversion,
                         ::testing::Values(Conversion{"Int", Json::Value(12), 12, true, ""},
                                           Conversion{"Zero", Json::Value(0), 0, false, ""},
                                           Conversion{"Real", Json::Value(3.75), 3, true, ""},
                                           Conversion{"HugeReal", Json::Value(1e30), -7, true, ""},
                                           Conversion{"False", Json::Value(false), 0, false, "false"},
                                           Conversion{"Text", Json::Value("12"), -7, true, "12"},
                                           Conversion{"Array", Json::Value(Json::arrayValue), -7, true, ""},
                                           Conversion{"Object", Json::Value(Json::objectValue), -7, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonConfigManTest, SettingOverAValueOfAnotherTypeReplacesIt)
{
    Json::Value document(Json::objectValue);
    // Text under a key that is then set as an int: the setter must cope with the type it finds and
    // overwrite it.
    document["KEY1001"] = "many";
    writeDocument("settings.json", document);
    start();
    EXPECT_TRUE(store.setIntForKey("KEY1001", 4, false));
    EXPECT_EQ(store.getIntForKey("KEY1001"), 4);
}

TEST_F(JsonConfigManTest, CommentsAreAllowed)
{
    std::string text = "// saved by hand\n{ \"KEY1001\" : 8 /* diamonds */ }\n";
    // Works in place on the string's own buffer, turning the hand-written text into what the
    // loader expects to find on disk.
    FuckCode(reinterpret_cast<unsigned char*>(text.data()), text.size(), saveFileKey().data(), saveFileKey().size());
    writeRaw("settings.json", text);
    EXPECT_EQ(start(), JsonConfigObserver::result_loaded);
    EXPECT_EQ(store.getIntForKey("KEY1001"), 8);
    // Comments are not written back: in the one-line text a line comment would hide the rest.
    EXPECT_TRUE(store.setIntForKey("KEY1002", 1, true));
    Json::Value expected(Json::objectValue);
    expected["KEY1001"] = 8;
    expected["KEY1002"] = 1;
    // Comparing the whole document shows that both keys can be read back after the save, and that
    // nothing else was added.
    EXPECT_EQ(readDocument("settings.json"), expected);
}

TEST_F(JsonConfigManTest, BothFilesPresentDropsTheTemporaryOne)
{
    // The different counts tell which file was loaded: 1 means that settings.json won.
    writeDocument("settings.json", withDiamonds(1));
    writeDocument("settings.temp", withDiamonds(2));
    EXPECT_EQ(start(), JsonConfigObserver::result_loaded);
    EXPECT_EQ(store.getIntForKey("KEY1001"), 1);
    EXPECT_FALSE(exists("settings.temp"));
}

TEST_F(JsonConfigManTest, ALoneTemporaryFileBecomesTheSettingsFile)
{
    // What an older build left when it was stopped between deleting the old file and renaming the new one.
    writeDocument("settings.temp", withDiamonds(2));
    // Reported as a normal load, not as a missing file, so the values in the temporary file are
    // not lost to defaults.
    EXPECT_EQ(start(), JsonConfigObserver::result_loaded);
    EXPECT_EQ(store.getIntForKey("KEY1001"), 2);
    EXPECT_FALSE(exists("settings.temp"));
    EXPECT_EQ(readDocument("settings.json")["KEY1001"], 2);
}

// The exact bytes placed on disk; the test later looks for the same bytes under the damaged name.
struct Damage {
    const char* name;
    std::string bytes;
};
// Test names already say the case; keep the log free of raw bytes.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

// Takes the text by value because the cipher changes its buffer in place; the caller's string
// stays as it was.
std::string enciphered(std::string text, const std::string& key)
{
    FuckCode(reinterpret_cast<unsigned char*>(text.data()), text.size(), key.data(), key.size());
    return text;
}

class JsonConfigManDamage : public JsonConfigManTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(JsonConfigManDamage, MovesTheFileAsideAndStartsFresh)
{
    writeRaw("settings.json", GetParam().bytes);
    LogCapture log;
    EXPECT_EQ(start(), JsonConfigObserver::result_damaged);
    // After damage the store answers with defaults, just as it does when there is no file.
    EXPECT_EQ(store.getIntForKey("KEY1001"), -7);
    EXPECT_FALSE(exists("settings.json"));
    EXPECT_EQ(readRaw("settings.damaged"), GetParam().bytes);
    EXPECT_TRUE(log.contains("settings.damaged"));
    EXPECT_TRUE(store.setIntForKey("KEY1001", 3, true));
    // The new file holds just the value set here. The 50 that some of the rows contain must not
    // come back.
    EXPECT_EQ(readDocument("settings.json"), withDiamonds(3));
}

// The rows fail at different stages. OtherKey and Plain hold sound JSON that does not decipher
// with the save key; Truncated deciphers but does not parse; NotAnObject and Null parse but are
// not objects; TooDeep opens 5000 arrays, which must end as a damaged file and not as a crash.
INSTANTIATE_TEST_SUITE_P(Files, JsonConfigManDamage,
                         ::testing::Values(Damage{"OtherKey", enciphered("{\"KEY1001\":50}\n", "0123456789ab")},
                                           Damage{"Plain", "{\"KEY1001\":50}\n"}, Damage{"Empty", ""},
                                           Damage{"Truncated", enciphered("{\"KEY1001\":5", saveFileKey())},
                                           Damage{"NotAnObject", enciphered("[1, 2]\n", saveFileKey())},
                                           Damage{"Null", enciphered("null\n", saveFileKey())},
                                           Damage{"TooDeep", enciphered(std::string(5000, '['), saveFileKey())}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonConfigManTest, OnlyTheLastDamagedFileIsKept)
{
    writeRaw("settings.damaged", "older");
    writeRaw("settings.json", "newer");
    EXPECT_EQ(start(), JsonConfigObserver::result_damaged);
    // The earlier damaged file is replaced, so repeated damage does not pile up files in the usual
    // case.
    EXPECT_EQ(readRaw("settings.damaged"), "newer");
}

TEST_F(JsonConfigManTest, ADamagedFileGoesToAFreeNameWhenAFolderHoldsTheUsualOne)
{
    // Creating the inner folder makes settings.damaged a folder that is not empty. With .1 taken
    // by a file, the next free name is .2, and neither of the existing entries may be touched.
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(path("settings.damaged/inside")));
    writeRaw("settings.damaged.1", "older");
    writeRaw("settings.json", "newer");
    LogCapture log;
    EXPECT_EQ(start(), JsonConfigObserver::result_damaged);
    EXPECT_EQ(readRaw("settings.damaged.1"), "older");
    EXPECT_EQ(readRaw("settings.damaged.2"), "newer");
    EXPECT_TRUE(engine::FileUtils::getInstance()->isDirectoryExist(path("settings.damaged/inside")));
    EXPECT_TRUE(log.contains("moved to " + path("settings.damaged.2")));
}

TEST_F(JsonConfigManTest, ADamagedFileWithNoFreeNameStaysInPlace)
{
    // Takes the plain name for 0 and .1 to .9 for the rest, which are the ten names the store
    // tries before giving up.
    for (int n = 0; n < 10; ++n)
        ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(
            path("settings.damaged" + (n ? "." + std::to_string(n) : std::string()))));
    writeRaw("settings.json", "newer");
    LogCapture log;
    EXPECT_EQ(start(), JsonConfigObserver::result_damaged);
    EXPECT_EQ(readRaw("settings.json"), "newer");
    EXPECT_TRUE(log.contains("cannot be moved aside (no free name); left in place"));
}

TEST_F(JsonConfigManTest, ADamagedFileThatCannotMoveStaysAndTheLogSaysWhy)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    writeRaw("settings.json", "newer");
    // 0500 lets the owner read and enter the folder but not change its entries, so the file can be
    // loaded while the rename is refused. Full access is given back below.
    ASSERT_EQ(::chmod(path("").c_str(), 0500), 0);
    LogCapture log;
    EXPECT_EQ(start(), JsonConfigObserver::result_damaged);
    ::chmod(path("").c_str(), 0700);
    EXPECT_EQ(readRaw("settings.json"), "newer");
    EXPECT_TRUE(log.contains("cannot be moved aside (Permission denied); left in place"));
}

TEST_F(JsonConfigManTest, ASaveBlockedByAFolderLogsTheReason)
{
    start();
    // Put there after start(), so loading is unaffected. The temporary file can still be written,
    // and the save fails at the rename onto a folder.
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(path("settings.json/blocked")));
    LogCapture log;
    // True because the value in memory changed; the failed save shows up in the dirty flag
    // instead.
    EXPECT_TRUE(store.setIntForKey("KEY1001", 2, true));
    EXPECT_TRUE(store.isDirty());
    // Matches up to the colon and leaves the system's own wording open. If the check fails, the
    // last captured line is printed.
    EXPECT_TRUE(log.contains("cannot rename " + path("settings.temp") + " to " + path("settings.json") + ": "))
        << (LogCapture::lines().empty() ? "" : LogCapture::lines().back());
    engine::FileUtils::getInstance()->removeDirectory(path("settings.json"));
}

TEST_F(JsonConfigManTest, AFailedSaveKeepsTheOldFileAndStaysDirty)
{
    start();
    // Puts a good file on disk first, so the test can tell whether a failed save harms it.
    ASSERT_TRUE(store.setIntForKey("KEY1001", 1, true));
    // A folder where the temporary file belongs makes the write fail.
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(path("settings.temp/blocked")));
    LogCapture log;
    EXPECT_TRUE(store.setIntForKey("KEY1001", 2, true));
    EXPECT_TRUE(store.isDirty());
    // False here means that the retry failed, not that there was nothing to save: the store is
    // still dirty.
    EXPECT_FALSE(store.saveIfDirty());
    EXPECT_TRUE(log.contains("cannot write " + path("settings.temp") + ": Is a directory"));
    // The write goes to the temporary file first, so a failure there leaves the old document with
    // its 1 complete.
    EXPECT_EQ(readDocument("settings.json")["KEY1001"], 1);
    engine::FileUtils::getInstance()->removeDirectory(path("settings.temp"));
    // The change was kept in memory and marked, so once the obstacle is gone a plain retry writes
    // the 2 without setting it again.
    EXPECT_TRUE(store.saveIfDirty());
    EXPECT_EQ(readDocument("settings.json")["KEY1001"], 2);
}

} // namespace
