// The whole fit of f = sin(3x) + 2cos(5x) + exp(x) on [−2; 2] with N = 200000, n = 9 and eps = 0
// (101 iterations), without pauses or drawing: the solver against the operation-by-operation
// reference. Both report the time of one iteration; the reference takes minutes (run it alone
// with --benchmark_filter=Reference).
#include <benchmark/benchmark.h>

#include "problem/problem_state.h"
#include "runtime/fault.h"
#include "solver/fit_insight.h"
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

void SetBenchProblem()
{
    ResetProblemState();
    ProblemState& p = Problem;
    p.A1 = 1, p.A2 = 3, p.A3 = 2, p.A4 = 5, p.A5 = 1, p.A6 = 1;
    p.C = -2, p.D = 2, p.N = 200000, p.n = 9, p.eps = 0;
    p.GridStep = static_cast<long double>(p.D - p.C) / p.N;
}

template <class Fit>
void RunFit(benchmark::State& state, Fit fit)
{
    SetBenchProblem();
    fault::Clear();
    QuietDisplay display;
    int64_t iterations = 0;
    IterationObserver count = [&](const Iteration&) { ++iterations; };
    for (auto _ : state) {
        vect P = fit(display, count);
        benchmark::DoNotOptimize(P[0]);
    }
    state.counters["iterations"] = static_cast<double>(iterations) / state.iterations();
    state.counters["time_per_iteration"] =
        benchmark::Counter(static_cast<double>(iterations), benchmark::Counter::kIsRate |
                                                                benchmark::Counter::kInvert);
}

void BM_Fit(benchmark::State& state)
{
    RunFit(state, FitPolynomial);
}

// The fit as the window and the batch report run it: every iteration recorded, the optimum summed
// and solved in 256 bits on a thread of its own meanwhile, the statistics at the end. Against
// BM_Fit, the cost of the insight; the process's CPU time counts the optimum's thread too.
void BM_FitWithInsight(benchmark::State& state)
{
    FitInsight insight;
    RunFit(state, [&](FitDisplay& display, const IterationObserver& count) {
        insight.Begin();
        vect P = FitPolynomial(display, [&](const Iteration& it) {
            insight.Observe(it);
            count(it);
        });
        insight.End(P);
        return P;
    });
}

void BM_ReferenceFit(benchmark::State& state)
{
    RunFit(state, reference::FitPolynomial);
}

BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_FitWithInsight)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ReferenceFit)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace kurvo
