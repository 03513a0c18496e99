// A small pool of worker threads for the grid passes and the curve samples. The calling thread
// takes part, so a pool of one thread runs every task on the caller, in order, as plain calls.
//
// Each thread has its own floating-point environment: a worker takes the caller's control settings
// at the start of every run, and a task leaves its fault flags clear (it collects them itself, or
// raises them as an Error). An Error, or any other exception, thrown by a task is caught and the
// one of the lowest task index is thrown again on the caller, after every task has ended.
#pragma once

#include <atomic>
#include <cfenv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kurvo {

class WorkerPool {
public:
    explicit WorkerPool(int threads);  // the caller and threads − 1 workers
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return static_cast<int>(workers_.size()) + 1; }

    // task(0) … task(count − 1), spread over the threads; returns when all have ended.
    void Run(int count, const std::function<void(int)>& task);
    // part(begin, end) over consecutive parts of 0..count − 1, several a thread, so that a thread
    // that falls behind takes fewer.
    void RunOverParts(int64_t count, const std::function<void(int64_t, int64_t)>& part);

private:
    void Work();
    void TakeTasks();
    bool Finished() const;

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::atomic<uint64_t> generation_{0};  // counts the runs; a change wakes the workers
    bool stop_ = false;

    // The current run.
    const std::function<void(int)>* task_ = nullptr;
    int count_ = 0;
    std::fenv_t env_{};
    std::atomic<int> next_{0};     // the next task to take
    std::atomic<int> pending_{0};  // tasks not yet ended
    std::atomic<int> active_{0};   // workers inside the run
    std::vector<std::exception_ptr> errors_;
};

// Whether the calling thread is a worker of a pool, not the thread that runs the commands.
bool OnWorkerThread();

// The threads the program may use: the processors it is allowed to run on (taskset), at least 1.
int AvailableProcessors();

// How the program shares out its work: the threads of the pool, and whether work too small to
// gain from the threads is shared all the same (tests do so, to run every path on small cases).
// Tests may also have repeated work shared and done alone by turns (see SharingChoice).
struct WorkerSettings {
    int threads = 0;  // 0: AvailableProcessors()
    bool shareSmallWork = false;
    bool alternateSharing = false;
    int64_t memory = 0;  // bytes taken as what the system can still give; 0: what it says
};

// The program's pool, of the threads of the settings. One for the process, which is what owns the
// processors: every session shares it, and only one command runs at a time.
WorkerPool& Workers();
void SetWorkerSettings(const WorkerSettings& settings);  // for tests and benchmarks

// Whether work of about this many elementary steps (a point of f, a term of a sum) is worth
// spreading over the threads.
bool WorthSharing(int64_t steps);

// For work of one kind done again and again (a pass of the fit, a round of samples): whether the
// next run is shared out over the threads or done by the caller alone, by the times both have
// taken. Sharing loses where another process holds a processor: a pass then waits for a worker
// that is not running. The choice goes to the faster way, and the other is timed again now and
// then, since the load of the machine changes. Work not worth sharing is never shared; with
// shareSmallWork (tests) it always is, unless alternateSharing takes both ways by turns.
class SharingChoice {
public:
    explicit SharingChoice(bool worthSharing);

    // work(shared) does the work one way or the other.
    template <class Work>
    void Run(Work work)
    {
        const bool shared = NextShared();
        if (!measured_) {
            work(shared);
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        work(shared);
        Took(shared, std::chrono::steady_clock::now() - start);
    }

private:
    bool NextShared();
    void Took(bool shared, std::chrono::steady_clock::duration time);

    bool worth_, measured_, alternate_;
    int64_t runs_ = 0;
    bool lastShared_ = false;
    double mean_[2] = {0, 0};  // the running mean of the time alone [0] and shared [1], ns
};

// Bytes of memory the system can still give without swapping, or 0 when it cannot say.
int64_t AvailableMemory();

// Throws "Out of memory" when bytes exceed the memory the system can still give (as far as it can
// say).
void RequireMemory(int64_t bytes);

// How many items of bytesEach a cache may keep: a quarter of the available memory.
int64_t KeepableItems(int64_t bytesEach);

}  // namespace kurvo
