/*
 * Tests folder and file operations on the real file system, then listings and reads of the asset
 * folder. Each fixture test works in its own folder under the writable path, emptied and removed
 * both before and after it runs. Nothing creates that folder for a test, so a test calls createDir
 * before it writes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "services/FileUtil.h"

namespace {
class FileUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's own name is part of the path, so tests do not see each other's files. The
        // closing slash lets tests append names directly.
        root_ = engine::FileUtils::getInstance()->getWritablePath() + "fileutil-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        // Clears what an interrupted run may have left. The result is ignored because the folder
        // is normally missing, and that returns false.
        FileUtil::deleteContentsInDir(root_, true);
    }
    void TearDown() override { FileUtil::deleteContentsInDir(root_, true); }
    std::string root_;
};

// False for a missing path as well as for a plain file, so it tells folders apart where fileExists
// does not.
bool isDir(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

TEST_F(FileUtilTest, CreateDirMakesEveryLevelPrivately)
{
    // The root does not exist yet either, so this makes four levels in one call, and the closing
    // slash must not matter.
    ASSERT_TRUE(FileUtil::createDir(root_ + "one/two/three/"));
    EXPECT_TRUE(isDir(root_ + "one"));
    EXPECT_TRUE(isDir(root_ + "one/two"));
    EXPECT_TRUE(isDir(root_ + "one/two/three"));
    struct stat st;
    ASSERT_EQ(::stat((root_ + "one/two/three").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: 0700 gives access to the owner
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(FileUtil::createDir(root_ + "one/two")); // already there
    ASSERT_TRUE(FileUtil::writeFile("x", root_ + "plain"));
    // A plain file stands where a folder is needed, so the call has to fail instead of replacing
    // it.
    EXPECT_FALSE(FileUtil::createDir(root_ + "plain/below"));
}

TEST_F(FileUtilTest, DeleteContentsKeepsOrDropsTheFolder)
{
    ASSERT_TRUE(FileUtil::createDir(root_ + "d/sub/deeper"));
    ASSERT_TRUE(FileUtil::writeFile("1", root_ + "d/a.txt"));
    ASSERT_TRUE(FileUtil::writeFile("2", root_ + "d/sub/deeper/b.txt"));
    // Deletes through all levels, including a folder that still holds a file. The flag decides
    // only whether the named folder itself goes too.
    EXPECT_TRUE(FileUtil::deleteContentsInDir(root_ + "d", false));
    EXPECT_TRUE(isDir(root_ + "d"));
    EXPECT_FALSE(FileUtil::fileExists(root_ + "d/a.txt"));
    EXPECT_FALSE(FileUtil::fileExists(root_ + "d/sub"));
    EXPECT_TRUE(FileUtil::deleteContentsInDir(root_ + "d", true));
    EXPECT_FALSE(FileUtil::fileExists(root_ + "d"));
    EXPECT_FALSE(FileUtil::deleteContentsInDir(root_ + "missing", true));
}

TEST_F(FileUtilTest, SubDirsListFoldersOnly)
{
    ASSERT_TRUE(FileUtil::createDir(root_ + "x/b"));
    ASSERT_TRUE(FileUtil::createDir(root_ + "x/a"));
    ASSERT_TRUE(FileUtil::writeFile("f", root_ + "x/file"));
    // The entry put in beforehand shows that results are appended and the list is not cleared.
    std::vector<std::string> dirs = {"kept"};
    FileUtil::getSubDirs(root_ + "x", dirs);
    // Directory order is not fixed, so the found names are sorted, leaving the first entry in its
    // place.
    std::sort(dirs.begin() + 1, dirs.end());
    EXPECT_EQ(dirs, (std::vector<std::string>{"kept", "a", "b"}));
}

TEST_F(FileUtilTest, FileOperationsReportSuccess)
{
    ASSERT_TRUE(FileUtil::createDir(root_));
    // The explicit length keeps the zero byte, where a plain literal would end at "a". Reading the
    // same three bytes back after the rename and the move shows that the content is not treated as
    // a C string.
    EXPECT_TRUE(FileUtil::writeFile(std::string("a\0b", 3), root_ + "f"));
    EXPECT_TRUE(FileUtil::fileExists(root_ + "f"));
    EXPECT_TRUE(FileUtil::renameFile(root_ + "f", root_ + "g"));
    EXPECT_FALSE(FileUtil::fileExists(root_ + "f"));
    EXPECT_TRUE(FileUtil::moveFile(root_ + "g", root_ + "h"));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(root_ + "h"), std::string("a\0b", 3));
    EXPECT_TRUE(FileUtil::deleteFile(root_ + "h"));
    EXPECT_FALSE(FileUtil::deleteFile(root_ + "h"));
    EXPECT_FALSE(FileUtil::renameFile(root_ + "h", root_ + "i"));
    // writeFile does not create missing folders; it returns false.
    EXPECT_FALSE(FileUtil::writeFile("x", root_ + "no/such/folder/file"));
}

TEST(FileUtilAssets, ListingsAndReadsComeFromTheAssetFolder)
{
    std::vector<std::string> dirs;
    FileUtil::getSubdirsInAssets("images", dirs);
    EXPECT_NE(std::find(dirs.begin(), dirs.end(), "levels"), dirs.end());
    std::vector<std::string> sameWithPrefix;
    // The "assets/" prefix and the closing slash are both optional in the argument, while the
    // returned paths carry the prefix in either case.
    FileUtil::getSubdirsInAssets("assets/images/", sameWithPrefix);
    EXPECT_EQ(dirs.size(), sameWithPrefix.size());

    std::vector<std::string> files;
    FileUtil::getFilePathsInAssets("images/levels/", files, ".json");
    EXPECT_EQ(files, (std::vector<std::string>{"assets/images/levels/levels.json"}));
    files.clear();
    // The suffix filter respects case, so ".JSON" finds nothing. Without a filter the same single
    // file comes back.
    FileUtil::getFilePathsInAssets("images/levels", files, ".JSON");
    EXPECT_TRUE(files.empty());
    FileUtil::getFilePathsInAssets("images/levels", files);
    EXPECT_EQ(files.size(), 1u);

    std::string text = FileUtil::contentOfFileInResource("assets/images/levels/levels.json");
    // The same file is reached by its full asset path here and by the engine's shorter name there.
    // A missing file reads as an empty string, hence the check that this one is not empty.
    EXPECT_EQ(text, engine::FileUtils::getInstance()->getStringFromFile("levels/levels.json"));
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(FileUtil::contentOfFileInResource("images/no-such-file.txt"), "");
}
