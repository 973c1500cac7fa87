// Every test starts from the generated content and a fresh writable folder of its own process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/core/FileUtils.h"

namespace {
class GameEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        auto* files = engine::FileUtils::getInstance();
        files->setAssetsRoot(LUMIFRAX_TEST_ASSETS_DIR);
        files->setSearchPaths({"images"});
        std::string dir = std::string(::testing::TempDir()) + "lumifrax-test-" + std::to_string(getpid());
        files->removeDirectory(dir);
        files->setWritablePath(dir);
        writable_ = dir;
    }
    void TearDown() override { engine::FileUtils::getInstance()->removeDirectory(writable_); }

private:
    std::string writable_;
};
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GameEnvironment);
    return RUN_ALL_TESTS();
}
