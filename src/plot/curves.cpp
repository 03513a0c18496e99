#include "plot/curves.h"

#include <algorithm>
#include <cstring>

#include "plot/samples.h"
#include "plot/view.h"
#include "problem/func_y.h"
#include "runtime/fault.h"
#include "poly/poly_kernels.h"

namespace kurvo {

namespace {

inline constexpr Color kFunctionColor = clRed;
inline constexpr Color kPolynomialColor = clYellow;
inline constexpr Color kErasingColor = clBtnFace;

// Steps of a sample, against one of a sum term: f, a value kept, a polynomial of degree n.
constexpr int64_t kFSteps = 16;
constexpr int64_t kKeptSteps = 2;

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
void PlotCurve(Canvas& canvas, Color color, int64_t steps, Value value, Values values, Visit visit)
{
    const auto set = [&](int32_t column, int32_t row) {
        canvas.SetPixel(column, row, color);
        visit(column, row);
    };
    SampleInBlocks<PixelSlot>(
        steps,
        [&](const SampleBlock& block, PixelSlot& slot) {
            long double x[kSampleBlock], y[kSampleBlock];
            int i = 0;
            ForEachSampleOf(block, [&](long double xi) { x[i++] = xi; });
            values(block, x, y);
            for (i = 0; i < block.count; ++i) {
                slot.column[i] = PixelColumn(x[i]);
                slot.row[i] = PixelRow(y[i]);
            }
        },
        [&](const SampleBlock& block, const PixelSlot& slot) {
            for (int i = 0; i < block.count; ++i)
                set(slot.column[i], slot.row[i]);
        },
        [&](const SampleBlock& block) {
            int64_t k = block.first;
            ForEachSampleOf(block, [&](long double x) {
                const long double y = value(x, k++);
                set(PixelColumn(x), PixelRow(y));
            });
        });
}

// The polynomial at the samples of a block, two at a time.
void PolynomialValues(const vect& c, const SampleBlock& block, const long double* x, long double* y)
{
    const long double* coef = c.data.get();
    const int32_t n = Degree(c);
    int i = 0;
    for (; i + 1 < block.count; i += 2)
        HornerPair(coef, n, x[i], x[i + 1], y[i], y[i + 1]);
    if (i < block.count)
        y[i] = Horner(coef, n, x[i]);
}

void PlotPolynomial(Canvas& canvas, const vect& c, Color color, PlotRecord* record)
{
    const auto value = [&c](long double x, int64_t) { return fault::Checked(PolyValue(c, x)); };
    const auto values = [&c](const SampleBlock& block, const long double* x, long double* y) {
        PolynomialValues(c, block, x, y);
    };
    if (!record) {
        PlotCurve(canvas, color, PolynomialSteps(c), value, values, [](int32_t, int32_t) {});
        return;
    }
    const int width = canvas.Width(), height = canvas.Height();
    record->complete = false;
    record->seen.assign((static_cast<size_t>(width) * height + 63) / 64, 0);
    record->pixels.clear();
    PlotCurve(canvas, color, PolynomialSteps(c), value, values, [&](int32_t column, int32_t row) {
        if (static_cast<uint32_t>(column) >= static_cast<uint32_t>(width) ||
            static_cast<uint32_t>(row) >= static_cast<uint32_t>(height))
            return;
        const int32_t index = row * width + column;
        uint64_t& word = record->seen[index / 64];
        const uint64_t bit = uint64_t{1} << (index % 64);
        if (!(word & bit)) {
            word |= bit;
            record->pixels.push_back(index);
        }
    });
    record->key = CurrentSampleKey();
    record->view = View;
    record->width = width;
    record->height = height;
    record->c.assign(c.data.get(), c.data.get() + c.count);
    record->complete = true;
}

bool SameValue(long double a, long double b)
{
    return std::memcmp(&a, &b, kExtendedBytes) == 0;
}

// Whether the record holds the pixels of c on this canvas in the current view.
bool Records(const PlotRecord& record, const Canvas& canvas, const vect& c)
{
    return record.complete && record.key == CurrentSampleKey() && record.view == View &&
           record.width == canvas.Width() && record.height == canvas.Height() &&
           static_cast<int64_t>(record.c.size()) == int64_t{c.count} &&
           std::equal(record.c.begin(), record.c.end(), c.data.get(),
                      [](long double a, long double b) { return SameValue(a, b); });
}

}  // namespace

void PlotF(Canvas& canvas)
{
    const SampledF& kept = Curves.f;
    const auto none = [](int32_t, int32_t) {};
    if (kept.Current()) {  // the values of ScanRange, at the same samples
        const long double* f = kept.values.data();
        PlotCurve(
            canvas, kFunctionColor, kKeptSteps, [f](long double, int64_t k) { return f[k]; },
            [f](const SampleBlock& block, const long double*, long double* y) {
                std::copy(f + block.first, f + block.first + block.count, y);
            },
            none);
        return;
    }
    PlotCurve(
        canvas, kFunctionColor, kFSteps,
        [](long double x, int64_t) { return func_y(View.shown.f, x); },  // func_y checks its own value
        [](const SampleBlock& block, const long double* x, long double* y) {
            for (int i = 0; i < block.count; ++i)
                y[i] = func_y(View.shown.f, x[i]);
        },
        none);
}

void PlotP(Canvas& canvas, const vect& c)
{
    PlotPolynomial(canvas, c, kPolynomialColor, &Curves.plotP);
}

void ErasePlotP(Canvas& canvas, const vect& c)
{
    if (Records(Curves.plotP, canvas, c)) {
        canvas.SetPixelsAt(Curves.plotP.pixels, kErasingColor);
        return;
    }
    PlotPolynomial(canvas, c, kErasingColor, nullptr);
}

}  // namespace kurvo
