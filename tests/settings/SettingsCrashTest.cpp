// A child process saves in a loop and is killed at random instants: the file must always load and hold the last
// save that returned or the one under way.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "SettingsTestSupport.h"
#include "helpers/SettingsSaveLoop.h"
#include "helpers/SharedProgress.h"

namespace {

using settings_test::RecordingObserver;

// Runs the save loop as a separate program that reports through a mapped progress file, so its
// counters can still be read after it has been killed.
class SettingsCrashTest : public settings_test::SettingsFolderTest {
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        progressPath_ = path("progress");
        progress_ = mapSharedProgress<SaveLoopProgress>(progressPath_, true);
        ASSERT_NE(progress_, nullptr);
    }
    void TearDown() override
    {
        unmapSharedProgress(progress_);
        SettingsFolderTest::TearDown();
    }

    pid_t spawnSaver()
    {
        pid_t pid = ::fork();
        // exec replaces the forked copy of the test process. _exit is reached only when exec
        // fails, and it ends the copy without running the test program's exit handlers or flushing
        // its inherited output buffers.
        if (pid == 0) {
            ::execl(LUMIFRAX_SETTINGS_SAVE_LOOP, LUMIFRAX_SETTINGS_SAVE_LOOP, folder_.c_str(), progressPath_.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
    bool waitUntilLoaded(pid_t pid)
    {
        // Polls for at least two seconds (20000 times 100 microseconds). A child that ends early
        // is reaped by waitpid here, so the caller gets false at once instead of waiting out the
        // limit.
        for (int i = 0; i < 20000 && progress_->loaded.load() == 0; ++i) {
            int status;
            if (::waitpid(pid, &status, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return progress_->loaded.load() != 0;
    }

    // Waits until the child has finished a save past `value`, so slow builds (sanitizers) still keep some saves.
    bool waitUntilSavedPast(pid_t pid, int64_t value)
    {
        for (int i = 0; i < 50000 && progress_->returned.load() <= value; ++i) {
            int status;
            if (::waitpid(pid, &status, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return progress_->returned.load() > value;
    }

    std::string progressPath_;
    SaveLoopProgress* progress_ = nullptr;
};

TEST_F(SettingsCrashTest, KilledSavesNeverLoseTheFile)
{
    {
        RecordingObserver observer;
        JsonConfigMan first;
        first.init(&observer);
        // The payload is set first without a save, then the counter's save writes both, so the
        // file starts with a matching pair for number 0.
        first.setStringForKey(kSaveLoopPayloadKey, saveLoopPayload(0), false);
        ASSERT_TRUE(first.setIntForKey(kSaveLoopCounterKey, 0, true));
    }
    std::random_device device;
    unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    const int kills = 150;
    int value = 0, midSave = 0;
    for (int round = 0; round < kills; ++round) {
        // Reset before the child starts: a leftover loaded flag would end the next wait too early.
        // Both counters start at the number the file holds, so a child killed before its first
        // save is still judged correctly.
        progress_->loaded.store(0);
        progress_->started.store(value);
        progress_->returned.store(value);
        pid_t pid = spawnSaver();
        // A failed fork gives -1, and kill(-1) would signal every process this user may signal.
        ASSERT_GT(pid, 0);
        // Most kills land in the save loop; some while the child is still starting or loading.
        if (round % 8 != 0) {
            ASSERT_TRUE(waitUntilLoaded(pid)) << "round " << round;
        }
        // Rounds 1, 9, 17 and so on insist on a finished save, so the counter moves on even where
        // saves are slow.
        if (round % 8 == 1) {
            ASSERT_TRUE(waitUntilSavedPast(pid, value)) << "round " << round;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Once the child is reaped it can no longer change the counters read below.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;

        int64_t returned = progress_->returned.load();
        midSave += progress_->started.load() > returned;
        RecordingObserver observer;
        JsonConfigMan store;
        store.init(&observer);
        ASSERT_EQ(observer.results, std::vector<JsonConfigObserver::InitResult>{JsonConfigObserver::result_loaded})
            << "round " << round;
        int loaded = store.getIntForKey(kSaveLoopCounterKey);
        // With 41 returned, the file may hold 41, or 42 if the kill came after save 42 reached the
        // file but before it was reported.
        ASSERT_TRUE(loaded == returned || loaded == returned + 1)
            << "round " << round << ": file holds " << loaded << ", last save returned " << returned;
        // The payload is recomputed from the loaded counter, so a file mixing two saves would fail
        // here.
        ASSERT_EQ(store.getStringForKey(kSaveLoopPayloadKey), saveLoopPayload(loaded)) << "round " << round;
        ASSERT_FALSE(exists("settings.temp"));
        value = loaded;
    }
    EXPECT_FALSE(exists("settings.damaged"));
    EXPECT_GT(value, 0) << "no save ever finished";
    std::printf("%d kills, %d during a save, %d saves kept\n", kills, midSave, value);
}

} // namespace
