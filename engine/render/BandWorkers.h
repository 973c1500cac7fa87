#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// A few threads that share out numbered jobs (bands of a frame); the caller works too and waits for the end.
class BandWorkers {
public:
    /// Starts threads - 1 helpers (none for 1).
    explicit BandWorkers(unsigned threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    /// Runs job(index, worker) for every index below count; returns when all are done.
    void run(int count, const std::function<void(int index, unsigned worker)>& job);
    /// Workers including the caller.
    unsigned size() const { return static_cast<unsigned>(threads_.size()) + 1; }

private:
    void helperLoop(unsigned worker);
    void work(unsigned worker);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    const std::function<void(int, unsigned)>* job_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    uint64_t round_ = 0;
    unsigned busy_ = 0;
    bool stopping_ = false;
};

} // namespace engine
