/*
 * Runs the command line tool's settings command on a test's own folder and checks its output and
 * exit codes: 0 for a readable save, 1 for a missing or unreadable one, 2 without a folder.
 */
#include <gtest/gtest.h>

#include "SettingsTestSupport.h"
#include "support/ToolRunner.h"

namespace {

using test_support::ToolRun;

ToolRun runTool(const std::string& args) { return test_support::runLumifraxTool("settings " + args); }

class SettingsToolTest : public settings_test::SettingsFolderTest {};

TEST_F(SettingsToolTest, PrintsTheDecipheredDocument)
{
    Json::Value document(Json::objectValue);
    document["KEY1001"] = 12;
    document["KEY5000"] = "1.0.0";
    // A string that itself holds JSON and UTF-8 bytes must survive the tool's printing and a
    // second parse.
    document["KEY5004"] = "{\"p\":\"\xe5\xae\xa0\"}";
    document["KEY2000"] = Json::Value();
    writeDocument("settings.json", document);
    ToolRun run = runTool(folder_);
    ASSERT_EQ(run.exitCode, 0);
    Json::Value printed;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    ASSERT_TRUE(reader->parse(run.out.data(), run.out.data() + run.out.size(), &printed, &errors)) << run.out;
    EXPECT_EQ(printed, document);
}

TEST_F(SettingsToolTest, FailsOnAMissingOrUnreadableFile)
{
    EXPECT_EQ(runTool(folder_).exitCode, 1);
    // Plain JSON, not enciphered: deciphering garbles it, so the tool must fail and print nothing.
    writeRaw("settings.json", "{\"KEY1001\":12}\n");
    ToolRun run = runTool(folder_);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(runTool("").exitCode, 2);
}

} // namespace
