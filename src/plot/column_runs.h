// What PlotF needs of f's samples where [C; D] is wider in units than the surface in pixels: the
// view is then the sound mapping, whose columns depend on C, D and the surface alone, so the scan
// can sort its samples into columns before it knows the range. A column keeps runs of values
// [lo; hi], each of which fills every row from that of hi to that of lo in any view whose range
// holds the samples scanned so far; PlotF draws the runs, without evaluating f again.
//
// A run grows only by values within `gap` of it (RunGap): two such values lie on the same row or
// on neighbouring ones in the final view, as its rows are at least twice that gap high, so the
// rows of a run leave none out. The memory is bounded by the rows: once the runs of a column
// outnumber twice the rows, those within the gap of the range so far are joined, which leaves at
// most one more than the rows.
#pragma once

#include <cstdint>
#include <vector>

#include <algorithm>

#include "plot/canvas.h"
#include "plot/view.h"

namespace kurvo {

struct ValueRun {
    long double lo, hi;
};

// Whether the view of f over `shown` on the surface is bound to be the sound mapping, with room
// for a column and a row between the margins, and [C; D] is wider in units than the surface in pixels.
bool ColumnsKnownBeforeScan(const PlottedTarget& shown, const Canvas& surface);

// The view whose columns the samples fall on: the sound mapping of `shown` on the surface,
// without its range.
ViewState ColumnsOfSoundView(const PlottedTarget& shown, const Canvas& surface);

// The widest gap between two values of [fmin; fmax] whose rows differ by at most one in every
// sound view of `rows` rows whose range holds [fmin; fmax]; 0 where the range is too small for
// the rounding of the rows to be bounded.
long double RunGap(long double fmax, long double fmin, long double rows);

// A block of samples as runs, in the order of the samples: runs[i] on column[i].
struct ColumnSlot {
    long double low, high;  // least and greatest value, the first of equal ones
    int count;              // runs
    int32_t column[kSampleBlock];
    ValueRun runs[kSampleBlock];
};

// The samples x[0..count), with values y, into the slot: consecutive samples of one column within
// the gap of the block's own range of their run extend it. Raises no fault.
void RunsOfBlock(const ViewState& columns, const long double* x, const long double* y, int count, ColumnSlot& slot);

// f's samples of the last ScanRange by column, for the PlotF after it.
struct SampledColumns {
    SampleKey key{};
    ViewState columns;  // the mapping they were sorted by
    bool complete = false;
    std::vector<std::vector<ValueRun>> runs;  // one list per column, by lo, apart by more than a gap

    bool CurrentIn(const ViewState& view, const Canvas& canvas) const;
};

// The runs of a column, kept within kKeptSampleBytes in all; past that (a range too small for a
// gap) nothing is kept, and PlotF evaluates f again.
class ColumnKeeper {
public:
    ColumnKeeper(SampledColumns& kept, const ViewState& view, const Canvas& surface);
    const ViewState& Columns() const { return kept_.columns; }
    // The slot's runs, joined with those within `gap`.
    void Keep(const ColumnSlot& slot, long double gap);
    void Drop();
    void Finish() { kept_.complete = keeping_; }

private:
    // False where the column's runs stay too many once joined.
    bool Insert(std::vector<ValueRun>& column, ValueRun run, long double gap);

    SampledColumns& kept_;
    bool keeping_ = true;
    int64_t count_ = 0;
    size_t joinAbove_ = 0;
};

// Calls set(column, row) for every pixel on the surface that PlotF sets for the kept samples.
template <class Set>
void ForEachPixelOfRuns(const SampledColumns& kept, const ViewState& view, Set set)
{
    for (int32_t column = 0; column < static_cast<int32_t>(kept.runs.size()); ++column)
        for (const ValueRun& run : kept.runs[column]) {
            const int32_t top = std::max(PixelRow(view, run.hi), 0);
            const int32_t bottom = std::min(PixelRow(view, run.lo), view.BoxH - 1);
            for (int32_t row = top; row <= bottom; ++row)
                set(column, row);
        }
}

}  // namespace kurvo
