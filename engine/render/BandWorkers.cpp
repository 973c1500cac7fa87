/*
 * Shares numbered jobs between the calling thread and waiting helper threads. run publishes the
 * job under the mutex and raises round_ to wake the helpers, then takes indexes from the atomic
 * next_ alongside them until none is left. It returns once busy_ is back at zero; calls to run
 * must not overlap, as they share this state.
 */
#include "engine/render/BandWorkers.h"

namespace engine {

BandWorkers::BandWorkers(unsigned threads)
{
    for (unsigned i = 1; i < threads; ++i) threads_.emplace_back([this, i] { helperLoop(i); });
}

BandWorkers::~BandWorkers()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void BandWorkers::run(int count, const std::function<void(int, unsigned)>& job)
{
    if (count <= 0) return;
    if (threads_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) job(i, 0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &job;
        count_ = count;
        next_.store(0);
        // Counts every helper, even one that finds no index left: job_ points at the caller's
        // function, so run must outlast them all.
        busy_ = static_cast<unsigned>(threads_.size());
        ++round_;
    }
    wake_.notify_all();
    work(0);
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return busy_ == 0; });
    job_ = nullptr;
}

void BandWorkers::work(unsigned worker)
{
    for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) (*job_)(i, worker);
}

void BandWorkers::helperLoop(unsigned worker)
{
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_) return;
            seen = round_;
        }
        work(worker);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (--busy_ == 0) finished_.notify_one();
        }
    }
}

} // namespace engine
