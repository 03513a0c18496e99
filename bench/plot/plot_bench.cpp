// The cost per sample of scanning and plotting f = sin(3x) + 2cos(5x) + exp(x) on [−500; 500]
// (one million samples each), against evaluating func_y alone at the same samples; and of
// plotting and erasing a polynomial there.
//
// Then the two commands over wide intervals, with f = sin(3x) + 2cos(5x): Draw on [−10^4; 10^4]
// and Start on [−1000; 1000] with N = 2000, n = 9, eps = 0 (without pauses), each on one thread
// and on two, against the same command with the plain loops of one sample after another. The
// Draw starts cold every time: nothing is kept from the run before. And the memory a Draw takes
// on [−10^5; 10^5], counted on the heap.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "plain_curves.h"
#include "plot/axes.h"
#include "plot/canvas.h"
#include "plot/curves.h"
#include "plot/samples.h"
#include "plot/view.h"
#include "problem/func_y.h"
#include "commands/entered_problem.h"
#include "runtime/fault.h"
#include "runtime/workers.h"
#include "solver/fit_support.h"
#include "poly/vect.h"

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

// sin(3x) + 2cos(5x) + exp(x) on [C; D] (by default [−500; 500]).
void EnterBenchmarkProblem(const testing::ProblemSetup& setup = {{1, 3, 2, 5, 1, 1, 0, 0, 0}, -500, 500, 0, 0, 0})
{
    testing::SetProblem(setup);
    ResetViewState();
    ResetCurveState();
    fault::Clear();
}

PlottedFunction Shown()
{
    return {TargetOf(Problem), Problem.C, Problem.D};
}

// The problem scanned, and a surface of PaintBox1's size with the view fitted to it.
Canvas ScannedView()
{
    EnterBenchmarkProblem();
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    ScanRange(Shown());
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
    View.shown = Shown();
    View.DrawStep = kDrawStep;
    for (auto _ : state)
        ForEachSample([f = TargetOf(Problem)](long double x) { benchmark::DoNotOptimize(func_y(f, x)); });
    state.SetItemsProcessed(state.iterations() * SampleCount());
}
BENCHMARK(BM_FuncYAlone)->Unit(benchmark::kMillisecond);

// What the Draw command spends on f: ScanRange, then PlotF; two samples per abscissa.
void BM_ScanRangeThenPlotF(benchmark::State& state)
{
    Canvas canvas = ScannedView();
    for (auto _ : state) {
        ResetCurveState();
        ScanRange(Shown());
        PlotF(canvas);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
    state.SetItemsProcessed(state.iterations() * 2 * SampleCount());
}
BENCHMARK(BM_ScanRangeThenPlotF)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the fit's animation without f: a polynomial of degree 9 and its erasure, where the
// evaluation is cheap and the mapping to pixels shows.
void BM_PlotPThenErasePlotP(benchmark::State& state)
{
    Canvas canvas = ScannedView();
    vect c;
    VectInit(c, 10);
    for (int32_t k = 0; k <= 9; ++k)
        c[k] = 1.0L / (k + 1);
    for (auto _ : state) {
        PlotP(canvas, c);
        ErasePlotP(canvas, c);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
    state.SetItemsProcessed(state.iterations() * 2 * SampleCount());
}
BENCHMARK(BM_PlotPThenErasePlotP)->Unit(benchmark::kMillisecond)->UseRealTime();

// The curves a command draws with: the program's, or the plain loops.
struct CurveLoops {
    std::function<void(const PlottedFunction&)> scanRange;
    std::function<void(Canvas&)> plotF;
    std::function<void(Canvas&, const vect&)> plotP, erasePlotP;
};
const CurveLoops kProgramLoops = {ScanRange, PlotF, PlotP, ErasePlotP};
const CurveLoops kPlainLoops = {plain::ScanRange, plain::PlotF, plain::PlotP, plain::ErasePlotP};

const CurveLoops& LoopsOf(const benchmark::State& state)
{
    return state.range(1) ? kProgramLoops : kPlainLoops;
}

void EnterWideProblem(int32_t C, int32_t D, int32_t N, int32_t n)
{
    EnterBenchmarkProblem({{1, 3, 2, 5, 0, 0, 0, 0, 0}, C, D, N, n, 0});  // exp(x) would leave the range of the labels
}

// The picture of both commands: cleared surface, range, axes, f, frame.
void DrawPicture(Canvas& canvas, const CurveLoops& loops)
{
    canvas.Clear();
    loops.scanRange(Shown());
    DrawAxes(canvas);
    loops.plotF(canvas);
    DrawFrame(canvas);
}

// Arguments: the threads, and the program's curves (1) or the plain loops (0).
void BM_DrawWide(benchmark::State& state)
{
    EnterWideProblem(-10000, 10000, 0, 0);
    SetWorkerSettings({static_cast<int>(state.range(0)), false});
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    for (auto _ : state) {
        ResetCurveState();
        DrawPicture(canvas, LoopsOf(state));
        benchmark::DoNotOptimize(canvas.Pixels());
    }
    ResetWorkerSettings();
}
BENCHMARK(BM_DrawWide)
    ->ArgNames({"threads", "program"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The memory of a Draw on [−10^5; 10^5]: the most the heap held above what it held before, and
// what it still holds once the command has dropped what the curves kept. One iteration: it
// samples f 2·10^8 times, twice.
void BM_DrawMemory(benchmark::State& state)
{
    EnterWideProblem(-100000, 100000, 0, 0);
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    int64_t before = 0;
    for (auto _ : state) {
        before = heap::held;
        heap::peak = before;
        DrawPicture(canvas, kProgramLoops);
        ResetCurveState();  // as the command does when it ends
        benchmark::DoNotOptimize(canvas.Pixels());
    }
    constexpr double kMegabyte = 1 << 20;
    state.counters["peak_MB"] = static_cast<double>(heap::peak - before) / kMegabyte;
    state.counters["kept_MB"] = static_cast<double>(heap::held - before) / kMegabyte;
}
BENCHMARK(BM_DrawMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

class LoopsDisplay : public FitDisplay {
public:
    LoopsDisplay(Canvas& canvas, const CurveLoops& loops) : canvas_(canvas), loops_(loops) {}
    void PlotP(const vect& c) override { loops_.plotP(canvas_, c); }
    void Pause() override {}
    void ErasePlotP(const vect& c) override { loops_.erasePlotP(canvas_, c); }
    void RepairPicture() override
    {
        DrawAxes(canvas_);
        loops_.plotF(canvas_);
    }

private:
    Canvas& canvas_;
    const CurveLoops& loops_;
};

// Arguments as for BM_DrawWide.
void BM_StartWide(benchmark::State& state)
{
    EnterWideProblem(-1000, 1000, 2000, 9);
    SetWorkerSettings({static_cast<int>(state.range(0)), false});
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    for (auto _ : state) {
        ResetCurveState();
        DrawPicture(canvas, LoopsOf(state));
        LoopsDisplay display(canvas, LoopsOf(state));
        vect P = testing::ProgramFit(display);
        LoopsOf(state).plotP(canvas, P);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
    ResetWorkerSettings();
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
