#include "plot/view.h"

#include <algorithm>
#include <cfenv>
#include <limits>

#include "plot/points_picture.h"
#include "plot/samples.h"
#include "runtime/command_control.h"
#include "runtime/convert.h"
#include "runtime/fault.h"
#include "runtime/int32.h"

namespace kurvo {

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
    Keeper(SampledF& kept, const ViewState& view) : kept_(kept)
    {
        kept_ = SampledF{SampleKeyOf(view), false, {}, {}};
        const int64_t blocks = ApproximateSampleCount(view) / kSampleBlock + 2;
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

// A block that faulted, one sample after another: the fault surfaces at its own sample.
void TakeSamplesOf(ViewState& v, const SampleBlock& block)
{
    ForEachSampleOf(v, block, [&](long double x) { TakeSample(v, v.shown.target.Value(x)); });
}

void ScanInLevels(FunctionPicture& picture, const StopToken& stop)
{
    ViewState& v = picture.view;
    Keeper keeper(picture.curves.f, v);
    const bool keeping = keeper.Keeping();
    SampleInBlocks<ValueSlot>(
        v, stop, kFSteps,
        [keeping, &v](const SampleBlock& block, ValueSlot& slot) {
            int i = 0;
            ForEachSampleOf(v, block, [&](long double x) { slot.value[i++] = v.shown.target.Value(x); });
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
            TakeSamplesOf(v, block);
        });
    keeper.Finish();
}

// Each sample of f is evaluated once: its value goes into the range and into its column's runs.
void ScanByColumns(FunctionPicture& picture, const Canvas& surface, const StopToken& stop)
{
    ViewState& v = picture.view;
    ColumnKeeper keeper(picture.curves.columns, v, surface);
    const ViewState columns = keeper.Columns();
    const long double rows = SoundRows(columns);
    SampleInBlocks<ColumnSlot>(
        v, stop, kFSteps,
        [&v, &columns](const SampleBlock& block, ColumnSlot& slot) {
            long double x[kSampleBlock], y[kSampleBlock];
            int i = 0;
            ForEachSampleOf(v, block, [&](long double xi) {
                x[i] = xi;
                y[i++] = v.shown.target.Value(xi);
            });
            RunsOfBlock(columns, x, y, block.count, slot);
        },
        [&](const SampleBlock&, const ColumnSlot& slot) {
            if (slot.low < v.FMin)  // the first of equal samples stays, as sample by sample
                v.FMin = slot.low;
            if (slot.high > v.FMax)
                v.FMax = slot.high;
            keeper.Keep(slot, RunGap(v.FMax, v.FMin, rows));
        },
        [&](const SampleBlock& block) {
            keeper.Drop();
            TakeSamplesOf(v, block);
        });
    keeper.Finish();
}

}  // namespace

void ScanRange(FunctionPicture& picture, const Target& target, const Interval& interval, const Canvas& surface,
               const StopToken& stop)
{
    ViewState& v = picture.view;
    v.shown = {target, interval};
    v.DrawStep = kDrawStep;
    v.FMax = v.FMin = target.Value(interval.C);
    picture.curves.f = SampledF{};
    picture.curves.columns = SampledColumns{};
    if (ColumnsKnownBeforeScan(v.shown, surface))
        ScanByColumns(picture, surface, stop);
    else
        ScanInLevels(picture, stop);
}

void PollSamplingAt(const ViewState& view, const StopToken& stop, long double x)
{
    const long double C = view.shown.interval.C;
    const long double width = view.shown.interval.D - C;  // C ≥ D: one sample
    stop.PollSampling(width > 0 ? (x - C) / width : 0);
}

int32_t TopValue(const ViewState& view)
{
    return RoundToInt32(view.FMax + 1);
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

bool OnColumns(const ViewState& v, int32_t column)
{
    return 0 <= column && column < v.BoxW;
}

bool OnRows(const ViewState& v, int32_t row)
{
    return 0 <= row && row < v.BoxH;
}

// Whole pixels per unit both ways, and the curve between C and D with its extremes on the
// surface (for C < D and KX ≥ 1 the columns from C to D lie within 10..BoxW − 11).
bool IntegerViewHolds(const ViewState& v)
{
    const Interval& ends = v.shown.interval;
    return v.KX >= 1 && v.KY >= 1 && OnColumns(v, PixelColumn(v, ends.C)) && OnColumns(v, PixelColumn(v, ends.D)) &&
           OnRows(v, PixelRow(v, v.FMax)) && OnRows(v, PixelRow(v, v.FMin));
}

// [C; D] on the columns and [FMin; FMax] on the rows between the margins. A constant f lies on the
// middle row, with 0 on the bottom or the top margin.
void ComputeSoundView(ViewState& v)
{
    v.SX = SoundScaleX(v);
    v.YMid = v.FMax / 2 + v.FMin / 2;
    v.YHalf = v.FMax / 2 - v.FMin / 2;
    if (v.YHalf == 0)
        v.YHalf = v.YMid != 0 ? std::fabs(v.YMid) : 1;
}

}  // namespace

void ComputeView(ViewState& v, const Canvas& canvas)
{
    const Interval& ends = v.shown.interval;
    const bool integerEnds = HasIntegerEnds(ends);
    const int32_t C = integerEnds ? IntegerEnd(ends.C) : 0;  // other ends have no integer mapping of x
    v.XSpan = integerEnds ? Sub32(IntegerEnd(ends.D), C) : 0;
    v.YSpan = VerticalSpan(v.FMax, v.FMin);
    v.BoxW = canvas.Width();
    v.BoxH = canvas.Height();
    if (!integerEnds && ends.C == ends.D)
        throw Error(kIntDivByZero);  // as for integer ends, where XSpan = 0 divides
    v.KX = integerEnds ? Div32(Sub32(v.BoxW, 2 * kViewMargin), v.XSpan) : 0;
    v.KY = Div32(Sub32(v.BoxH, 2 * kViewMargin), v.YSpan);
    v.X0 = integerEnds ? Add32(Mul32(Neg32(C), v.KX), kViewMargin) : 0;  // x = C on column 10
    v.Y0 = Sub32(Mul32(TopValue(v), v.KY), kViewMargin);  // the top value on row −10
    v.Sound = false;  // while the integer mapping is tried
    if (!integerEnds || (ends.C < ends.D && !IntegerViewHolds(v))) {
        ComputeSoundView(v);
        v.Sound = true;
    }
}

// On the integer mapping the readout divides by the exact extents, not by the truncated scales,
// and vertically by BoxH − 10, so it inverts the drawing only approximately.
long double ReadoutX(const ViewState& v, int32_t X)
{
    if (v.Sound)
        return v.shown.interval.C + (static_cast<long double>(X) - kViewMargin) / v.SX;
    return fault::Checked(static_cast<long double>(Mul32(Sub32(X, v.X0), v.XSpan)) / Sub32(v.BoxW, 2 * kViewMargin));
}

long double ReadoutY(const ViewState& v, int32_t Y)
{
    if (!v.Sound)
        return fault::Checked(static_cast<long double>(Mul32(Sub32(v.Y0, Y), v.YSpan)) / Sub32(v.BoxH, kViewMargin));
    const long double share = (SoundMiddleRow(v) - Y) / SoundRows(v);
    const long double y = fault::Unchecked([share, &v] { return v.YMid + share * 2 * v.YHalf; });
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

void TakeSurfaceSize(ViewState& view, const Canvas& canvas)
{
    view.BoxW = canvas.Width();
    view.BoxH = canvas.Height();
}

namespace {

// The extent of a pixel must hold a few distinct values, so that neighbouring samples of a curve
// differ and a label says what the pixel shows.
constexpr long double kValuesPerPixel = 4;

void RequireDistinct(long double low, long double high, long double half, int32_t pixels)
{
    const long double perPixel = half / pixels * 2;  // the widest box's too
    const long double largest = std::max(std::fabs(low), std::fabs(high));
    if (!(perPixel >= std::numeric_limits<long double>::min()) ||
        perPixel < largest * std::numeric_limits<long double>::epsilon() * kValuesPerPixel)
        throw Error(kZoomTooNarrow);
}

}  // namespace

PointsView ZoomedView(const ViewBox& box, int32_t width, int32_t height, int32_t margin)
{
    for (long double bound : {box.xmin, box.xmax, box.ymin, box.ymax})
        if (!std::isfinite(bound))
            throw Error(kZoomBeyondRange);
    if (!(box.xmin < box.xmax && box.ymin < box.ymax))
        throw Error(kZoomEmpty);
    PointsView v;
    v.BoxW = width;
    v.BoxH = height;
    v.Margin = margin;
    v.Zoomed = true;
    v.XMin = box.xmin, v.XMax = box.xmax, v.YMin = box.ymin, v.YMax = box.ymax;
    v.XMid = box.xmin / 2 + box.xmax / 2, v.XHalf = box.xmax / 2 - box.xmin / 2;
    v.YMid = box.ymin / 2 + box.ymax / 2, v.YHalf = box.ymax / 2 - box.ymin / 2;
    RequireDistinct(box.xmin, box.xmax, v.XHalf, width - 1 - 2 * margin);
    RequireDistinct(box.ymin, box.ymax, v.YHalf, height - 1 - 2 * margin);
    return v;
}

ViewBox ShownBox(const ViewState& v)
{
    const long double left = kViewMargin, right = v.BoxW - 1 - kViewMargin;
    const long double top = kViewMargin, bottom = v.BoxH - 1 - kViewMargin;
    if (v.Sound) {
        const auto y = [&v](long double row) {
            return v.YMid + (SoundMiddleRow(v) - row) / SoundRows(v) * 2 * v.YHalf;
        };
        const long double C = v.shown.interval.C;
        return {C + (left - kViewMargin) / v.SX, C + (right - kViewMargin) / v.SX, y(bottom), y(top)};
    }
    if (v.KX <= 0 || v.KY <= 0)
        throw Error(kZoomEmpty);
    const long double KX = v.KX, KY = v.KY;
    return {(left - v.X0) / KX, (right - v.X0) / KX, (v.Y0 - bottom) / KY, (v.Y0 - top) / KY};
}

ViewBox ShownBox(const PointsView& v)
{
    return {v.XMid - v.XHalf, v.XMid + v.XHalf, v.YMid - v.YHalf, v.YMid + v.YHalf};
}

std::string ReadoutText(long double value, long double perPixel)
{
    fault::Preserve keep;
    constexpr int kLeastDecimals = 2;
    if (!(perPixel > 0) || !std::isfinite(perPixel) || !std::isfinite(value) ||
        -std::log10(perPixel) <= kLeastDecimals)
        return HundredthsText(value);
    const int decimals = static_cast<int>(std::ceil(-std::log10(perPixel)));
    const int whole = value != 0 ? static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1 : 1;
    std::string text = SignificantText(value, std::clamp(whole + decimals, 1, kExactDigits));
    if (const size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, Format.DecimalSeparator);
    return text;
}

}  // namespace kurvo
