// A child process copies the maps in a loop and is killed at random instants: the next start must always end
// with a whole copy and four readable missions.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "campaign/CampaignTestSupport.h"
#include "helpers/MapsInstallLoop.h"
#include "helpers/SharedProgress.h"

namespace {

// Each round starts a child that keeps installing the maps, kills it after a random delay, then
// starts the campaign in this process on whatever the child left behind and compares the installed
// files with the shipped ones. The started and finished counters in the shared mapping tell the
// parent how far the child got. A round has to reset them before the spawn, and reap the child
// before it reads them or starts the campaign.
class MapsKillTest : public campaign_test::CampaignTest {
protected:
    void SetUp() override
    {
        CampaignTest::SetUp();
        // Pictures big enough that a copy takes a while.
        for (const char* map : {"1", "2", "3", "4"})
            writeShipped(std::string(map) + "/background.png", std::string(64 * 1024, map[0]));
        // The path is kept beside the mapping because exec drops inherited mappings, so the child
        // has to find the file by name.
        progressPath_ = folder_ + "progress";
        progress_ = mapSharedProgress<MapsInstallProgress>(progressPath_, true);
        ASSERT_NE(progress_, nullptr);
    }
    void TearDown() override
    {
        unmapSharedProgress(progress_);
        CampaignTest::TearDown();
    }
    pid_t spawnInstaller()
    {
        pid_t pid = ::fork();
        // execl returns only when it fails. _exit then ends the child without running the test
        // program's exit handlers or flushing its copied output buffers.
        if (pid == 0) {
            ::execl(LUMIFRAX_MAPS_INSTALL_LOOP, LUMIFRAX_MAPS_INSTALL_LOOP, (folder_ + "shipped/").c_str(), folder_.c_str(),
                    progressPath_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
    // Polls up to 50000 times with 100 microseconds of sleep between, so it gives up after at
    // least five seconds. When the child ends early, waitpid has already reaped it and the pid
    // must not be waited for again.
    bool waitUntilStarted(pid_t pid, int64_t installs)
    {
        for (int i = 0; i < 50000 && progress_->started.load() < installs; ++i) {
            int status;
            if (::waitpid(pid, &status, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return progress_->started.load() >= installs;
    }

    std::string progressPath_;
    MapsInstallProgress* progress_ = nullptr;
};

TEST_F(MapsKillTest, ACopyCutShortIsMadeAgainAtTheNextStart)
{
    std::random_device device;
    unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const int kills = 40;
    int midCopy = 0;
    for (int round = 0; round < kills; ++round) {
        progress_->started.store(0);
        progress_->finished.store(0);
        pid_t pid = spawnInstaller();
        ASSERT_GT(pid, 0);
        // Even rounds wait for the first install to start, odd rounds for the second.
        ASSERT_TRUE(waitUntilStarted(pid, 1 + round % 2)) << "round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Blocks until the child is gone, so nothing writes to the folder or the counters during
        // the checks.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
        // Adds 1 when the kill fell inside a copy: started 3 and finished 2 counts, 3 and 3 does
        // not.
        midCopy += progress_->started.load() > progress_->finished.load();

        StageManager& stages = start();
        ASSERT_EQ(stages.getMissionsCount(), 4) << "round " << round;
        for (const char* map : {"1", "2", "3", "4"})
            for (const char* file : {"mapinfo.json", "stages.json", "background.png"}) {
                std::string name = std::string(map) + "/" + file;
                ASSERT_EQ(readInstalled(name), readShipped(name)) << "round " << round << ": " << name;
            }
        for (const char* file : {"mapassets_version.json", "mapassets.plist", "mapassets.png"})
            ASSERT_EQ(readInstalled(file), readShipped(file)) << "round " << round << ": " << file;
    }
    EXPECT_GT(midCopy, kills / 2) << "most kills should land inside a copy";
    std::printf("%d kills, %d during a copy\n", kills, midCopy);
}

} // namespace
