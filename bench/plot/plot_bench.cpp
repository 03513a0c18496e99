// The cost per sample of scanning and plotting f = sin(3x) + 2cos(5x) + exp(x) on [−500; 500]
// (one million samples each), against evaluating func_y alone at the same samples; and of
// plotting and erasing a polynomial there.
//
// Then the two commands over wide intervals, with f = sin(3x) + 2cos(5x): Draw on [−10^4; 10^4]
// and Start on [−1000; 1000] with N = 2000, n = 9, eps = 0 (without pauses), each on one thread
// and on two, against the same command with the plain loops of one sample after another. The
// Draw starts cold every time: nothing is kept from the run before. Draw on [−10^5; 10^5] against
// evaluating f once at each of its samples, alone or shared out, and the memory that Draw takes,
// counted on the heap.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "curve_loops.h"
#include "commands/fit_display.h"
#include "plot/axes.h"
#include "plot/canvas.h"
#include "plot/curves.h"
#include "plot/samples.h"
#include "plot/view.h"
#include "poly/basis.h"
#include "poly/vect.h"
#include "problem/func_y.h"
#include "problem/target.h"
#include "runtime/command_control.h"
#include "runtime/fault.h"
#include "runtime/workers.h"
#include "solver/fit_points.h"
#include "solver/iteration.h"
#include "solver/start_fit.h"

// The bytes the program holds on the heap, and the most it has held since the last look.
namespace heap {

std::atomic<int64_t> held{0}, peak{0};

void* Take(size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p)
        throw std::bad_alloc();
    const int64_t now = held += static_cast<int64_t>(malloc_usable_size(p));
    for (int64_t top = peak; now > top && !peak.compare_exchange_weak(top, now);) {
    }
    return p;
}

void Give(void* p) noexcept
{
    if (!p)
        return;
    held -= static_cast<int64_t>(malloc_usable_size(p));
    std::free(p);
}

}  // namespace heap

void* operator new(size_t size) { return heap::Take(size); }
void* operator new[](size_t size) { return heap::Take(size); }
void operator delete(void* p) noexcept { heap::Give(p); }
void operator delete[](void* p) noexcept { heap::Give(p); }
void operator delete(void* p, size_t) noexcept { heap::Give(p); }
void operator delete[](void* p, size_t) noexcept { heap::Give(p); }

namespace kurvo {
namespace {

using testing::CurveLoops;
using testing::kPlainLoops;
using testing::kProgramLoops;

// sin(3x) + 2cos(5x) + exp(x) on [−500; 500].
const PlottedTarget kShown{Target::Formula({1, 3, 2, 5, 1, 1, 0, 0, 0}, "sin(3x) + 2cos(5x) + exp(x)"), {-500, 500}};

// The problem scanned into the picture, and a surface of PaintBox1's size with the view fitted
// to it.
Canvas ScannedView(FunctionPicture& picture)
{
    fault::Clear();
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    ScanRange(picture, kShown.target, kShown.interval, canvas, StopToken::Unwatched());
    ComputeView(picture.view, canvas);
    return canvas;
}

int64_t SampleCount(const ViewState& view)
{
    int64_t count = 0;
    ForEachSample(view, [&count](long double) { ++count; });
    return count;
}

// func_y at the abscissas of the curve loops, and nothing else.
void BM_FuncYAlone(benchmark::State& state)
{
    fault::Clear();
    ViewState view;
    view.shown = kShown;
    view.DrawStep = kDrawStep;
    for (auto _ : state)
        ForEachSample(view, [f = *kShown.target.Formula()](long double x) { benchmark::DoNotOptimize(func_y(f, x)); });
    state.SetItemsProcessed(state.iterations() * SampleCount(view));
}
BENCHMARK(BM_FuncYAlone)->Unit(benchmark::kMillisecond);

// What the Draw command spends on f: ScanRange, then PlotF; two samples per abscissa.
void BM_ScanRangeThenPlotF(benchmark::State& state)
{
    FunctionPicture picture;
    Canvas canvas = ScannedView(picture);
    for (auto _ : state) {
        picture.curves = CurveState{};
        ScanRange(picture, kShown.target, kShown.interval, canvas, StopToken::Unwatched());
        PlotF(canvas, picture, StopToken::Unwatched());
        benchmark::DoNotOptimize(canvas.Pixels());
    }
    state.SetItemsProcessed(state.iterations() * 2 * SampleCount(picture.view));
}
BENCHMARK(BM_ScanRangeThenPlotF)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the fit's animation without f: a polynomial of degree 9 and its erasure, where the
// evaluation is cheap and the mapping to pixels shows.
void BM_PlotPThenErasePlotP(benchmark::State& state)
{
    FunctionPicture picture;
    Canvas canvas = ScannedView(picture);
    vect c;
    VectInit(c, 10);
    for (int32_t k = 0; k <= 9; ++k)
        c[k] = 1.0L / (k + 1);
    for (auto _ : state) {
        PlotP(canvas, picture, c, StopToken::Unwatched());
        ErasePlotP(canvas, picture, c, StopToken::Unwatched());
        benchmark::DoNotOptimize(canvas.Pixels());
    }
    state.SetItemsProcessed(state.iterations() * 2 * SampleCount(picture.view));
}
BENCHMARK(BM_PlotPThenErasePlotP)->Unit(benchmark::kMillisecond)->UseRealTime();

// The curves a command draws with: the program's (argument 1), or the plain loops (0).
const CurveLoops& LoopsOf(const benchmark::State& state)
{
    return state.range(1) ? kProgramLoops : kPlainLoops;
}

// sin(3x) + 2cos(5x) on [C; D] (exp(x) would leave the range of the labels), with the grid of N
// intervals and the degree n of a Start.
struct WideProblem {
    PlottedTarget shown;
    int32_t N = 0, n = 0;
};

WideProblem Wide(int32_t C, int32_t D, int32_t N = 0, int32_t n = 0)
{
    const Interval interval{static_cast<long double>(C), static_cast<long double>(D)};
    return {{Target::Formula({1, 3, 2, 5, 0, 0, 0, 0, 0}, "sin(3x) + 2cos(5x)"), interval}, N, n};
}

// The picture of both commands: cleared surface, range, axes, f, frame.
void DrawPicture(Canvas& canvas, FunctionPicture& picture, const PlottedTarget& shown, const CurveLoops& loops)
{
    canvas.Clear();
    loops.scanRange(picture, shown, canvas);
    DrawAxes(canvas, picture.view);
    loops.plotF(canvas, picture);
    DrawFrame(canvas, picture.view);
}

// Arguments: the threads, the program's curves (1) or the plain loops (0), and D = −C.
void BM_DrawWide(benchmark::State& state)
{
    fault::Clear();
    const auto D = static_cast<int32_t>(state.range(2));
    const WideProblem problem = Wide(-D, D);
    SetWorkerSettings({static_cast<int>(state.range(0)), false});
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    for (auto _ : state) {
        FunctionPicture picture;
        DrawPicture(canvas, picture, problem.shown, LoopsOf(state));
        benchmark::DoNotOptimize(canvas.Pixels());
    }
    SetWorkerSettings({});
}
BENCHMARK(BM_DrawWide)
    ->ArgNames({"threads", "program", "D"})
    ->Args({1, 0, 10000})
    ->Args({1, 1, 10000})
    ->Args({2, 1, 10000})
    ->Args({2, 1, 100000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor of Draw on [−10^5; 10^5] (BM_DrawWide with D = 100000): func_y once at every one of
// its 2·10^8 samples, by the plain loop on one thread (argument 0), or shared out in blocks among
// the workers as the scan shares them (that many threads), with nothing kept and nothing drawn.
void BM_FuncYAtEverySample(benchmark::State& state)
{
    fault::Clear();
    const int threads = static_cast<int>(state.range(0));
    SetWorkerSettings({std::max(threads, 1), false});
    ViewState view;
    view.shown = Wide(-100000, 100000).shown;
    view.DrawStep = kDrawStep;
    struct NoSlot {};
    const auto evaluate = [&view](const SampleBlock& block) {
        ForEachSampleOf(view, block, [&view](long double x) { benchmark::DoNotOptimize(view.shown.target.Value(x)); });
    };
    for (auto _ : state) {
        if (threads == 0) {
            ForEachSample(view, [&view](long double x) { benchmark::DoNotOptimize(view.shown.target.Value(x)); });
            continue;
        }
        SampleInBlocks<NoSlot>(
            view, StopToken::Unwatched(), 16, [&](const SampleBlock& block, NoSlot&) { evaluate(block); },
            [](const SampleBlock&, const NoSlot&) {}, evaluate);
    }
    SetWorkerSettings({});
}
BENCHMARK(BM_FuncYAtEverySample)
    ->ArgNames({"threads"})
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The memory of a Draw on [−10^5; 10^5]: the most the heap held above what it held before, and
// what it still holds once the command has dropped what the curves kept. One iteration: it
// samples f 2·10^8 times.
void BM_DrawMemory(benchmark::State& state)
{
    fault::Clear();
    const WideProblem problem = Wide(-100000, 100000);
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    FunctionPicture picture;
    int64_t before = 0;
    for (auto _ : state) {
        before = heap::held;
        heap::peak = before;
        DrawPicture(canvas, picture, problem.shown, kProgramLoops);
        picture.curves = CurveState{};  // as the command does when it ends
        benchmark::DoNotOptimize(canvas.Pixels());
    }
    constexpr double kMegabyte = 1 << 20;
    state.counters["peak_MB"] = static_cast<double>(heap::peak - before) / kMegabyte;
    state.counters["kept_MB"] = static_cast<double>(heap::held - before) / kMegabyte;
}
BENCHMARK(BM_DrawMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

class LoopsDisplay : public FitDisplay {
public:
    LoopsDisplay(Canvas& canvas, FunctionPicture& picture, const CurveLoops& loops)
        : canvas_(canvas), picture_(picture), loops_(loops)
    {
    }
    void PlotP(const vect& c) override { loops_.plotP(canvas_, picture_, c); }
    void Pause() override {}
    void ErasePlotP(const vect& c) override { loops_.erasePlotP(canvas_, picture_, c); }
    void RepairPicture() override
    {
        DrawAxes(canvas_, picture_.view);
        loops_.plotF(canvas_, picture_);
    }

private:
    Canvas& canvas_;
    FunctionPicture& picture_;
    const CurveLoops& loops_;
};

// The Start command's fit of f on its grid with eps = 0, in powers of x, animated on display.
vect FitOnGrid(const WideProblem& problem, FitDisplay& display)
{
    const Interval& ends = problem.shown.interval;
    const FitPoints points(problem.shown.target, Grid{ends.C, problem.N, (ends.D - ends.C) / problem.N});
    const FitOptions options{0, kLastIteration, FitBasis{Basis::Monomial, ScaledAxis::Of(ends.C, ends.D)}};
    FitAnimation animation(display);
    animation.FitStarted(points, problem.n, options);
    return FitPolynomial(points, problem.n, options, {&animation});
}

// Arguments: the threads, and the program's curves (1) or the plain loops (0).
void BM_StartWide(benchmark::State& state)
{
    fault::Clear();
    const WideProblem problem = Wide(-1000, 1000, 2000, 9);
    SetWorkerSettings({static_cast<int>(state.range(0)), false});
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    for (auto _ : state) {
        FunctionPicture picture;
        DrawPicture(canvas, picture, problem.shown, LoopsOf(state));
        LoopsDisplay display(canvas, picture, LoopsOf(state));
        vect P = FitOnGrid(problem, display);
        LoopsOf(state).plotP(canvas, picture, P);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
    SetWorkerSettings({});
}
BENCHMARK(BM_StartWide)
    ->ArgNames({"threads", "program"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace kurvo
