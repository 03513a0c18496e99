// The whole fit of f = sin(3x) + 2cos(5x) + exp(x) on [−2; 2] with N = 200000 (and 30000), n = 9 and
// eps = 0 (101 iterations), without pauses or drawing: the solver on one thread and on two, against
// the operation-by-operation reference. Each reports the time of one iteration; the reference takes
// minutes (run it alone with --benchmark_filter=Reference).
//
// The same fit at N = 30000 beside a process busy on one processor, on one thread and on two.
//
// A fit of degree 10^4 on a grid of 21 points.
//
// Then the passes of one iteration (the two squared errors of the line search, and E with ∇E at
// the new point) on grids of 10^6 to 5·10^7 points, with f kept and with f evaluated in every
// pass: the time per point shows whether large grids cost more than small ones; and as many bare
// x87 operations, which the passes would take with every operand in a register.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <thread>

#include "runtime/fault.h"
#include "runtime/workers.h"
#include "solver/basis_exact.h"
#include "solver/fit_insight.h"
#include "solver/least_squares.h"
#include "solver/fit_support.h"
#include "solver/reference_fit.h"
#include "solver/start_fit.h"

namespace kurvo {
namespace {

class QuietDisplay : public FitDisplay {
public:
    void PlotP(const vect&) override {}
    void Pause() override {}
    void ErasePlotP(const vect&) override {}
    void RepairPicture() override {}
};

ProblemState BenchProblem(int32_t N)
{
    return testing::ProblemOf({{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2, N, 9, 0});
}

// fit(problem, display, observer) on the bench problem with N intervals.
template <class Fit>
void RunFit(benchmark::State& state, Fit fit, int32_t N = 200000)
{
    const ProblemState problem = BenchProblem(N);
    fault::Clear();
    QuietDisplay display;
    int64_t iterations = 0;
    IterationObserver count = [&](const Iteration&) { ++iterations; };
    for (auto _ : state) {
        vect P = fit(problem, display, count);
        benchmark::DoNotOptimize(P[0]);
    }
    state.counters["iterations"] = static_cast<double>(iterations) / state.iterations();
    state.counters["time_per_iteration"] =
        benchmark::Counter(static_cast<double>(iterations), benchmark::Counter::kIsRate |
                                                                benchmark::Counter::kInvert);
}

// Argument: the threads; 1 is the path of a single processor.
template <class Fit>
void RunFitOnThreads(benchmark::State& state, Fit fit, int32_t N = 200000)
{
    SetWorkerSettings({static_cast<int>(state.range(0)), false});
    RunFit(state, fit, N);
    SetWorkerSettings({});
}

// Arguments: the threads, the basis (its place in the table: 0 x^k, 1 t^k, 2 T_k(t), …) and N:
// against x^k, the cost of a basis's recurrence and of converting every iterate to powers of x
// for the display; at N = 30000, against the reference at the same N.
void BM_Fit(benchmark::State& state)
{
    const auto basis = static_cast<Basis>(state.range(1));
    RunFitOnThreads(state, [basis](const ProblemState& problem, FitDisplay& display, const IterationObserver& count) {
        return testing::ProgramFitInBasis(problem, basis, display, count);
    }, static_cast<int32_t>(state.range(2)));
}

// The fit as the window and the batch report run it: every iteration recorded, the optimum summed
// and solved exactly on a thread of its own meanwhile, the statistics at the end. Against
// BM_Fit, the cost of the insight; the process's CPU time counts the optimum's thread too.
void BM_FitWithInsight(benchmark::State& state)
{
    FitInsight insight;
    RunFitOnThreads(state, [&](const ProblemState& problem, FitDisplay& display, const IterationObserver& count) {
        FitAnimation animation(display);
        ObservingListener counting(count);
        const FitPoints points = testing::ProblemPoints(problem);
        const FitOptions options = testing::ProblemOptions(problem);
        insight.FitStarted(points, problem.n, options);
        vect a = FitPolynomial(points, problem.n, options, {&animation, &insight, &counting});
        insight.FitEnded(a, InPowersOfX(options.basis, a));
        return a;
    });
}

void BM_ReferenceFit(benchmark::State& state)
{
    RunFit(state, [](const ProblemState& problem, FitDisplay& display, const IterationObserver& count) {
        const testing::ReferenceProblem given(problem);
        return reference::FitPolynomial(display, count);
    }, static_cast<int32_t>(state.range(0)));
}

// Another process busy on one processor: a thread that spins on the last one, as long as it lives.
class BusyProcessor {
public:
    BusyProcessor() : thread_([this] {
        while (!stop_.load(std::memory_order_relaxed)) {
        }
    })
    {
        cpu_set_t last;
        CPU_ZERO(&last);
        CPU_SET(AvailableProcessors() - 1, &last);
        pthread_setaffinity_np(thread_.native_handle(), sizeof last, &last);
    }
    ~BusyProcessor()
    {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The fit at N = 30000 beside a busy processor. Argument: the threads; with one, the fit is
// pinned to the first processor (as taskset -c 0 pins the program), which the busy thread leaves
// alone; with two it runs where the system puts it, and should be no slower.
void BM_FitBesideBusyProcessor(benchmark::State& state)
{
    cpu_set_t saved, first;
    sched_getaffinity(0, sizeof saved, &saved);
    const BusyProcessor busy;
    if (state.range(0) == 1) {
        CPU_ZERO(&first);
        CPU_SET(0, &first);
        sched_setaffinity(0, sizeof first, &first);
    }
    SetWorkerSettings({static_cast<int>(state.range(0)), false});
    RunFit(state, [](const ProblemState& problem, FitDisplay& display, const IterationObserver& count) {
        return testing::ProgramFit(problem, display, count);
    }, 30000);
    SetWorkerSettings({});
    sched_setaffinity(0, sizeof saved, &saved);
}

// The CPU time is the process's: the optimum's thread and the fit's workers count.
BENCHMARK(BM_Fit)->ArgNames({"threads", "basis", "N"})->ArgsProduct({{1, 2}, benchmark::CreateDenseRange(0, static_cast<int>(Bases().size()) - 1, 1), {200000, 30000}})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_FitWithInsight)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ReferenceFit)->ArgName("N")->Arg(200000)->Arg(30000)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_FitBesideBusyProcessor)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A high degree on a small grid: f = x on [−1; 1], N = 20, n = 10^4, eps = 0 (101 iterations), on
// one thread and on two. Its arithmetic is about 3·10^8 operations; the cost of n·N setup and of
// anything quadratic in n shows here.
void BM_FitHighDegree(benchmark::State& state)
{
    const ProblemState problem = testing::ProblemOf({{0, 0, 0, 0, 0, 0, 0, 1, 0}, -1, 1, 20, 10000, 0});
    fault::Clear();
    SetWorkerSettings({static_cast<int>(state.range(0)), false});
    QuietDisplay display;
    for (auto _ : state) {
        vect P = testing::ProgramFit(problem, display);
        benchmark::DoNotOptimize(P[0]);
    }
    SetWorkerSettings({});
}
BENCHMARK(BM_FitHighDegree)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: N, the threads, and whether f is kept (1) or evaluated in every pass (0).
void BM_IterationPasses(benchmark::State& state)
{
    const ProblemState problem = BenchProblem(static_cast<int32_t>(state.range(0)));
    SetWorkerSettings({static_cast<int>(state.range(1)), false});
    fault::Clear();
    LeastSquares objective(testing::ProblemPoints(problem, state.range(2) ? KeptPoints() : 0), problem.n);
    vect X, Dir, M, S;
    VectInit(X, 10);
    VectInit(Dir, 10);
    for (int32_t k = 0; k <= 9; ++k)
        X[k] = 1.0L / (k + 1), Dir[k] = 0.01L * k;
    VectDiff(M, X, Dir);
    VectSum(S, X, Dir);
    SquaredErrorValue atM, atS;
    Evaluation atP;
    for (auto _ : state) {
        objective.SquaredErrors(M, S, atM, atS);
        objective.Evaluate(X, atP);
        benchmark::DoNotOptimize(atP.SquaredError());
    }
    SetWorkerSettings({});
    state.counters["ns_per_point"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * (problem.N + 1) * 1e-9,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_IterationPasses)
    ->ArgNames({"N", "threads", "kept"})
    ->ArgsProduct({{1000000, 10000000, 50000000}, {1, 2}, {1}})
    ->Args({10000000, 2, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The x87 operations of BM_IterationPasses at a point, for the degree n: the two squared errors
// (Horner's 2n + 1, the residual, the square and its sum, each), then E at the new point with the
// residual doubled, a product and a difference for each of the n + 1 terms of ∇E, and the n − 1
// powers x^2..x^n.
constexpr int64_t IterationOperations(int32_t n)
{
    const int64_t error = (2 * int64_t{n} + 1) + 1 + 2;
    return 2 * error + (error + 1 + 2 * (int64_t{n} + 1) + (n - 1));
}

// The bare arithmetic of BM_IterationPasses: as many x87 operations a point, additions and
// multiplications alternating in six independent chains held in registers with their two
// constants (s = (s + 1)·0.5, which neither overflows nor dies out), enough chains for the
// operations' throughput rather than their latency to bound them; the points split over the
// threads. Against BM_IterationPasses at the same N and threads: what the passes cost beyond
// their arithmetic, the loads and stores, the dependent chains and the sharing out. Arguments: N
// and the threads.
void BM_IterationArithmetic(benchmark::State& state)
{
    const int64_t points = state.range(0) + 1;
    constexpr int64_t kSteps = (IterationOperations(9) + 11) / 12;  // a step: six chains, two operations each
    SetWorkerSettings({static_cast<int>(state.range(1)), false});
    for (auto _ : state) {
        Workers().RunOverParts(points, [](int64_t begin, int64_t end) {
            long double s0 = 1, s1 = 2, s2 = 3, s3 = 4, s4 = 5, s5 = 6;
            for (int64_t i = begin; i < end; ++i)
                for (int64_t k = 0; k < kSteps; ++k) {
                    s0 = (s0 + 1) * 0.5L;
                    s1 = (s1 + 1) * 0.5L;
                    s2 = (s2 + 1) * 0.5L;
                    s3 = (s3 + 1) * 0.5L;
                    s4 = (s4 + 1) * 0.5L;
                    s5 = (s5 + 1) * 0.5L;
                }
            benchmark::DoNotOptimize(s0 + s1 + s2 + s3 + s4 + s5);
        });
    }
    SetWorkerSettings({});
    state.counters["ns_per_point"] = benchmark::Counter(static_cast<double>(state.iterations()) * points * 1e-9,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_IterationArithmetic)
    ->ArgNames({"N", "threads"})
    ->ArgsProduct({{1000000, 10000000}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace kurvo
