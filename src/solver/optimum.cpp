#include "solver/optimum.h"

#include <limits>

#include "problem/func_y.h"
#include "solver/grid.h"

namespace kurvo {

GridSamples SampleGrid()
{
    GridSamples samples;
    const int64_t count = GridPointCount();
    samples.x.resize(count);
    samples.f.resize(count);
    for (int64_t k = 0; k < count; ++k) {
        samples.x[k] = GridPoint(k);
        samples.f[k] = GridValue(k);
    }
    return samples;
}

LeastSquaresOptimum::LeastSquaresOptimum(const ExactPoints& points, int32_t n, const std::atomic<bool>* cancel)
    : exact_(std::make_unique<ExactOptimum>(points, n, cancel))
{
    for (const mpq_class& c : exact_->Coefficients())
        coefficients_.push_back(RoundedToExtended(c));
}

LeastSquaresOptimum::LeastSquaresOptimum(const GridSamples& samples, int32_t n, const std::atomic<bool>* cancel)
    : LeastSquaresOptimum(ExtendedPoints(samples.x, samples.f), n, cancel)
{
}

LeastSquaresOptimum::~LeastSquaresOptimum() = default;
LeastSquaresOptimum::LeastSquaresOptimum(LeastSquaresOptimum&&) noexcept = default;
LeastSquaresOptimum& LeastSquaresOptimum::operator=(LeastSquaresOptimum&&) noexcept = default;

const std::vector<long double>& LeastSquaresOptimum::Coefficients() const
{
    return coefficients_;
}

long double LeastSquaresOptimum::OptimalError() const
{
    return RoundedToExtended(exact_->OptimalError());
}

long double LeastSquaresOptimum::ConditionNumber() const
{
    return exact_->ConditionNumber();
}

long double LeastSquaresOptimum::SquaredError(const std::vector<long double>& c) const
{
    return RoundedToExtended(exact_->SquaredError(c));
}

long double LeastSquaresOptimum::ErrorAboveOptimum(const std::vector<long double>& c) const
{
    return RoundedToExtended(exact_->SquaredError(c) - exact_->OptimalError());
}

long double LeastSquaresOptimum::Excess(const std::vector<long double>& c) const
{
    const mpq_class above = exact_->SquaredError(c) - exact_->OptimalError();
    if (exact_->OptimalError() == 0)
        return above == 0 ? 0 : std::numeric_limits<long double>::infinity();
    return RoundedToExtended(above / exact_->OptimalError());
}

}  // namespace kurvo
