#include "plot/view.h"

#include <algorithm>
#include <cfenv>
#include <limits>

#include "plot/samples.h"
#include "problem/func_y.h"
#include "runtime/command_control.h"
#include "runtime/fault.h"
#include "runtime/int32.h"

namespace kurvo {

ViewState View;

void ResetViewState()
{
    View = ViewState{};
}

namespace {

// Both comparisons are strict: of equal samples the first stays.
void TakeSample(ViewState& v, long double y)
{
    if (y < v.FMin)
        v.FMin = y;
    if (y > v.FMax)
        v.FMax = y;
}

// Steps of a sample of f, against one of a sum term.
constexpr int64_t kFSteps = 16;

// Keeps f's samples in levels, block by block in order, where they fit within kKeptSampleBytes:
// the whole room is taken at once, so that keeping never asks for more while it grows.
class Keeper {
public:
    explicit Keeper(SampledF& kept) : kept_(kept)
    {
        kept_ = SampledF{CurrentSampleKey(), false, {}, {}};
        const int64_t blocks = ApproximateSampleCount() / kSampleBlock + 2;
        const auto blockBytes = static_cast<int64_t>(kSampleBlock * sizeof(uint16_t) + sizeof(LeveledBlock));
        keeping_ = blocks * blockBytes <= std::min<int64_t>(kKeptSampleBytes, KeepableItems(1));
        if (keeping_) {
            kept_.blocks.reserve(blocks);
            kept_.levels.reserve(blocks * kSampleBlock);
        }
    }
    bool Keeping() const { return keeping_; }
    void Keep(const SampleBlock& block, const ValueSlot& slot)
    {
        if (!keeping_)
            return;
        if (!slot.leveled || kept_.blocks.size() == kept_.blocks.capacity()) {
            Drop();
            return;
        }
        kept_.blocks.push_back(slot.block);
        kept_.levels.insert(kept_.levels.end(), slot.levels, slot.levels + block.count);
    }
    void Drop()
    {
        keeping_ = false;
        kept_ = SampledF{};
    }
    void Finish() { kept_.complete = keeping_; }

private:
    SampledF& kept_;
    bool keeping_ = false;
};

}  // namespace

void ScanRange(const PlottedFunction& shown)
{
    ViewState& v = View;
    v.shown = shown;
    v.DrawStep = kDrawStep;
    v.FMax = v.FMin = func_y(View.shown.f, View.shown.C);
    Keeper keeper(Curves.f);
    const bool keeping = keeper.Keeping();
    SampleInBlocks<ValueSlot>(
        kFSteps,
        [keeping](const SampleBlock& block, ValueSlot& slot) {
            int i = 0;
            ForEachSampleOf(block, [&](long double x) { slot.value[i++] = func_y(View.shown.f, x); });
            slot.leveled = keeping && !fault::Raised() &&
                           LevelBlock(slot.value, block.count, slot.block, slot.levels);
        },
        [&](const SampleBlock& block, const ValueSlot& slot) {
            for (int i = 0; i < block.count; ++i)
                TakeSample(v, slot.value[i]);
            keeper.Keep(block, slot);
        },
        [&](const SampleBlock& block) {
            keeper.Drop();
            ForEachSampleOf(block, [&](long double x) { TakeSample(v, func_y(View.shown.f, x)); });
        });
    keeper.Finish();
}

void PollSamplingAt(long double x)
{
    const long double C = View.shown.C;
    const long double width = static_cast<long double>(View.shown.D) - C;  // C ≥ D: one sample
    PollSampling(width > 0 ? (x - C) / width : 0);
}

int32_t TopValue()
{
    return RoundToInt32(View.FMax + 1);
}

namespace {

// The vertical extent in whole units, from the side(s) of 0 on which the samples lie. Each case
// gives at least 1, the bounds of RoundToInt32 included, so the span can always divide. A
// difference beyond the extended range is bounded like any other.
int32_t VerticalSpan(long double fmax, long double fmin)
{
    if (ProductSign(fmax, fmin) < 0)
        return RoundToInt32(fault::Unchecked([=] { return fmax - fmin + 1; }));
    if (fmax < 0)
        return -RoundToInt32(fmin - 1);
    return RoundToInt32(fmax + 1);
}

bool OnColumns(int32_t column)
{
    return 0 <= column && column < View.BoxW;
}

bool OnRows(int32_t row)
{
    return 0 <= row && row < View.BoxH;
}

// Whole pixels per unit both ways, and the curve between C and D with its extremes on the
// surface (for C < D and KX ≥ 1 the columns from C to D lie within 10..BoxW − 11).
bool IntegerViewHolds()
{
    const ViewState& v = View;
    return v.KX >= 1 && v.KY >= 1 && OnColumns(PixelColumn(View.shown.C)) && OnColumns(PixelColumn(View.shown.D)) &&
           OnRows(PixelRow(v.FMax)) && OnRows(PixelRow(v.FMin));
}

// [C; D] on the columns and [FMin; FMax] on the rows between the margins. A constant f lies on the
// middle row, with 0 on the bottom or the top margin.
void ComputeSoundView()
{
    ViewState& v = View;
    const int64_t width = int64_t{View.shown.D} - View.shown.C;
    v.SX = static_cast<long double>(v.BoxW - 1 - 2 * kViewMargin) / width;
    v.YMid = v.FMax / 2 + v.FMin / 2;
    v.YHalf = v.FMax / 2 - v.FMin / 2;
    if (v.YHalf == 0)
        v.YHalf = v.YMid != 0 ? std::fabs(v.YMid) : 1;
}

}  // namespace

void ComputeView(const Canvas& canvas)
{
    ViewState& v = View;
    const int32_t C = View.shown.C;
    v.XSpan = Sub32(View.shown.D, C);
    v.YSpan = VerticalSpan(v.FMax, v.FMin);
    v.BoxW = canvas.Width();
    v.BoxH = canvas.Height();
    v.KX = Div32(Sub32(v.BoxW, 2 * kViewMargin), v.XSpan);
    v.KY = Div32(Sub32(v.BoxH, 2 * kViewMargin), v.YSpan);
    v.X0 = Add32(Mul32(Neg32(C), v.KX), kViewMargin);  // x = C on column 10
    v.Y0 = Sub32(Mul32(TopValue(), v.KY), kViewMargin);  // the top value on row −10
    v.Sound = false;
    if (C < View.shown.D && !IntegerViewHolds()) {
        ComputeSoundView();
        v.Sound = true;
    }
}

// On the integer mapping the readout divides by the exact extents, not by the truncated scales,
// and vertically by BoxH − 10, so it inverts the drawing only approximately.
long double ReadoutX(int32_t X)
{
    const ViewState& v = View;
    if (v.Sound)
        return View.shown.C + (static_cast<long double>(X) - kViewMargin) / v.SX;
    return fault::Checked(static_cast<long double>(Mul32(Sub32(X, v.X0), v.XSpan)) / Sub32(v.BoxW, 2 * kViewMargin));
}

long double ReadoutY(int32_t Y)
{
    const ViewState& v = View;
    if (!v.Sound)
        return fault::Checked(static_cast<long double>(Mul32(Sub32(v.Y0, Y), v.YSpan)) / Sub32(v.BoxH, kViewMargin));
    const long double share = (SoundMiddleRow() - Y) / SoundRows();
    const long double y = fault::Unchecked([share] { return View.YMid + share * 2 * View.YHalf; });
    constexpr long double kLargest = std::numeric_limits<long double>::max();
    return std::clamp(y, -kLargest, kLargest);
}

ViewState ScaledView(const ViewState& v, int32_t k)
{
    ViewState scaled = v;
    for (int32_t ViewState::*size : {&ViewState::BoxW, &ViewState::BoxH, &ViewState::KX, &ViewState::KY,
                                     &ViewState::X0, &ViewState::Y0})
        scaled.*size = Mul32(v.*size, k);
    scaled.SX = v.SX * k;
    return scaled;
}

void TakeSurfaceSize(const Canvas& canvas)
{
    View.BoxW = canvas.Width();
    View.BoxH = canvas.Height();
}

}  // namespace kurvo
