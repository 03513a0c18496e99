// The least-squares optimum: the polynomial of degree n with the least squared error on the fit's
// own points and f values, found directly from the normal equations VᵀV·c = Vᵀf in 256-bit
// arithmetic. With 77 decimal digits at hand, even a normal matrix with κ₂ ≈ 10^21 leaves every
// coefficient right to far more digits than an 80-bit value holds.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/fit_points.h"

namespace kurvo {

inline constexpr int kOptimumBits = 256;
inline constexpr int32_t kOptimumMaxDegree = 50;  // the normal matrix has (n + 1)² entries

class LeastSquaresOptimum {
public:
    // Sums the normal equations of degree n over the points, which keep their values, and solves
    // them. A set cancel flag, polled every few thousand points, ends the summing with
    // OptimumCancelled.
    LeastSquaresOptimum(const FitPoints& points, int32_t n, const std::atomic<bool>* cancel = nullptr);
    ~LeastSquaresOptimum();
    LeastSquaresOptimum(LeastSquaresOptimum&&) noexcept;
    LeastSquaresOptimum& operator=(LeastSquaresOptimum&&) noexcept;

    const std::vector<long double>& Coefficients() const;  // c*[0..n], each rounded to extended
    long double OptimalError() const;                      // E* = E(c*), 0 when the points are interpolated
    long double ConditionNumber() const;                   // κ₂(VᵀV); +∞ when VᵀV is singular

    // E(c) of the extended coefficients c[0..n], in 256 bits: never below E*.
    long double SquaredError(const std::vector<long double>& c) const;
    // E(c) − E*, in 256 bits: what c leaves to gain, however close c is to c*.
    long double ErrorAboveOptimum(const std::vector<long double>& c) const;
    // (E(c) − E*) / E*, in 256 bits; +∞ when E* = 0 < E(c), 0 when both are 0.
    long double Excess(const std::vector<long double>& c) const;

private:
    struct Exact;
    std::unique_ptr<Exact> exact_;
    std::vector<long double> coefficients_;
};

struct OptimumCancelled {};

}  // namespace kurvo
