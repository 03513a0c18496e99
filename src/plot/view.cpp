#include "plot/view.h"

#include "plot/samples.h"
#include "problem/func_y.h"
#include "runtime/convert.h"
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

// Keeps f's samples in order while they fit within the memory share of a cache.
class Keeper {
public:
    explicit Keeper(SampledF& kept) : kept_(kept), limit_(KeepableItems(sizeof(long double)))
    {
        kept_ = SampledF{CurrentSampleKey(), false, {}};
        const int64_t expected = ApproximateSampleCount() + 1;
        if (expected <= limit_)
            kept_.values.reserve(expected);
    }
    void Keep(const long double* y, int count)
    {
        if (!keeping_)
            return;
        if (static_cast<int64_t>(kept_.values.size()) + count > limit_) {
            keeping_ = false;
            kept_.values = {};
            return;
        }
        kept_.values.insert(kept_.values.end(), y, y + count);
    }
    void Finish() { kept_.complete = keeping_; }

private:
    SampledF& kept_;
    int64_t limit_;
    bool keeping_ = true;
};

}  // namespace

void ScanRange()
{
    ViewState& v = View;
    v.DrawStep = kDrawStep;
    v.FMax = v.FMin = func_y(Problem.C);
    if (Curves.f.Current()) {  // f has not changed since it was sampled last
        for (long double y : Curves.f.values)
            TakeSample(v, y);
        return;
    }
    Keeper keeper(Curves.f);
    SampleInBlocks<ValueSlot>(
        kFSteps,
        [](const SampleBlock& block, ValueSlot& slot) {
            int i = 0;
            ForEachSampleOf(block, [&](long double x) { slot.value[i++] = func_y(x); });
        },
        [&](const SampleBlock& block, const ValueSlot& slot) {
            for (int i = 0; i < block.count; ++i)
                TakeSample(v, slot.value[i]);
            keeper.Keep(slot.value, block.count);
        },
        [&](const SampleBlock& block) {
            ForEachSampleOf(block, [&](long double x) {
                const long double y = func_y(x);
                TakeSample(v, y);
                keeper.Keep(&y, 1);
            });
        });
    keeper.Finish();
}

int32_t TopValue()
{
    return RoundToInt32(View.FMax + 1);
}

namespace {

// The vertical extent in whole units, from the side(s) of 0 on which the samples lie. Each case
// gives at least 1, the bounds of RoundToInt32 included, so the span can always divide.
int32_t VerticalSpan(long double fmax, long double fmin)
{
    if (fault::Checked(fmax * fmin) < 0)
        return RoundToInt32(fault::Checked(fmax - fmin + 1));
    if (fmax < 0)
        return -RoundToInt32(fmin - 1);
    return RoundToInt32(fmax + 1);
}

}  // namespace

void ComputeView(const Canvas& canvas)
{
    ViewState& v = View;
    const int32_t C = Problem.C;
    v.XSpan = Sub32(Problem.D, C);
    v.YSpan = VerticalSpan(v.FMax, v.FMin);
    v.BoxW = canvas.Width();
    v.BoxH = canvas.Height();
    v.KX = Div32(Sub32(v.BoxW, 2 * kViewMargin), v.XSpan);
    v.KY = Div32(Sub32(v.BoxH, 2 * kViewMargin), v.YSpan);
    v.X0 = Add32(Mul32(Neg32(C), v.KX), kViewMargin);  // x = C on column 10
    v.Y0 = Sub32(Mul32(TopValue(), v.KY), kViewMargin);  // the top value on row −10
}

// The readout divides by the exact extents, not by the truncated scales, and vertically by
// BoxH − 10, so it inverts the drawing only approximately.
void PaintBox1MouseMove(Form& form, const Canvas& canvas, int32_t X, int32_t Y)
{
    ViewState& v = View;
    v.BoxW = canvas.Width();
    v.BoxH = canvas.Height();
    const long double xr = fault::Checked(static_cast<long double>(Mul32(Sub32(X, v.X0), v.XSpan)) /
                                          Sub32(v.BoxW, 2 * kViewMargin));
    const long double yr = fault::Checked(static_cast<long double>(Mul32(Sub32(v.Y0, Y), v.YSpan)) /
                                          Sub32(v.BoxH, kViewMargin));
    form.SetLabelCaption(kCursorXLabel, FloatToStr(RoundToHundredths(xr)));
    form.SetLabelCaption(kCursorYLabel, FloatToStr(RoundToHundredths(yr)));
}

}  // namespace kurvo
