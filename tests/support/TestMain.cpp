// Every test starts from the generated content and a fresh writable folder of its own process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/core/core.h"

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

// Whatever a test left on the scene or in the autorelease pool goes before the next one starts.
class FrameEndAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::current().drain();
    }
};
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GameEnvironment);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FrameEndAfterEachTest);
    return RUN_ALL_TESTS();
}
