/*
 * Solves the least-squares problem once, in the constructor, and then measures given coefficients
 * against that optimum. Sums, differences and quotients are formed as rationals, and rounding to
 * extended comes last, on the way out. Coefficients in another basis are first turned into powers
 * of x, since the exact solver works in those.
 */
#include "solver/optimum.h"

#include <limits>

#include "solver/basis_exact.h"

namespace kurvo {

namespace {

// The extended values of a fit's points, which keep their values.
class KeptPointsExactly : public BinaryPoints {
public:
    // The points must keep their values and outlive this adapter: it holds a reference and a bare
    // pointer, and Values indexes the pointer without a null test.
    explicit KeptPointsExactly(const FitPoints& points) : points_(points), values_(points.KeptValues()) {}
    int64_t Count() const override { return points_.Count(); }
    void Values(int64_t k, long double& x, long double& y) const override
    {
        x = points_.X(k);
        y = values_[k];
    }

private:
    const FitPoints& points_;
    const long double* values_;
};

}  // namespace

LeastSquaresOptimum::LeastSquaresOptimum(const ExactPoints& points, int32_t n, OptimumControl control)
    : exact_(std::make_unique<ExactOptimum>(points, n, control))
{
    for (const mpq_class& c : exact_->Coefficients())
        coefficients_.push_back(RoundedToExtended(c));
}

// Points with decimal text are solved from that text, others from their extended values. The casts
// give both branches one type; the chosen adapter is a temporary that lasts until the delegated
// constructor returns.
LeastSquaresOptimum::LeastSquaresOptimum(const FitPoints& points, int32_t n, OptimumControl control)
    : LeastSquaresOptimum(points.Data() ? static_cast<const ExactPoints&>(DecimalPoints(points.Data()->xText, points.Data()->yText))
                                        : static_cast<const ExactPoints&>(KeptPointsExactly(points)),
                          n, control)
{
}

LeastSquaresOptimum::~LeastSquaresOptimum() = default;
// The source is left with a null exact_, so its methods that go through exact_ must not be called.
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
    return RoundedToExtended(exact_->SquaredError(PowersOfXExactly(Basis::Monomial, {}, c)));
}

mpq_class LeastSquaresOptimum::Above(const std::vector<long double>& c, const FitBasis& basis) const
{
    // Subtracting before rounding keeps a tiny excess: errors 1 + 2^-70 and 1 differ by 2^-70
    // here, but would both round to 1 in extended.
    return exact_->SquaredError(PowersOfXExactly(basis.basis, basis.axis, c)) - exact_->OptimalError();
}

long double LeastSquaresOptimum::ErrorAboveOptimum(const std::vector<long double>& c, const FitBasis& basis) const
{
    return RoundedToExtended(Above(c, basis));
}

long double LeastSquaresOptimum::Excess(const std::vector<long double>& c, const FitBasis& basis) const
{
    const mpq_class above = Above(c, basis);
    // A zero optimum cannot be divided by: matching it gives 0, missing it gives infinity.
    // Otherwise an error of 5 over an optimum of 4 gives 0.25.
    if (exact_->OptimalError() == 0)
        return above == 0 ? 0 : std::numeric_limits<long double>::infinity();
    return RoundedToExtended(above / exact_->OptimalError());
}

}  // namespace kurvo
