// The least-squares optimum: the polynomial of degree n with the least squared error on the fit's
// own points and values, exactly (see exact_optimum.h), with every result rounded once to extended.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "poly/basis.h"
#include "solver/exact_optimum.h"
#include "solver/fit_points.h"

namespace kurvo {

inline constexpr int32_t kOptimumMaxDegree = 50;  // the normal matrix has (n + 1)² entries

class LeastSquaresOptimum {
public:
    // Sums the normal equations of degree n over the points and solves them.
    LeastSquaresOptimum(const ExactPoints& points, int32_t n, OptimumControl control = {});
    // Over the points of a fit, which keep their values: the user's points as written, or the
    // extended values of the grid and f.
    LeastSquaresOptimum(const FitPoints& points, int32_t n, OptimumControl control = {});
    ~LeastSquaresOptimum();
    LeastSquaresOptimum(LeastSquaresOptimum&&) noexcept;
    LeastSquaresOptimum& operator=(LeastSquaresOptimum&&) noexcept;

    const std::vector<long double>& Coefficients() const;  // c*[0..n], each rounded to extended
    long double OptimalError() const;                      // E* = E(c*), 0 when the points are interpolated
    long double ConditionNumber() const;                   // κ₂(VᵀV); +∞ when VᵀV is singular
    const ExactNormalEquations& Equations() const { return *exact_; }  // the exact sums it solved

    // E(c) of the extended coefficients c[0..n]: never below E*.
    long double SquaredError(const std::vector<long double>& c) const;
    // E(c) − E* of the coefficients c[0..n] in the basis (powers of x unless given), taken as the
    // polynomial they are, exactly: what c leaves to gain, however close c is to c*.
    long double ErrorAboveOptimum(const std::vector<long double>& c, const FitBasis& basis = {}) const;
    // (E(c) − E*) / E* of the same; +∞ when E* = 0 < E(c), 0 when both are 0.
    long double Excess(const std::vector<long double>& c, const FitBasis& basis = {}) const;

private:
    mpq_class Above(const std::vector<long double>& c, const FitBasis& basis) const;

    std::unique_ptr<ExactOptimum> exact_;
    std::vector<long double> coefficients_;
};

}  // namespace kurvo
