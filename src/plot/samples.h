// Sampling over [C; D] on all threads, and what the plot keeps of its samples.
//
// The samples are cut into blocks (ForEachSampleBlock); a round of blocks is computed side by
// side, and the results are handed on in the order of the samples, so whatever they draw or
// keep is what one loop over the samples does. A block whose computation faults is done again
// one sample after another on the calling thread, once the blocks before it have been handed on,
// so a fault surfaces at its own sample with everything before it drawn.
#pragma once

#include <array>
#include <cfenv>
#include <cstdint>
#include <vector>

#include "plot/canvas.h"
#include "plot/column_runs.h"
#include "plot/view.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "runtime/workers.h"

namespace kurvo {

inline constexpr int kRoundBlocks = 16;  // blocks computed side by side

// Samples in a block for work of stepsPerSample steps a sample: kSampleBlock for f and low
// degrees; fewer where a sample is long work (a polynomial of a high degree), so that even a
// short interval makes blocks enough for every thread.
int SampleBlockSize(int64_t stepsPerSample);

// About how many samples [C; D] of the view has: what decides whether sharing out the work pays.
int64_t ApproximateSampleCount(const ViewState& view);

// compute(block, slot) fills slot (on any thread); consume(block, slot) hands it on (on the
// caller, in the order of the samples); plain(block) does the block one sample at a time on the
// caller, as the loop without threads does. stepsPerSample weighs a sample's computation. Between
// blocks the stop token is polled.
template <class Slot, class Compute, class Consume, class Plain>
void SampleInBlocks(const ViewState& view, const StopToken& stop, int64_t stepsPerSample, Compute compute,
                    Consume consume, Plain plain)
{
    SharingChoice sharing(WorthSharing(ApproximateSampleCount(view) * stepsPerSample));
    std::vector<Slot> results(kRoundBlocks);  // a slot for each block of a round
    std::vector<SampleBlock> round;
    std::array<bool, kRoundBlocks> faulted{};
    const auto computeOne = [&](int i) {
        try {
            compute(round[i], results[i]);
            faulted[i] = fault::Raised() != 0;
        } catch (const Error&) {
            faulted[i] = true;
        }
        std::feclearexcept(fault::kFaultFlags);
    };
    const auto finishRound = [&] {
        const int count = static_cast<int>(round.size());
        sharing.Run([&](bool shared) {
            if (shared) {
                Workers().Run(count, computeOne);
            } else {
                for (int i = 0; i < count; ++i)
                    computeOne(i);
            }
        });
        for (int i = 0; i < count; ++i) {  // between blocks: the place to look for a stop request
            PollSamplingAt(view, stop, round[i].x);
            if (faulted[i])
                plain(round[i]);
            else
                consume(round[i], results[i]);
        }
        round.clear();
    };
    ForEachSampleBlock(
        view,
        [&](const SampleBlock& block) {
            round.push_back(block);
            if (round.size() == kRoundBlocks)
                finishRound();
        },
        SampleBlockSize(stepsPerSample));
    if (!round.empty())
        finishRound();
}

// f at the samples of a block in levels: each value y as the nearest of 2^16 levels
// low + level·step between the block's least and greatest value, and a bound of the distance
// from any value of the block to its level. What PlotF needs of a value is its row, and the row
// of every y within the bound of a level is the row of both ends of that interval, wherever those
// agree (a row rises or falls with y): only where they differ is f evaluated again.
struct LeveledBlock {
    long double low = 0, step = 0, bound = 0;

    long double Level(uint16_t level) const { return low + level * step; }
};
inline constexpr int kLevels = 1 << 16;
// y[0..count) into levels, with the bound that holds for all of them; false where the levels
// cannot hold the block (a range beyond the extended numbers). Raises no fault.
bool LevelBlock(const long double* y, int count, LeveledBlock& block, uint16_t* levels);

// The values of a block, in levels when wanted, and the pixels they map to.
struct ValueSlot {
    long double value[kSampleBlock];
    bool leveled;
    LeveledBlock block;
    uint16_t levels[kSampleBlock];
};
struct PixelSlot {
    int32_t column[kSampleBlock];
    int32_t row[kSampleBlock];
};

// f at every sample of the last ScanRange in levels, for the PlotF after it, when they fit within
// kKeptSampleBytes.
struct SampledF {
    SampleKey key{};
    bool complete = false;
    std::vector<LeveledBlock> blocks;  // one for every kSampleBlock samples
    std::vector<uint16_t> levels;      // one for every sample

    bool CurrentIn(const ViewState& view) const { return complete && key == SampleKeyOf(view); }
};
inline constexpr int64_t kKeptSampleBytes = int64_t{64} << 20;

// The pixels on the surface that a curve set, each once, for drawing them again (f) or erasing
// them (PlotP): at most one for every pixel of the surface.
struct PlotRecord {
    SampleKey key{};
    ViewState view;
    int width = 0, height = 0;
    std::vector<long double> c;  // the coefficients c[0..n] of a polynomial; none for f
    bool complete = false;
    std::vector<uint64_t> seen;    // a bit per pixel of the surface
    std::vector<int32_t> pixels;   // y·width + x, in the order first set
};

// What the curves keep within one command; a command drops it when it ends, which leaves the
// picture alone in memory.
struct CurveState {
    SampledF f;
    SampledColumns columns;
    PlotRecord plotF;
    PlotRecord plotP;
};

// The picture of f: the view it is drawn in, and what its curves keep while a command draws it.
struct FunctionPicture {
    ViewState view;
    CurveState curves;
};

// Takes the target over the interval as the function of the picture and samples it at C,
// C + DrawStep, … (a running sum) while below D, keeping FMax and FMin in the view and in the
// curves what PlotF on `surface` needs of f's samples: their runs by column where the columns are
// known before the range, else the samples in levels where they fit. The rest of the plot draws
// what the last ScanRange took. Polls the stop token. A target without values between its points
// is the error of its Value.
void ScanRange(FunctionPicture& picture, const Target& target, const Interval& interval, const Canvas& surface,
               const StopToken& stop);

}  // namespace kurvo
