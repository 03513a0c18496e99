// The squared error E(c) = Σ (f(x_k) − p(x_k))² of a polynomial over the grid
// x_k = k·GridStep + C, k = 0..N, and its gradient ∂E/∂c_j = −2·Σ (f(x_k) − p(x_k))·x_k^j.
//
// One pass over the grid forms each residual once and, with it, both E and every ∂E/∂c_j. The
// sums are accumulated term by term in increasing k, each ∂E/∂c_j in its own sum, so the results
// are those of evaluating f and p afresh for every coefficient, to the last bit.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/vect.h"

namespace kurvo {

// E and ∇E at one point, each with the fault its computation raised. A fit gets E together with
// ∇E, sometimes an iteration before it uses E; a fault is raised when its value is used, which is
// where computing that value on its own would have raised it.
class Evaluation {
public:
    long double SquaredError() const;
    const vect& Gradient() const;  // ∇E alone, summed from zeros
    long double SquaredErrorAsSummed() const { return error_; }  // whatever its fault, unraised

private:
    friend class LeastSquares;
    long double error_ = 0;
    int errorFault_ = 0;
    vect gradient_;
    int gradientFault_ = 0;
};

// Grids up to this many points keep f during a fit (16 bytes a point).
inline constexpr int64_t kKeptPoints = int64_t{1} << 22;

// The grid of the problem state and f at its points, for the duration of one fit. f does not
// change during a fit: it is evaluated once, on construction (raising its overflow there), and
// kept unless the grid has more than keptPoints points, in which case every pass evaluates it.
class LeastSquares {
public:
    explicit LeastSquares(int64_t keptPoints = kKeptPoints);

    long double SquaredError(const vect& c);
    void Gradient(const vect& g, const vect& c);  // adds ∇E(c) to g[0..n]
    void Evaluate(const vect& c, Evaluation& at);  // E(c) and ∇E(c)

private:
    struct Faults {
        int error = 0;
        int gradient = 0;
    };
    // E(c) into error and, when g is given, ∇E(c) added to g[0..n].
    Faults Pass(const vect& c, long double& error, long double* g);

    int64_t points_;              // N + 1, none when N < 0
    int block_;                   // points handled together
    std::vector<long double> f_;  // f(x_k), empty when not kept
    vect powers_;                 // x^0..x^n at the points of a block, a row per power
};

// E(c), and ∇E(c) added to g[0..n], each computed on its own.
long double SquaredError(const vect& c);
void Gradient(const vect& g, const vect& c);

}  // namespace kurvo
