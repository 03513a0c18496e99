#include "plot/curves.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>
#include <functional>

#include "plot/samples.h"
#include "plot/view.h"
#include "runtime/command_control.h"
#include "runtime/fault.h"
#include "poly/poly_kernels.h"

namespace kurvo {

namespace {

inline constexpr Color kFunctionColor = clRed;
inline constexpr Color kPolynomialColor = clYellow;
inline constexpr Color kErasingColor = clBtnFace;

// Steps of a sample, against one of a sum term: f, a value from its level, a polynomial of degree n.
constexpr int64_t kFSteps = 16;
constexpr int64_t kLeveledSteps = 3;

constexpr size_t kExtendedBytes = 10;  // sign, exponent and significand of a long double
int64_t PolynomialSteps(const vect& c)
{
    return std::max(Degree(c), 0) + 2;
}

// One value and one pixel per sample; no lines join the samples. value(x, k) is the value at the
// sample x of index k, checked before it is mapped, so that an overflow is reported as such;
// values(block, x, y) gives the values of a whole block at once, unchecked (a fault sends the
// block back to the sample-by-sample loop). visit(column, row) sees every pixel set, in order.
template <class Value, class Values, class Visit>
void PlotCurve(Canvas& canvas, const ViewState& view, const StopToken& stop, Color color, int64_t steps,
               Value value, Values values, Visit visit)
{
    const auto set = [&](int32_t column, int32_t row) {
        canvas.SetPixel(column, row, color);
        visit(column, row);
    };
    SampleInBlocks<PixelSlot>(
        view, stop, steps,
        [&](const SampleBlock& block, PixelSlot& slot) {
            long double x[kSampleBlock], y[kSampleBlock];
            int i = 0;
            ForEachSampleOf(view, block, [&](long double xi) { x[i++] = xi; });
            values(block, x, y);
            for (i = 0; i < block.count; ++i) {
                slot.column[i] = PixelColumn(view, x[i]);
                slot.row[i] = PixelRow(view, y[i]);
            }
        },
        [&](const SampleBlock& block, const PixelSlot& slot) {
            for (int i = 0; i < block.count; ++i)
                set(slot.column[i], slot.row[i]);
        },
        [&](const SampleBlock& block) {
            int64_t k = block.first;
            ForEachSampleOf(view, block, [&](long double x) {
                const long double y = value(x, k++);
                set(PixelColumn(view, x), PixelRow(view, y));
            });
        });
}

// Degrees from which three samples are long enough work to look for a stop after them.
constexpr int32_t kPolledDegree = 1 << 12;

// The polynomial at the samples of a block, three at a time.
void PolynomialValues(const vect& c, const SampleBlock& block, const long double* x, long double* y,
                      const StopToken& stop)
{
    const long double* coef = c.data.get();
    const int32_t n = Degree(c);
    const bool poll = n >= kPolledDegree;
    int i = 0;
    for (; i + 2 < block.count; i += 3) {
        HornerTriple(coef, n, x + i, y + i);
        if (poll)
            stop.PollWork();
    }
    for (; i < block.count; ++i)
        y[i] = Horner(coef, n, x[i]);
}

// Records the pixels a curve sets on the surface, each once, for the current state and view.
class Recorder {
public:
    Recorder(PlotRecord& record, const Canvas& canvas)
        : record_(record), width_(canvas.Width()), height_(canvas.Height())
    {
        record_.complete = false;
        record_.seen.assign((static_cast<size_t>(width_) * height_ + 63) / 64, 0);
        record_.pixels.clear();
    }
    void operator()(int32_t column, int32_t row)
    {
        if (static_cast<uint32_t>(column) >= static_cast<uint32_t>(width_) ||
            static_cast<uint32_t>(row) >= static_cast<uint32_t>(height_))
            return;
        const int32_t index = row * width_ + column;
        uint64_t& word = record_.seen[index / 64];
        const uint64_t bit = uint64_t{1} << (index % 64);
        if (!(word & bit)) {
            word |= bit;
            record_.pixels.push_back(index);
        }
    }
    // The curve is complete: the record holds it for these coefficients (none for f).
    void Finish(const ViewState& view, const long double* c, int64_t count)
    {
        record_.key = SampleKeyOf(view);
        record_.view = view;
        record_.width = width_;
        record_.height = height_;
        record_.c.assign(c, c + count);
        record_.complete = true;
    }

private:
    PlotRecord& record_;
    int width_, height_;
};

void PlotPolynomial(Canvas& canvas, const ViewState& view, const StopToken& stop, const vect& c, Color color,
                    PlotRecord* record)
{
    const auto value = [&c](long double x, int64_t) { return fault::Checked(PolyValue(c, x)); };
    const auto values = [&c, &stop](const SampleBlock& block, const long double* x, long double* y) {
        PolynomialValues(c, block, x, y, stop);
    };
    if (!record) {
        PlotCurve(canvas, view, stop, color, PolynomialSteps(c), value, values, [](int32_t, int32_t) {});
        return;
    }
    Recorder recorder(*record, canvas);
    PlotCurve(canvas, view, stop, color, PolynomialSteps(c), value, values, std::ref(recorder));
    recorder.Finish(view, c.data.get(), c.count);
}

bool SameValue(long double a, long double b)
{
    return std::memcmp(&a, &b, kExtendedBytes) == 0;
}

// Whether the record holds the pixels of the curve with coefficients c[0..count) (f: none) on
// this canvas in the view.
bool Records(const PlotRecord& record, const Canvas& canvas, const ViewState& view, const long double* c,
             int64_t count)
{
    return record.complete && record.key == SampleKeyOf(view) && record.view == view &&
           record.width == canvas.Width() && record.height == canvas.Height() &&
           static_cast<int64_t>(record.c.size()) == count &&
           std::equal(record.c.begin(), record.c.end(), c,
                      [](long double a, long double b) { return SameValue(a, b); });
}

// A value of the levels kept by ScanRange that has the row of f(x) itself: an end of the
// interval the level stands for when both ends share a row, else f(x) evaluated again.
long double ValueOnRowOf(const ViewState& view, const LeveledBlock& block, uint16_t level, long double x)
{
    const long double y = block.Level(level);
    if (block.bound == 0)
        return y;
    const long double below = y - block.bound;
    return PixelRow(view, below) == PixelRow(view, y + block.bound) ? below : view.shown.target.Value(x);
}

}  // namespace

void PlotF(Canvas& canvas, FunctionPicture& picture, const StopToken& stop)
{
    const ViewState& view = picture.view;
    PlotRecord& record = picture.curves.plotF;
    if (Records(record, canvas, view, nullptr, 0)) {  // repairing the picture of this command
        canvas.SetPixelsAt(record.pixels, kFunctionColor);
        return;
    }
    Recorder recorder(record, canvas);
    if (const SampledColumns& columns = picture.curves.columns; columns.CurrentIn(view, canvas)) {
        ForEachPixelOfRuns(columns, view, [&](int32_t column, int32_t row) {
            canvas.SetPixel(column, row, kFunctionColor);
            recorder(column, row);
        });
        recorder.Finish(view, nullptr, 0);
        return;
    }
    const SampledF& kept = picture.curves.f;
    const auto exact = [&view](long double x, int64_t) { return view.shown.target.Value(x); };  // checks its own value
    if (kept.CurrentIn(view)) {  // right after ScanRange: its levels, at the same samples
        PlotCurve(
            canvas, view, stop, kFunctionColor, kLeveledSteps, exact,
            [&kept, &view](const SampleBlock& block, const long double* x, long double* y) {
                const LeveledBlock& levels = kept.blocks[block.first / kSampleBlock];
                const uint16_t* level = kept.levels.data() + block.first;
                for (int i = 0; i < block.count; ++i)
                    y[i] = ValueOnRowOf(view, levels, level[i], x[i]);
            },
            std::ref(recorder));
    } else {
        PlotCurve(
            canvas, view, stop, kFunctionColor, kFSteps, exact,
            [&view](const SampleBlock& block, const long double* x, long double* y) {
                for (int i = 0; i < block.count; ++i)
                    y[i] = view.shown.target.Value(x[i]);
            },
            std::ref(recorder));
    }
    recorder.Finish(view, nullptr, 0);
}

void PlotP(Canvas& canvas, FunctionPicture& picture, const vect& c, const StopToken& stop)
{
    PlotPolynomial(canvas, picture.view, stop, c, kPolynomialColor, &picture.curves.plotP);
}

bool PlotPCannotFault(const ViewState& view, const vect& c)
{
    // The bound and the values are rounded at most 2n + 2 times each, by a factor 1 + 2^-64: this
    // margin covers any degree below 2^50.
    constexpr long double kFarWithinRange = LDBL_MAX / 0x1p16L;
    fault::Preserve keep;
    const Interval& ends = view.shown.interval;
    const long double largest = std::nextafter(std::max(std::fabs(ends.C), std::fabs(ends.D)), HUGE_VALL);
    long double bound = 0;  // of (s + c[k]), then of (s + c[k])·x
    for (int32_t k = Degree(c); k >= 0; --k) {
        bound += std::fabs(c[k]);
        if (!(bound <= kFarWithinRange))  // NaN too
            return false;
        bound *= largest;
    }
    return true;
}

void ErasePlotP(Canvas& canvas, FunctionPicture& picture, const vect& c, const StopToken& stop)
{
    const PlotRecord& record = picture.curves.plotP;
    if (Records(record, canvas, picture.view, c.data.get(), c.count)) {
        canvas.SetPixelsAt(record.pixels, kErasingColor);
        return;
    }
    PlotPolynomial(canvas, picture.view, stop, c, kErasingColor, nullptr);
}

namespace {

// value(x) at every sample of the mapping, as one line through their pixels.
void JoinedCurve(Canvas& canvas, const LineMapping& lines, Color color,
                 const std::function<long double(long double)>& value)
{
    canvas.SetPenColor(color);
    bool first = true;
    lines.ForEachSample([&](long double x) {
        const int32_t column = lines.Column(x), row = lines.Row(value(x));
        if (std::exchange(first, false))
            canvas.MoveTo(column, row);
        else
            canvas.LineTo(column, row);
    });
    canvas.SetPixel(canvas.PenX(), canvas.PenY(), color);  // a line leaves out its last point
}

}  // namespace

void PlotFJoined(Canvas& canvas, const LineMapping& lines, const Target& target)
{
    JoinedCurve(canvas, lines, kFunctionColor, [&target](long double x) { return target.Value(x); });
}

void PlotPJoined(Canvas& canvas, const LineMapping& lines, const vect& c)
{
    JoinedCurve(canvas, lines, kPolynomialColor, [&c](long double x) { return fault::Checked(PolyValue(c, x)); });
}

}  // namespace kurvo
