// The cost per sample of scanning and plotting f = sin(3x) + 2cos(5x) + exp(x) on [−500; 500]
// (one million samples each), against evaluating func_y alone at the same samples; and of
// plotting and erasing a polynomial there.
#include <benchmark/benchmark.h>

#include "plot/canvas.h"
#include "plot/curves.h"
#include "plot/view.h"
#include "problem/func_y.h"
#include "problem/problem_state.h"
#include "runtime/fault.h"
#include "solver/vect.h"

namespace kurvo {
namespace {

void EnterBenchmarkProblem()
{
    ResetProblemState();
    ResetViewState();
    fault::Clear();
    ProblemState& p = Problem;
    p.A1 = 1, p.A2 = 3, p.A3 = 2, p.A4 = 5, p.A5 = 1, p.A6 = 1;
    p.C = -500;
    p.D = 500;
}

// The problem scanned, and a surface of PaintBox1's size with the view fitted to it.
Canvas ScannedView()
{
    EnterBenchmarkProblem();
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    ScanRange();
    ComputeView(canvas);
    return canvas;
}

int64_t SampleCount()
{
    int64_t count = 0;
    ForEachSample([&count](long double) { ++count; });
    return count;
}

// func_y at the abscissas of the curve loops, and nothing else.
void BM_FuncYAlone(benchmark::State& state)
{
    EnterBenchmarkProblem();
    View.DrawStep = kDrawStep;
    for (auto _ : state)
        ForEachSample([](long double x) { benchmark::DoNotOptimize(func_y(x)); });
    state.SetItemsProcessed(state.iterations() * SampleCount());
}
BENCHMARK(BM_FuncYAlone)->Unit(benchmark::kMillisecond);

// What the Draw command spends on f: ScanRange, then PlotF; two samples per abscissa.
void BM_ScanRangeThenPlotF(benchmark::State& state)
{
    Canvas canvas = ScannedView();
    for (auto _ : state) {
        ScanRange();
        PlotF(canvas);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
    state.SetItemsProcessed(state.iterations() * 2 * SampleCount());
}
BENCHMARK(BM_ScanRangeThenPlotF)->Unit(benchmark::kMillisecond);

// One frame of the fit's animation without f: a polynomial of degree 9 and its erasure, where the
// evaluation is cheap and the mapping to pixels shows.
void BM_PlotPThenErasePlotP(benchmark::State& state)
{
    Canvas canvas = ScannedView();
    Problem.n = 9;
    vect c;
    VectInit(c, Problem.n + 1);
    for (int32_t k = 0; k <= Problem.n; ++k)
        c[k] = 1.0L / (k + 1);
    for (auto _ : state) {
        PlotP(canvas, c);
        ErasePlotP(canvas, c);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
    state.SetItemsProcessed(state.iterations() * 2 * SampleCount());
}
BENCHMARK(BM_PlotPThenErasePlotP)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kurvo
