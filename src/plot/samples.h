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
#include "plot/view.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "runtime/workers.h"

namespace kurvo {

inline constexpr int kRoundBlocks = 16;  // blocks computed side by side

// About how many samples [C; D] has: what decides whether sharing out the work pays.
int64_t ApproximateSampleCount();

// compute(block, slot) fills slot (on any thread); consume(block, slot) hands it on (on the
// caller, in the order of the samples); plain(block) does the block one sample at a time on the
// caller, as the loop without threads does. stepsPerSample weighs a sample's computation.
template <class Slot, class Compute, class Consume, class Plain>
void SampleInBlocks(int64_t stepsPerSample, Compute compute, Consume consume, Plain plain)
{
    const bool shared = WorthSharing(ApproximateSampleCount() * stepsPerSample);
    std::vector<Slot> slots(kRoundBlocks);
    std::vector<SampleBlock> round;
    std::array<bool, kRoundBlocks> faulted{};
    const auto computeOne = [&](int i) {
        try {
            compute(round[i], slots[i]);
            faulted[i] = std::fetestexcept(fault::kFaultFlags) != 0;
        } catch (const Error&) {
            faulted[i] = true;
        }
        std::feclearexcept(fault::kFaultFlags);
    };
    const auto finishRound = [&] {
        const int count = static_cast<int>(round.size());
        if (shared) {
            Workers().Run(count, computeOne);
        } else {
            for (int i = 0; i < count; ++i)
                computeOne(i);
        }
        for (int i = 0; i < count; ++i) {  // between blocks: the place to look for a stop request
            PollSamplingAt(round[i].x);
            if (faulted[i])
                plain(round[i]);
            else
                consume(round[i], slots[i]);
        }
        round.clear();
    };
    ForEachSampleBlock([&](const SampleBlock& block) {
        round.push_back(block);
        if (round.size() == kRoundBlocks)
            finishRound();
    });
    if (!round.empty())
        finishRound();
}

// The values of a block, and the pixels they map to.
struct ValueSlot {
    long double value[kSampleBlock];
};
struct PixelSlot {
    int32_t column[kSampleBlock];
    int32_t row[kSampleBlock];
};

// What f and the view depend on; samples and pixels are kept for one such state.
struct SampleKey {
    PlottedFunction shown;
    long double DrawStep;
    bool operator==(const SampleKey&) const = default;
};
SampleKey CurrentSampleKey();

// f at every sample of the last ScanRange, when they fit within the memory share of a cache.
struct SampledF {
    SampleKey key{};
    bool complete = false;
    std::vector<long double> values;

    bool Current() const { return complete && key == CurrentSampleKey(); }
};

// The pixels on the surface that the last PlotP set, each once, for ErasePlotP: at most one for
// every pixel of the surface.
struct PlotRecord {
    SampleKey key{};
    ViewState view;
    int width = 0, height = 0;
    std::vector<long double> c;  // the coefficients c[0..n]
    bool complete = false;
    std::vector<uint64_t> seen;    // a bit per pixel of the surface
    std::vector<int32_t> pixels;   // y·width + x, in the order first set
};

struct CurveState {
    SampledF f;
    PlotRecord plotP;
};

extern CurveState Curves;
void ResetCurveState();

}  // namespace kurvo
