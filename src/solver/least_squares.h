// The squared error E(c) = Σ (f(x_k) − p(x_k))² of a polynomial over the points of the fit,
// and its gradient ∂E/∂c_j = −2·Σ (f(x_k) − p(x_k))·x_k^j. With the coefficients in another basis,
// p = Σ c_j·φ_j(t) and x_k^j becomes φ_j(t_k), t_k the point mapped onto [−1; 1].
//
// One pass over the grid forms each residual once and, with it, both E and every ∂E/∂c_j. The
// sums are accumulated term by term in increasing k, each ∂E/∂c_j in its own sum, so the results
// are those of evaluating f and p afresh for every coefficient, to the last bit.
//
// The sums are independent of each other, which is what the threads share: the two squared
// errors of a line search run side by side, and a gradient pass runs in two phases over each
// chunk of points, the residuals split by points, then the sums split by coefficient. No sum is
// ever split, so the results do not depend on the number of threads.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "poly/basis.h"
#include "poly/poly_kernels.h"
#include "poly/vect.h"
#include "runtime/workers.h"
#include "solver/fit_points.h"

namespace kurvo {

// A squared error with the fault its computation raised, raised when the value is used.
class SquaredErrorValue {
public:
    long double Value() const;
    long double AsSummed() const { return error_; }  // whatever its fault, unraised

private:
    friend class LeastSquares;
    long double error_ = 0;
    int fault_ = 0;
};

// E and ∇E at one point, each with the fault its computation raised. A fit gets E together with
// ∇E, sometimes an iteration before it uses E; a fault is raised when its value is used, which is
// where computing that value on its own would have raised it.
class Evaluation {
public:
    long double SquaredError() const { return error_.Value(); }
    const vect& Gradient() const;  // ∇E alone, summed from zeros
    long double SquaredErrorAsSummed() const { return error_.AsSummed(); }

private:
    friend class LeastSquares;
    SquaredErrorValue error_;
    vect gradient_;
    int gradientFault_ = 0;
};

// Grid points whose powers x^0..x^n a pass forms together, on a grid of `points` points.
int PowerBlockPoints(int32_t n, int64_t points);

// When the points do not keep f, it is evaluated for this many points at a time, once for every
// sum of a pass.
inline constexpr int64_t kChunkPoints = int64_t{1} << 16;

// E and ∇E of the polynomials of degree n over the points, for the duration of one fit. A fault
// that f met at the points is raised on construction.
class LeastSquares {
public:
    // The coefficients are taken in the basis.
    // Its passes answer the stop token.
    LeastSquares(const FitPoints& points, int32_t n, int64_t chunkPoints = kChunkPoints, const FitBasis& basis = {},
                 const StopToken& stop = StopToken::Unwatched());

    long double SquaredError(const vect& c);
    // E(a) and E(b) in one pass.
    void SquaredErrors(const vect& a, const vect& b, SquaredErrorValue& atA, SquaredErrorValue& atB);
    void Gradient(const vect& g, const vect& c);  // adds ∇E(c) to g[0..n]
    void Evaluate(const vect& c, Evaluation& at);  // E(c) and ∇E(c)

private:
    struct Faults {
        int error = 0;
        int gradient = 0;
    };
    // One task of a pass: E(c) when wanted, and the gradient's sums of `rows` added to g.
    struct Sum {
        const long double* c;
        bool error;
        const PowerRows* rows;  // none: no gradient
        long double* g;
        long double s = 0;
        Faults faults = {};
    };
    static Sum ErrorSum(const vect& c) { return {c.data.get(), true, nullptr, nullptr}; }

    void RunTasks(bool shared, int count, const std::function<void(int)>& task);
    void RunPass(std::vector<Sum>& sums, bool shared);
    const long double* SharedResiduals(std::vector<Sum>& sums, const long double* x, int64_t count,
                                       const long double* f);
    // The sums over count points with abscissae x and values f, with their residuals when given.
    void Accumulate(Sum& sum, long double* powers, const long double* x, int64_t count, const long double* f,
                    const long double* residuals);
    // A fault met over all points of a pass: one of E and of ∇E alike.
    static void ChargeEverySum(std::vector<Sum>& sums, int faults);
    // The abscissae in the basis (x, or t) of the points k0..k0 + count − 1, split over the threads
    // when shared, and the faults met forming them; the residuals and the gradient's terms of a
    // block there.
    int FormAbscissae(int64_t k0, int64_t count, long double* x, bool shared) const;
    void Residuals(const long double* c, const long double* x, const long double* f, int count, long double* d) const;
    void AddTerms(const long double* x, const long double* t, int count, const PowerRows& rows, long double* w,
                  long double* factor, long double* g) const;
    // Sums of E(c) and of the gradient at c into g: split over the threads when shared.
    std::vector<Sum> GradientSums(const vect& c, long double* g, bool shared);

    FitPoints points_;
    int32_t n_;
    FitBasis basis_;
    const StopToken& stop_;
    const BasisEntry* kernels_;        // of the basis
    int64_t count_;                    // of the points
    int64_t chunk_;                    // points of f evaluated at a time when not kept
    int block_;                        // points handled together
    std::vector<long double> f_;       // f(x_k) of the current chunk when the points keep none
    // The abscissae in the basis, formed once: of every point when the points keep f, else of the
    // current chunk, formed with f.
    std::vector<long double> abscissae_;
    int keptAbscissaFaults_ = 0;       // met forming those of every point, charged to every pass
    std::vector<long double> residuals_;  // f − p over a chunk, in a shared gradient pass
    bool parallel_;                    // the passes are worth sharing out over the threads
    SharingChoice sharingErrors_, sharingGradient_;  // per kind of pass: shared, or alone
    std::vector<PowerRows> whole_;     // all coefficients in one range
    std::vector<PowerRows> split_;     // the coefficients split over the threads
    // x^0..x^n at the points of a block, a row per power (for a basis with a recurrence, its two
    // rows); one a task
    std::vector<vect> powers_;
};

// E(c), and ∇E(c) added to g[0..n], each computed on its own; n is the degree of c.
long double SquaredError(const FitPoints& points, const vect& c);
void Gradient(const FitPoints& points, const vect& g, const vect& c, const FitBasis& basis = {},
              const StopToken& stop = StopToken::Unwatched());

}  // namespace kurvo
