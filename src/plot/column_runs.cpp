#include "plot/column_runs.h"

#include <algorithm>
#include <limits>

#include "plot/samples.h"
#include "runtime/fault.h"

namespace kurvo {

bool ColumnsKnownBeforeScan(const PlottedTarget& shown, const Canvas& surface)
{
    const long double width = shown.interval.D - shown.interval.C;  // exact for integer ends
    const int32_t columns = surface.Width() - 1 - 2 * kViewMargin;
    const int32_t rows = surface.Height() - 1 - 2 * kViewMargin;
    // For integer ends KX = (BoxW − 20) div (D − C) is 0, where D − C does not wrap: the integer
    // mapping cannot hold the picture. Other ends always take the sound mapping.
    const bool sound = !HasIntegerEnds(shown.interval) || width <= std::numeric_limits<int32_t>::max();
    return columns >= 1 && rows >= 1 && width > columns + 1 && sound;
}

ViewState ColumnsOfSoundView(const PlottedTarget& shown, const Canvas& surface)
{
    ViewState v;
    v.shown = shown;
    v.BoxW = surface.Width();
    v.BoxH = surface.Height();
    v.Sound = true;
    v.SX = SoundScaleX(v);
    return v;
}

namespace {

// Below this half range the rounding of a row is no longer small against a row's height.
constexpr long double kLeastHalfRange = std::numeric_limits<long double>::min() * 0x1p64L;

// A run joins a value within the gap, and another run whose distance is within it.
bool WithinGap(const ValueRun& run, long double y, long double gap)
{
    return y - run.hi <= gap && run.lo - y <= gap;
}

}  // namespace

// A row is 2·YHalf / rows high, YHalf = FMax/2 − FMin/2 of the final view, no less than that of
// [fmin; fmax]; the rows of two values within the gap are less than one apart before rounding.
long double RunGap(long double fmax, long double fmin, long double rows)
{
    const long double half = fmax / 2 - fmin / 2;
    if (!(half >= kLeastHalfRange))
        return 0;
    return 2 * half / rows * (1 - 0x1p-32L);
}

void RunsOfBlock(const ViewState& columns, const long double* x, const long double* y, int count, ColumnSlot& slot)
{
    fault::Preserve keep;  // a difference beyond the extended range is far apart, not a fault
    slot.low = slot.high = y[0];
    for (int i = 1; i < count; ++i) {
        if (y[i] < slot.low)
            slot.low = y[i];
        if (y[i] > slot.high)
            slot.high = y[i];
    }
    const long double gap = RunGap(slot.high, slot.low, SoundRows(columns));
    slot.count = 0;
    int32_t column = PixelColumn(columns, x[0]);
    ValueRun run{y[0], y[0]};
    for (int i = 1; i < count; ++i) {
        const int32_t next = PixelColumn(columns, x[i]);
        if (next == column && WithinGap(run, y[i], gap)) {
            run = {std::min(run.lo, y[i]), std::max(run.hi, y[i])};
            continue;
        }
        slot.column[slot.count] = column;
        slot.runs[slot.count++] = run;
        column = next;
        run = {y[i], y[i]};
    }
    slot.column[slot.count] = column;
    slot.runs[slot.count++] = run;
}

bool SampledColumns::CurrentIn(const ViewState& view, const Canvas& canvas) const
{
    return complete && key == SampleKeyOf(view) && view.Sound && view.SX == columns.SX &&
           view.BoxW == columns.BoxW && view.BoxH == columns.BoxH && canvas.Width() == view.BoxW &&
           canvas.Height() == view.BoxH;
}

ColumnKeeper::ColumnKeeper(SampledColumns& kept, const ViewState& view, const Canvas& surface) : kept_(kept)
{
    kept_ = SampledColumns{SampleKeyOf(view), ColumnsOfSoundView(view.shown, surface), false, {}};
    kept_.runs.resize(surface.Width());
    joinAbove_ = 2 * static_cast<size_t>(surface.Height());
}

void ColumnKeeper::Keep(const ColumnSlot& slot, long double gap)
{
    if (!keeping_)
        return;
    fault::Preserve keep;
    for (int i = 0; i < slot.count; ++i) {
        const int32_t column = slot.column[i];
        if (column < 0 || column >= static_cast<int32_t>(kept_.runs.size()))
            continue;  // off the surface
        if (!Insert(kept_.runs[column], slot.runs[i], gap)) {
            Drop();
            return;
        }
    }
    if (count_ * static_cast<int64_t>(sizeof(ValueRun)) > kKeptSampleBytes)
        Drop();
}

bool ColumnKeeper::Insert(std::vector<ValueRun>& column, ValueRun run, long double gap)
{
    auto first = std::partition_point(column.begin(), column.end(),
                                      [&](const ValueRun& r) { return run.lo - r.hi > gap; });
    auto last = first;
    for (; last != column.end() && last->lo - run.hi <= gap; ++last)
        run = {std::min(run.lo, last->lo), std::max(run.hi, last->hi)};
    if (first == last) {
        column.insert(first, run);
        ++count_;
    } else {
        *first = run;
        count_ -= last - first - 1;
        column.erase(first + 1, last);
    }
    if (column.size() <= joinAbove_)
        return true;
    size_t joined = 0;  // the runs within the gap of the range so far, joined
    for (const ValueRun& r : column) {
        if (joined > 0 && r.lo - column[joined - 1].hi <= gap)
            column[joined - 1].hi = std::max(column[joined - 1].hi, r.hi);
        else
            column[joined++] = r;
    }
    count_ -= static_cast<int64_t>(column.size() - joined);
    column.resize(joined);
    return joined <= joinAbove_ / 2;  // else the gap is 0: the range is too small to bound the runs
}

void ColumnKeeper::Drop()
{
    keeping_ = false;
    kept_ = SampledColumns{};
}

}  // namespace kurvo
