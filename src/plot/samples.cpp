#include "plot/samples.h"

#include <algorithm>
#include <cmath>

namespace kurvo {

int64_t ApproximateSampleCount(const ViewState& view)
{
    constexpr long double kLongestSpan = 0x1p50L;  // far more samples than any scan takes
    fault::Preserve keep;  // ends far apart are a long span, not a fault
    const long double span = std::clamp<long double>(view.shown.interval.D - view.shown.interval.C, 0, kLongestSpan);
    return static_cast<int64_t>(std::ceil(span * 1000)) + 1;
}

int SampleBlockSize(int64_t stepsPerSample)
{
    constexpr int64_t kBlockSteps = int64_t{kSampleBlock} * 64;  // a full block of a degree up to 62
    constexpr int kLeastBlock = 16;
    return static_cast<int>(
        std::clamp<int64_t>(kBlockSteps / std::max<int64_t>(stepsPerSample, 1), kLeastBlock, kSampleBlock));
}

namespace {

// The distance of a value to its level is rounded when it is measured: the bound is widened by
// more than that rounding, so that it holds for the exact distance.
constexpr long double kBoundMargin = 1 + 0x1p-60L;

}  // namespace

bool LevelBlock(const long double* y, int count, LeveledBlock& block, uint16_t* levels)
{
    fault::Preserve keep;
    long double low = y[0], high = y[0];
    for (int i = 1; i < count; ++i) {
        low = std::min(low, y[i]);
        high = std::max(high, y[i]);
    }
    block = {low, (high - low) / (kLevels - 1), 0};
    long double bound = 0;
    for (int i = 0; i < count; ++i) {
        int64_t level = 0;
        if (block.step > 0)
            level = std::clamp<int64_t>(RoundInRange((y[i] - low) / block.step), 0, kLevels - 1);
        levels[i] = static_cast<uint16_t>(level);
        bound = std::max(bound, std::fabs(y[i] - block.Level(levels[i])));
    }
    block.bound = bound * kBoundMargin;
    return fault::Raised() == 0 && std::isfinite(block.bound);
}

}  // namespace kurvo
