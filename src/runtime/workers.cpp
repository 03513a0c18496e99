#include "runtime/workers.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "runtime/error.h"

namespace kurvo {

namespace {

// Between two passes of a fit the workers are needed again within microseconds: they wait
// actively that long before they sleep, and so does the caller for the end of a run. No longer:
// a processor that waits actively is taken from whatever else the machine runs.
constexpr auto kSpinTime = std::chrono::microseconds(10);
constexpr int kSpinRoundsPerLook = 16;  // pauses between two looks at the clock

// The processor's spin-wait hint; the standard library has none (std::this_thread::yield gives up
// the time slice, which is what the spinning avoids).
inline void CpuRelax()
{
    __builtin_ia32_pause();
}

template <class Ready>
bool SpinUntil(Ready ready)
{
    const auto limit = std::chrono::steady_clock::now() + kSpinTime;
    do {
        for (int i = 0; i < kSpinRoundsPerLook; ++i) {
            if (ready())
                return true;
            CpuRelax();
        }
    } while (std::chrono::steady_clock::now() < limit);
    return ready();
}

}  // namespace

namespace {

thread_local bool onWorker = false;

}  // namespace

bool OnWorkerThread()
{
    return onWorker;
}

WorkerPool::WorkerPool(int threads)
{
    for (int i = 1; i < threads; ++i)
        workers_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        generation_.fetch_add(1);
    }
    wake_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

bool WorkerPool::Finished() const
{
    return pending_.load(std::memory_order_acquire) == 0 &&
           active_.load(std::memory_order_acquire) == 0;
}

void WorkerPool::TakeTasks()
{
    for (int i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < count_;) {
        try {
            (*task_)(i);
        } catch (...) {
            errors_[i] = std::current_exception();
        }
        if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            std::lock_guard lock(mutex_);
            finished_.notify_all();
        }
    }
}

void WorkerPool::RunOverParts(int64_t count, const std::function<void(int64_t, int64_t)>& part)
{
    constexpr int kPartsPerThread = 8;
    const int parts = Threads() * kPartsPerThread;
    Run(parts, [&](int index) { part(count * index / parts, count * (index + 1) / parts); });
}

void WorkerPool::Run(int count, const std::function<void(int)>& task)
{
    if (workers_.empty() || count <= 1) {
        for (int i = 0; i < count; ++i)
            task(i);
        return;
    }
    {
        // A worker that woke too late for the last run may still be looking at it.
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return active_.load(std::memory_order_relaxed) == 0; });
        task_ = &task;
        count_ = count;
        errors_.assign(count, nullptr);
        std::fegetenv(&env_);
        next_.store(0, std::memory_order_relaxed);
        pending_.store(count, std::memory_order_relaxed);
        generation_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
    TakeTasks();
    if (!SpinUntil([this] { return Finished(); })) {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return Finished(); });
    }
    for (const std::exception_ptr& error : errors_)
        if (error)
            std::rethrow_exception(error);
}

void WorkerPool::Work()
{
    onWorker = true;
    uint64_t seen = 0;
    for (;;) {
        SpinUntil([&] { return generation_.load(std::memory_order_acquire) != seen; });
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return generation_.load(std::memory_order_relaxed) != seen; });
        seen = generation_.load(std::memory_order_relaxed);
        if (stop_)
            return;
        // Joining under the lock: the caller cannot end this run, and start the next one, while a
        // worker is still taking its tasks.
        active_.fetch_add(1, std::memory_order_relaxed);
        std::fesetenv(&env_);
        std::feclearexcept(FE_ALL_EXCEPT);
        lock.unlock();
        TakeTasks();
        std::feclearexcept(FE_ALL_EXCEPT);
        lock.lock();
        active_.fetch_sub(1, std::memory_order_release);
        finished_.notify_all();
    }
}

int AvailableProcessors()
{
    int count = static_cast<int>(std::thread::hardware_concurrency());
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        count = count > 0 ? std::min(count, CPU_COUNT(&set)) : CPU_COUNT(&set);
    return std::max(count, 1);
}

namespace {

// Below this many steps the work is over before a worker has woken up.
constexpr int64_t kShareableSteps = int64_t{1} << 13;

// The share of the available memory that one cache may take.
constexpr int64_t kMemoryShare = 4;
// When the system does not say how much memory it has left: what a cache may take.
constexpr int64_t kDefaultCacheBytes = int64_t{1} << 26;

struct WorkerState {
    WorkerSettings settings;
    std::unique_ptr<WorkerPool> pool;
};

WorkerState& State()
{
    static WorkerState state;
    return state;
}

}  // namespace

WorkerPool& Workers()
{
    WorkerState& s = State();
    if (!s.pool) {
        const int threads = s.settings.threads;
        s.pool = std::make_unique<WorkerPool>(threads > 0 ? threads : AvailableProcessors());
    }
    return *s.pool;
}

void SetWorkerSettings(const WorkerSettings& settings)
{
    WorkerState& s = State();
    s.pool.reset();
    s.settings = settings;
}

SharingChoice::SharingChoice(bool worthSharing)
    : worth_(worthSharing),
      measured_(worthSharing && !State().settings.shareSmallWork),
      alternate_(worthSharing && State().settings.alternateSharing)
{
}

namespace {

// Every this many runs the way not chosen is timed again.
constexpr int64_t kRetimeInterval = 16;
// The weight of the latest time in the running mean.
constexpr double kLatestWeight = 0.25;

}  // namespace

bool SharingChoice::NextShared()
{
    const int64_t run = runs_++;
    if (!worth_)
        return false;
    if (alternate_)
        return lastShared_ = !lastShared_;
    if (!measured_)
        return true;
    if (run < 2)
        return run == 0;  // each way once, shared first
    const bool faster = mean_[1] <= mean_[0];
    return run % kRetimeInterval == 0 ? !faster : faster;
}

void SharingChoice::Took(bool shared, std::chrono::steady_clock::duration time)
{
    const double ns = static_cast<double>(std::chrono::nanoseconds(time).count());
    double& mean = mean_[shared];
    mean = mean == 0 ? ns : mean + (ns - mean) * kLatestWeight;
}

bool WorthSharing(int64_t steps)
{
    return Workers().Threads() > 1 && (State().settings.shareSmallWork || steps >= kShareableSteps);
}

int64_t AvailableMemory()
{
    if (State().settings.memory > 0)
        return State().settings.memory;
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    int64_t kib;
    std::string unit;
    while (meminfo >> key >> kib) {
        std::getline(meminfo, unit);
        if (key == "MemAvailable:")
            return kib * 1024;
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? int64_t{pages} * size : 0;
}

void RequireMemory(int64_t bytes)
{
    const int64_t available = AvailableMemory();
    if (available > 0 && bytes > available)
        throw Error(kOutOfMemory);
}

int64_t KeepableItems(int64_t bytesEach)
{
    const int64_t available = AvailableMemory();
    return (available > 0 ? available / kMemoryShare : kDefaultCacheBytes) / bytesEach;
}

}  // namespace kurvo
